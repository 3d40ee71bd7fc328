#pragma once

#include "game/model/EnumBotTab.h"

/// What the player record tells the screens when its rules change something: the bottom menu (alert marks,
/// menu unlocks, rebirth icon and gauge) and the stage's hero (his totals). The game scene installs one with
/// UserData::SetListener; without one the record works alone (start-up, tests). Calls come after the change.
class IUserDataListener {
public:
    virtual ~IUserDataListener() = default;

    /// Raise the alert mark of a bottom-menu tab.
    virtual void SetAlert(EnumBotTab tab) = 0;
    /// A menu unlocked (stage above 10 or 20): refresh the bottom menu.
    virtual void SetMenuData() = 0;
    /// Rebirth unlocked (stage above 30).
    virtual void SetRebirthIcon() = 0;
    /// The stage number changed.
    virtual void SetRebirthGauge() = 0;
    /// The hero's new totals; sets his maximum HP, not his current HP.
    virtual void SetData(float totalHp, float totalRecovery, float totalPower, float totalAttackSpeed,
                         float totalCriticalMultiple, float totalCriticalPercent, float totalMoveSpeed) = 0;
};
