/*
 * Owns the core and ties it to the app's life: creating the core restores the unsent messages from
 * disk, one coroutine replays them, another drives the queue, and losing focus or quitting writes
 * them back. A restored cache without a user id asks for one first and is replayed or emptied by
 * the answer. Sending creates the core when needed, so restoring comes before the first new
 * message.
 */
#include "game/framework/network/NetworkClient.h"

#include "engine/core/Log.h"
#include "game/framework/core/Filelogger.h"
#include "game/framework/network/NetJson.h"
#include "game/framework/network/NetworkMessageFunctions.h"
#include "game/player/UtilityFunctions.h"

#include <fmt/format.h>

namespace TrellFramework::Network {

NetworkCore& NetworkClient::EnsureCore() {
    if (!networkCore) {
        // The core has to be set before the restore, which uses the pointer directly. Restoring at
        // once also sets the numbering that later must-send messages continue.
        networkCore = std::make_unique<NetworkCore>();
        ProcessUnsentMessages();
    }
    return *networkCore;
}

void NetworkClient::Start() { EnsureCore(); }

void NetworkClient::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) SaveUnsentMessagesToFile();
}

void NetworkClient::HandleAppQuit() {
    Singleton::HandleAppQuit();
    SaveUnsentMessagesToFile();
}

void NetworkClient::ProcessUnsentMessages() {
    const std::string typeList =
        Filelogger::LoadFileFromDocument(std::string(NetworkDefines::NET_MUST_SEND_MESSAGES_TYPE_LIST_FILE));
    const std::string data = Filelogger::LoadFileFromDocument(std::string(NetworkDefines::NET_MUST_SEND_MESSAGES_FILE));
    std::string firstUserId;
    // The id is that of the lowest-numbered restored message, and whether it is empty decides for
    // the whole cache.
    const int count = networkCore->InitMustSendQueueData(data, typeList, firstUserId);
    if (count <= 0) return;
    if (firstUserId.empty())
        FirstOfflinePlayCheck();
    else
        StartCoroutine(CoSyncOfflineMessages(), "CoSyncOfflineMessages");
}

void NetworkClient::FirstOfflinePlayCheck() {
    engine::Ref<NetworkClient> self(this);
    NetworkMessageFunctions::Net_AuthDevice([self](const std::string& id) {
        if (self) self->OnAuthDeviceComplete(id);
    });
}

void NetworkClient::OnAuthDeviceComplete(const std::string& id) {
    engine::Log::Error("new qv_uid = " + id);
    if (!id.empty() && id != "restart") {
        networkCore->UpdateQV_UIDForUnsentMessages(id);
        StartCoroutine(CoSyncOfflineMessages(), "CoSyncOfflineMessages");
    } else {
        networkCore->ClearUnsentMessages();
        SyncingOfflineData = false;
    }
}

engine::Routine NetworkClient::CoSyncOfflineMessages() {
    SyncingOfflineData = true;
    for (;;) {
        // TryFlushMustSendMsgQ refuses while a cached message is under way, so polling each frame
        // still sends one at a time. This loop ends at the failure limit itself, while the core
        // goes on trying above it at intervals.
        if (networkCore->GetFailedMsgQSize() == 0 ||
            networkCore->ContinuousSendFailCount() >= NetworkDefines::NET_CONTINUS_FAIL_COUNT_MAX ||
            UtilityFunctions::IsOffline()) {
            SyncingOfflineData = false;
            co_return;
        }
        networkCore->TryFlushMustSendMsgQ();
        co_await engine::NextFrame{};
    }
}

void NetworkClient::StartNetworkThread() { StartCoroutine(CoUpdateNetworkMessage(), "CoUpdateNetworkMessage"); }

engine::Routine NetworkClient::CoUpdateNetworkMessage() {
    for (;;) {
        // The loop may run before the core exists. A pass starts at most one message.
        if (networkCore) networkCore->UpdateNetwork();
        // Real time: a paused game (time scale 0) still talks to the server.
        co_await engine::WaitForSecondsRealtime(kUpdateInterval);
    }
}

void NetworkClient::SendToServer(std::shared_ptr<NetEvent> ev) { EnsureCore().EnqueueNetworkMessage(std::move(ev)); }

// A new message keeps number 0 on this route. It still fails as Queued while the cache holds
// messages, unless it carries the cache mark.
void NetworkClient::SendToServerImmidiately(std::shared_ptr<NetEvent> ev) { EnsureCore().SendToServer(ev); }

void NetworkClient::SaveUnsentMessagesToFile() {
    if (!networkCore) return;
    // Must-send messages still waiting in the queue are cached first, or the snapshot would lack
    // them.
    networkCore->CheckAndSaveUnsentMessages();
    std::vector<std::string> names;
    const std::string text = MustSendQueueData::GetJSonString(networkCore->MustSendSnapshot(), names);
    // An empty cache still gives {"eventList":[]}, so it is written too; skipping it would leave
    // delivered messages on disk to be restored at the next start.
    if (text.empty()) return;
    try {
        // Types first: a crash between the two writes leaves a type list the old data cannot satisfy,
        // which the reader reports and survives.
        Filelogger::SaveFileToDocument(NetJson::ToEventList(names),
                                       std::string(NetworkDefines::NET_MUST_SEND_MESSAGES_TYPE_LIST_FILE),
                                       Filelogger::FileMode::Create);
        Filelogger::SaveFileToDocument(text, std::string(NetworkDefines::NET_MUST_SEND_MESSAGES_FILE),
                                       Filelogger::FileMode::Create);
    } catch (const std::exception& ex) {
        engine::Log::Error(fmt::format("Unsent messages not saved: {}", ex.what()));
    }
}

}  // namespace TrellFramework::Network
