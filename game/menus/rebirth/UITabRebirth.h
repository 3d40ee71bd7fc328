#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/player/RecordRef.h"

#include <array>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Slider;
class Text;
class UiNode;
}  // namespace ui
}  // namespace engine

class BotUIController;
class IStageServices;
class PreviewHero;
class UserData;

/// The rebirth tab: the points a rebirth would earn from the stage reached (offered only past stage 30),
/// the rebirth level with its gauge and bonuses, the hero with his worn aura, and the auras to wear. The
/// Rebirth button plays the rebirth (the stone, the gauge filling) and then restarts the run stronger.
class UITabRebirth final : public engine::Component {
public:
    static constexpr float PanelHeight = 1180.0f;
    static constexpr const char* AuraCellTemplate = "UIAuraCell";
    static constexpr const char* UpdateNextRebirthPointName = "UpdateNextRebirthPoint";
    static constexpr const char* DoRebirthStepName = "DoRebirthStep";
    static constexpr float StoneSeconds = 1.3f;
    static constexpr float GaugeSeconds = 1.0f;
    static constexpr float SettleSeconds = 0.5f;

    // ---- scene wiring ----
    /// The player record; empty: the data manager's.
    RecordRef userData;
    engine::Ref<BotUIController> botUIController;

    engine::Ref<engine::ui::Text> txtStageNum;
    engine::Ref<engine::ui::Text> txtGetRebirthPoint;
    engine::Ref<engine::ui::Text> txtRebirthLv;
    engine::Ref<engine::ui::Text> txtRebirthGaugeValue;
    engine::Ref<engine::ui::Slider> rebirthSlider;
    engine::Ref<engine::ui::Text> txtPlusPower;
    engine::Ref<engine::ui::Text> txtPlusHp;
    engine::Ref<engine::GameObject> btnRebirth;
    engine::Ref<engine::GameObject> btnDisabled;
    engine::Ref<engine::Transform> listView;
    const engine::Prefab* auraCell = nullptr;
    /// The preview hero with one aura object per aura table entry.
    engine::Ref<PreviewHero> _preview;
    engine::Ref<engine::GameObject> fxRebirthStone;
    engine::Ref<engine::GameObject> blockPanel;

    int nextRebirthPoint = 0;
    int nextLevelUpPoint = 0;
    bool isTimeToIncreaseNum = false;
    int nextGaugePoint = 0;
    float tempRebirthPoint = 0;

    void OnEnable() override;
    void OnDisable() override;

    void SetData();
    void SetEarnPoint();
    void SetNextGetPointUi();
    void SetRebirthPointUi();
    /// Asks first: the confirmation names what the rebirth takes and what it gives.
    void ClickRebirth();
    /// The rebirth itself, once confirmed: the sequence, then the new run.
    void StartRebirth();
    /// What a rebirth now would take away and give, as the confirmation says it.
    std::string RebirthOfferText() const;
    /// The earned points into the gauge; every level they pay for is taken, the rest carries over.
    void SetRebirthData();
    void UpdateAuraStatus();
    /// A cell changed the worn aura: the list, the preview and the hero follow.
    void ApplyNewAuraStatus();
    void ApplyAura();
    void ApplyNewSkin();
    void Close();
    /// Whether the rebirth sequence is playing.
    bool IsRebirthing() const { return _rebirthing; }

    /// Builds the hidden tab panel under the tab area `tabs` and registers it with the bottom menu.
    static UITabRebirth* Build(engine::ui::UiNode& tabs, BotUIController& bot);

private:
    IStageServices* Stage() const;
    UserData* User() const;
    engine::Routine UpdateNextRebirthPoint();
    engine::Routine DoRebirthStep();

    engine::anim::Tween _gaugeTween;
    bool _rebirthing = false;
};
