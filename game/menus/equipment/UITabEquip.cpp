/*
 * Runs the equipment tab: six worn slots around a hero preview, the stat rows, auto equip and the
 * way into the inventory and the hero panel. Build creates the widgets and stores references to
 * them; OnEnable calls SetData, which reads the player record and rewrites slots, stats, preview
 * and alert dots. The slot index, 0 to 5, ties the slot arrays together and is also what the
 * inventory is opened with. The alert flags are kept in the preferences instead of the record, so
 * a change to them shows only after SetAlert.
 */
#include "game/menus/equipment/UITabEquip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Prefs.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiNode.h"
#include "game/characters/Hunter.h"
#include "game/menus/common/BotUIController.h"
#include "game/rules/EquipRules.h"
#include "game/menus/common/EquipView.h"
#include "game/menus/equipment/PreviewHero.h"
#include "game/menus/common/TabPanel.h"
#include "game/menus/equipment/UITabHero.h"
#include "game/menus/equipment/UITabInventory.h"
#include "game/model/GameBaseData.h"
#include "game/player/UserData.h"
#include "game/services/AppEventManager.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"
#include "game/stage/FxMotion.h"
#include "game/stage/SelfDestruct.h"
#include "game/stage/StageHud.h"

#include <fmt/format.h>

#include <cmath>

using engine::ui::TextAnchor;
using engine::ui::UiNode;

namespace {

// Indexed by slot. Both ring slots share one key, so their dots light together and opening either
// one clears both.
constexpr std::array<const char*, UITabEquip::SlotCount> kSlotKeys{"Sword", "Shield", "Helmet", "Armor", "Ring", "Ring"};
// The rows' names in the text table.
constexpr std::array<const char*, UITabEquip::StatRowCount> kStatNames{
    "equip.stat_attack", "equip.stat_attack_speed", "equip.stat_speed", "equip.stat_hp", "", "equip.stat_recovery",
    "equip.stat_mana", "equip.stat_critical_power", "equip.stat_critical"};

Enum_EquipType SlotType(std::size_t slot) {
    // Before the ring slots, slot 0 is enum value 1, slot 1 is value 2 and so on, so the enum must
    // keep the order of the slots. Both ring slots give the same type.
    return slot >= EquipRules::FirstRingSlot ? Enum_EquipType::Ring : static_cast<Enum_EquipType>(slot + 1);
}

}  // namespace

void UITabEquip::OnEnable() {
    // Left by another tab's button with the hero panel open: the tab opens as itself next time.
    if (UITabHero* hero = _tabHero.get()) hero->gameObject().SetActive(false);
    SetData();
}

// Values in row order. A hero in battle is asked first, since he carries the figures in force
// there; otherwise the record's totals are used, and with neither every row is 0. Row 4 is a
// placeholder that is 0 in each case.
std::array<float, UITabEquip::StatRowCount> UITabEquip::HeroStats(const UserData* user, const IStageServices* stage) {
    std::array<float, StatRowCount> v{};
    const Hunter* hero = stage != nullptr ? stage->Hero() : nullptr;
    if (hero != nullptr) {
        v = {hero->_power, hero->_attackSpeed, hero->_moveSpeed, hero->_maxHp, 0.0f, hero->_recovery,
             static_cast<float>(hero->_maxMana), hero->_criticalMultiple, hero->_criticalPercent};
    } else if (user != nullptr) {
        const auto& heroes = GameBaseData::Instance().hunterBaseData.hunterInfos;
        // Mana is taken from the first hero of the table, not from the record; an empty table
        // gives 0.
        const float mana = heroes.empty() ? 0.0f : static_cast<float>(heroes.front().BaseMana());
        v = {user->TotalPower(), user->TotalAttackSpeed(), user->TotalMoveSpeed(), user->TotalHp(), 0.0f,
             user->TotalRecovery(), mana, user->TotalCriticalMultiple(), user->TotalCriticalPercent()};
    }
    return v;
}

