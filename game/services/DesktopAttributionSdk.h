#pragma once

#include "game/services/EventLogFile.h"
#include "game/services/IAttributionSdk.h"

/// The attribution SDK on the desktop: every event becomes one JSON line
/// {"name", "args" (the dictionaries in order), "customUserId", "time"} in "AttributionEvents.jsonl" in the
/// persistent-data folder.
class DesktopAttributionSdk final : public IAttributionSdk {
public:
    static constexpr std::string_view kFileName = "AttributionEvents.jsonl";

    DesktopAttributionSdk() : _file(std::string(kFileName)) {}

    void SetCustomUserId(std::string userId) override { _customUserId = std::move(userId); }
    void Init() override { _initialized = true; }
    bool IsInitialized() const override { return _initialized; }
    void Event(std::string_view eventName, const std::vector<AttributionArgs>& args) override;

    const std::string& CustomUserId() const { return _customUserId; }

private:
    EventLogFile _file;
    std::string _customUserId;
    bool _initialized = false;
};
