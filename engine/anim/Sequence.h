#pragma once

#include "engine/anim/Tween.h"

#include <functional>

namespace engine::anim {

/// Tweens and callbacks placed on one timeline. A nested tween belongs to the sequence from then on (it no
/// longer runs by itself) and reads its start value when the sequence reaches it. Eases linearly unless
/// told otherwise.
class Sequence : public Tween {
public:
    Sequence() = default;
    /// A new empty sequence, running from this frame's tween pass.
    static Sequence Create();

    /// At the end of the timeline.
    Sequence& Append(const Tween& tween);
    /// At the start of the last appended (or inserted) tween, running alongside it.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
};

}  // namespace engine::anim