// The row number picks the format: 1 and 2, the speeds, get one decimal (1.26 becomes "1.3"), 6 is
// cut to a whole number (99.9 becomes "99"), 7 and 8 are written as ability values, and the rest
// as plain amounts.
std::string UITabEquip::StatText(std::size_t row, float value) {
    switch (row) {
        case 1:
        // An infinite or undefined speed is written as 0.0.
        case 2: return fmt::format("{:.1f}", std::isfinite(value) ? value : 0.0f);
        case 6: return fmt::format("{}", static_cast<int>(value));
        case 7: return EquipView::AbilityValue(Enum_AbilityType::CriticalAmountPercent, value);
        case 8: return EquipView::AbilityValue(Enum_AbilityType::CriticalPercent, value);
        default: return EquipView::Amount(value);
    }
}

void UITabEquip::WriteHeroStats(const std::array<engine::Ref<engine::ui::Text>, StatRowCount>& rows, const UserData* user,
                                const IStageServices* stage) {
    const std::array<float, StatRowCount> v = HeroStats(user, stage);
    for (std::size_t i = 0; i < StatRowCount; ++i) {
        engine::ui::Text* t = rows[i].get();
        // Row 4 has no widgets, and a row that was not built is passed over as well.
        if (t == nullptr || i == 4) continue;
        t->SetText(StatText(i, v[i]));
        // Puts the colour back to white in case the row was tinted before.
        t->SetColor(engine::Color::white());
    }
}

void UITabEquip::SetData() {
    UserData* user = EquipView::Record(userData);
    for (std::size_t i = 0; i < SlotCount; ++i) {
        const MyEquipInfo* piece = user != nullptr ? user->GetActiveEquipInfo(static_cast<int>(i)) : nullptr;
        // No record, no piece and an empty piece are all treated alike: the slot shows its empty
        // state.
        const bool empty = piece == nullptr || piece->IsEmpty();
        engine::ui::Image* image = _imgEquips[i].get();
        if (empty) {
            // Hiding the picture uncovers the faint type icon that Build puts behind it.
            if (image != nullptr) image->gameObject().SetActive(false);
            if (engine::ui::Text* t = _txtLvs[i].get()) t->SetText("");
            if (engine::ui::Image* frame = _imgSlots[i].get()) frame->SetSprite(std::string("ui/well"));
            continue;
        }
        if (image != nullptr) {
            const std::string art = EquipView::ItemArt(*piece);
            if (!art.empty()) image->SetSprite(art);
            image->gameObject().SetActive(true);
        }
        // The grade is the index into the frames Build stored in enum order.
        if (engine::ui::Image* frame = _imgSlots[i].get()) frame->SetSprite(_imgGrades[static_cast<std::size_t>(piece->grade)]);
        if (engine::ui::Text* t = _txtLvs[i].get()) t->SetText(EquipView::Level(piece->level));
    }
    // Without a stage the rows fall back to the record's totals.
    WriteHeroStats(_txtAbils, user, botUIController ? botUIController->Stage() : nullptr);
    ApplyNewSkin();
    ApplyAura();
    SetAlert();
}

void UITabEquip::SetAlert() {
    for (const auto& a : _alerts) StageHud::SetShown(a, false);
    // A dot needs its key to be present with the value 1; a key never written counts as no alert.
    for (std::size_t i = 0; i < SlotCount; ++i)
        StageHud::SetShown(_alerts[i], engine::Prefs::HasKey(kSlotKeys[i]) && engine::Prefs::GetInt(kSlotKeys[i]) == 1);
}

void UITabEquip::ApplyNewSkin() {
    if (PreviewHero* hero = _animation.get()) hero->ApplyNewSkin();
}

void UITabEquip::ApplyAura() {
    if (PreviewHero* hero = _animation.get()) hero->ApplyAura();
}

