#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <string>
#include <string_view>

/// The login scene's one component: prepares the process, waits for the SDKs, has the data manager load
/// the player, settles offline time, reminders and music, and switches to the game scene. Its object is
/// kept across the switch (DoNotDestroyObjects) so the routine sees the network client's replay through.
class LoginScene final : public engine::Component {
public:
    static constexpr std::string_view kGameSceneName = "GameScene";
    static constexpr int kTargetFrameRate = 60;

    /// Start-up steps 1–5; the routine runs its first step at once.
    void Awake() override;
    /// Starts the network client's update routine.
    void ReadyAllData();
    engine::Routine CoWaitingForReadyData();

    bool IsFinished() const { return _finished; }
    /// Why start-up stopped, shown on the login screen; empty while it goes on.
    const std::string& StartupError() const { return _startupError; }

private:
    void StopStartup(std::string message);

    bool _finished = false;
    std::string _startupError;
};
