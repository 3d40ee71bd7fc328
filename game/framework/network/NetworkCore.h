#pragma once

#include "engine/net/HttpResponse.h"
#include "engine/net/RequestState.h"
#include "game/framework/core/TLog.h"
#include "game/framework/network/INetworkCore.h"
#include "game/framework/network/MustSendQueueData.h"
#include "game/framework/network/NetworkDefines.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine::net {
class HttpRequest;
}

namespace TrellFramework::Network {

/// Turns queued messages into POST requests to the game server, hands the replies to the messages'
/// callbacks, counts failures, and keeps the must-send cache: failed must-send messages, sent again
/// one at a time, in number order, before any new message.
class NetworkCore : public INetworkCore {
public:
    using RequestState = engine::net::RequestState;
    using SuccessHandler = std::function<void(const std::string&, const std::shared_ptr<NetEvent>&)>;
    using FailureHandler = std::function<void(RequestState, const std::shared_ptr<NetEvent>&)>;

    NetworkCore();
    /// Cancels requests in flight; their outcomes are ignored.
    ~NetworkCore() override;
    NetworkCore(const NetworkCore&) = delete;
    NetworkCore& operator=(const NetworkCore&) = delete;

    static constexpr bool bSendInOrder = true;

    // INetworkCore
    /// Numbers the message (must-send: after `indexer`, others: after `messageIndex`) and queues it.
    void EnqueueNetworkMessage(std::shared_ptr<NetEvent> ev) override;
    /// One sending step: at most one cached message, else the first queued one.
    void UpdateNetwork() override;
    std::string GetUnsentQueueData(std::vector<std::string>& typeList) override;
    int InitMustSendQueueData(const std::string& data, const std::string& strTypeList,
                              std::string& out_qv_uid) override;

    virtual void OnSuccessSendMessage(const std::string& responseData, const std::shared_ptr<NetEvent>& ev);
    /// The failure rules. A server error body with `result` false drops the message (logged) and ends the
    /// handling of that reply.
    virtual void OnFailedSendMessage(RequestState state, const std::shared_ptr<NetEvent>& ev);
    /// Builds and sends the request; `onSuccess`/`onFail` run from OnRequestFinished.
    virtual void SendMessageToServer(const std::shared_ptr<NetEvent>& ev, SuccessHandler onSuccess, FailureHandler onFail,
                                     int connectionTimeout = NetworkDefines::NET_DEFAULT_CONNECTION_TIMEOUT,
                                     int timeout = NetworkDefines::NET_DEFAULT_TIMEOUT);
    /// Reads the outcome of a request in its final state (`response` is null unless one arrived).
    virtual void OnRequestFinished(RequestState state, const engine::net::HttpResponse* response,
                                   const std::string& errorText, const std::shared_ptr<NetEvent>& ev,
                                   const SuccessHandler& onSuccess, const FailureHandler& onFail, double startTime);

    /// Sends now, or fails at once (offline: Aborted; behind cached messages: Queued).
    void SendToServer(const std::shared_ptr<NetEvent>& ev);
    /// Sends the lowest-numbered cached message if allowed; true when it started something.
    bool TryFlushMustSendMsgQ();
    bool IsNeedToRetry(RequestState state, NetEvent& ev);
    void EnqueueFailedMessage(const std::shared_ptr<NetEvent>& ev);
    void RemoveFromTheMustSendMsgQ(int idx);
    /// Must-send messages still waiting in the queue join the cache (and stay queued).
    void CheckAndSaveUnsentMessages();
    void UpdateQV_UIDForUnsentMessages(const std::string& qvuid);
    void ClearUnsentMessages();
    /// A throttle that sends nothing: true at most once every 5 seconds of real time.
    bool SendPing();
    /// The device-authentication exchange's completion; nothing is done with the id.
    void OnGetNewQVUID(const std::string& qv_uid);
    void AddFailCount();

    int MustSendMessageIdx() { return ++indexer; }
    int MessageIndex() { return ++messageIndex; }
    int GetFailedMsgQSize() const;
    bool IsServerNotResponding() const { return ContinuousSendFailCount() > NetworkDefines::NET_CONTINUS_FAIL_COUNT_MAX; }
    bool IsSyncingOfflineData() const { return _isSyncingOfflineData; }
    int ContinuousSendFailCount() const { return _continuousSendFailCount; }
    int SendFailCount() const { return nSendFailCount; }
    int SendRecvCounter() const { return nSendRecvCounter; }
    int Indexer() const { return indexer; }
    std::size_t QueuedCount() const { return sendMsgQ.size(); }
    /// A copy of the cache, taken under its lock.
    MustSendMap MustSendSnapshot() const;

    /// Is `uri` a plain path below the server's base URL? (It may come from a cache file.)
    static bool IsSafeUri(std::string_view uri);
    /// Why a cached message could never be sent (not marked as cached, a kind no server answers, a path
    /// refused as unsafe); empty when it can be. Such a message would hold back every later one for good.
    static std::string WhyNeverSent(const NetEvent& ev);

protected:
    TLog myLog;
    int nSendRecvCounter = 0;
    int indexer = NetworkDefines::NET_StartIndex;
    int messageIndex = 0;
    std::deque<std::shared_ptr<NetEvent>> sendMsgQ;
    MustSendMap mustSendMsgQ;
    mutable std::recursive_mutex MustSendLockObj;
    bool _isSyncingOfflineData = false;
    int nSendFailCount = 0;
    int _continuousSendFailCount = 0;
    double fnLastPingSent = 0;

private:
    /// An error line of a failed send, unless the failure is the expected one of a game without a server.
    template <class... Args>
    void LogFailure(fmt::format_string<Args...> format, Args&&... args) const {
        if (!_quietFailures) myLog.LogError(format, std::forward<Args>(args)...);
    }

    // Outcomes that arrive after the core is gone are ignored.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    bool _quietFailures = false;  // a send failing because no server is configured (said once, as info)
    bool _toldNoServer = false;
    std::vector<std::weak_ptr<engine::net::HttpRequest>> _inFlight;
};

}  // namespace TrellFramework::Network