void UITabEquip::ClickOpenInventory(int idx) {
    BotUIController* bot = botUIController.get();
    // The index is used on the key table below, so anything outside 0 to 5 stops here, before a
    // tab is toggled.
    if (bot == nullptr || idx < 0 || idx >= static_cast<int>(SlotCount)) return;
    // The tab is toggled first and the slot handed over after it, so the inventory is told which
    // tab to select once the menu has switched.
    bot->ToggleTab(EnumBotTab::Inventory);
    if (engine::GameObject* panel = bot->_botPopup[static_cast<std::size_t>(EnumBotTab::Inventory)].get())
        if (auto* inventory = panel->GetComponent<UITabInventory>()) inventory->OpenWithSelectedTab(idx);
    // Opening a slot's inventory counts as having seen its alert. This only writes the preference;
    // the dot itself goes at the next SetAlert, for instance when this tab is enabled again.
    engine::Prefs::SetInt(kSlotKeys[static_cast<std::size_t>(idx)], 0);
}

void UITabEquip::ShowEquipFx(const engine::Prefab* fx, engine::GameObject* frame) {
    if (fx == nullptr || frame == nullptr) return;
    engine::GameObject* o = engine::Instantiate(*fx, &frame->transform());
    // Parented to the slot's frame with scale 1 and no offset, so the effect sits on the slot
    // whatever transform the template had. It removes itself through its SelfDestruct.
    o->transform().SetLocalScale(engine::Vector3::one());
    o->transform().SetLocalPosition(engine::Vector3::zero());
}

void UITabEquip::RefreshBattleHero(IStageServices* stage) {
    Hunter* hero = stage != nullptr ? stage->Hero() : nullptr;
    // Outside a battle there is no hero to refresh, and the call does nothing.
    if (hero == nullptr) return;
    hero->ApplyNewSkin();
    stage->RefreshHeroHpGauge();
}

void UITabEquip::ClickAutoEquip() {
    UserData* user = EquipView::Record(userData);
    if (user == nullptr) return;
    const std::vector<int> changed = EquipRules::AutoEquip(*user);
    // The totals are recomputed after the pieces change and before SetData, which may show them in
    // the stat rows.
    user->CheckAndSetTotalAbility();
    // The list holds the slots whose piece changed, so the flash appears on those alone.
    for (int slot : changed)
        if (engine::ui::Image* frame = _imgSlots[static_cast<std::size_t>(slot)].get()) ShowEquipFx(_fxEquip, &frame->gameObject());
    // When nothing better was found there is no sound and no event, but the refresh and the
    // clearing of alerts below still happen.
    if (!changed.empty()) {
        AudioManager::PlayEffect(SoundCommon::SFX_EQUIP_MOUNTING);
        AppEventManager::AppEvent_INVENTORY_EQUIP_AUTO();
    }
    SetData();
    RefreshBattleHero(botUIController ? botUIController->Stage() : nullptr);
    // Five keys cover the six slots, as the rings share one. SetData has already drawn the dots
    // from the old values, so SetAlert has to run again after this.
    for (const char* key : {"Sword", "Shield", "Helmet", "Armor", "Ring"}) engine::Prefs::SetInt(key, 0);
    SetAlert();
}

void UITabEquip::ClickHeroInfo() {
    AudioManager::PlayEffect(SoundCommon::SFX_COMMON_BUTTON);
    if (UITabHero* hero = _tabHero.get()) hero->gameObject().SetActive(true);
}

void UITabEquip::Close() {
    // Over the hero panel the close (and the back key, which runs it) goes back to this tab first.
    if (UITabHero* hero = _tabHero.get(); hero != nullptr && hero->gameObject().activeSelf()) {
        // The first close ends the hero panel and returns; a second one reaches the toggle below
        // and leaves the tab.
        hero->Close();
        return;
    }
    if (BotUIController* bot = botUIController.get()) bot->ToggleTab(EnumBotTab::Equipment);
}

