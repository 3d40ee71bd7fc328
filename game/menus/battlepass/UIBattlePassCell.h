#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/model/BattlePassInfo.h"
#include "game/player/RecordRef.h"

#include <functional>

namespace engine {
class GameObject;
namespace ui {
class Image;
class Slider;
class Text;
class UiNode;
}  // namespace ui
}  // namespace engine

class UserData;

class BotUIController;

/// One step of the battle pass: its goal, its reward (coins, or an item in its grade frame whose level
/// follows the player's), a gauge, and Claim, the claimed mark or the lock, by the step's place before,
/// at or after the current one.
class UIBattlePassCell final : public engine::Component {
public:
    /// The bottom menu its tab is in: the coin counter is the battle's.
    engine::Ref<BotUIController> botUIController;
    static constexpr const char* CheckKillCountName = "CheckKillCount";
    static constexpr const char* CheckUserLevelName = "CheckUserLevel";

    RecordRef userData;

    engine::Ref<engine::ui::Text> txtGoal;
    engine::Ref<engine::ui::Image> imgGrades;
    engine::Ref<engine::ui::Image> imgReward;
    engine::Ref<engine::ui::Text> txtRewards;
    engine::Ref<engine::GameObject> objLock;
    engine::Ref<engine::GameObject> objClaim;
    engine::Ref<engine::GameObject> objClaimed;
    engine::Ref<engine::GameObject> objClaimFx;
    engine::Ref<engine::GameObject> objGaugeMax;
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Text> txtCount;
    std::function<void()> onComplete;
    BattlePassInfo battlePassInfo;
    int battlePassIdx = 0;
    int nextGoal = 0;

    void SetData(const BattlePassInfo& info, int idx, std::function<void()> OnComplete);
    /// Re-evaluates the cell after any claim.
    void UpdateStatus();
    void UpdateGauge();
    void UpdateRewardLv();
    void ClickClaim();

    /// A cell under `list` (the tab's scroll list).
    static UIBattlePassCell* Create(engine::ui::UiNode& list, int idx, UserData* user);

private:
    engine::Routine CheckKillCount();
    engine::Routine CheckUserLevel();
    engine::Routine HideClaimFx();
    void StopRoutines();
    void ShowPlace();
    void SetCompleteCaption();
    UserData* User() const;
};
