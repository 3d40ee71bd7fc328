/*
 * Forwards the building calls of a sequence handle to its SequenceCore, which holds the timeline.
 * Create registers a new core with TweenManager, and the building calls return the handle for
 * chaining, doing nothing when it holds no sequence.
 */
#include "engine/anim/Sequence.h"

#include "engine/anim/SequenceCore.h"
#include "engine/anim/TweenManager.h"

namespace engine::anim {
namespace {

detail::SequenceCore* AsSequence(const std::shared_ptr<detail::TweenCore>& core) {
    return core && core->IsSequence() ? static_cast<detail::SequenceCore*>(core.get()) : nullptr;
}

}  // namespace

Sequence Sequence::Create() {
    auto core = std::make_shared<detail::SequenceCore>();
    TweenManager::Add(core);
    return Sequence(core);
}

Sequence& Sequence::Append(const Tween& tween) {
    if (auto* s = AsSequence(_core)) s->Insert(s->End(), tween.core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    // LastStart is moved by tweens but not by callbacks or appended intervals, so a join after an
    // interval still lines up with the last tween.
    if (auto* s = AsSequence(_core)) s->Insert(s->LastStart(), tween.core());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (auto* s = AsSequence(_core)) s->Insert(atSeconds, tween.core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // The empty callback only pushes the end out: from an end at 2, an interval of 0.5 moves it to
    // 2.5.
    if (auto* s = AsSequence(_core); s && seconds > 0.0f) s->InsertCallback(s->End() + seconds, {});
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* s = AsSequence(_core)) s->Shift(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* s = AsSequence(_core)) s->InsertCallback(s->End(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (auto* s = AsSequence(_core)) s->InsertCallback(atSeconds, std::move(callback));
    return *this;
}

}  // namespace engine::anim
