#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string_view>
#include <vector>

namespace engine {
struct Prefab;
namespace ui {
class Image;
}
}  // namespace engine

namespace TrellFramework::Popup {

/// The scene's parent of the popups: it holds the dark background the popups sit on, fades it in and
/// out, and keeps the catalogue of the game's popup templates.
class PopupLibrary final : public engine::Component {
public:
    static constexpr float kFadeInSeconds = 0.3f;
    static constexpr float kFadeOutSeconds = 0.25f;
    static constexpr float kDarkAlpha = 0.8f;
    static constexpr float kLighterAlpha = 0.2f;
    /// The names the back button knows (a prefix of the popup object's name).
    static constexpr const char* ExitPopup = "ExitPopup";
    static constexpr const char* ErrorPopup = "ErrorPopup";

    /// The library registered when it woke; null once it is destroyed.
    static PopupLibrary* Instance();

    // ---- scene wiring ----
    /// The full-screen background, enabled only while shown (black; its alpha fades).
    engine::Ref<engine::ui::Image> PopupBackground;
    /// The game's popup templates; each is known by its id (the name its popup objects get).
    std::vector<const engine::Prefab*> popupTemplates;

    const engine::Prefab* FindTemplate(std::string_view id) const;

    /// Fades the background in to 0.8 (0.2 when lighter) over `duration` after `delay`; nothing when shown.
    void ShowPopupBackground(bool lighter = false, float duration = kFadeInSeconds, float delay = 0.0f);
    /// Shows it at 0.8 at once; nothing when shown.
    void ShowPopupBackgroundFast();
    /// Fades it out over 0.25 s, then disables it; nothing when hidden.
    void HidePopupBackground();
    bool IsBackgroundActive() const { return _isBackgroundActive; }

    /// A tap on the background closes the popup on screen, as the back button would (a popup that ignores
    /// the back button ignores this too).
    void ClickBackground();

    void Awake() override;
    void OnDestroy() override;

private:
    void SetBackgroundAlpha(float alpha);

    engine::anim::Tween _backgroundFadeTween;
    bool _isBackgroundActive = false;
};

}  // namespace TrellFramework::Popup
