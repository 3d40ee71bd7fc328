/*
 * Builds the Inventory tab's nodes and wires their presses to UITabInventory. Build looks up the
 * prefabs and picture names for the component, then lays out the body from the top by fixed
 * offsets: tab toggles down to 124, the selected piece from 134 to 534, the actions from 546 to
 * 670, and the piece list from 684 on. Changing one height means moving all that is below it. The
 * pictures must be set before BuildTabToggles, which draws them on the tabs.
 */
#include "game/menus/equipment/UITabInventory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiNode.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/common/EquipView.h"
#include "game/menus/common/TabPanel.h"
#include "game/menus/equipment/UIItemCell.h"

#include <fmt/format.h>

using engine::ui::TextAnchor;
using engine::ui::UiNode;

namespace {

void BuildTabToggles(UiNode& body, UITabInventory& tab) {
    const auto& style = body.style();
    UiNode row = body.Child("Tabs").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1});
    row.rect().SetSizeDelta({0, 124});
    auto* group = row.Add<engine::ui::ToggleGroup>();
    const std::array<const char*, UITabInventory::TabCount> names{"Sword", "Shield", "Helmet", "Armor", "Ring1", "Ring2"};
    // Both ring tabs show the same icon, so a number tells them apart.
    const std::array<const char*, UITabInventory::TabCount> captions{"", "", "", "", "1", "2"};
    UITabInventory* t = &tab;
    for (std::size_t i = 0; i < UITabInventory::TabCount; ++i) {
        UiNode toggle = row.Child(names[i]).Anchor({0, 0.5f}).Pos(4 + 167.0f * static_cast<float>(i), 0).Size(158, 120);
        toggle.Frame(style.tab.sprite);
        UiNode on = toggle.Child("On").Stretch().Frame(style.tab.pressedSprite, style.gold).NoHits();
        toggle.Child("Icon").Size(92, 92).Image(tab._itemImgs[i]).NoHits();
        toggle.Child("Caption").Anchor({1, 0}).Pos(-10, 4).Size(40, 44).Text(captions[i], style.number.With(34)).NoHits();
        auto* tg = toggle.Add<engine::ui::Toggle>();
        tg->SetTargetGraphic(toggle.image());
        tg->SetGraphic(on.image());
        tg->SetGroup(group);
        // The first tab starts on, matching the component's starting index 0 and Sword; no pieces
        // are loaded yet.
        tg->SetIsOnWithoutNotify(i == 0);
        const int idx = static_cast<int>(i);
        // The cases follow the order of names, and the handlers ignore the false a tab reports
        // when it is left.
        tg->onValueChanged.AddListener([t, idx](bool isOn) {
            switch (idx) {
                case 0: t->ClickSwordTab(isOn); break;
                case 1: t->ClickShieldTab(isOn); break;
                case 2: t->ClickHelmetTab(isOn); break;
                case 3: t->ClickArmorTab(isOn); break;
                case 4: t->ClickJewel1Tab(isOn); break;
                default: t->ClickJewel2Tab(isOn); break;
            }
        });
        tab._toggles[i] = tg;
    }
}

