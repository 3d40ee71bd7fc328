/*
 * Provides two recorders for tests: one takes the calls the player record makes on its listener,
 * the other the analytics events sent while it exists. Both append a line of text per call to a
 * public vector, so a test can compare content and order together. RecordedAnalytics works through
 * the global SdkRegistry, from its constructor to its destructor.
 */
#pragma once

#include "game/player/IUserDataListener.h"
#include "game/scenes/ServiceHooks.h"
#include "game/services/IAnalyticsSdk.h"
#include "game/services/SdkRegistry.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

/// Records what the player record tells the screens, in order.
class RecordingUserDataListener final : public IUserDataListener {
public:
    std::vector<std::string> calls;
    std::array<float, 7> lastTotals{};

    void SetAlert(EnumBotTab tab) override { calls.push_back("SetAlert(" + std::string(ToString(tab)) + ")"); }
    void SetMenuData() override { calls.push_back("SetMenuData"); }
    void SetRebirthIcon() override { calls.push_back("SetRebirthIcon"); }
    void SetRebirthGauge() override { calls.push_back("SetRebirthGauge"); }
    void SetData(float totalHp, float totalRecovery, float totalPower, float totalAttackSpeed,
                 float totalCriticalMultiple, float totalCriticalPercent, float totalMoveSpeed) override {
        calls.push_back("SetData");
        lastTotals = {totalHp, totalRecovery, totalPower, totalAttackSpeed, totalCriticalMultiple,
                      totalCriticalPercent, totalMoveSpeed};
    }
};

/// Stands in for the analytics SDK while a test runs (so nothing is written to the real data folder) and
/// keeps each event as "NAME=VALUE". The record's events reach the analytics as in the game.
class RecordedAnalytics final {
public:
    RecordedAnalytics() {
        ConnectServiceHooks();
        SdkRegistry::SetAnalytics(std::make_unique<Sdk>(events));
    }
    // The registered Sdk holds a reference to events, so it is taken out of the registry before
    // that vector is destroyed.
    ~RecordedAnalytics() { SdkRegistry::SetAnalytics(nullptr); }
    // A copy would have an events vector the Sdk never writes to, and its destructor would end the
    // recording early.
    RecordedAnalytics(const RecordedAnalytics&) = delete;
    RecordedAnalytics& operator=(const RecordedAnalytics&) = delete;

    std::vector<std::string> events;

private:
    class Sdk final : public IAnalyticsSdk {
    public:
        explicit Sdk(std::vector<std::string>& events) : _events(events) {}
        void Init(std::function<void()> done, std::function<void(bool)>) override { done(); }
        bool IsInitialized() const override { return true; }
        // Joins the name and the parameters with spaces, for example "level_up lv=3", and drops
        // the optional number. A value that is not an int must be a string, or std::get throws.
        void LogAppEvent(std::string_view name, std::optional<float>, const AppEventParams& params) override {
            std::string line(name);
            for (const auto& [key, value] : params) {
                line += " " + key + "=";
                if (const int* i = std::get_if<int>(&value)) line += std::to_string(*i);
                else line += std::get<std::string>(value);
            }
            _events.push_back(line);
        }
        std::string AppId() const override { return "test"; }

    private:
        std::vector<std::string>& _events;
    };
};
