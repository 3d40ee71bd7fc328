#include "game/services/DesktopAnalyticsSdk.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <nlohmann/json.hpp>

#include <cmath>

struct DesktopAnalyticsSdk::PendingInit {
    bool requested = false;
    bool done = false;
    std::int64_t requestFrame = 0;
    std::function<void()> onInitComplete;
    std::vector<std::string> queued;  // events logged while the SDK was starting
    EventLogFile* file = nullptr;

    void Complete() {
        done = true;
        if (file != nullptr)
            for (const std::string& line : queued) file->AppendLine(line);
        queued.clear();
        if (auto callback = std::exchange(onInitComplete, nullptr)) callback();
    }
};

DesktopAnalyticsSdk::DesktopAnalyticsSdk() : _pending(std::make_shared<PendingInit>()), _file(std::string(kFileName)) {
    _pending->file = &_file;
}

DesktopAnalyticsSdk::~DesktopAnalyticsSdk() {
    // A hook still waiting must not call into a game that dropped this SDK.
    _pending->onInitComplete = nullptr;
    _pending->file = nullptr;
    _pending->done = true;
}

void DesktopAnalyticsSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> /*onHideUnity*/) {
    // The desktop never hides the game behind an SDK screen, so the hide callback never runs.
    if (_pending->requested) return;
    _pending->requested = true;
    _pending->onInitComplete = std::move(onInitComplete);
    if (!engine::Runtime::HasCurrent()) {
        // No frame loop (a tool): nothing to wait for.
        _pending->Complete();
        return;
    }
    _pending->requestFrame = engine::Time::frameCount;
    // The hook stays registered but idle once it has fired: removing a hook while the hooks run would
    // make the runtime skip the next one.
    engine::Runtime::Current().AddPhaseHook(engine::FramePhase::EndOfFrame, [pending = _pending] {
        if (pending->done || engine::Time::frameCount <= pending->requestFrame) return;
        pending->Complete();
    });
}

bool DesktopAnalyticsSdk::IsInitialized() const { return _pending->done; }

void DesktopAnalyticsSdk::LogAppEvent(std::string_view eventName, std::optional<float> valueToSum,
                                      const AppEventParams& parameters) {
    // Like the real SDK: nothing before it was started, queued while it starts.
    if (!_pending->requested) return;
    std::string line = EventLine(eventName, valueToSum, parameters, EventLogFile::NowText());
    if (!_pending->done) {
        _pending->queued.push_back(std::move(line));
        return;
    }
    _file.AppendLine(line);
}

std::string DesktopAnalyticsSdk::EventLine(std::string_view eventName, std::optional<float> valueToSum,
                                           const AppEventParams& parameters, const std::string& time) {
    nlohmann::ordered_json line;
    line["name"] = std::string(eventName);
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters)
        std::visit([&params, &key = key](const auto& v) { params[key] = v; }, value);
    line["params"] = std::move(params);
    if (valueToSum && std::isfinite(*valueToSum)) line["valueToSum"] = *valueToSum;
    line["time"] = time;
    // Names and texts may hold anything; replace bad UTF-8 rather than fail the whole line.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