// Lays out the eight visible rows, filling one column from top to bottom before starting the next,
// and stores each value text under its stat index for WriteHeroStats. The column count must be at
// least 1.
void UITabEquip::BuildStatRows(UiNode& parent, std::array<engine::Ref<engine::ui::Text>, StatRowCount>& rows,
                               float rowHeight, int columns) {
    const auto& style = parent.style();
    int shown = 0;
    // Rounded up, so that all eight rows fit: two columns take 4 each, three columns take 3, 3 and
    // 2.
    const int perColumn = (8 + columns - 1) / columns;
    for (std::size_t i = 0; i < StatRowCount; ++i) {
        if (i == 4) continue;  // this row is left to the scene
        // Position comes from the count of rows placed, not from i, so the skipped row leaves no
        // gap. With two columns, stat 5 is the fifth one placed and opens the second column.
        const int col = shown / perColumn, line = shown % perColumn;
        ++shown;
        const float width = 1.0f / static_cast<float>(columns);
        // Anchoring by fractions lets the columns follow the parent's width; the -16 below then
        // leaves 8 units free on each side of a row.
        UiNode row = parent.Child(fmt::format("Stat{}", i)).Anchors({width * col, 1}, {width * (col + 1), 1}).Pivot({0.5f, 1});
        row.rect().SetSizeDelta({-16, rowHeight});
        row.rect().SetAnchoredPosition({0, -rowHeight * static_cast<float>(line)});
        row.NoHits();
        // The name keeps clear of the value: it shrinks before it runs into "50%" or "1,234.5".
        UiNode name = row.Child("Name").Stretch(8, 0, 110, 0);
        name.Text(engine::text::TextKey(kStatNames[i]), style.caption.With(32).Aligned(TextAnchor::MiddleLeft)).NoHits();
        name.text()->SetBestFit(true, 22);
        UiNode value = row.Child("Value").Stretch(0, 0, 8, 0);
        value.Text("", style.body.With(34).Aligned(TextAnchor::MiddleRight)).NoHits();
        rows[i] = value.text();
    }
}

