/*
 * Posts messages to the game server as JSON and keeps must-send ones in a cache, sorted by number,
 * until the server has dealt with them. UpdateNetwork first tries to replay the oldest cached
 * message and otherwise takes one from the send queue. SendToServer turns away what cannot go now,
 * SendMessageToServer makes the request, and OnRequestFinished sorts the outcome into
 * OnSuccessSendMessage or OnFailedSendMessage. While `_isSyncingOfflineData` is set, one cached
 * message is on its way and no other replay starts. InitMustSendQueueData belongs before the first
 * new must-send message, because it sets where numbering continues.
 */
#include "game/framework/network/NetworkCore.h"

#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "game/framework/network/Enum_NetErrorCode.h"
#include "game/framework/network/NetJson.h"
#include "game/framework/network/NetworkMessageFunctions.h"
#include "game/player/DefineValues.h"
#include "game/player/UtilityFunctions.h"

#include <fmt/format.h>

#include <algorithm>

namespace TrellFramework::Network {
namespace {

using engine::net::RequestStateName;

bool IsOffline() { return UtilityFunctions::IsOffline(); }

double Now() { return engine::Time::realtimeSinceStartup; }

// Reply bodies come from outside: keep log lines short.
std::string_view Clip(std::string_view text) { return text.substr(0, 512); }

}  // namespace

NetworkCore::NetworkCore() : myLog("NetCore", true) {}

NetworkCore::~NetworkCore() {
    // Expires the weak pointers held by the request callbacks before any Abort, so a callback that
    // runs from here on returns without touching this object. Messages still in flight get neither
    // of their callbacks.
    _alive.reset();
    for (auto& weak : _inFlight)
        if (auto r = weak.lock()) r->Abort();
}

// Must-send messages draw from a counter of their own, because their number is also their key and
// their place in the cache. After a restore whose highest number was 7, the next one gets 8.
void NetworkCore::EnqueueNetworkMessage(std::shared_ptr<NetEvent> ev) {
    if (!ev) return;
    if (ev->isMustSend) {
        indexer += 1;
        ev->messageIdx = indexer;
    } else {
        messageIndex += 1;
        ev->messageIdx = messageIndex;
    }
    sendMsgQ.push_back(std::move(ev));
}

// One step of the pump: at most one message is taken up per call, and a cached one goes before the
// queue.
void NetworkCore::UpdateNetwork() {
    if (TryFlushMustSendMsgQ()) return;
    if (sendMsgQ.empty()) return;
    std::shared_ptr<NetEvent> first = sendMsgQ.front();
    // A must-send message waits until nothing is in flight, and the ones behind it wait too.
    if (nSendRecvCounter <= 0 || !first->isMustSend) {
        // Taken off before the send, which can fail within the call and run callbacks; those must
        // not find this message still queued.
        sendMsgQ.pop_front();
        SendToServer(first);
    }
}

// True when this call was used up by the cache; on false the caller turns to the send queue.
bool NetworkCore::TryFlushMustSendMsgQ() {
    if (IsOffline()) return false;
    // After too many failures in a row, SendPing lets a replay through only once in 5 seconds,
    // instead of on every update.
    if (ContinuousSendFailCount() > NetworkDefines::NET_CONTINUS_FAIL_COUNT_MAX && !SendPing()) return false;
    if (_isSyncingOfflineData) return false;
    std::shared_ptr<NetEvent> first;
    {
        // Picking the lowest number and raising the flag happen under one lock. The block ends
        // before the send, as SendToServer takes the lock again itself.
        std::lock_guard lock(MustSendLockObj);
        if (mustSendMsgQ.empty()) return false;
        _isSyncingOfflineData = true;
        first = mustSendMsgQ.begin()->second;
    }
    // The first must-send message waits for a user id from the device-authentication exchange. That
    // exchange has no content in this game (and its user id is always empty), so waiting would hold
    // back every message for good: the message goes out as it is instead.
    if (NetworkMessageFunctions::kHasDeviceAuthExchange && first->messageIdx == NetworkDefines::NET_StartIndex + 1 &&
        first->qv_uid.empty()) {
        NetworkMessageFunctions::Net_AuthDevice([this, alive = std::weak_ptr<int>(_alive)](const std::string& id) {
            if (!alive.expired()) OnGetNewQVUID(id);
        });
        return true;
    }
    SendToServer(first);
    return true;
}

// Messages turned away here go straight to OnFailedSendMessage with a state that IsNeedToRetry
// does not retry. A new must-send message thus lands in the cache, while an ordinary one just
// fails.
void NetworkCore::SendToServer(const std::shared_ptr<NetEvent>& ev) {
    if (!ev) return;
    // A stale error body belongs to an earlier reply, not to this attempt.
    ev->errorMessage.reset();
    if (IsOffline()) {
        OnFailedSendMessage(RequestState::Aborted, ev);
        return;
    }
    bool cacheBusy;
    {
        std::lock_guard lock(MustSendLockObj);
        // Only a message marked as from the cache gets past a busy cache; that mark is what lets
        // the replay itself through.
        cacheBusy = _isSyncingOfflineData || !mustSendMsgQ.empty();
    }
    if (cacheBusy && !ev->isFromFailedCache) {
        OnFailedSendMessage(RequestState::Queued, ev);  // new messages never overtake cached ones
        return;
    }
    // Counted only past the checks above, since messages turned away there never reach the
    // matching decrement in OnRequestFinished.
    nSendRecvCounter += 1;
    // The handlers hold a plain `this`; the request's own callback checks `_alive` before it runs
    // either of them.
    SendMessageToServer(
        ev, [this](const std::string& text, const std::shared_ptr<NetEvent>& e) { OnSuccessSendMessage(text, e); },
        [this](RequestState state, const std::shared_ptr<NetEvent>& e) { OnFailedSendMessage(state, e); },
        NetworkDefines::NET_DEFAULT_CONNECTION_TIMEOUT, NetworkDefines::NET_DEFAULT_TIMEOUT);
}

// The path is appended directly to the base address, so it needs its own leading slash or it would
// run into the host name. "/auth/login" passes; "auth/login", "//x" and "/a b" do not.
bool NetworkCore::IsSafeUri(std::string_view uri) {
    if (uri.empty() || uri.front() != '/' || uri.starts_with("//")) return false;
    // Unsigned on purpose: as a signed char, a byte such as 0xC3 would be negative and count as a
    // control character.
    for (unsigned char c : uri)
        if (c <= 0x20 || c == 0x7F || c == '\\') return false;
    return true;
}

void NetworkCore::SendMessageToServer(const std::shared_ptr<NetEvent>& ev, SuccessHandler onSuccess,
                                      FailureHandler onFail, int connectionTimeout, int timeout) {
    // The body is fixed here; later changes to the message, such as a new user id, show up only in
    // the next attempt.
    const std::string body = NetJson::ToJson(*ev);
    const double startTime = Now();
    const std::string base = NetworkDefines::NET_SERVER_ADDR();
    // Without a server, or with a path that is not plain, a message fails at once and the game plays on.
    if (base.empty()) {
        // A game without a server is a healthy set-up (a desktop build, a test): one info line, and each
        // message fails at once, quietly, as if the device were offline.
        if (!_toldNoServer) myLog.Log("no game server is configured: messages stay unsent and the game plays on");
        _toldNoServer = true;
        // OnRequestFinished may retry at once and so enter this function again. The inner call
        // saves true and puts back true, so logging stays quiet until the outermost call restores
        // the first value, even if a callback throws.
        const bool wasQuiet = std::exchange(_quietFailures, true);
        struct Restore {
            bool& flag;
            bool value;
            ~Restore() { flag = value; }
        } restore{_quietFailures, wasQuiet};
        OnRequestFinished(RequestState::Error, nullptr, "no game server is configured", ev, onSuccess, onFail, startTime);
        return;
    }
    if (!IsSafeUri(ev->uri)) {
        const std::string why = "the message's path is not a plain path";
        myLog.LogError("{} not sent: {}", ev->ClassName(), why);
        OnRequestFinished(RequestState::Error, nullptr, why, ev, onSuccess, onFail, startTime);
        return;
    }
    // The callback shares ownership of the message, which keeps it alive until the reply even
    // though the queue has let go of it.
    auto request = std::make_shared<engine::net::HttpRequest>(
        engine::net::HttpMethod::Post, base + ev->uri,
        [this, alive = std::weak_ptr<int>(_alive), ev, onSuccess = std::move(onSuccess), onFail = std::move(onFail),
         startTime](engine::net::HttpRequest& r, const engine::net::HttpResponse* response) {
            if (alive.expired()) return;
            OnRequestFinished(r.State(), response, r.ErrorSummary(), ev, onSuccess, onFail, startTime);
        });
    request->AddHeader("Content-Type", "application/json");
    request->SetRawData(body);
    request->SetConnectTimeout(connectionTimeout);
    request->SetTimeout(timeout);
    // Only weak references are kept, for the destructor's Abort. Clearing the expired ones at each
    // send keeps the list from growing.
    std::erase_if(_inFlight, [](const auto& w) { return w.expired(); });
    _inFlight.push_back(request);
    engine::net::HttpClient::Shared().Send(std::move(request));
}

// A request succeeds only if it finished with a success status and a body that is not empty.
// Everything else gets an error record attached to the message and goes to `onFail`.
void NetworkCore::OnRequestFinished(RequestState state, const engine::net::HttpResponse* response,
                                    const std::string& errorText, const std::shared_ptr<NetEvent>& ev,
                                    const SuccessHandler& onSuccess, const FailureHandler& onFail, double startTime) {
    if (ev->messageType == Enum_NetMessageType::ping) return;
    // Lowered before the handlers run: a retry started by them goes through SendToServer and
    // counts itself again.
    nSendRecvCounter -= 1;
    const double now = Now();
    const std::string kind = ToString(ev->messageType);
    switch (state) {
        case RequestState::Finished:
            if (response && !response->DataAsText.empty()) {
                if (response->IsSuccess) {
                    if (onSuccess) onSuccess(response->DataAsText, ev);
                    return;
                }
                LogFailure("Error : {}, {}, {}", Clip(response->Message), Clip(response->DataAsText), response->StatusCode);
            } else {
                LogFailure("Finished but response is null : {}", kind);
            }
            break;
        case RequestState::Error:
            LogFailure("{} : Error - {}", kind, errorText.empty() ? std::string("No Exception") : errorText);
            break;
        case RequestState::Aborted: LogFailure("Aborted : {}", kind); break;
        case RequestState::ConnectionTimedOut: LogFailure("ConnectionTimedOut : {}", kind); break;
        // A state without a line of its own, such as TimedOut, still gets the general failure line
        // below.
        default: break;
    }
    LogFailure("{} failed to recv message (delay:{})", ev->ClassName(), static_cast<float>(now - startTime));

    NetErrorMessage error;
    std::string parseError;
    if (!response || response->DataAsText.empty() || !NetJson::FromJson(response->DataAsText, error, parseError)) {
        error = NetErrorMessage{};
        error.result = true;
        error.error = static_cast<int>(Enum_NetErrorCode::JsonParseFailed);
    }
    ev->errorMessage = error;
    if (onFail) onFail(state, ev);
}

void NetworkCore::OnSuccessSendMessage(const std::string& responseData, const std::shared_ptr<NetEvent>& ev) {
    _continuousSendFailCount = 0;
    // Clears the replay flag as well, which lets the next update send the following cached
    // message.
    if (ev->isFromFailedCache) RemoveFromTheMustSendMsgQ(ev->messageIdx);
    if (ev->onSuccess) ev->onSuccess(responseData);
}

// The order of the cases decides the outcome: refused by the server, already cached, offline,
// worth a retry, given up. A cached message returns before the retry branch, because its next
// attempt comes from a later flush.
void NetworkCore::OnFailedSendMessage(RequestState state, const std::shared_ptr<NetEvent>& ev) {
    LogFailure("OnFailedSendMessage : {}, {}", RequestStateName(state), ev->ClassName());
    if (ev->errorMessage && !ev->errorMessage->result) {
        // The server refused the message itself: sending it again cannot help.
        LogFailure("메시지 버림2: {} {}", ev->errorMessage->error, ev->errorMessage->error_name);
        RemoveFromTheMustSendMsgQ(ev->messageIdx);
        // The handling of this reply ends here: no retry, no failure count, no caching.
        const std::string dropped = fmt::format("오프라인 상태에서 조작이 일어나 메시지를 저장 {}, {}",
                                                ToString(static_cast<Enum_NetErrorCode>(ev->errorMessage->error)),
                                                DefineValues::DeviceUniqueID());
        myLog.LogError(std::string_view(dropped));
        return;
    }
    // Each failed attempt counts, retries included, towards the limit that slows down
    // TryFlushMustSendMsgQ. A refusal has returned above and does not.
    AddFailCount();
    if (ev->isFromFailedCache) {
        _isSyncingOfflineData = false;  // it stays cached; a later flush tries again
        return;
    }
    if (IsOffline()) {
        // Must come before IfNeedSetAsMustSend, which drops the callbacks. That call also sets the
        // mark without which EnqueueFailedMessage would refuse the message.
        if (ev->onFailed) ev->onFailed();
        if (ev->isMustSend) {
            ev->IfNeedSetAsMustSend();
            EnqueueFailedMessage(ev);
        }
        return;
    }
    if (IsNeedToRetry(state, *ev)) {
        LogFailure("try to send message again : {}", ev->retryCount);
        // Goes through all the checks again, so a retry can still end up behind messages cached in
        // the meantime.
        SendToServer(ev);
        return;
    }
    if (ev->onFailed) ev->onFailed();
    if (ev->isMustSend && !ev->isFromFailedCache) {
        ev->IfNeedSetAsMustSend();
        EnqueueFailedMessage(ev);
    }
    LogFailure("send message failed idx : {}", ev->messageIdx);
}

// A true answer uses up one retry. Counting from 0, a limit of 3 would mean four attempts in all.
// Finished is not retried, since the server did answer.
bool NetworkCore::IsNeedToRetry(RequestState state, NetEvent& ev) {
    switch (state) {
        case RequestState::Queued:
        case RequestState::Finished:
        case RequestState::Aborted: return false;
        case RequestState::Error:
        case RequestState::ConnectionTimedOut:
        case RequestState::TimedOut:
            if (ev.retryCount < NetworkDefines::NET_DefaultRetryCount) {
                ev.retryCount += 1;
                return true;
            }
            return false;
        default:
            myLog.LogError("!!! important !!! IsNeedToRetry error : {}, {}", RequestStateName(state), ev.ClassName());
            return false;
    }
}

void NetworkCore::EnqueueFailedMessage(const std::shared_ptr<NetEvent>& ev) {
    // The same test as on restore, so the cache takes in nothing that the next start would throw
    // out.
    if (const std::string why = WhyNeverSent(*ev); !why.empty()) {
        myLog.LogError("{} {} dropped: {}", ev->ClassName(), ev->messageIdx, why);
        return;
    }
    std::lock_guard lock(MustSendLockObj);
    mustSendMsgQ.emplace(ev->messageIdx, ev);  // keeps an entry already under that number
}

// An empty text means that the message can be replayed.
std::string NetworkCore::WhyNeverSent(const NetEvent& ev) {
    // Without the mark, SendToServer would turn the message away because of the very cache it sits
    // in, and it would never leave.
    if (!ev.isFromFailedCache) return "it is not marked as a cached message";
    // OnRequestFinished ignores pings, so a cached one would never clear the replay flag. The
    // range check is there because the kind comes from the cache file as a bare integer.
    if (ev.messageType == Enum_NetMessageType::ping || !IsDefined(ev.messageType))
        return fmt::format("its kind {} is not one the server answers", static_cast<int>(ev.messageType));
    if (!IsSafeUri(ev.uri)) return "its path is not a plain path";
    return {};
}

// Removes the entry and ends the replay under one lock. The flag falls even when the number is not
// in the cache.
void NetworkCore::RemoveFromTheMustSendMsgQ(int idx) {
    std::lock_guard lock(MustSendLockObj);
    if (mustSendMsgQ.erase(idx) == 0) myLog.LogError("mustSendMsgQ does not contains {}", idx);
    _isSyncingOfflineData = false;
}

// IfNeedSetAsMustSend answers true once per message, so saving repeatedly does not cache a message
// twice.
void NetworkCore::CheckAndSaveUnsentMessages() {
    for (const auto& ev : sendMsgQ)
        if (ev->IfNeedSetAsMustSend()) EnqueueFailedMessage(ev);
}

std::string NetworkCore::GetUnsentQueueData(std::vector<std::string>& typeList) {
    // Comes first so that messages still queued are part of the text, and outside the lock because
    // EnqueueFailedMessage takes it for each message.
    CheckAndSaveUnsentMessages();
    std::lock_guard lock(MustSendLockObj);
    return MustSendQueueData::GetJSonString(mustSendMsgQ, typeList);
}

// Replaces the cache with the saved one and returns how many messages are left. If none are, the
// counter and `out_qv_uid` keep their values.
int NetworkCore::InitMustSendQueueData(const std::string& data, const std::string& strTypeList,
                                       std::string& out_qv_uid) {
    std::lock_guard lock(MustSendLockObj);
    if (data.empty()) {
        mustSendMsgQ.clear();
        return 0;
    }
    mustSendMsgQ = MustSendQueueData::ToDic(data, strTypeList);
    // One entry that can never be sent would hold back all the others, run after run: drop it.
    for (auto it = mustSendMsgQ.begin(); it != mustSendMsgQ.end();) {
        if (const std::string why = WhyNeverSent(*it->second); !why.empty()) {
            myLog.LogError("Unsent {} {} dropped: {}", it->second->ClassName(), it->first, why);
            it = mustSendMsgQ.erase(it);
        } else {
            ++it;
        }
    }
    if (!mustSendMsgQ.empty()) {
        // Numbering goes on after the highest restored number: with 5, 6 and 9 in the cache, the
        // next must-send message becomes 10. The user id comes from the lowest one.
        indexer = mustSendMsgQ.rbegin()->first;
        out_qv_uid = mustSendMsgQ.begin()->second->qv_uid;
    }
    return static_cast<int>(mustSendMsgQ.size());
}

// Reaches cached messages only; those in the send queue keep their id.
void NetworkCore::UpdateQV_UIDForUnsentMessages(const std::string& qvuid) {
    std::lock_guard lock(MustSendLockObj);
    for (auto& [idx, ev] : mustSendMsgQ) ev->qv_uid = qvuid;
}

void NetworkCore::ClearUnsentMessages() {
    std::lock_guard lock(MustSendLockObj);
    mustSendMsgQ.clear();
    // The next must-send message gets NET_StartIndex + 1 again, the number TryFlushMustSendMsgQ
    // treats as the first.
    indexer = NetworkDefines::NET_StartIndex;
}

// Sends nothing itself but grants a pass at most every 5 seconds: after one at 100.0, a call at
// 103.0 gets false and one at 105.0 gets true.
bool NetworkCore::SendPing() {
    const double now = Now();
    if (now - fnLastPingSent < 5.0) return false;
    fnLastPingSent = now;
    return true;
}

void NetworkCore::OnGetNewQVUID(const std::string&) {}

// A success resets only the second counter, the run of failures without a break.
void NetworkCore::AddFailCount() {
    nSendFailCount += 1;
    _continuousSendFailCount += 1;
}

int NetworkCore::GetFailedMsgQSize() const {
    std::lock_guard lock(MustSendLockObj);
    return static_cast<int>(mustSendMsgQ.size());
}

// The map is copied under the lock, but its entries still point to the same live messages.
MustSendMap NetworkCore::MustSendSnapshot() const {
    std::lock_guard lock(MustSendLockObj);
    return mustSendMsgQ;
}

}  // namespace TrellFramework::Network