void BuildSelected(UiNode& body, UITabInventory& tab) {
    const auto& style = body.style();
    UiNode area = body.Child("Selected").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Frame(style.wellFrame);
    area.rect().SetSizeDelta({0, 400});
    area.rect().SetAnchoredPosition({0, -134});
    UiNode slot = EquipView::ItemSlot(area, "Slot", 200);
    slot.Anchor({0, 1}).Pos(20, -20);
    tab._imageEquipSlot = slot.image();
    // SetSelectedItemData changes this picture and the frame around it separately, so both are
    // kept; ItemSlot must give the slot a child named Item.
    tab._imageEquip = slot.gameObject()->transform().Find("Item")->gameObject().GetComponent<engine::ui::Image>();
    UiNode name = area.Child("Name").Anchor({0, 1}).Pos(236, -16).Size(400, 56);
    name.Text("", style.heading.With(36).Aligned(TextAnchor::MiddleLeft)).NoHits();
    tab._txtEquipName = name.text();
    for (std::size_t k = 0; k < UITabInventory::AbilityRowCount; ++k) {
        // Rows start at -80 and step by 46, so the fifth is at -264 and ends at -308, inside the
        // 400 high area.
        UiNode row = area.Child(fmt::format("Abil{}", k)).Anchor({0, 1}).Pos(236, -80 - 46.0f * static_cast<float>(k)).Size(400, 44).NoHits();
        UiNode n = row.Child("Name").Stretch(0, 0, 150, 0).Text("", style.body.With(32).Aligned(TextAnchor::MiddleLeft)).NoHits();
        UiNode v = row.Child("Value").Stretch(250, 0, 0, 0).Text("", style.body.With(32).With(style.gold).Aligned(TextAnchor::MiddleRight)).NoHits();
        tab._txtAbilName[k] = n.text();
        tab._txtAbilAmount[k] = v.text();
    }
    UiNode stats = area.Child("Stats").Anchors({1, 0}, {1, 1}).Pivot({1, 0.5f}).Frame(style.plainFrame);
    // The anchors stretch from bottom to top, so -20 is taken off the area's height: 400 gives
    // 380. The width is a plain 330.
    stats.rect().SetSizeDelta({330, -20});
    stats.rect().SetAnchoredPosition({-10, 0});
    UiNode rows = stats.Child("Rows").Stretch(8, 8, 8, 8);
    UITabEquip::BuildStatRows(rows, tab._txtAbils, 46, 1);
}

void BuildActions(UiNode& body, UITabInventory& tab) {
    const auto& style = body.style();
    UITabInventory* t = &tab;
    UiNode row = body.Child("Actions").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1});
    row.rect().SetSizeDelta({0, 124});
    row.rect().SetAnchoredPosition({0, -546});
    UiNode equip = row.Child("Equip").Anchor({0, 0.5f}).Pos(0, 0).Size(250, 124);
    equip.Button(style.primary, engine::text::TextKey("common.equip"), [t] { t->ClickEquip(); });
    // Kept so that SetSelectedItemData can hide the button for a worn piece or an empty slot; the
    // positions are fixed, so the other buttons do not move.
    tab._btnEquip = equip.gameObject();
    UiNode sell = row.Child("Sell").Anchor({0, 0.5f}).Pos(264, 0).Size(230, 124);
    sell.Button(style.danger, engine::text::TextKey("inventory.discard"), [t] { t->ClickSell(); });
    tab._btnSell = sell.gameObject();
    row.Child("SellByGrade").Anchor({0, 0.5f}).Pos(508, 0).Size(260, 124).Button(style.neutral, engine::text::TextKey("inventory.by_grade"),
                                                                              [t] { t->ClickShowSellPopup(); });
    UiNode count = row.Child("Count").Anchor({1, 0.5f}).Pos(0, 0).Size(220, 70);
    // The 250 repeats InventorySize by hand, so the two have to change together; RefreshCount
    // overwrites the text.
    count.Text("0/250", style.number.With(40).Aligned(TextAnchor::MiddleRight)).NoHits();
    tab._txtInvenCount = count.text();
}

