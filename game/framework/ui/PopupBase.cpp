/*
 * Gives popups their default behaviour: closing unregisters from the back button before asking the
 * manager, while hiding and showing only toggle the game object and keep the registration.
 */
#include "game/framework/ui/PopupBase.h"

#include "engine/core/GameObject.h"
#include "game/framework/ui/PopupManager.h"

namespace TrellFramework::Popup {

void PopupBase::PopupCreated() { RegisterCloseButtonEvent(Action::Bind<&PopupBase::Close>(*this)); }

void PopupBase::Close() {
    RemoveCloseButtonEvent();
    PopupManager::Instance().ClosePopup(this);
}

void PopupBase::HideSelf() { gameObject().SetActive(false); }

void PopupBase::ShowSelf() { gameObject().SetActive(true); }

}  // namespace TrellFramework::Popup
