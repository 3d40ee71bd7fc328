/*
 * Runs a stack of modal popups: _currentPopup is the one on screen, and _popups holds those
 * covered or waiting, newest at the back. ShowPopup creates a popup under the library and either
 * stacks it or puts it in front of the current one. KillPopup animates one out, and AfterOut then
 * destroys it and brings back the top of the stack. AreThereActivePopups is raised on showing and
 * lowered when nothing is left to bring back. Popups are held through Refs, which read as null
 * once the object is destroyed.
 */
#include "game/framework/ui/PopupManager.h"

#include "engine/anim/Sequence.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/fx/ObjectPool.h"
#include "game/framework/ui/PopupBase.h"
#include "game/framework/ui/PopupLibrary.h"

#include <fmt/format.h>

namespace TrellFramework::Popup {

// The static flag adds the reset hook once, although the instance can be made again after each
// reset. A reference kept across a reset no longer points to a live manager, so call Instance()
// afresh.
PopupManager& PopupManager::Instance() {
    if (!_instance) {
        _instance.reset(new PopupManager());
        // A new run (a test, a restart in one process) starts with no popups.
        static const bool resetRegistered = [] {
            engine::Runtime::AddResetHook([] { _instance.reset(); });
            return true;
        }();
        (void)resetRegistered;
    }
    return *_instance;
}

engine::GameObject* PopupManager::ShowPopup(std::string_view popupId, bool showAfterActiveIsClosed,
                                            bool showLighterBackground, bool readFromPool,
                                            const std::function<void(PopupBase*)>& runBeforePlayIn,
                                            bool showDarkBackground) {
    // The library's catalogue is searched first, so its template wins over a registered one with
    // the same id.
    const engine::Prefab* prefab = PopupLibrary::Instance() ? PopupLibrary::Instance()->FindTemplate(popupId) : nullptr;
    if (!prefab) prefab = engine::PrefabRegistry::Find(popupId);
    if (!prefab) {
        myLog.LogError("No popup template '{}'", popupId);
        return nullptr;
    }
    return ShowPopup(*prefab, showAfterActiveIsClosed, showLighterBackground, readFromPool, runBeforePlayIn,
                     showDarkBackground);
}

engine::GameObject* PopupManager::ShowPopup(const engine::Prefab& prefab, bool showAfterActiveIsClosed,
                                            bool showLighterBackground, bool readFromPool,
                                            const std::function<void(PopupBase*)>& runBeforePlayIn,
                                            bool showDarkBackground) {
    PopupLibrary* library = PopupLibrary::Instance();
    if (!library) {
        myLog.LogError("No popup library in the scene: popup '{}' not shown", prefab.id);
        return nullptr;
    }
    // This does nothing while the background is already shown, so the lighter choice counts only
    // for the popup that brings it up: a lighter popup over a 0.8 background leaves it at 0.8.
    if (showDarkBackground) library->ShowPopupBackground(showLighterBackground, PopupLibrary::kFadeInSeconds, 0.0f);
    AreThereActivePopups = true;

    engine::Transform* parent = &library->transform();
    engine::GameObject* object = readFromPool ? engine::fx::ObjectPool::Spawn(prefab, parent, {0.0f, 0.0f, 0.0f})
                                              : engine::Instantiate(prefab, parent);
    PopupBase* popup = object ? object->GetComponent<PopupBase>() : nullptr;
    if (!popup) {
        myLog.LogError("Template '{}' is not a popup", prefab.id);
        if (object) engine::Destroy(object);
        // Undoes the flag and the background raised above, but only when no other popup is on
        // screen or stacked to need them.
        if (!_currentPopup && _popups.empty()) {
            AreThereActivePopups = false;
            library->HidePopupBackground();
        }
        return nullptr;
    }
    // Must precede the hiding and stacking below: PopupWindow records its creation frame here,
    // which the same-frame test relies on when a later popup covers this one.
    popup->PopupCreated();

    // With nothing on screen there is nothing to wait for, so the popup is shown at once. Waiting
    // is last in, first out: if B covers A and C then waits, the stack is [A, C], and closing B
    // brings C, then A.
    if (_currentPopup && showAfterActiveIsClosed) {
        popup->HideSelf();  // waits unseen until it is popped
        _popups.emplace_back(popup);
        return object;
    }

    engine::anim::Sequence coverOut;
    if (PopupBase* current = _currentPopup.get()) {
        // A popup covered in the frame it was created in is hidden without an animation. coverOut
        // then stays inactive and the new popup comes in immediately.
        if (current->FrameCreated() == engine::Time::frameCount)
            current->PlayPopupOutFast();
        else
            coverOut = current->PlayPopupOutAnimation();
        _popups.emplace_back(current);
    }
    _currentPopup = popup;
    // _currentPopup is already set, so GetActivePopup() returns this popup inside the callback.
    if (runBeforePlayIn) runBeforePlayIn(popup);
    if (coverOut.IsActive()) {
        // Looks up the current popup when the animation ends instead of capturing this one, which
        // may have been covered or destroyed by then.
        coverOut.OnComplete([this] {
            if (PopupBase* shown = _currentPopup.get()) shown->PlayPopupInAnimation();
        });
    } else {
        popup->PlayPopupInAnimation();
    }
    return object;
}

void PopupManager::ClosePopup(PopupBase* popup) {
    if (popup && popup == _currentPopup.get()) {
        KillPopup(popup);
        return;
    }
    myLog.LogError("Can't close popup! Not latest popup.");
}

void PopupManager::KillPopup(PopupBase* popup) {
    if (!popup) return;
    engine::anim::Sequence out = popup->PlayPopupOutAnimation();
    // Cleared before AfterOut, which brings a stacked popup back only when no popup is current.
    if (_currentPopup.get() == popup) _currentPopup.reset();
    // The callback holds a Ref, not the raw pointer, because the popup may be destroyed while it
    // animates out.
    engine::Ref<PopupBase> closing(popup);
    if (out.IsActive())
        out.OnComplete([this, closing] { AfterOut(closing); });
    else
        AfterOut(closing);
}

void PopupManager::AfterOut(const engine::Ref<PopupBase>& popup) {
    if (_popups.empty()) AreThereActivePopups = false;
    // Hidden before OnPopupClosed, so that a popup shown from there can raise the background
    // again.
    if (PopupLibrary* library = PopupLibrary::Instance()) library->HidePopupBackground();
    if (PopupBase* closed = popup.get()) {
        closed->OnPopupClosed();
        engine::Destroy(&closed->gameObject());
    }
    // Another popup may have been shown during the out-animation or from OnPopupClosed; it keeps
    // the screen and the stack waits for it to close.
    if (_currentPopup || !AreThereActivePopups) return;
    engine::Ref<PopupBase> back = PopStacked();
    if (!back) {
        AreThereActivePopups = false;
        return;
    }
    _currentPopup = back;
    // Back on screen, it answers the back button again, even if a press spent its registration while it
    // waited (refused then: it was not the popup on screen).
    if (const Action& close = back->registeredCloseEvent()) back->RegisterCloseButtonEvent(close);
    if (PopupLibrary* library = PopupLibrary::Instance())
        library->ShowPopupBackground(false, PopupLibrary::kFadeInSeconds, 0.0f);
    back->PlayPopupInAnimation();
}

engine::Ref<PopupBase> PopupManager::PopStacked() {
    while (!_popups.empty()) {
        engine::Ref<PopupBase> top = _popups.back();
        _popups.pop_back();
        if (top) return top;  // destroyed entries (a scene change) are skipped
    }
    return {};
}

void PopupManager::ClearStackWithoutAnimation() {
    while (!_popups.empty()) {
        engine::Ref<PopupBase> top = _popups.back();
        _popups.pop_back();
        if (top) engine::Destroy(&top->gameObject());
    }
    if (PopupLibrary* library = PopupLibrary::Instance()) library->HidePopupBackground();
    if (!_currentPopup) AreThereActivePopups = false;
}

void PopupManager::ClearAll() {
    ClearStackWithoutAnimation();
    // Destroyed directly, with no out-animation and no AfterOut, so no stacked popup is brought
    // back. Reset comes last because it drops the reference used here.
    if (PopupBase* current = _currentPopup.get()) engine::Destroy(&current->gameObject());
    Reset();
}

void PopupManager::Reset() {
    _currentPopup.reset();
    _popups.clear();
    AreThereActivePopups = false;
}

}  // namespace TrellFramework::Popup
