#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/player/RecordRef.h"

#include <array>
#include <cstddef>
#include <string>

namespace engine {
class GameObject;
struct Prefab;
namespace ui {
class Image;
class Text;
class UiNode;
}  // namespace ui
}  // namespace engine

class BotUIController;
class IStageServices;
class PreviewHero;
class UITabHero;
class UserData;

/// The Equipment tab: the six worn slots (two rings) with their new-piece marks, the hero preview wearing the
/// sword and shield with the active aura, his current stats, automatic equipping, and a slot opening the
/// inventory on its kind.
class UITabEquip final : public engine::Component {
public:
    /// The bottom menu it is built in: the tab protocol and the battle's services (Stage()).
    engine::Ref<BotUIController> botUIController;
    static constexpr std::size_t SlotCount = 6;
    static constexpr std::size_t StatRowCount = 9;
    static constexpr const char* EquipFxId = "Fx_Equip";

    engine::Ref<engine::ui::Text> _txtHeroName;
    std::array<engine::Ref<engine::ui::Image>, SlotCount> _imgEquips;
    std::array<engine::Ref<engine::ui::Image>, SlotCount> _imgSlots;
    /// The hero preview (its skeleton is `_animation`; the aura objects are its aura holder).
    engine::Ref<PreviewHero> _animation;
    std::array<engine::Ref<engine::ui::Text>, StatRowCount> _txtAbils;
    std::array<std::string, 5> _imgGrades;
    std::array<engine::Ref<engine::GameObject>, SlotCount> _alerts;
    std::array<engine::Ref<engine::ui::Text>, SlotCount> _txtLvs;
    const engine::Prefab* _fxEquip = nullptr;
    /// The hero information panel over the tab.
    engine::Ref<UITabHero> _tabHero;
    RecordRef userData;

    void SetData();
    void SetAlert();
    void ClickAutoEquip();
    void ClickOpenInventory(int idx);
    void ApplyNewSkin();
    void ApplyAura();
    void ClickHeroInfo();
    void Close();

    void OnEnable() override;

    /// The hero's current stats in rows 0-3 and 5-8 (attack, attack speed, speed, HP, recovery, mana,
    /// critical power, critical chance): the stage's hero's values, else the record's totals.
    static void WriteHeroStats(const std::array<engine::Ref<engine::ui::Text>, StatRowCount>& rows, const UserData* user,
                               const IStageServices* stage);
    /// The current values in row order (row 4 unused, 0).
    static std::array<float, StatRowCount> HeroStats(const UserData* user, const IStageServices* stage);
    /// A stat row's value as players read it: critical chance and power as percentages, speeds to one
    /// decimal, mana whole, the rest as amounts.
    static std::string StatText(std::size_t row, float value);
    /// Builds the stat rows (caption and value) under `parent`; the value texts go to `rows`.
    static void BuildStatRows(engine::ui::UiNode& parent, std::array<engine::Ref<engine::ui::Text>, StatRowCount>& rows,
                              float rowHeight, int columns);
    /// The equip flash under a slot frame, and what equipping tells the battle: the hero's looks and gauge.
    static void ShowEquipFx(const engine::Prefab* fx, engine::GameObject* frame);
    /// The fighting hero wears what the record now says.
    static void RefreshBattleHero(IStageServices* stage);

    static UITabEquip* Build(engine::ui::UiNode& tabs, BotUIController& bot);
};