UITabEquip* UITabEquip::Build(UiNode& tabs, BotUIController& bot) {
    // Registered before the lookup of the same id further down, which fetches the effect for
    // _fxEquip.
    engine::ui::UiBuilder::RegisterTemplate(EquipFxId, [](engine::GameObject& root) {
        UiNode node = engine::ui::UiBuilder::Wrap(&root).Size(240, 240).Image("fx/flash_ring", engine::ui::UiStyle::Default().gold).NoHits();
        node.Child("Glow").Stretch(-40, -40, -40, -40).Image("fx/glow_soft", engine::ui::UiStyle::Default().gold).NoHits();
        auto* motion = root.AddComponent<FxMotion>();
        motion->duration = 0.6f;
        motion->popFrom = 0.4f;
        motion->growTo = 1.3f;
        motion->fadeAfter = 0.25f;
        // The same 0.6 as the motion's duration, so the object goes when its animation ends.
        // Change both together.
        root.AddComponent<SelfDestruct>(0.6f);
    });
    const auto& style = tabs.style();
    TabPanel panel = TabPanel::Create(tabs, bot, EnumBotTab::Equipment, "menu.equipment");
    panel.root.rect().SetSizeDelta({-16, TabPanel::FullHeight + 380});
    auto* tab = panel.root.Add<UITabEquip>();
    // The menu and the record are stored before any button can use them; SetData, the inventory
    // button and Close all go through these two.
    tab->botUIController = &bot;
    tab->userData = bot.userData;
    panel.OnClose([tab] { tab->Close(); });
    tab->_fxEquip = engine::PrefabRegistry::Find(EquipFxId);
    for (std::size_t g = 0; g < 5; ++g) tab->_imgGrades[g] = EquipView::GradeFrameArt(static_cast<Enum_Grade>(g));

    // The hero in the middle, his slots on both sides: sword, helmet, first ring left; shield, armor, second
    // ring right.
    UiNode stage = panel.body.Child("Hero").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1});
    stage.rect().SetSizeDelta({0, 600});
    stage.Child("Floor").Anchor({0.5f, 0}).Pos(0, 14).Size(420, 110).Image("fx/glow_soft", engine::Color{0.4f, 0.5f, 1.0f, 0.35f}).NoHits();
    UiNode box = stage.Child("Preview").Pos(0, -20).Size(440, 560).Mask();
    // 400 units tall in a box 560 high, which leaves room for an aura around the body; the box's
    // mask cuts off what reaches beyond it.
    tab->_animation = PreviewHero::Build(box, 400, bot.userData);
    const std::array<const char*, SlotCount> names{"Sword", "Shield", "Helmet", "Armor", "Ring1", "Ring2"};
    for (std::size_t i = 0; i < SlotCount; ++i) {
        const bool left = i % 2 == 0;
        // Two slots share a line: slots 0 and 1 are at -10, 2 and 3 at -206, 4 and 5 at -402. A
        // slot is 172 high, so 24 units stay free between lines.
        const float y = -10.0f - 196.0f * static_cast<float>(i / 2);
        UiNode slot = EquipView::ItemSlot(stage, names[i], 172);
        slot.Anchor({left ? 0.0f : 1.0f, 1}).Pos(left ? 40.0f : -40.0f, y);
        slot.Child("Empty").Size(110, 110).Image(EquipView::TypeIconArt(SlotType(i)), engine::Color{1, 1, 1, 0.22f}).NoHits();
        // Moved to the front of the child list so it is drawn first, behind the worn piece's
        // picture and level.
        slot.gameObject()->transform().Find("Empty")->SetSiblingIndex(0);
        // A copy for the callback, so each button keeps its own slot number.
        const int idx = static_cast<int>(i);
        EquipView::Clickable(slot, [tab, idx] { tab->ClickOpenInventory(idx); });
        tab->_imgSlots[i] = slot.image();
        // The picture and the level are children made by ItemSlot and are reached by name, so the
        // names must match those used there.
        tab->_imgEquips[i] = slot.gameObject()->transform().Find("Item")->gameObject().GetComponent<engine::ui::Image>();
        tab->_txtLvs[i] = slot.gameObject()->transform().Find("Level")->gameObject().GetComponent<engine::ui::Text>();
        // Added after the slot's other children, so the dot is drawn over them.
        UiNode alert = slot.Child("Alert").Anchor({1, 1}).Pos(8, 8).Size(48, 48).Image("icons/alert_dot").NoHits();
        alert.Active(false);
        tab->_alerts[i] = alert.gameObject();
    }
    UiNode name = stage.Child("HeroName").Anchor({0.5f, 1}).Pos(0, -4).Size(400, 50);
    name.Text(engine::text::TextKey("hero.paladin"), style.heading.With(38).With(style.gold)).NoHits();
    tab->_txtHeroName = name.text();

    UiNode stats = panel.body.Child("Stats").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Frame(style.wellFrame);
    stats.rect().SetSizeDelta({0, 240});
    stats.rect().SetAnchoredPosition({0, 140});
    UiNode statRows = stats.Child("Rows").Stretch(12, 12, 12, 12);
    // Four lines of 54 make 216, exactly the 240 of the frame less the 12 units of margin above
    // and below. A taller row or another line needs a taller frame.
    BuildStatRows(statRows, tab->_txtAbils, 54, 2);

    panel.body.Child("AutoEquip").Anchor({0, 0}).Pos(0, 0).Size(460, 124).Button(style.primary, engine::text::TextKey("equip.auto_equip"),
                                                                                   [tab] { tab->ClickAutoEquip(); });
    panel.body.Child("HeroInfo").Anchor({1, 0}).Pos(0, 0).Size(300, 124).Button(style.secondary, engine::text::TextKey("hero.title"),
                                                                                [tab] { tab->ClickHeroInfo(); });
    // Built last and under the panel's root, so the hero panel is drawn over this tab. OnEnable
    // and Close rely on this reference to tell which of the two is in front.
    tab->_tabHero = UITabHero::Build(panel.root, bot);
    return tab;
}
