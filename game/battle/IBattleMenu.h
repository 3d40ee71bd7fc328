#pragma once

#include "game/model/EnumBotTab.h"

/// What the battle asks of the bottom menu and the top bar (the tab protocol, alert marks, unlocks and the
/// rebirth button). The bottom-menu controller implements it; the battlefield builder hands it to the stage
/// controller, which also forwards the player record's menu notices through it.
class IBattleMenu {
public:
    virtual ~IBattleMenu() = default;

    virtual void ToggleTab(EnumBotTab tab) = 0;
    /// The tab open now; None when none is.
    virtual EnumBotTab CurrentTab() const = 0;
    /// Switches tabs like ToggleTab but keeps the skill deck visible.
    virtual void ToggleTabSkillDeckOpen(EnumBotTab tab) = 0;
    virtual void SetAlert(EnumBotTab tab) = 0;
    virtual void CloseAll() = 0;
    virtual void SetMenuData() = 0;
    virtual void SetRebirthIcon() = 0;
    virtual void SetRebirthGauge() = 0;
    virtual void SetRebirthAlert(bool isActive) = 0;
};
