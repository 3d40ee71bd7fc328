#include "engine/net/HttpClient.h"

#include "engine/core/Runtime.h"

#include <filesystem>
#include <memory>
#include <mutex>

// What every platform's client shares: the request's own state, the process-wide client and its frame hook.
namespace engine::net {
namespace {

std::mutex gSettingsMutex;
std::filesystem::path gCaFile;

}  // namespace

std::string_view RequestStateName(RequestState state) {
    switch (state) {
        case RequestState::Initial: return "Initial";
        case RequestState::Queued: return "Queued";
        case RequestState::Processing: return "Processing";
        case RequestState::Finished: return "Finished";
        case RequestState::Error: return "Error";
        case RequestState::Aborted: return "Aborted";
        case RequestState::ConnectionTimedOut: return "ConnectionTimedOut";
        case RequestState::TimedOut: return "TimedOut";
    }
    return "Unknown";
}

HttpRequest::HttpRequest(HttpMethod method, std::string url, Callback onFinished)
    : _method(method), _url(std::move(url)), _onFinished(std::move(onFinished)) {}

bool HttpRequest::IsDone() const {
    const RequestState s = State();
    return s != RequestState::Initial && s != RequestState::Queued && s != RequestState::Processing;
}

void HttpRequest::Abort() {
    if (IsDone() || !_client) return;
    _abortRequested = true;
    _client->RequestAbort(*this);
}

namespace {
std::unique_ptr<HttpClient>& SharedSlot() {
    static std::unique_ptr<HttpClient> slot;
    return slot;
}
}  // namespace

HttpClient& HttpClient::Shared() {
    auto& slot = SharedSlot();
    if (!slot) slot = std::make_unique<HttpClient>();
    return *slot;
}

void HttpClient::ShutdownShared() { SharedSlot().reset(); }

void HttpClient::MarkQueued(HttpRequest& request) {
    request._client = this;
    request._state = RequestState::Queued;
    request._response.reset();
    request._errorText.clear();
    request._errorSummary.clear();
}

void HttpClient::PollShared() {
    if (auto& slot = SharedSlot()) slot->Poll();
}

namespace {

// The running frame loop drains completions once per frame, before Update, on its input phase. A new
// Runtime forgets its predecessor's hooks, so the hook is added again for each one.
bool gFrameHooked = false;

}  // namespace

void HttpClient::EnsureFrameHook() {
    static std::once_flag once;
    std::call_once(once, [] { Runtime::AddResetHook([] { gFrameHooked = false; }); });
    if (gFrameHooked || !Runtime::HasCurrent()) return;
    Runtime::Current().AddPhaseHook(FramePhase::Input, [] { HttpClient::PollShared(); });
    gFrameHooked = true;
}

void HttpClient::SetCaFile(std::filesystem::path file) {
    std::lock_guard lock(gSettingsMutex);
    gCaFile = std::move(file);
}

std::filesystem::path HttpClient::CaFile() {
    std::lock_guard lock(gSettingsMutex);
    return gCaFile;
}

}  // namespace engine::net
