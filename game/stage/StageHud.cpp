/*
 * Pushes values into battle-screen widgets held through references that may be empty: each
 * function resolves its reference first and does nothing if no widget comes back. The text setters
 * and SetBar compare with what the widget already holds and write only a difference. SetBar and
 * TweenBar both drive a bar's value, so they also deal with a tween already moving it.
 */
#include "game/stage/StageHud.h"

#include "engine/anim/Tweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace StageHud {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

void SetText(const engine::Ref<engine::ui::Text>& text, std::string value) {
    if (engine::ui::Text* t = text.get(); t != nullptr && t->text() != value) t->SetText(std::move(value));
}

void SetText(const engine::Ref<engine::ui::Text>& text, engine::text::TextKey key) {
    engine::ui::Text* t = text.get();
    // The same key with new arguments still counts as a change.
    if (t == nullptr || (t->textKey() == key.key && t->textArgs() == key.args)) return;
    t->SetTextKey(std::move(key.key), std::move(key.args));
}

void SetBar(const engine::Ref<engine::ui::Slider>& bar, float min, float max, float value, bool stopTween) {
    engine::ui::Slider* s = bar.get();
    if (s == nullptr) return;
    if (stopTween) engine::anim::DOKill(*s);
    // Bars set every frame (mana) mostly hold still: re-laying them out only on a change keeps the frame cheap.
    if (s->minValue() != min) s->SetMinValue(min);
    if (s->maxValue() != max) s->SetMaxValue(max);
    if (s->value() != value) s->SetValue(value);
}

void SetBarMax(const engine::Ref<engine::ui::Slider>& bar, float max) {
    if (engine::ui::Slider* s = bar.get()) s->SetMaxValue(max);
}

void TweenBar(const engine::Ref<engine::ui::Slider>& bar, float to, float seconds) {
    engine::ui::Slider* s = bar.get();
    if (s == nullptr) return;
    // Stopped first, so two tweens never pull one bar towards different targets.
    engine::anim::DOKill(*s);
    engine::anim::DOValue(*s, to, seconds);
}

}  // namespace StageHud
