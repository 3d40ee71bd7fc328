/*
 * Ties back-button registration to opening and closing; derived overrides must call these versions
 * to keep it.
 */
#include "game/framework/ui/UIObjectBackButtonBase.h"

namespace TrellFramework {

void UIObjectBackButtonBase::UIOpen() { RegisterCloseButtonEvent(Action::Bind<&UIObjectBackButtonBase::UIClose>(*this)); }

void UIObjectBackButtonBase::UIClose() { RemoveCloseButtonEvent(); }

}  // namespace TrellFramework
