#pragma once

#include "engine/core/Routine.h"
#include "game/framework/core/Singleton.h"
#include "game/framework/network/NetworkCore.h"

#include <memory>
#include <string>

namespace TrellFramework::Network {

/// The one way the game sends server messages. Owns the network core, drives it every 0.01 s,
/// restores unsent must-send messages from disk at start and replays them first, and writes them
/// back whenever the app goes to the background or quits.
class NetworkClient final : public Singleton<NetworkClient> {
public:
    /// Makes the core and restores the cache (one frame after creation).
    void Start() override;
    /// Losing focus writes the unsent messages.
    void OnApplicationFocus(bool hasFocus) override;
    void HandleAppQuit() override;

    void ProcessUnsentMessages();
    void FirstOfflinePlayCheck();
    /// The device-authentication exchange's completion with a temporary user id.
    void OnAuthDeviceComplete(const std::string& id);
    engine::Routine CoSyncOfflineMessages();
    void StartNetworkThread();
    engine::Routine CoUpdateNetworkMessage();

    /// Queues the message: numbering and order come from the core.
    void SendToServer(std::shared_ptr<NetEvent> ev);
    /// Sends without queueing and without a number.
    void SendToServerImmidiately(std::shared_ptr<NetEvent> ev);
    void SaveUnsentMessagesToFile();

    /// The client is replaying restored messages (its own flag, not the core's).
    bool IsSyncingOfflineData() const { return SyncingOfflineData; }
    NetworkCore* Core() const { return networkCore.get(); }

    static constexpr float kUpdateInterval = 0.01f;

private:
    /// The core, made on first need: a message sent before Start still goes after the restored ones.
    NetworkCore& EnsureCore();

    std::unique_ptr<NetworkCore> networkCore;
    bool SyncingOfflineData = false;
};

}  // namespace TrellFramework::Network
