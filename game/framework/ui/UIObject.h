#pragma once

#include "engine/core/Component.h"
#include "game/framework/core/Action.h"

namespace TrellFramework {

/// A panel tied to the back button: it registers one close action when it opens and removes it when it
/// closes, so a press of the back button closes the newest open panel first.
class UIObject : public engine::Component {
public:
    /// Stores `onCloseEvent` and registers it with the back-button handler (an empty action is refused).
    void RegisterCloseButtonEvent(const Action& onCloseEvent);
    /// Takes the stored action off the back-button handler; the action stays stored.
    virtual void RemoveCloseButtonEvent();

    const Action& registeredCloseEvent() const { return onCloseEvent; }

private:
    Action onCloseEvent;
};

}  // namespace TrellFramework
