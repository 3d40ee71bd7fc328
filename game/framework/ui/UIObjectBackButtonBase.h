#pragma once

#include "game/framework/ui/UIObjectBase.h"

namespace TrellFramework {

/// A panel the back button closes: opening registers its own UIClose (a derived override is the one
/// called), closing removes it.
class UIObjectBackButtonBase : public UIObjectBase {
public:
    void UIOpen() override;
    void UIClose() override;

    /// What the derived panel does on close; declared for derived panels, the framework never reads it.
    virtual Action onCloseEvent() const = 0;
};

}  // namespace TrellFramework
