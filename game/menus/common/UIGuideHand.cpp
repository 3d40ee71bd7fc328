/*
 * Chooses at most one hint per frame and keeps the hand beside its target. Update asks Pick for
 * the first hint that applies, shows or hides the hand, and lets PlaceShown position it on frames
 * that are drawn. A tap on the target's button reaches Tapped, which stores the hint's key as
 * done. The index in _shown ties these together, with -1 meaning no hint.
 */
#include "game/menus/common/UIGuideHand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

void UIGuideHand::Add(std::string key, engine::GameObject& target, std::function<bool()> due) {
    const std::size_t index = _hints.size();
    auto* button = target.GetComponent<engine::ui::Button>();
    const bool done = Done(key);
    _hints.push_back({std::move(key), &target, std::move(due), button, done});
    if (button != nullptr) {
        // The listener can outlive this component, hence the Ref tested on each tap. It holds an
        // index rather than a pointer because _hints may reallocate as it grows; hints are only
        // appended, so the index stays right.
        engine::Ref<UIGuideHand> self(this);
        button->onClick.AddListener([self, index] {
            if (self) self->Tapped(index);
        });
    }
}

bool UIGuideHand::Done(const std::string& key) { return engine::Prefs::GetInt(key, 0) == 1; }

std::string UIGuideHand::ShownKey() const {
    return _shown >= 0 ? _hints[static_cast<std::size_t>(_shown)].key : std::string{};
}

void UIGuideHand::Tapped(std::size_t index) {
    // A tap counts only while the hand points at this button; using it earlier leaves the hint to
    // be shown later.
    if (_shown != static_cast<int>(index)) return;
    // Hint::done is not set here: storing the setting changes Prefs::Changes(), which makes the
    // next unblocked Pick read it again.
    engine::Prefs::SetInt(_hints[index].key, 1);
    engine::Prefs::Save();
    _shown = -1;
    if (engine::Transform* h = hand.get()) h->gameObject().SetActive(false);
}

int UIGuideHand::Pick() const {
    if (blocked && blocked()) return -1;
    // The hints' settings change only when something is stored: read them again then, not every frame.
    if (engine::Prefs::Changes() != _settingsRead) {
        _settingsRead = engine::Prefs::Changes();
        for (const Hint& hint : _hints) hint.done = Done(hint.key);
    }
    // The first match wins, so the order of Add is the priority: with hint 0 done and hints 1 and
    // 2 due, the result is 1. The `due` callback runs last, only for a live, active target whose
    // button, if it has one, is interactable. An unset `due` counts as due.
    for (std::size_t i = 0; i < _hints.size(); ++i) {
        const Hint& hint = _hints[i];
        engine::GameObject* target = hint.target.get();
        if (target == nullptr || hint.done || !target->activeInHierarchy()) continue;
        const engine::ui::Button* button = hint.button.get();
        if (button != nullptr && !button->interactable()) continue;
        if (!hint.due || hint.due()) return static_cast<int>(i);
    }
    return -1;
}

void UIGuideHand::Update() {
    engine::Transform* h = hand.get();
    if (h == nullptr) return;
    const int pick = Pick();
    // Compared before _shown is overwritten, so each newly shown hint starts its bob at the
    // resting position.
    if (pick != _shown) _elapsed = 0.0f;
    _shown = pick;
    if (pick < 0) {
        if (h->gameObject().activeSelf()) h->gameObject().SetActive(false);
        return;
    }
    if (!h->gameObject().activeSelf()) h->gameObject().SetActive(true);
    // Unscaled time keeps the hand moving while the game's time scale is zero.
    _elapsed += static_cast<float>(engine::Time::unscaledDeltaTime);
    // Where the hand stands is only seen: undrawn frames leave it to the next drawing.
    if (engine::FrameDrawing::Drawn())
        PlaceShown();
    else
        _placeWhenDrawn.Arm([this] { PlaceShown(); });
}

void UIGuideHand::PlaceShown() {
    // A deferred call may come after the hint was tapped or its target destroyed, so both are
    // checked again.
    if (_shown < 0 || static_cast<std::size_t>(_shown) >= _hints.size()) return;
    if (engine::GameObject* target = _hints[static_cast<std::size_t>(_shown)].target.get()) Place(*target);
}

void UIGuideHand::Place(engine::GameObject& target) {
    auto* targetRect = engine::ui::RectTransform::Of(target);
    auto* handRect = engine::ui::RectTransform::Of(hand->gameObject());
    if (targetRect == nullptr || handRect == nullptr) return;
    engine::Vector3 corners[4];  // bottom-left, top-left, top-right, bottom-right
    targetRect->GetWorldCorners(corners);
    const engine::Transform& layer = transform();
    const engine::Vector3 bottom = layer.InverseTransformPoint((corners[0] + corners[3]) * 0.5f);
    const engine::Vector3 top = layer.InverseTransformPoint((corners[1] + corners[2]) * 0.5f);
    // Above the button, pointing down; a button in the upper half gets the hand below it, pointing up.
    const bool below = top.y > 0.0f;
    const float half = handRect->size().y * 0.5f;
    // Swings from 0 to 16 units and back in 1.1 s, peaking at 0.55 s. It is never negative and is
    // added away from the button, so the gap never falls below GapUnits.
    const float bob = BobUnits * 0.5f * (1.0f - std::cos(_elapsed / BobSeconds * 2.0f * 3.14159265f));
    // With the target's top at -200 and a hand 100 high, y runs from -200 + 6 + 50 = -144 up to
    // -128.
    const float y = below ? bottom.y - GapUnits - half - bob : top.y + GapUnits + half + bob;
    handRect->SetAnchoredPosition({top.x, y});
    hand->SetLocalScale({1.0f, below ? -1.0f : 1.0f, 1.0f});
}
