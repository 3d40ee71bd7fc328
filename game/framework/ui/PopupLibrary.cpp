/*
 * Holds the popup templates and the dark background behind popups. Showing and hiding the
 * background share one active flag and one tween, so a repeated call does nothing and a new fade
 * replaces the running one. A click on the background closes the active popup unless it ignores
 * the back button.
 */
#include "game/framework/ui/PopupLibrary.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Image.h"
#include "game/framework/ui/PopupBase.h"
#include "game/framework/ui/PopupManager.h"

namespace TrellFramework::Popup {

namespace {

engine::Ref<PopupLibrary> g_instance;

}  // namespace

PopupLibrary* PopupLibrary::Instance() { return g_instance.get(); }

void PopupLibrary::Awake() { g_instance = this; }

void PopupLibrary::OnDestroy() {
    // A newer library may already have taken the instance; the old one's destruction must then
    // leave it and the popup manager alone.
    if (g_instance.get() != this) return;
    g_instance.reset();
    // Its popups die with it: the manager must not wait for them.
    PopupManager::Instance().Reset();
}

// Null entries are skipped, the first match wins, and an unknown id gives null.
const engine::Prefab* PopupLibrary::FindTemplate(std::string_view id) const {
    for (const engine::Prefab* prefab : popupTemplates)
        if (prefab && prefab->id == id) return prefab;
    return nullptr;
}

void PopupLibrary::SetBackgroundAlpha(float alpha) {
    if (PopupBackground) PopupBackground->SetColor({0.0f, 0.0f, 0.0f, alpha});
}

void PopupLibrary::ShowPopupBackground(bool lighter, float duration, float delay) {
    // The first show decides the shade: a darker request while the lighter background is up
    // changes nothing.
    if (_isBackgroundActive) return;
    _isBackgroundActive = true;
    // An active tween here is an unfinished hide. Left running, its completion would disable the
    // image that is being shown again.
    if (_backgroundFadeTween.IsActive())
        _backgroundFadeTween.Kill();  // fades on from wherever the hide left it
    else
        SetBackgroundAlpha(0.0f);
    if (!PopupBackground) return;
    PopupBackground->SetEnabled(true);
    _backgroundFadeTween = engine::anim::DOFade(*PopupBackground, lighter ? kLighterAlpha : kDarkAlpha, duration)
                               .SetDelay(delay)
                               .OnComplete([this] { _backgroundFadeTween = {}; });
}

void PopupLibrary::ShowPopupBackgroundFast() {
    if (_isBackgroundActive) return;
    _isBackgroundActive = true;
    _backgroundFadeTween.Kill();
    if (PopupBackground) PopupBackground->SetEnabled(true);
    SetBackgroundAlpha(kDarkAlpha);
}

void PopupLibrary::HidePopupBackground() {
    if (!_isBackgroundActive) return;
    _isBackgroundActive = false;
    // Stops an unfinished fade-in, which would otherwise pull the same alpha the other way.
    _backgroundFadeTween.Kill();
    if (!PopupBackground) return;
    engine::ui::Image* background = PopupBackground.get();
    _backgroundFadeTween = engine::anim::DOFade(*background, 0.0f, kFadeOutSeconds).OnComplete([this, background] {
        // Disabled only once the fade has reached zero, so the background does not vanish
        // abruptly.
        background->SetEnabled(false);
        _backgroundFadeTween = {};
    });
}

void PopupLibrary::ClickBackground() {
    PopupBase* active = PopupManager::Instance().GetActivePopup();
    if (active && !active->IgnoreBackButton()) active->Close();
}

}  // namespace TrellFramework::Popup
