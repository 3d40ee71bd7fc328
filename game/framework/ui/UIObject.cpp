/*
 * Keeps a panel's close action and passes it to the back-button handler. The action is stored even
 * when no handler exists, and removal does not clear it, so PopupManager can register it again
 * later.
 */
#include "game/framework/ui/UIObject.h"

#include "game/framework/core/TLog.h"
#include "game/framework/ui/BackButtonHandler.h"

namespace TrellFramework {

void UIObject::RegisterCloseButtonEvent(const Action& action) {
    if (!action) {
        TLog(TypeName()).LogError("onCloseEvent == null");
        return;
    }
    onCloseEvent = action;
    if (BackButtonHandler* handler = BackButtonHandler::Instance()) handler->RegisterEvent(onCloseEvent);
}

void UIObject::RemoveCloseButtonEvent() {
    if (!onCloseEvent || !BackButtonHandler::HasInstance()) return;
    if (BackButtonHandler* handler = BackButtonHandler::Instance()) handler->RemoveEvent(onCloseEvent);
}

}  // namespace TrellFramework
