#pragma once

#include "game/services/EventLogFile.h"
#include "game/services/IAnalyticsSdk.h"

#include <memory>

/// The social/analytics SDK on the desktop: every event becomes one JSON line
/// {"name", "params" (in order), ["valueToSum"], "time"} in "AnalyticsEvents.jsonl" in the persistent-data
/// folder. Initialisation completes at the end of the frame after the one Init was called in, as a real
/// SDK answers later. Events before Init are dropped; events while it starts are written on completion.
class DesktopAnalyticsSdk final : public IAnalyticsSdk {
public:
    static constexpr std::string_view kFileName = "AnalyticsEvents.jsonl";
    static constexpr std::string_view kAppId = "brannoch-desktop";

    DesktopAnalyticsSdk();
    ~DesktopAnalyticsSdk() override;

    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) override;
    bool IsInitialized() const override;
    void LogAppEvent(std::string_view eventName, std::optional<float> valueToSum,
                     const AppEventParams& parameters) override;
    std::string AppId() const override { return std::string(kAppId); }

    /// One event as the line the file gets.
    static std::string EventLine(std::string_view eventName, std::optional<float> valueToSum,
                                 const AppEventParams& parameters, const std::string& time);

private:
    struct PendingInit;
    // Shared with the frame hook, which may outlive this object (the runtime owns its hooks).
    std::shared_ptr<PendingInit> _pending;
    EventLogFile _file;
};
