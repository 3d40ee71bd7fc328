#pragma once

#include "game/player/IUserDataListener.h"

#include <array>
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
