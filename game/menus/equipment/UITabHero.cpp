/*
 * Shows the heroes' names and base values in a panel over the Equipment tab. Build makes the cards
 * and the details box once and leaves the panel hidden; when it is enabled, OnEnable asks for the
 * stage's hero and shows his card alone. _selectedIdx is the shared state: OnEnable and ClickHero
 * set it, then call SetText, which looks the hero up in kHeroes and fills the details. Nothing
 * here writes to the player's record.
 */
#include "game/menus/equipment/UITabHero.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "game/framework/ui/UICloseButton.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/common/EquipView.h"
#include "game/menus/equipment/UICellHero.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"

#include <fmt/format.h>

using engine::ui::TextAnchor;
using engine::ui::UiNode;

namespace {

// The three values are text shown exactly as written, so "1.2" needs no number formatting and
// takes part in no calculation here.
struct HeroText {
    const char* name;
    const char* power;
    const char* hp;
    const char* recovery;
};

// Names by their keys in the text table.
constexpr std::array<HeroText, 3> kHeroes{{{"hero.name0", "5", "100", "1"}, {"hero.name1", "6", "100", "1.2"}, {"hero.name2", "7", "100", "1.5"}}};

// Writes a literal text and skips a label that is not there; the hero's name goes through
// SetTextKey instead, because it is a key.
void Set(const engine::Ref<engine::ui::Text>& t, const char* text) {
    if (engine::ui::Text* label = t.get()) label->SetText(text);
}

}  // namespace

void UITabHero::OnEnable() {
    // Read again at each enabling, so a card picked earlier with ClickHero does not linger as the
    // selection.
    _selectedIdx = UICellHero::StageHeroIdx(botUIController.get());
    // Only the hero in use is shown, in the middle: the game has no way to change heroes, so the other
    // cards and a choose button would lead nowhere.
    for (std::size_t i = 0; i < HeroCount; ++i) {
        UICellHero* cell = _cells[i].get();
        if (cell == nullptr) continue;
        const bool inUse = static_cast<int>(i) == _selectedIdx;
        cell->gameObject().SetActive(inUse);
        cell->SetSelected(inUse);
        // Build places the cards at x -320, 0 and 320, so the one left visible has to be moved to
        // the centre.
        if (auto* rect = engine::ui::RectTransform::Of(cell->gameObject()); rect != nullptr && inUse)
            rect->SetAnchoredPosition({0, 0});
    }
    SetText();
}

// Changes the panel's selection alone. Each cell is told whether it is the one, so the old mark
// goes off as the new one comes on.
void UITabHero::ClickHero(int idx) {
    _selectedIdx = idx;
    for (std::size_t i = 0; i < HeroCount; ++i)
        if (UICellHero* cell = _cells[i].get()) cell->SetSelected(static_cast<int>(i) == idx);
    SetText();  // the details follow the card
    AudioManager::PlayEffect(SoundCommon::SFX_COMMON_BUTTON);
}

void UITabHero::ClickSelect() { SetText(); }

void UITabHero::ClickBuy() {}

void UITabHero::SetText() {
    // Every index lands inside the table: 0 gives the first hero, 1 the second, and anything else,
    // -1 included, the third.
    const HeroText& h = kHeroes[_selectedIdx == 0 ? 0 : _selectedIdx == 1 ? 1 : 2];
    if (engine::ui::Text* label = _txtHeroName.get()) label->SetTextKey(h.name);
    Set(_txtBasePowerValue, h.power);
    Set(_txtBaseHpValue, h.hp);
    Set(_txtBaseRecoveryValue, h.recovery);
}

// Deactivates the panel without destroying it, so the same cells and labels serve the next
// opening.
void UITabHero::Close() {
    AudioManager::PlayEffect(SoundCommon::SFX_COMMON_BUTTON);
    gameObject().SetActive(false);
}