void BuildSellPopup(UiNode& root, UITabInventory& tab) {
    const auto& style = root.style();
    UITabInventory* t = &tab;
    // A card of the tab, not a popup: it takes the presses but dims nothing (only popups dim, the whole screen).
    UiNode dim = root.Child("SellPopup").Stretch().Fill(engine::Color{0, 0, 0, 0});
    UiNode popup = dim.Child("Panel").Size(760, 860).Frame(style.goldPanelFrame);
    popup.Child("Title").Top(30).Size(680, 70).Text(engine::text::TextKey("inventory.discard_by_grade"), style.title.With(46));
    popup.Child("Hint").Top(100).Size(680, 50).Text(engine::text::TextKey("inventory.worn_kept"), style.caption).NoHits();
    // The order must be that of Enum_Grade: the index picks the colour and the place in
    // _sellToggles, which ClickSellAll reads as the grade. Index 1, for example, gives the key
    // grade.Rare.
    const std::array<const char*, UITabInventory::GradeCount> names{"Common", "Rare", "Unique", "Legend", "Epic"};
    for (std::size_t g = 0; g < UITabInventory::GradeCount; ++g) {
        UiNode toggle = popup.Toggle(names[g], engine::text::TextKey(std::string("grade.") + names[g]), false);
        // The fifth toggle starts at 170 + 416 = 586 and ends at 682; the buttons' top edge is at
        // 860 - 40 - 124 = 696.
        toggle.Top(170 + 104.0f * static_cast<float>(g)).Size(560, 96);
        if (engine::GameObject* caption = toggle.gameObject()->transform().Find("Caption") ? &toggle.gameObject()->transform().Find("Caption")->gameObject() : nullptr)
            caption->GetComponent<engine::ui::Text>()->SetColor(EquipView::GradeColor(static_cast<Enum_Grade>(g)));
        tab._sellToggles[g] = toggle.Get<engine::ui::Toggle>();
    }
    // Cancel on the left, the action on the right in its colour, as every confirmation.
    popup.Child("Discard").Anchor({0.5f, 0}).Pos(170, 40).Size(300, 124).Button(style.danger, engine::text::TextKey("inventory.discard"), [t] { t->ClickSellAll(); });
    popup.Child("Cancel").Anchor({0.5f, 0}).Pos(-170, 40).Size(300, 124).Button(style.secondary, engine::text::TextKey("common.cancel"), [t] { t->ClickCancelSell(); });
    dim.Active(false);
    tab._sellPopup = dim.gameObject();
}

}  // namespace

UITabInventory* UITabInventory::Build(UiNode& tabs, BotUIController& bot) {
    // Has to come before the registry is asked for TemplateId below, or the cell prefab might not
    // be found and SetData would make no cells.
    UIItemCell::RegisterTemplate();
    TabPanel panel = TabPanel::Create(tabs, bot, EnumBotTab::Inventory, "inventory.title");
    panel.root.rect().SetSizeDelta({-16, TabPanel::FullHeight + 520});
    auto* tab = panel.root.Add<UITabInventory>();
    tab->botUIController = &bot;
    tab->userData = bot.userData;
    panel.OnClose([tab] { tab->Close(); });
    tab->_itemCell = engine::PrefabRegistry::Find(UIItemCell::TemplateId);
    tab->_fxEquip = engine::PrefabRegistry::Find(UITabEquip::EquipFxId);
    for (std::size_t g = 0; g < GradeCount; ++g) tab->_imgGrades[g] = EquipView::GradeFrameArt(static_cast<Enum_Grade>(g));
    // The same mapping as the tabs' kinds: places 0 to 3 take the enum value one higher, 4 and 5
    // are both rings.
    for (std::size_t i = 0; i < TabCount; ++i)
        tab->_itemImgs[i] = EquipView::TypeIconArt(i >= 4 ? Enum_EquipType::Ring : static_cast<Enum_EquipType>(i + 1));

    BuildTabToggles(panel.body, *tab);
    BuildSelected(panel.body, *tab);
    BuildActions(panel.body, *tab);
    UiNode listArea = panel.body.Child("Pieces").Stretch(0, 0, 0, 684);
    UiNode content = listArea.ScrollView("List");
    // ScrollView returns the inner content node, two levels below the view's own node, and it is
    // that outer one that must fill the area.
    UiNode(&content.gameObject()->transform().parent()->parent()->gameObject(), &listArea.style()).Stretch();
    content.Grid({UIItemCell::Size, UIItemCell::Size}, {12, 12}, 6, true);
    // SetData clears the children of this node at each rebuild, so nothing but piece cells belongs
    // in it.
    tab->_equipField = &content.gameObject()->transform();
    // Built last and under the root, so it lies over the whole tab.
    BuildSellPopup(panel.root, *tab);
    return tab;
}
