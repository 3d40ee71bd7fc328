#pragma once

#include "engine/core/Routine.h"
#include "game/framework/core/Action.h"
#include "game/framework/core/Singleton.h"
#include "game/framework/core/TLog.h"

#include <cstddef>
#include <vector>

namespace TrellFramework {

/// Turns each press of the phone's back button (Escape) into closing the newest open thing: panels and
/// popups register a close action when they open, and a press runs and removes the most recent one.
/// Presses are polled once per frame by a routine that starts with the first StartBackButtonEvent; after a
/// handled press the next 0.3 s of presses are ignored. Blocked from creation until started.
class BackButtonHandler final : public Singleton<BackButtonHandler> {
public:
    /// Presses within this long after a handled one are ignored.
    static constexpr float kGuardSeconds = 0.3f;
    static constexpr const char* kExitPopupName = "ExitPopup";
    static constexpr const char* kErrorPopupName = "ErrorPopup";

    bool IsBackButtonBlocking() const { return bBlockButton; }
    void BlockBackButton(bool bSet) { bBlockButton = bSet; }
    /// Unblocks; the first call also starts the polling routine.
    void StartBackButtonEvent();

    /// Appends `dele` unless an equal action is already registered.
    void RegisterEvent(const Action& dele);
    /// Removes the most recent registration equal to `dele`, if any.
    void RemoveEvent(const Action& dele);
    /// Removes the most recent registration, if any.
    void RemoveEventPop();
    void RemoveAllEvents();
    /// Runs and removes the registrations newest first, until none is left (also those added meanwhile).
    void ExecuteAll();

    std::size_t EventCount() const { return delegates.size(); }
    bool IsRegistered(const Action& dele) const;

private:
    enum class Press { Ignored, RanAction, NothingOpen };

    engine::Routine CoCheckBackButton();
    Press HandlePress();
    void DropDeadEvents();

    bool bBlockButton = true;
    std::vector<Action> delegates;  // oldest first
    bool isInitialized = false;
    TLog myLog{"BackButtonHandler"};
};

}  // namespace TrellFramework
