#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/UiNode.h"
#include "game/framework/ui/PopupBase.h"

#include <functional>
#include <string>

namespace engine::ui {
class CanvasGroup;
}

namespace TrellFramework::Popup {

/// The game's standard popup: a framed card that fades in with the opening punch and fades out shrinking a
/// little; it waits hidden until the manager brings it in. Templates build it with Build, then fill the
/// card.
class PopupWindow final : public PopupBase {
public:
    static constexpr float kFadeInSeconds = 0.15f;
    static constexpr float kFadeOutSeconds = 0.15f;
    static constexpr float kOutScale = 0.9f;

    /// Lays out `root` (a popup template's root) as a centred card `width` × `height` with a title ribbon
    /// and a round close button at the top right, adds the PopupWindow, and returns the card to fill.
    static engine::ui::UiNode Build(engine::ui::UiNode root, const std::string& title, float width, float height);

    /// The back button and the background leave it alone (a popup that must be answered).
    bool ignoreBackButton = false;
    /// Runs when a close is accepted (it is the popup on screen), as its out-animation starts.
    std::function<void()> onClose;

    void Close() override;
    void PopupCreated() override;
    void PlayPopupInAnimation() override;
    engine::anim::Sequence PlayPopupOutAnimation() override;
    void PlayPopupOutFast() override;
    bool IgnoreBackButton() const override { return ignoreBackButton; }

    /// True from the in-animation's start until the out-animation's.
    bool IsShown() const { return _shown; }

    void Awake() override;

private:
    engine::ui::CanvasGroup* Group();

    engine::Ref<engine::ui::CanvasGroup> _group;
    engine::Ref<engine::Transform> _card;
    bool _shown = false;
};

}  // namespace TrellFramework::Popup
