/*
 * Builds the reward panel's widgets once and stores references to them in the component that fills
 * them later. The materials, the skills and the coins each get a popup of their own, and all three
 * are stretched over the same area of the panel body, between the heading and the Claim button.
 * Texts start empty, and the material entries and skill cells start inactive, so nothing of a run
 * shows until data is set.
 */
#include "game/menus/dungeons/UITabDungeonReward.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "game/menus/common/BotUIController.h"
#include "game/framework/ui/UIPanelPunch.h"
#include "game/menus/common/TabPanel.h"
#include "game/menus/skills/UISkillCell.h"

#include <string>

using engine::ui::TextAnchor;
using engine::ui::UiNode;

namespace {
constexpr float PanelWidth = 960;
constexpr float PanelHeight = 1000;

void BuildMaterials(UiNode& body, UITabDungeonReward& tab) {
    const auto& style = body.style();
    // The insets of 150 and 70 keep the entries clear of the 130-high Claim button and the 60-high
    // heading, which Build puts on the same body.
    UiNode layout = body.Child("Items").Stretch(0, 150, 0, 70);
    layout.NoHits();
    tab._objItemPopup = layout.gameObject();
    // Placed when shown, centred on the materials won.
    for (int i = 0; i < UITabDungeonReward::MaterialSlots; ++i) {
        UiNode entry = layout.Child("Material" + std::to_string(i)).Size(196, 240);
        entry.NoHits();
        UiNode well = entry.Child("Well").Top(0).Size(176, 176).Frame(style.wellFrame);
        well.NoHits();
        UiNode icon = well.Child("Icon").Stretch(22, 22, 22, 22).Image("icons/material_tooth");
        icon.NoHits();
        UiNode amount = entry.Child("Amount").Bottom(0).Size(196, 56);
        amount.Text("", style.number.With(44));
        amount.NoHits();
        // Hidden until a material is put in it, so unused slots leave no empty wells.
        entry.Active(false);
        // The three lists grow together, so index i means the same entry in each of them. Keep one
        // push per list in every pass.
        tab._objMaterial.emplace_back(entry.gameObject());
        tab._imgMaterial.emplace_back(icon.image());
        tab._txtMaterial.emplace_back(amount.text());
    }
}

void BuildSkills(UiNode& body, UITabDungeonReward& tab, UserData* user) {
    const auto& style = body.style();
    UiNode layout = body.Child("Skills").Stretch(0, 150, 0, 70);
    layout.NoHits();
    tab._objSkillPopup = layout.gameObject();
    // Three above, two below: the longest grant list of a run.
    constexpr float Width = 220, Height = 250;
    for (int i = 0; i < UITabDungeonReward::SkillSlots; ++i) {
        const bool top = i < 3;
        // With a pitch of 220 + 30 = 250, cells 0 to 2 land at x = -250, 0 and 250, and cells 3
        // and 4 at -125 and 125, centred under the upper row.
        const float x = top ? (static_cast<float>(i) - 1.0f) * (Width + 30) : (static_cast<float>(i - 3) - 0.5f) * (Width + 30);
        // The rows are 320 apart and a cell is 250 high, which leaves 70 between them for the
        // names hanging under the upper cells.
        UiNode cell = layout.Child("Skill" + std::to_string(i)).Pos(x, top ? 170.0f : -150.0f).Size(Width, Height);
        // Built with no skill type, as a blank cell to be given its skill later.
        UISkillCell* skillCell = UISkillCell::Build(cell, Enum_SkillType::None, user);
        UiNode name = cell.Child("Name").Anchor({0.5f, 0}).Pos(0, -38).Size(Width + 26, 44);
        name.Text("", style.body.With(30).With(style.gold)).NoHits();
        // A long name shrinks, down to size 20, inside its 246 units; that is just under the 250
        // pitch, so neighbouring names do not run into each other.
        name.text()->SetBestFit(true, 20);
        UiNode gain = cell.Child("Gain").Anchor({1, 1}).Pos(-4, -4).Size(96, 56).Image("ui/button_round", style.gold);
        gain.Label("", style.number.With(34)).NoHits();
        cell.Active(false);
        tab._skillCell.emplace_back(skillCell);
        tab._txtSkillName.emplace_back(name.text());
        // The label's text sits in a child named "Text" and is fetched by that name, since the
        // badge node itself carries the image.
        tab._txtSkillGain.emplace_back(gain.rect().Find("Text")->gameObject().GetComponent<engine::ui::Text>());
    }
}

void BuildCoins(UiNode& body, UITabDungeonReward& tab) {
    const auto& style = body.style();
    UiNode layout = body.Child("Coins").Stretch(0, 150, 0, 70);
    layout.NoHits();
    tab._objCoinPopup = layout.gameObject();
    // Created before the icon at the same position, so the larger glow is drawn behind the coins.
    layout.Child("Glow").Pos(0, 90).Size(420, 420).Image("fx/glow_soft", style.gold).NoHits();
    layout.Child("Icon").Pos(0, 90).Size(240, 280).Image("icons/coin_pile").NoHits();
    UiNode amount = layout.Child("Amount").Pos(0, -150).Size(800, 100);
    amount.Text("", style.title.With(72));
    amount.NoHits();
    tab._txtCoin = amount.text();
}
}  // namespace

UITabDungeonReward* UITabDungeonReward::Build(UiNode& tabs, BotUIController& bot) {
    const auto& style = tabs.style();
    TabPanel panel = TabPanel::Create(tabs, bot, EnumBotTab::DungeonReward, "dungeon.reward", {PanelWidth, PanelHeight});
    auto* tab = panel.root.Add<UITabDungeonReward>();
    tab->botUIController = &bot;
    TrellFramework::UIPanelPunch::AddTo(*panel.root.gameObject());
    // Closing the panel takes the same path as the Claim button, so both ways out end in
    // ClickClaim.
    panel.OnClose([tab] { tab->ClickClaim(); });
    UiNode heading = panel.body.Child("Heading").Top(0).Size(860, 60);
    heading.Text("", style.heading.With(40).With(style.gold));
    heading.NoHits();
    tab->txtDungeonName = heading.text();
    BuildMaterials(panel.body, *tab);
    // The skill cells are given the bottom menu's player record here, at build time.
    BuildSkills(panel.body, *tab, bot.userData);
    BuildCoins(panel.body, *tab);
    panel.body.Child("Claim").Bottom(0).Size(380, 130).Button(style.primary, engine::text::TextKey("common.claim"), [tab] { tab->ClickClaim(); });
    return tab;
}
