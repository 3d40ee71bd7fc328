// The rebirth tab's layout: the hero with his aura on the left, the offer, level, gauge and bonuses on the
// right with the Rebirth button under them, and the list of auras below.
#include "game/menus/rebirth/UITabRebirth.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiStyle.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/common/MenuGauge.h"
#include "game/menus/equipment/PreviewHero.h"
#include "game/menus/common/TabPanel.h"
#include "game/menus/rebirth/UIAuraCell.h"
#include "game/menus/common/UIPulse.h"
#include "game/stage/FxMotion.h"

using engine::ui::TextAnchor;
using engine::ui::TextStyle;
using engine::ui::UiNode;

namespace {

// The hero's well and the offer side both take this height and the aura list starts below it, so a
// change here moves all three.
constexpr float TopHeight = 470.0f;
constexpr float PreviewWidth = 380.0f;
constexpr float AuraCellHeight = 150.0f;

// Copies the theme's number style and changes only size, colour and alignment, so whatever else
// that style sets stays alike across the tab and the shared style is not altered.
TextStyle Outlined(const engine::ui::UiStyle& style, int size, engine::Color color, TextAnchor align) {
    TextStyle text = style.number;
    text.size = size;
    text.color = color;
    text.alignment = align;
    return text;
}

// Reads tab.userData while building the hero, so the tab must have its player record before this
// runs.
void BuildPreview(UiNode& body, UITabRebirth& tab) {
    const engine::ui::UiStyle& style = body.style();
    UiNode box = body.Child("Preview").Anchor({0, 1}).Pos(0, 0).Size(PreviewWidth, TopHeight).Frame(style.wellFrame);
    box.NoHits();
    // The stage keeps 14 units clear on every side, which leaves the hero 380 - 28 = 352 by 470 -
    // 28 = 442 units; the mask cuts off whatever reaches past that.
    UiNode stage = box.Child("Stage").Stretch(14, 14, 14, 14).Mask();
    stage.NoHits();
    tab._preview = PreviewHero::Build(stage, 300.0f, tab.userData);

    // The rebirth stone: a turning burst with a breathing glow, over the hero while the rebirth plays.
    UiNode stone = box.Child("FxRebirthStone").Stretch();
    // The effect hangs on the box and not on the masked stage, so the 420-unit glow can spill past
    // the 380-unit well without being cut. None of its images takes hits.
    stone.NoHits();
    UiNode glow = stone.Child("Glow").Size(420, 420).Image("fx/glow_soft", style.gold).NoHits();
    glow.Add<UIPulse>()->amplitude = 0.15f;
    UiNode burst = stone.Child("Burst").Size(360, 360).Image("fx/rebirth_burst").NoHits();
    auto* turn = burst.Add<FxMotion>();
    turn->spin = 120.0f;
    turn->spinForever = true;
    stone.Child("Stone").Size(150, 150).Image("icons/rebirth").NoHits().Add<UIPulse>()->amplitude = 0.2f;
    stone.Active(false);
    tab.fxRebirthStone = stone.gameObject();
}

// Rows are placed by hand, counted down from the top edge, and the buttons up from the bottom
// edge. The bonus rows end 272 + 60 = 332 units down and the buttons begin at 470 - 8 - 130 = 332,
// so no height is spare: a taller or extra row needs a larger TopHeight.
void BuildOffer(UiNode& body, UITabRebirth& tab) {
    const engine::ui::UiStyle& style = body.style();
    // The click handler holds this reference and tests it on each press, so a press after the tab
    // is gone does nothing.
    const engine::Ref<UITabRebirth> self(&tab);
    UiNode side = body.Child("Offer").Anchor({1, 1}).Pos(0, 0).Size(610, TopHeight);
    side.NoHits();
    UiNode stageNum = side.Child("StageNum").Anchor({0, 1}).Pos(10, -4).Size(590, 50);
    stageNum.Text(engine::text::TextKey("rebirth.max_stage", {"0"}), Outlined(style, 38, engine::Color::white(), TextAnchor::MiddleLeft)).NoHits();
    stageNum.text()->SetRichText(true);
    tab.txtStageNum = stageNum.text();

    UiNode reward = side.Child("Reward").Anchor({0, 1}).Pos(10, -60).Size(590, 70);
    reward.Child("Caption").Anchor({0, 0.5f}).Pos(0, 0).Size(300, 60)
        .Text(engine::text::TextKey("rebirth.points"), style.body.Aligned(TextAnchor::MiddleLeft)).NoHits();
    reward.Child("Icon").Anchor({0, 0.5f}).Pos(300, 0).Size(64, 64).Image("icons/rebirth").NoHits();
    UiNode points = reward.Child("Points").Anchor({0, 0.5f}).Pos(372, 0).Size(218, 66);
    points.Text("x0", Outlined(style, 52, style.gold, TextAnchor::MiddleLeft)).NoHits();
    tab.txtGetRebirthPoint = points.text();

    UiNode level = side.Child("Level").Anchor({0, 1}).Pos(10, -138).Size(590, 60);
    level.Text(engine::text::TextKey("common.level", {"0"}), Outlined(style, 46, style.gold, TextAnchor::MiddleLeft)).NoHits();
    tab.txtRebirthLv = level.text();
    MenuGauge gauge = MenuGauge::Create(side, "Gauge", 590, 56, "ui/bar_fill_gold", 34);
    gauge.node.Anchor({0, 1}).Pos(10, -204);
    tab.rebirthSlider = gauge.slider;
    tab.txtRebirthGaugeValue = gauge.caption;

    // Builds one bonus row and returns its value text for the tab to rewrite. The columns fill the
    // row exactly: the caption starts at 62, the value at 62 + 110 = 172, and 172 + 118 = 290.
    // Rows at x 10 and 310 cover 10 to 300 and 310 to 600 of the 610 units.
    auto bonus = [&](const std::string& name, const char* icon, const char* caption, float x) {
        UiNode row = side.Child(name).Anchor({0, 1}).Pos(x, -272).Size(290, 60);
        row.Child("Icon").Anchor({0, 0.5f}).Pos(0, 0).Size(56, 56).Image(icon).NoHits();
        row.Child("Caption").Anchor({0, 0.5f}).Pos(62, 0).Size(110, 56)
            .Text(engine::text::TextKey(caption), style.body.Aligned(TextAnchor::MiddleLeft)).NoHits();
        UiNode value = row.Child("Value").Anchor({0, 0.5f}).Pos(172, 0).Size(118, 56);
        value.Text("0%", Outlined(style, 40, style.gain, TextAnchor::MiddleLeft)).NoHits();
        return value.text();
    };
    tab.txtPlusPower = bonus("PlusPower", "icons/stat_attack", "rebirth.bonus_power", 10);
    tab.txtPlusHp = bonus("PlusHp", "icons/stat_hp", "rebirth.bonus_hp", 310);

    UiNode rebirth = side.Child("BtnRebirth").Anchor({0.5f, 0}).Pos(0, 8).Size(440, 130);
    rebirth.Button(style.primary, engine::text::TextKey("menu.rebirth"));
    rebirth.OnClick([self] {
        if (self) self->ClickRebirth();
    });
    tab.btnRebirth = rebirth.gameObject();
    // Takes the same place and size as the Rebirth button, so just one of the two should be active
    // at a time. The tab starts with the Rebirth button showing and this one hidden.
    UiNode disabled = side.Child("BtnDisabled").Anchor({0.5f, 0}).Pos(0, 8).Size(440, 130);
    disabled.Button(style.neutral, engine::text::TextKey("rebirth.locked"));
    disabled.button()->SetInteractable(false);
    disabled.Active(false);
    tab.btnDisabled = disabled.gameObject();
}

void BuildAuraList(UiNode& body, UITabRebirth& tab) {
    // Keeps 470 + 16 = 486 units free above the list: the top block and a small gap.
    UiNode area = body.Child("Auras").Stretch(0, 0, 0, TopHeight + 16);
    UiNode list = TabPanel::ScrollList(area, "List", 12);
    tab.listView = &list.gameObject()->transform();
    // The template has to be registered before the lookup below can find it by the same id. The
    // builder captures nothing, so it does not depend on this tab staying alive.
    engine::ui::UiBuilder::RegisterTemplate(UITabRebirth::AuraCellTemplate, [](engine::GameObject& root) {
        UiNode cell = engine::ui::UiBuilder::Wrap(&root);
        cell.Size(100, AuraCellHeight).Frame(cell.style().plainFrame);
        UIAuraCell::Build(cell);
    });
    tab.auraCell = engine::PrefabRegistry::Find(UITabRebirth::AuraCellTemplate);
}

// Hangs on the panel's root, not its body, so that it can reach over the close button. The nearly
// clear fill is there to catch presses, not to be seen.
void BuildBlocker(UiNode& root, UITabRebirth& tab) {
    // Over the whole panel, close button included: the sequence runs to its end.
    UiNode block = root.Child("BlockPanel").Stretch().Fill(engine::Color{0, 0, 0, 0.001f});
    block.Active(false);
    tab.blockPanel = block.gameObject();
}

}  // namespace

// The record and the bot controller are set right after the component is added, because the
// preview reads the record as it is built. The blocker comes last, once everything it has to cover
// exists.
UITabRebirth* UITabRebirth::Build(UiNode& tabs, BotUIController& bot) {
    TabPanel panel = TabPanel::Create(tabs, bot, EnumBotTab::Rebirth, "menu.rebirth");
    panel.root.rect().SetSizeDelta({panel.root.rect().sizeDelta().x, PanelHeight});
    auto* tab = panel.root.Add<UITabRebirth>();
    tab->userData = bot.userData;
    tab->botUIController = &bot;
    const engine::Ref<UITabRebirth> self(tab);
    panel.OnClose([self] {
        if (self) self->Close();
    });
    BuildPreview(panel.body, *tab);
    BuildOffer(panel.body, *tab);
    BuildAuraList(panel.body, *tab);
    BuildBlocker(panel.root, *tab);
    return tab;
}
