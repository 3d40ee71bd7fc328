#pragma once

#include "game/framework/core/TLog.h"
#include "game/framework/ui/UIObject.h"

namespace TrellFramework {

/// A panel that opens and closes, with its own logger tagged with its concrete class name.
class UIObjectBase : public UIObject {
public:
    /// Creates the logger: by now the object knows its concrete class.
    void Awake() override;
    virtual void UIOpen() = 0;
    virtual void UIClose() = 0;

protected:
    TLog myLog{"UIObjectBase"};
};

}  // namespace TrellFramework
