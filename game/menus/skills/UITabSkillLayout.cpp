// The skills tab's layout, top to bottom: the viewed deck between its arrows, the skill list, and in the
// list's lower part the information panel or the drag layer.
#include "game/menus/skills/UITabSkill.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CacheOverlay.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/ui/UICloseButton.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/skills/DragDrop.h"
#include "game/menus/skills/UISkillCellDrag.h"
#include "game/menus/skills/DropItemSlot.h"
#include "game/menus/common/TabPanel.h"
#include "game/menus/skills/UISkillCell.h"

#include <string>

using engine::ui::TextAnchor;
using engine::ui::TextStyle;
using engine::ui::UiNode;

namespace {

constexpr float DeckTop = 0.0f;
// The deck row is 250 tall from 0, so the list begins 12 below it. The information panel and the
// drag layer are placed from this value too.
constexpr float ListTop = 262.0f;
constexpr float SlotSize = 170.0f;
// A slot of 170 and a gap of 20. Four slots take 4 * 170 + 3 * 20 = 740; starting at 130 in a row
// 1000 wide, they leave 130 on each side for an arrow 120 wide.
constexpr float SlotStep = 190.0f;
// Cells are made for skill types 1 to 12. Raising this also adds grid rows, and the closed list
// has room for only three rows of four.
constexpr int SkillCount = 12;

TextStyle Styled(const engine::ui::UiStyle& style, int size, engine::Color color, TextAnchor align = TextAnchor::MiddleCenter) {
    // Works on a copy, so the shared style keeps its own size, color and alignment.
    TextStyle text = style.number;
    text.size = size;
    text.color = color;
    text.alignment = align;
    return text;
}

template <class F>
void OnClick(UiNode& node, engine::Ref<UITabSkill> self, F f) {
    // The handler holds a Ref and tests it at the moment of the click, so a button that outlives
    // the tab does nothing.
    node.OnClick([self, f] {
        if (self) f(*self);
    });
}

void BuildDeckRow(UiNode& body, UITabSkill& tab) {
    const engine::ui::UiStyle& style = body.style();
    const engine::Ref<UITabSkill> self(&tab);
    UiNode row = body.Child("Deck").Top(DeckTop).Size(1000, 250);
    // The number 1 is only a starting text; SetSkillDeck writes the real deck number when the tab
    // is shown.
    UiNode name = row.Child("Name").Top(0).Size(600, 46).Text(engine::text::TextKey("skill.deck", {"1"}), Styled(style, 36, style.gold));
    name.NoHits();
    tab._txtDeckName = name.text();

    UiNode prev = row.Child("Prev").Anchor({0, 0.5f}).Pos(0, -6).Size(120, SlotSize);
    prev.Button(style.secondary);
    prev.Child("Icon").Size(72, 72).Image("icons/arrow_left").NoHits();
    OnClick(prev, self, [](UITabSkill& t) { t.ClickPrev(); });
    UiNode next = row.Child("Next").Anchor({1, 0.5f}).Pos(0, -6).Size(120, SlotSize);
    next.Button(style.secondary);
    next.Child("Icon").Size(72, 72).Image("icons/arrow_right").NoHits();
    OnClick(next, self, [](UITabSkill& t) { t.ClickNext(); });

    for (int i = 0; i < UITabSkill::SlotCount; ++i) {
        const auto s = static_cast<std::size_t>(i);
        UiNode slot = row.Child("Slot" + std::to_string(i)).Anchor({0, 0.5f}).Pos(130.0f + SlotStep * static_cast<float>(i), -6);
        slot.Size(SlotSize, SlotSize).Frame(style.wellFrame);
        // The picture is a placeholder. SetSkillDeck and SetDrop set the right sprite before they
        // make the icon visible.
        UiNode icon = slot.Child("Icon").Stretch(10, 10, 10, 10).Image("skills/cutting_soul");
        icon.NoHits();
        icon.Active(false);
        // Negative insets push the frame 14 beyond the slot on each side, so it is 170 + 28 = 198
        // wide.
        UiNode glow = slot.Child("Highlight").Stretch(-14, -14, -14, -14).Frame(style.goldPanelFrame, style.gold);
        glow.NoHits();
        glow.Active(false);
        auto* drop = slot.Add<DropItemSlot>();
        drop->uiTabSkill = self;
        // Must equal the slot's place in _slotImage, because SetDrop uses one index for both the
        // deck entry and the picture.
        drop->idx = i;
        drop->highlight = glow.gameObject();
        tab._slotImage[s] = icon.image();
        tab._dropSlots[s] = drop;
    }
    UiNode pages = row.Child("Pages").Anchor({0.5f, 0}).Pos(0, 0).Size(96, 26);
    for (int i = 0; i < UITabSkill::DeckCount; ++i) {
        // The last dot starts at 2 * 34 = 68 and ends at 92, inside the 96 wide strip.
        UiNode dot = pages.Child("Dot" + std::to_string(i)).Anchor({0, 0.5f}).Pos(static_cast<float>(i) * 34.0f, 0);
        // The first dot starts lit only as a default; OnEnable sets all the dots again from the
        // active deck.
        dot.Size(24, 24).Image(i == 0 ? "icons/page_dot_on" : "icons/page_dot_off").NoHits();
        tab._dotActive[static_cast<std::size_t>(i)] = dot.gameObject();
    }
}

void BuildList(UiNode& body, UITabSkill& tab, UserData* user) {
    const engine::Ref<UITabSkill> self(&tab);
    UiNode content = body.ScrollView("SkillList");
    // ScrollView hands back the content node, while the ScrollRect sits two levels above it. The
    // climb relies on that nesting and must change if the scroll view is built differently.
    engine::GameObject* root = &content.gameObject()->transform().parent()->parent()->gameObject();
    UiNode list(root, &body.style());
    // Sized for the grid below: 4 * 204 + 3 * 14 = 858 fits in the width of 900, and 3 * 236 + 2 *
    // 14 = 736 in the height of 760.
    list.Top(ListTop).Size(UITabSkill::ListWidth, UITabSkill::ListHeightClosed);
    // Four across and three down: with the panel closed every skill is in view.
    content.Grid({204, 236}, {14, 14}, 4, true);
    // Set before the loop, since every cell's drag component copies it.
    tab.scrollRect = list.Get<engine::ui::ScrollRect>();
    tab.scrollContent = &content.rect();
    for (int i = 1; i <= SkillCount; ++i) {
        // The counter is cast straight to the skill type, so the types must stay consecutive from
        // 1. They also fix the order of the cells in the list.
        const auto type = static_cast<Enum_SkillType>(i);
        UiNode cell = content.Child("Cell" + std::to_string(i)).Size(204, 236);
        tab._skillCells.push_back(UISkillCell::Build(cell, type, user));
        auto* drag = cell.Add<UISkillCellDrag>();
        drag->uiTabSkill = self;
        drag->scrollRect = tab.scrollRect;
    }
}

void BuildInfoPanel(UiNode& body, UITabSkill& tab) {
    const engine::ui::UiStyle& style = body.style();
    const engine::Ref<UITabSkill> self(&tab);
    // Sits in the space the list gives up when it shrinks: 262 + 550 + 12 = 824. At 200 tall it
    // ends at 1024, close to the closed list's lower edge at 262 + 760 = 1022.
    UiNode panel = body.Child("SkillInfo").Top(ListTop + UITabSkill::ListHeightOpen + 12).Size(1000, 200);
    panel.Frame(style.goldPanelFrame);
    // This picture and the texts below are placeholders that ClickCell replaces each time it opens
    // the panel.
    UiNode icon = panel.Child("Icon").Anchor({0, 0.5f}).Pos(22, 0).Size(150, 150).Image("skills/cutting_soul");
    icon.NoHits();
    UiNode title = panel.Child("Title").Anchor({0, 1}).Pos(192, -12).Size(360, 50);
    title.Text("", Styled(style, 38, style.gold, TextAnchor::MiddleLeft)).NoHits();
    UiNode level = panel.Child("Level").Anchor({0, 1}).Pos(556, -12).Size(100, 50);
    level.Text(engine::text::TextKey("common.level", {"0"}), Styled(style, 34, engine::Color::white(), TextAnchor::MiddleLeft)).NoHits();
    panel.Child("ManaIcon").Anchor({0, 1}).Pos(656, -18).Size(40, 40).Image("icons/mana").NoHits();
    UiNode mana = panel.Child("Mana").Anchor({0, 1}).Pos(700, -14).Size(70, 46);
    mana.Text("0", Styled(style, 34, engine::Color::FromHex("8FD3FF"), TextAnchor::MiddleLeft)).NoHits();
    // Ends at 192 + 570 = 762, just short of the buttons, whose left edge is at 1000 - 24 - 210 =
    // 766. A wider text would run under them.
    UiNode desc = panel.Child("Desc").Anchor({0, 1}).Pos(192, -66).Size(570, 124);
    TextStyle descStyle = style.body;
    descStyle.size = 32;
    descStyle.alignment = TextAnchor::UpperLeft;
    desc.Text("", descStyle).NoHits();
    desc.text()->SetWrap(true);

    UiNode equip = panel.Child("Equip").Anchor({1, 0.5f}).Pos(-24, -10).Size(210, 120);
    equip.Button(style.primary, engine::text::TextKey("common.equip"));
    OnClick(equip, self, [](UITabSkill& t) { t.ClickEquip(); });
    // Has the same place and size as Equip. SetEquipButtons shows exactly one of the two, so they
    // must not both be left active.
    UiNode unequip = panel.Child("UnEquip").Anchor({1, 0.5f}).Pos(-24, -10).Size(210, 120);
    unequip.Button(style.danger, engine::text::TextKey("common.unequip"));
    OnClick(unequip, self, [](UITabSkill& t) { t.ClickUnEquip(); });
    UiNode close = UICloseButton::BuildAt(panel, {-20, 40});  // above the corner: Equip fills the right
    OnClick(close, self, [](UITabSkill& t) { t.ClickCloseSkillInfo(); });
    // Stays hidden until ClickCell has a skill to show.
    panel.Active(false);

    tab._objSkillInfo = panel.gameObject();
    tab._imgSelectedSkill = icon.image();
    tab._txtSelectedSkillTitle = title.text();
    tab._txtSelectedSkillMana = mana.text();
    tab._txtSelectedSkillLv = level.text();
    tab._txtSelectedSkillDesc = desc.text();
    tab._objEquipButton = equip.gameObject();
    tab._objUnEquipButton = unequip.gameObject();
}

void BuildDragLayer(UiNode& body, UITabSkill& tab) {
    const engine::ui::UiStyle& style = body.style();
    const engine::Ref<UITabSkill> self(&tab);
    // Over the list: the held skill waits in the middle for the player to drag it up onto a slot.
    UiNode layer = body.Child("DragLayer").Top(ListTop).Size(1000, UITabSkill::ListHeightClosed);
    // As tall as the closed list, so it covers the information panel's area as well. The slight
    // transparency lets the list show through faintly.
    layer.Frame(style.panelFrame, engine::Color{1, 1, 1, 0.96f});
    UiNode hint = layer.Child("Hint").Top(40).Size(900, 100);
    hint.Text(engine::text::TextKey("skill.drag_hint"), Styled(style, 40, style.gold)).NoHits();
    hint.text()->SetWrap(true);
    layer.Child("Arrow").Top(150).Size(90, 90).Image("icons/arrow_up", style.gold).NoHits();
    // The resting place of the held icon: 220 against the icon's 190 leaves a rim of 15 on each
    // side.
    UiNode view = layer.Child("IconHome").Size(220, 220).Frame(style.wellFrame);
    view.NoHits();
    UiNode icon = view.Child("DragIcon").Size(190, 190).Image("skills/cutting_soul");
    icon.Add<engine::ui::CanvasGroup>();
    // Over everything else in the tab, dragged or at rest: drawn over the tab's cached pictures.
    icon.Add<engine::ui::CacheOverlay>();
    // Starts with a placeholder picture too; ClickEquip and BeginDragFromGrid pass in the selected
    // skill's icon.
    auto* drag = icon.Add<DragDrop>();
    drag->image = icon.image();
    drag->uiTabSkill = self;
    UiNode cancel = layer.Child("Cancel").Bottom(40).Size(300, 120);
    cancel.Button(style.neutral, engine::text::TextKey("common.cancel"));
    OnClick(cancel, self, [](UITabSkill& t) { t.ClickCancelEquip(); });
    // IsHoldingSkill reads this active state, so the layer has to start hidden or any tapped skill
    // would count as held.
    layer.Active(false);

    tab._dragUI = layer.gameObject();
    tab._dragObjectView = view.gameObject();
    tab._dragSkillObj = drag;
}

}  // namespace

// The order matters: the record and the menu are set on the tab first, then the parts are built
// from back to front, with the drag layer last so that it lies over the list and the panel.
UITabSkill* UITabSkill::Build(UiNode& tabs, BotUIController& bot) {
    TabPanel panel = TabPanel::Create(tabs, bot, EnumBotTab::Skill, "skill.title");
    // Taller than the other tabs: the deck row above a list that shows all twelve skills at once.
    panel.root.rect().SetSizeDelta({panel.root.rect().sizeDelta().x, PanelHeight});
    auto* tab = panel.root.Add<UITabSkill>();
    tab->userData = bot.userData;
    tab->botUIController = &bot;
    const engine::Ref<UITabSkill> self(tab);
    // The panel's own close button takes the same route as the menu, through Close and its tab
    // toggle.
    panel.OnClose([self] {
        if (self) self->Close();
    });
    BuildDeckRow(panel.body, *tab);
    BuildList(panel.body, *tab, bot.userData);
    BuildInfoPanel(panel.body, *tab);
    BuildDragLayer(panel.body, *tab);
    return tab;
}
