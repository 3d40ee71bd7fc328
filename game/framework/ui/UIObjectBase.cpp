/*
 * Retags the logger on waking; an overriding Awake must call this one.
 */
#include "game/framework/ui/UIObjectBase.h"

namespace TrellFramework {

void UIObjectBase::Awake() { myLog = TLog(TypeName(), true); }

}  // namespace TrellFramework