UITabHero* UITabHero::Build(UiNode& over, BotUIController& bot) {
    const auto& style = over.style();
    UiNode panel = over.Child("HeroInfo").Stretch().Frame(style.panelFrame);
    auto* tab = panel.Add<UITabHero>();
    tab->botUIController = &bot;
    panel.Child("Ribbon").Top(-26).Size(600, 96).Frame("ui/ribbon").NoHits()
        .Child("Title").Stretch(60, 14, 60, 8).Text(engine::text::TextKey("hero.title"), style.title.With(46).With(engine::Color::FromHex("3A2600"))).NoHits();
    UICloseButton::Build(panel, [tab] { tab->Close(); });

    UiNode row = panel.Child("Heroes").Top(150).Size(960, 300);
    for (std::size_t i = 0; i < HeroCount; ++i) {
        UiNode cell = row.Child(fmt::format("Hero{}", i)).Anchor({0.5f, 0.5f}).Pos(-320.0f + 320.0f * static_cast<float>(i), 0).Size(290, 290);
        cell.Frame(style.wellFrame);
        // Captured by value below, so each card reports its own number after the loop has moved
        // on.
        const int idx = static_cast<int>(i);
        EquipView::Clickable(cell, [tab, idx] { tab->ClickHero(idx); });
        cell.Child("Portrait").Size(180, 180).Pos(0, 20).Image("hero/head").NoHits();
        cell.Child("Name").Bottom(10).Size(260, 50).Text(engine::text::TextKey(kHeroes[i].name), style.heading.With(36)).NoHits();
        // The selection mark frames the cell from behind its portrait and name.
        UiNode select = cell.Child("Select").Stretch(-6, -6, -6, -6).Frame(style.goldPanelFrame).NoHits();
        // Select is made after the portrait and the name, so without this move it would be drawn
        // over them.
        select.gameObject()->transform().SetSiblingIndex(0);
        // A plain gold tag: the grade labels' art carries its grade's name, which the caption would cover.
        UiNode tag = cell.Child("Worn").Anchor({1, 1}).Pos(-8, -8).Size(120, 48).Frame("ui/button_gold").NoHits();
        tag.Child("Text").Stretch().Text(engine::text::TextKey("common.worn"), style.body.With(30).With(engine::Color::FromHex("3A2600"))).NoHits();
        UiNode grade = cell.Child("Grade").Anchor({0, 1}).Pos(8, -8).Size(60, 60).Image("ui/grade_common").NoHits();
        auto* c = cell.Add<UICellHero>();
        c->id = idx;
        c->botUIController = &bot;
        c->_objSelect = select.gameObject();
        c->_tagEquip = tag.gameObject();
        c->_objGrade = grade.gameObject();
        c->SetSelected(false);
        tab->_cells[i] = c;
    }
    UiNode details = panel.Child("Details").Top(480).Size(900, 260).Frame(style.wellFrame);
    tab->_areaHeroImage = details.Child("Image").Anchor({0, 0.5f}).Pos(20, 0).Size(200, 200).Image("hero/head").NoHits().gameObject();
    UiNode name = details.Child("Name").Anchor({0, 1}).Pos(250, -16).Size(600, 60);
    name.Text("", style.heading.With(44).With(style.gold).Aligned(TextAnchor::MiddleLeft)).NoHits();
    tab->_txtHeroName = name.text();
    const std::array<const char*, 3> names{"Base attack", "Base HP", "Base recovery"};
    const std::array<const char*, 3> captions{"hero.base_attack", "hero.base_hp", "hero.base_recovery"};
    // Pointers to the tab's own fields, in the order of names and captions, so the loop can store
    // each label in its field. A further value needs an entry in all three arrays.
    std::array<engine::Ref<engine::ui::Text>*, 3> values{&tab->_txtBasePowerValue, &tab->_txtBaseHpValue, &tab->_txtBaseRecoveryValue};
    for (std::size_t i = 0; i < 3; ++i) {
        UiNode line = details.Child(names[i]).Anchor({0, 1}).Pos(250, -86 - 52.0f * static_cast<float>(i)).Size(600, 50).NoHits();
        // Of the line's 600 units the caption gives up 200 on the right and the value starts at
        // 400, so the two meet without overlapping.
        line.Child("Caption").Stretch(0, 0, 200, 0).Text(engine::text::TextKey(captions[i]), style.caption.With(34).Aligned(TextAnchor::MiddleLeft)).NoHits();
        UiNode v = line.Child("Value").Stretch(400, 0, 0, 0);
        v.Text("", style.body.With(36).Aligned(TextAnchor::MiddleRight)).NoHits();
        *values[i] = v.text();
    }
    panel.Active(false);
    return tab;
}
