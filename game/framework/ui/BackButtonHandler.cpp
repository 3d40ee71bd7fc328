/*
 * Keeps a list of close actions, oldest first, and a routine that turns back-button releases into
 * running the newest one. Each press first asks the popup manager whether the active popup refuses
 * it, then discards dead actions, then pops and runs the last. The result decides how long the
 * routine waits before it polls again.
 */
#include "game/framework/ui/BackButtonHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "game/framework/ui/PopupBase.h"
#include "game/framework/ui/PopupManager.h"

#include <algorithm>
#include <string_view>

namespace TrellFramework {

namespace {

bool NameStartsWith(const Popup::PopupBase& popup, std::string_view prefix) {
    return std::string_view(popup.gameObject().name()).starts_with(prefix);
}

}  // namespace

void BackButtonHandler::StartBackButtonEvent() {
    bBlockButton = false;
    // Later calls only unblock; a second routine would handle the same release twice.
    if (isInitialized) return;
    isInitialized = true;
    StartCoroutine(CoCheckBackButton(), "CoCheckBackButton");
}

void BackButtonHandler::RegisterEvent(const Action& dele) {
    if (!dele || IsRegistered(dele)) return;
    delegates.push_back(dele);
}

void BackButtonHandler::RemoveEvent(const Action& dele) {
    if (!dele) return;
    const auto newest = std::find(delegates.rbegin(), delegates.rend(), dele);
    // A reverse iterator's base() lies one past its element, so it is advanced first. With [A, B,
    // A], removing A finds index 2, and the advanced base() is index 2 too, leaving [A, B].
    if (newest != delegates.rend()) delegates.erase(std::next(newest).base());
}

void BackButtonHandler::RemoveEventPop() {
    if (!delegates.empty()) delegates.pop_back();
}

void BackButtonHandler::RemoveAllEvents() {
    myLog.Log("RemoveAllEvents {}", delegates.size());
    delegates.clear();
}

void BackButtonHandler::ExecuteAll() {
    while (!delegates.empty()) {
        // A copy, because the action may change the list while it runs.
        const Action newest = delegates.back();
        newest();
        // The action may have removed itself or added others: take out this one, wherever it now is.
        RemoveEvent(newest);
    }
}

bool BackButtonHandler::IsRegistered(const Action& dele) const {
    return std::find(delegates.begin(), delegates.end(), dele) != delegates.end();
}

void BackButtonHandler::DropDeadEvents() {
    // A panel destroyed without closing (a scene change) must not swallow a press.
    std::erase_if(delegates, [](const Action& a) { return !a.IsAlive(); });
}

BackButtonHandler::Press BackButtonHandler::HandlePress() {
    Popup::PopupBase* active = Popup::PopupManager::Instance().GetActivePopup();
    if (active && active->IgnoreBackButton() && !NameStartsWith(*active, kExitPopupName) &&
        !NameStartsWith(*active, kErrorPopupName))
        return Press::Ignored;
    DropDeadEvents();
    if (!delegates.empty()) {
        const Action newest = delegates.back();
        // Taken off before it runs, so a close action that unregisters itself cannot take a
        // different entry with it, and anything it registers stays for the next press.
        delegates.pop_back();
        newest();
        return Press::RanAction;
    }
    myLog.Log("종료 팝업 뜬다.");
    if (active && NameStartsWith(*active, kExitPopupName)) active->Close();
    return Press::NothingOpen;
}

engine::Routine BackButtonHandler::CoCheckBackButton() {
    while (true) {
        // Input is only asked about the current frame, so a release during a block or a guard wait
        // is lost, not deferred.
        if (bBlockButton || !engine::Input::BackReleasedThisFrame()) {
            co_await engine::NextFrame();
            continue;
        }
        switch (HandlePress()) {
            case Press::Ignored: co_await engine::NextFrame(); break;
            case Press::RanAction: co_await engine::WaitForSeconds(kGuardSeconds); break;
            case Press::NothingOpen:
                co_await engine::WaitForSeconds(kGuardSeconds);
                co_await engine::NextFrame();
                break;
        }
    }
}

}  // namespace TrellFramework
