/*
 * Assembles the battle screen in code under one canvas: battlefield overlays, fade, stage and run
 * bars, top bar, skill deck, tabs and bottom menu. Build runs these steps in a fixed order,
 * because later siblings are drawn over earlier ones and some steps find nodes of earlier steps by
 * their names. What the battle and menus must reach afterwards is stored in the BattleScreen being
 * filled, or in fields of UITop and BotUIController, which point at each other. The canvas sleeps
 * meanwhile, so components wake with their fields set. Battle buttons find their stage through the
 * bottom menu at press time.
 */
#include "game/scenes/BattleScreenBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/CachedGroup.h"
#include "engine/ui/UiBuilder.h"
#include "game/menus/common/BotTabs.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/common/MenuUnlockEffect.h"
#include "game/menus/common/UIController.h"
#include "game/menus/common/UIPulse.h"
#include "game/menus/skills/UISkillNavi.h"
#include "game/menus/common/UITabButtonLit.h"
#include "game/menus/common/UITop.h"
#include "game/player/IUserDataListener.h"
#include "game/player/RecordRef.h"
#include "game/player/UserData.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"
#include "game/scenes/PopupLayerBuilder.h"
#include "game/scenes/GuidanceBuilder.h"
#include "game/stage/CoinCounter.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using engine::Color;
using engine::Vector2;
using engine::ui::FontWeight;
using engine::ui::TextAnchor;
using engine::ui::TextStyle;
using engine::ui::UiNode;

namespace {

const engine::ui::UiStyle& Style() { return engine::ui::UiStyle::Default(); }

TextStyle Bold(int size, Color color = Color::white(), TextAnchor align = TextAnchor::MiddleCenter) {
    return TextStyle{FontWeight::Bold, size, color, align, 3.0f, Color::FromBytes(0x10, 0x12, 0x1E)};
}

/// A read-only bar driven by a Slider's value (no knob, takes no presses): frame, fill stretched to the
/// value, and an optional caption over it.
engine::ui::Slider* HudBar(UiNode& parent, const std::string& name, float width, float height,
                           std::string_view fillArt, UiNode* outNode = nullptr) {
    UiNode bar = parent.Child(name).Size(width, height).Frame(Style().barFrame);
    // Neither the frame nor the fill is a raycast target, so a press on the bar goes to whatever
    // lies beneath it.
    bar.image()->SetRaycastTarget(false);
    // The inset of 7 on every side keeps the fill inside the frame's border even at value 1.
    UiNode area = bar.Child("Fill Area").Stretch(7, 7, 7, 7);
    UiNode fill = area.Child("Fill").Stretch().Frame(fillArt);
    fill.image()->SetRaycastTarget(false);
    auto* slider = bar.Add<engine::ui::Slider>();
    slider->SetInteractable(false);
    slider->SetFillRect(&fill.rect());
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    // Set without notifying, so building the bar raises no value change. The range is 0..1:
    // callers pass a share such as kills over needed kills, not the raw number.
    slider->SetValueWithoutNotify(0);
    // The caller gets the node as well, because the bar is not placed here: it still needs an
    // anchor and position, and often a caption child.
    if (outNode) *outNode = bar;
    return slider;
}

/// A filled image strip (fill 0..1) with a frame; returns the fill image.
engine::ui::Image* Gauge(UiNode& parent, const std::string& name, float width, float height, std::string_view fillArt,
                         UiNode* outNode = nullptr) {
    // Unlike HudBar this has no Slider: the owner writes the fill amount of the returned image
    // directly. A 124 x 20 gauge leaves 116 x 14 for the fill after the insets.
    UiNode bar = parent.Child(name).Size(width, height).Frame("ui/gauge_frame");
    bar.image()->SetRaycastTarget(false);
    UiNode fill = bar.Child("Fill").Stretch(4, 3, 4, 3).Image(fillArt);
    // The type must be Filled for the fill amount to cut the image; the strip then grows
    // horizontally from empty.
    fill.image()->SetType(engine::ui::Image::Type::Filled);
    fill.image()->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    fill.image()->SetFillAmount(0);
    fill.image()->SetRaycastTarget(false);
    if (outNode) *outNode = bar;
    return fill.image();
}

/// The lit look of a button while its tab is open: a gold frame under its icon and caption, the icon raised.
UiNode SelectedLook(UiNode& button, BotUIController& bot, EnumBotTab tab) {
    // Negative insets let the frame stand out 6 units beyond the button on each side.
    UiNode lit = button.Child("Selected").Stretch(-6, -6, -6, -6).Frame(Style().goldPanelFrame);
    lit.NoHits();
    // The icon is found by name, so a button needs its "Icon" child before this call; without one
    // the frame still lights but nothing is raised.
    if (engine::Transform* icon = button.gameObject()->transform().Find("Icon")) lit.Add<UITabButtonLit>()->icon = icon;
    lit.Active(false);
    // First among the siblings means drawn first, so the frame lies behind the icon and caption
    // that were added earlier.
    lit.gameObject()->transform().SetAsFirstSibling();
    // Stored under the tab's enum value, which is how the bottom menu's per-tab arrays are indexed
    // throughout this builder.
    bot._objTabSelected[static_cast<std::size_t>(tab)] = lit.gameObject();
    return lit;
}

// A notice dot on the parent's top right corner, hidden until its owner activates it. Positive x
// and y push it outward past the corner, negative ones pull it in. It takes no hits, so the corner
// of the button below stays pressable.
UiNode AlertDot(UiNode& parent, float x, float y) {
    UiNode dot = parent.Child("Alert").Anchor({1, 1}).Pos(x, y).Size(52, 52).Image("icons/alert_dot");
    dot.NoHits();
    dot.Active(false);
    return dot;
}

/// Carries the player record's menu notices to the bottom menu until a battle installs its own listener
/// (the stage controller, which forwards them too and also hands the hero his totals).
class MenuNoticeListener final : public engine::Component, public IUserDataListener {
public:
    RecordRef user;
    // A reference that can become empty when the menu is destroyed, which is why each forward
    // below tests it first.
    engine::Ref<BotUIController> bot;

    // Installs itself only when the record has no listener yet, so a battle that registered
    // earlier keeps its place. It relies on user being set before waking, which Build ensures by
    // adding this component while the canvas is inactive.
    void Awake() override {
        if (user && !user->Listener()) user->SetListener(this);
    }
    void OnDestroy() override {
        // Clears the record's listener only while it is still this one; otherwise destroying the
        // menu would cut off the battle's listener that replaced it.
        if (user && user->Listener() == this) user->SetListener(nullptr);
    }
    void SetAlert(EnumBotTab tab) override {
        if (bot) bot->SetAlert(tab);
    }
    void SetMenuData() override {
        if (bot) bot->SetMenuData();
    }
    void SetRebirthIcon() override {
        if (bot) bot->SetRebirthIcon();
    }
    void SetRebirthGauge() override {
        if (bot) bot->SetRebirthGauge();
    }
    // The hero's totals are dropped here: this listener passes on menu notices and has no hero to
    // give them to.
    void SetData(float, float, float, float, float, float, float) override {}
};

}  // namespace

// Connects the auto-skill, coin-bonus and leave buttons to their stage actions. It must run after
// BuildBattleButtons and BuildRunBar, whose nodes it reads from the screen, and after the bottom
// menu component exists.
void BattleScreenBuilder::WireBattleButtons(BattleScreen& screen, BotUIController& bot) {
    // The screen is built before the battle: a press asks the bottom menu for the stage it was handed since.
    const engine::Ref<BotUIController> menu(&bot);
    // The action is a pointer to a member of IStageServices, so one helper serves all three
    // buttons. The helper borrows menu by reference because it ends with this function; the click
    // handler below outlives it and therefore copies both values.
    const auto wire = [&menu](engine::GameObject* object, void (IStageServices::*action)()) {
        auto* button = object != nullptr ? object->GetComponent<engine::ui::Button>() : nullptr;
        // A missing object or one without a Button is skipped silently, leaving that button
        // without an action.
        if (button == nullptr) return;
        button->onClick.AddListener([menu, action] {
            // The stage is looked up on each press. With the menu gone or no stage handed over
            // yet, the press does nothing.
            if (IStageServices* stage = menu ? menu->Stage() : nullptr) (stage->*action)();
        });
    };
    wire(screen.hud.btnAutoSkill.get(), &IStageServices::ClickAutoSkillAd);
    wire(screen.hud.btnCoinAd.get(), &IStageServices::ClickCoinAd);
    engine::GameObject* bar = screen.hud.objRunBar.get();
    // "Leave" is the child name given in BuildRunBar; renaming it there alone would leave the
    // button dead without any error.
    engine::Transform* leave = bar != nullptr ? bar->transform().Find("Leave") : nullptr;
    wire(leave != nullptr ? &leave->gameObject() : nullptr, &IStageServices::LeaveDungeon);
}

// Builds the screen and returns the references to its parts. The order of the calls is the
// layering: battlefield overlays first, then the fade, the bars, the deck and the tabs, with the
// bottom menu moved up at the end.
BattleScreen BattleScreenBuilder::Build(engine::GameObject& canvasObject, UserData* user) {
    // Outside a scene build the canvas may already be live: keep it asleep until every field is wired, so
    // the menus' first showing sees the finished screen.
    const bool wasActive = canvasObject.activeSelf();
    canvasObject.SetActive(false);

    BattleScreen screen;
    UiNode canvas = engine::ui::UiBuilder::Wrap(&canvasObject, Style());
    screen.hud.canvas = &canvasObject;

    BuildBattleButtons(canvas, screen);
    BuildFade(canvas, screen);
    BuildStageBar(canvas, screen);
    BuildRunBar(canvas, screen);

    UiNode topNode = canvas.Child("TopBar");
    auto* top = topNode.Add<UITop>();
    top->userData = user;
    screen.top = top;
    BuildTopBar(canvas, screen, *top);

    UiNode botNode = canvas.Child("BotMenu");
    auto* bot = botNode.Add<BotUIController>();
    bot->userData = user;
    // The two menus are linked both ways here, before the canvas wakes, so either can call the
    // other from its first showing on.
    bot->_uiTop = top;
    top->botUIController = bot;
    screen.botMenu = bot;
    screen.hud.bottomMenu = botNode.gameObject();

    // Possible only from here on: the buttons were built above, and the bottom menu they ask for
    // the stage has just been created.
    WireBattleButtons(screen, *bot);
    BuildSkillDeck(canvas, screen, *bot);
    BuildTabs(canvas, screen, *bot);
    BuildBottomMenu(canvas, screen, *bot);
    // Battle pass and rebirth are tabs opened from the top bar, so their lit look is added to
    // those buttons. It happens here rather than in BuildTopBar because the bottom menu that
    // stores it did not exist then. The names must match the ones given there; a name not found is
    // skipped.
    for (auto [name, tab] : {std::pair{"BattlePass", EnumBotTab::BattlePass}, std::pair{"Rebirth", EnumBotTab::Rebirth}})
        if (engine::Transform* button = topNode.gameObject()->transform().Find(name)) {
            UiNode node = engine::ui::UiBuilder::Wrap(&button->gameObject(), Style());
            SelectedLook(node, *bot, tab);
        }
    // Popups (the settings) on their own canvas above this one.
    PopupLayerBuilder::Build();

    // The tabs sit over the skill deck; the bottom menu over everything but the guide's hand.
    botNode.gameObject()->transform().SetAsLastSibling();
    // The stage bar is 170 high, so this height lies 6 units below its lower edge. Built after the
    // bottom menu was moved last, the guidance comes above it.
    GuidanceBuilder::Build(canvas, screen, user, StageBarTop + 176.0f);
    // The bands of the HUD stand still most of the time: drawn from textures while they do.
    for (const char* band : {"TopBar", "StageBar", "SkillDeck", "BotMenu"})
        if (engine::Transform* t = canvasObject.transform().Find(band)) t->gameObject().AddComponent<engine::ui::CachedGroup>();

    // Adding the component first and filling its fields afterwards works because the inactive
    // canvas holds back its Awake, which needs user.
    auto* notices = botNode.Add<MenuNoticeListener>();
    notices->user = user;
    notices->bot = bot;

    auto* legacy = canvas.Add<UIController>();
    // Copies what the popup slots hold at this moment, so these lines must stay after the steps
    // that fill them; a later change of a slot would not reach this component.
    legacy->_tabUpgrade = bot->_botPopup[static_cast<std::size_t>(EnumBotTab::Upgrade)];
    legacy->_tabSkill = bot->_botPopup[static_cast<std::size_t>(EnumBotTab::Skill)];

    // Restores the state found at the start instead of switching on: a canvas that came in
    // inactive stays so until its owner activates it.
    canvasObject.SetActive(wasActive);
    return screen;
}

// Builds the overlays of the free area between the top bar and the skill deck, and stores their
// parts in the screen for the battle to drive.
void BattleScreenBuilder::BuildBattleButtons(UiNode& canvas, BattleScreen& screen) {
    // Over the battlefield (the world camera draws it beneath the canvas): HP gauges, flying rewards, and
    // the auto-skill and coin-bonus buttons.
    UiNode battle = canvas.Child("Battle").Stretch(0, BottomMenuHeight + SkillDeckHeight, 0, TopBarHeight);
    // The two fields are made before the buttons, so gauges and flying rewards are drawn under
    // them, with the rewards above the gauges.
    screen.hudObject = &battle.Child("HUD").Stretch().gameObject()->transform();
    screen.earnEffectField = &battle.Child("EarnEffectField").Stretch().gameObject()->transform();

    // The advert button and, in its place while auto-skill runs, the indicator with the countdown: siblings,
    // since the one is hidden while the other shows.
    UiNode autoSkillRoot = battle.Child("AutoSkill").Anchor({0, 0}).Pos(28, 24).Size(150, 150);
    UiNode autoSkill = autoSkillRoot.Child("BtnAutoSkill").Stretch();
    autoSkill.Button(Style().secondary, {}, {});  // wired to the stage by WireBattleButtons
    autoSkill.Child("Icon").Size(104, 104).Pos(0, 8).Image("icons/auto_skill").NoHits();
    autoSkill.Child("Caption").Anchor({0.5f, 0}).Pos(0, -6).Size(190, 44).Text(engine::text::TextKey("hud.auto"), Bold(32, Style().gold));
    // Stretched over the same 150 x 150 root as the button, so swapping the two changes nothing in
    // the layout.
    UiNode active = autoSkillRoot.Child("Active").Stretch();
    // The ring reaches 10 units past the button on each side and pulses. Like the other
    // decorations it takes no hits.
    active.Child("Ring").Stretch(-10, -10, -10, -10).Image("fx/flash_ring", Style().gold).NoHits().Add<UIPulse>();
    active.Child("Icon").Size(104, 104).Pos(0, 8).Image("icons/auto_skill").NoHits();
    active.Active(false);
    UiNode timer = active.Child("Timer").Anchor({0.5f, 0}).Pos(0, -6).Size(190, 44);
    timer.Text("00:00", Bold(32, Style().gold));
    screen.hud.btnAutoSkill = autoSkill.gameObject();
    screen.hud.objActiveAutoSkill = active.gameObject();
    screen.hud.txtAutoSkillTimer = timer.text();

    UiNode coinAd = battle.Child("BtnCoinAd").Anchor({1, 0}).Pos(-28, 24).Size(150, 150);
    coinAd.Button(Style().primary, {}, {});
    // A ring around the button that serves as its timer: a radial fill starting at the top, full
    // at 1.0 and shrinking as the amount is lowered. The insets of -8 make it 166 across around
    // the 150 button.
    UiNode ring = coinAd.Child("Timer").Stretch(-8, -8, -8, -8).Image("fx/ring", Style().gold);
    ring.image()->SetType(engine::ui::Image::Type::Filled);
    ring.image()->SetFillMethod(engine::ui::Image::FillMethod::Radial360);
    ring.image()->SetFillOrigin(engine::ui::Image::RadialTop);
    ring.image()->SetFillAmount(1.0f);
    ring.NoHits();
    coinAd.Child("Icon").Size(100, 100).Pos(0, 10).Image("icons/coin_bonus").NoHits();
    UiNode amount = coinAd.Child("Amount").Anchor({0.5f, 0}).Pos(0, -6).Size(220, 44);
    amount.Text("", Bold(34, Style().gold));
    coinAd.Active(false);  // offered now and then by the stage controller
    screen.hud.btnCoinAd = coinAd.gameObject();
    screen.hud.txtCoinAdCoinAmount = amount.text();
    screen.hud.imgCoinAdTimer = ring.image();
}

void BattleScreenBuilder::BuildFade(UiNode& canvas, BattleScreen& screen) {
    // Over the battlefield and under the HUD: the stage change hides the field, not the menus.
    UiNode fade = canvas.Child("StageChange").Stretch().Fill(Color{0, 0, 0, 0});
    fade.NoHits();
    screen.hud.stageChangeImg = fade.image();
}

// Stacks three layouts in one 170 high strip: normal stage, boss and dungeon. Only the normal one
// starts active. Each has its own root object in the HUD references, so they can be shown
// separately or, for a boss dungeon, two together.
void BattleScreenBuilder::BuildStageBar(UiNode& canvas, BattleScreen& screen) {
    UiNode bar = canvas.Child("StageBar").Top(StageBarTop).Size(1080, 170);
    bar.NoHits();

    UiNode normal = bar.Child("Normal").Stretch();
    UiNode title = normal.Child("Title").Top(0).Size(700, 70);
    title.Text(engine::text::TextKey("hud.stage", {"1"}), Bold(52, Style().gold));
    UiNode killsNode;
    engine::ui::Slider* kills = HudBar(normal, "Bar", 640, 40, "ui/bar_fill_cyan", &killsNode);
    killsNode.Top(78);
    screen.hud.objSliderStage = normal.gameObject();
    screen.hud.txtStage = title.text();
    screen.hud.sliderStage = kills;

    UiNode boss = bar.Child("Boss").Stretch();
    UiNode bossTitle = boss.Child("Title").Top(0).Size(700, 70);
    // The "10" stands in until the battle writes the real stage, as the "1" does in the normal
    // title.
    bossTitle.Text(engine::text::TextKey("hud.stage", {"10"}), Bold(52, Style().alert));
    boss.Child("Skull").Top(8).Pos(-250, -8).Size(60, 60).Image("icons/star", Style().alert).NoHits();
    // The part that bounces on every hit rests at local y -48 under the title.
    UiNode shake = boss.Child("Shake").Size(820, 64).Pos(0, -48);
    UiNode hpNode;
    // The bar sits inside the shaken node, so bar and HP text move together while title and skull
    // stay still.
    engine::ui::Slider* hp = HudBar(shake, "Bar", 820, 64, "ui/bar_fill_boss", &hpNode);
    UiNode hpText = hpNode.Child("Hp").Stretch(0, 0, 0, 2);
    hpText.Text("", Bold(34));
    boss.Active(false);
    screen.hud.objSliderBossStage = boss.gameObject();
    screen.hud.txtBossStage = bossTitle.text();
    screen.hud.sliderBossStage = hp;
    screen.hud.txtBossHp = hpText.text();
    screen.hud.objSliderBossShake = shake.gameObject();

    UiNode dungeon = bar.Child("Dungeon").Stretch();
    UiNode dungeonTitle = dungeon.Child("Title").Top(0).Size(900, 60);
    dungeonTitle.Text("", Bold(44, Color::Lerp(Style().gradeUnique, Color::white(), 0.35f)));
    // High enough to leave the boss bar of the boss dungeons its place below.
    UiNode dungeonKillsNode;
    engine::ui::Slider* dungeonKills = HudBar(dungeon, "Bar", 560, 36, "ui/bar_fill_purple", &dungeonKillsNode);
    // Pos sets both coordinates, so the drop of 60 is given again beside the shift to the left.
    // The bar covers 60 to 96 below the top. The boss bar's centre is at 85 + 48 = 133 and its
    // height 64, so it starts at 101, just beneath.
    dungeonKillsNode.Top(60).Pos(-60, -60);
    UiNode timerIcon = dungeon.Child("TimerIcon").Anchor({0.5f, 1}).Pos(262, -50).Size(56, 56).Image("icons/timer");
    timerIcon.NoHits();
    // The icon ends at 262 + 28 = 290 and this box starts at 360 - 70 = 290. With left alignment
    // the digits follow the icon directly and their start does not move as the time changes.
    UiNode timer = dungeon.Child("Timer").Anchor({0.5f, 1}).Pos(360, -50).Size(140, 56);
    timer.Text("", Bold(36, Color::white(), TextAnchor::MiddleLeft));
    // The skill dungeon's rule, under its boss bar: AUTO's kills pay no points.
    UiNode hint = dungeon.Child("Hint").Anchor({0.5f, 0}).Pos(0, -84).Size(1000, 52);
    hint.Text("", Bold(32, Style().gold)).Key("dungeon.skill_sword_only").NoHits();
    hint.text()->SetOutline(Style().panel, 3.0f);
    // Hidden separately from the dungeon group: it shows only when both it and the group are
    // active, so dungeons without this rule leave it off.
    hint.Active(false);
    screen.hud.objDungeonHint = hint.gameObject();
    dungeon.Active(false);
    screen.hud.objSliderDungeonStage = dungeon.gameObject();
    screen.hud.txtDungeonStage = dungeonTitle.text();
    screen.hud.sliderDungeonStage = dungeonKills;
    screen.hud.txtDungeonTimer = timer.text();
    screen.hud.iconDungeonTimer = timerIcon.gameObject();
}

void BattleScreenBuilder::BuildRunBar(UiNode& canvas, BattleScreen& screen) {
    // Lies in the same strip at the bottom as the bottom menu, with the same height, to take its
    // place during a run. The menu is drawn above it, so it has to be hidden for this bar to be
    // seen.
    UiNode bar = canvas.Child("RunBar").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0});
    // With anchors across the full width, a size delta of 0 means exactly the canvas width,
    // whatever that is. The top bar, deck and bottom menu are laid out the same way.
    bar.rect().SetSizeDelta({0, BottomMenuHeight});
    bar.rect().SetAnchoredPosition({0, 0});
    bar.NoHits();
    UiNode leave = bar.Child("Leave").Size(420, 130).Pos(0, 22);
    leave.Button(Style().secondary, "Leave", {}).Key("dungeon.leave");
    UiNode note = bar.Child("Note").Anchor({0.5f, 0}).Pos(0, 14).Size(1000, 44);
    note.Text("", engine::ui::TextStyle{engine::ui::FontWeight::Regular, 30, Color::white()}).Key("dungeon.leave_note").NoHits();
    bar.Active(false);  // shown by the stage controller while a run is on
    screen.hud.objRunBar = bar.gameObject();
}

// Makes the coin line pressable: the counter lives on the amount's text object, the well behind it
// becomes the button, and a press opens a panel with the full amount. Icon and text take no hits,
// so a press on them still reaches the well.
void BattleScreenBuilder::BuildCoinCounter(UiNode& coin, UiNode& well, UiNode& text) {
    auto* counter = text.gameObject()->AddComponent<CoinCounter>();
    // Hangs below the coin line: its lower edge is 84 down and it is 76 high, which leaves a gap
    // of 8.
    UiNode full = coin.Child("FullAmount").Anchor({0.5f, 0}).Pos(0, -84).Size(460, 76).Frame(Style().wellFrame);
    full.NoHits();
    UiNode fullText = full.Child("Text").Stretch(16, 0, 16, 0);
    fullText.Text("0", Bold(40, Style().gold, TextAnchor::MiddleCenter));
    fullText.text()->SetBestFit(true, 24);
    fullText.NoHits();
    full.Active(false);
    counter->fullPanel = full.gameObject();
    counter->fullText = fullText.text();
    auto* button = well.gameObject()->AddComponent<engine::ui::Button>();
    engine::Ref<CoinCounter> ref(counter);
    // The handler holds a reference that empties with the counter, so a press after the counter is
    // destroyed does nothing.
    button->onClick.AddListener([ref] {
        if (CoinCounter* c = ref.get()) c->ShowFullAmount();
    });
}

// Lays out the top bar on the object that already carries UITop. Texts and bars driven by the
// battle go to the HUD references; the battle pass and rebirth parts go to UITop itself.
void BattleScreenBuilder::BuildTopBar(UiNode& canvas, BattleScreen& screen, UITop& top) {
    (void)canvas;
    UiNode bar = engine::ui::UiBuilder::Wrap(&top.gameObject(), Style());
    bar.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1});
    bar.rect().SetSizeDelta({0, TopBarHeight});
    bar.rect().SetAnchoredPosition({0, 0});
    bar.Frame(Style().panelFrame);

    // Level badge, experience bar with "cur / max", coins.
    UiNode level = bar.Child("Level").Anchor({0, 1}).Pos(22, -26).Size(132, 132).Image("ui/button_round");
    level.Child("Caption").Top(10).Size(120, 36).Text(engine::text::TextKey("hud.level_badge"), Bold(32, Style().gold));
    UiNode levelText = level.Child("Text").Stretch(0, 10, 0, 34);
    levelText.Text("1", Bold(52));
    screen.hud.txtLevel = levelText.text();

    UiNode xpNode;
    engine::ui::Slider* xp = HudBar(bar, "Xp", 370, 52, "ui/bar_fill_xp", &xpNode);
    xpNode.Anchor({0, 1}).Pos(168, -40);
    UiNode xpText = xpNode.Child("Text").Stretch(0, 0, 0, 2);
    xpText.Text("0 / 30", Bold(32));
    screen.hud.sliderXp = xp;
    screen.hud.txtXp = xpText.text();

    UiNode coin = bar.Child("Coin").Anchor({0, 1}).Pos(168, -110).Size(370, 70);
    UiNode coinWell = coin.Child("Well").Stretch().Frame(Style().wellFrame);
    UiNode coinIcon = coin.Child("Icon").Anchor({0, 0.5f}).Pos(4, 0).Size(72, 72).Image("icons/coin");
    coinIcon.NoHits();
    UiNode coinText = coin.Child("Text").Stretch(88, 0, 20, 0);
    coinText.Text("0", Bold(44, Style().gold, TextAnchor::MiddleLeft));
    coinText.text()->SetBestFit(true, 40);  // smaller is hard to read: past that the amount is shortened
    coinText.NoHits();
    BuildCoinCounter(coin, coinWell, coinText);
    screen.hud.txtCoin = coinText.text();
    screen.hud.coinUI = coinIcon.gameObject();

    // Right side: battle pass, rebirth, settings.
    auto squareButton = [&](const std::string& name, float right, std::string_view icon,
                            std::function<void()> onClick) {
        // right is the offset of the button's right edge from the bar's, hence negative. At -190 a
        // button covers 190 to 340 from the right, and the one at -360 begins 20 further on.
        UiNode button = bar.Child(name).Anchor({1, 1}).Pos(right, -22).Size(150, 150);
        button.Button(Style().secondary, {}, std::move(onClick));
        button.Child("Icon").Size(92, 92).Pos(0, 16).Image(icon).NoHits();
        return button;
    };
    // The handlers keep a plain pointer. The buttons are children of the object that carries
    // UITop, so they are destroyed along with it.
    UITop* topPtr = &top;
    UiNode pass = squareButton("BattlePass", -360, "icons/battlepass", [topPtr] { topPtr->ClickBattlePass(); });
    UiNode passGauge;
    top.imgBattlePassGauge = Gauge(pass, "Gauge", 124, 20, "ui/gauge_fill_xp", &passGauge);
    passGauge.Anchor({0.5f, 0}).Pos(0, 14);
    // A child of the bar, not of the button, but centred under it: 345 + 90 and 360 + 75 both give
    // 435 from the right. The button ends 172 down, so the text starts 4 below.
    UiNode passCount = bar.Child("BattlePassCount").Anchor({1, 1}).Pos(-345, -176).Size(180, 44);
    passCount.Text("", Bold(32));
    passCount.text()->SetRichText(true);
    top.txtBattlePassCount = passCount.text();
    UiNode passAlert = AlertDot(pass, 10, 10);
    top.objBattlePassAlert = passAlert.gameObject();
    auto* pulse = pass.Add<UIPulse>();
    // The pulse starts disabled, so the button stands still until the component is enabled through
    // UITop.
    pulse->SetEnabled(false);
    top.animBattlePass = pulse;

    UiNode rebirth = squareButton("Rebirth", -190, "icons/rebirth", [topPtr] { topPtr->ClickRebirth(); });
    top.btnRebirth = rebirth.button();
    UiNode rebirthGauge;
    top.imgRebirthGauge = Gauge(rebirth, "Gauge", 124, 20, "ui/gauge_fill_mana", &rebirthGauge);
    rebirthGauge.Anchor({0.5f, 0}).Pos(0, 14);
    // Unlike the alert dots the lock starts visible, matching the locked caption below: the button
    // shows rebirth as locked until UITop is told otherwise.
    UiNode lock = rebirth.Child("Lock").Anchor({1, 0}).Pos(-6, 34).Size(56, 56).Image("icons/lock");
    lock.NoHits();
    top.objRebirthLock = lock.gameObject();
    UiNode rebirthCaption = bar.Child("RebirthCaption").Anchor({1, 1}).Pos(-175, -176).Size(180, 44);
    rebirthCaption.Text(engine::text::TextKey("menu.rebirth_locked"), Bold(32));
    top.txtRebirthIcon = rebirthCaption.text();
    UiNode rebirthAlert = AlertDot(rebirth, 10, 10);
    top.objRebirthAlert = rebirthAlert.gameObject();

    UiNode settings = bar.Child("Settings").Anchor({1, 1}).Pos(-22, -36).Size(136, 136);
    settings.Button(Style().neutral, {}, [topPtr] { topPtr->ClickSettings(); });
    settings.Child("Icon").Size(88, 88).Image("icons/settings").NoHits();
}

// Builds the band above the bottom menu. Gradient, mana gauge and slot row are handed to the
// bottom menu as separate objects, so it can show or hide them one by one, while the mana values
// go to the HUD references.
void BattleScreenBuilder::BuildSkillDeck(UiNode& canvas, BattleScreen& screen, BotUIController& bot) {
    UiNode deck = canvas.Child("SkillDeck").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0});
    deck.rect().SetSizeDelta({0, SkillDeckHeight});
    deck.rect().SetAnchoredPosition({0, BottomMenuHeight});

    // The top inset of -80 lets the gradient run 80 units above the deck and fade into the
    // battlefield.
    UiNode gradient = deck.Child("Gradient").Stretch(0, 0, 0, -80).Image("ui/gradient_bottom");
    gradient.NoHits();
    bot._objSkillGradient = gradient.gameObject();

    // Mana bar with "mana / max".
    UiNode gaugeRoot = deck.Child("ManaGauge").Top(18).Size(900, 60);
    gaugeRoot.Child("Icon").Anchor({0, 0.5f}).Pos(0, 0).Size(64, 64).Image("icons/mana").NoHits();
    UiNode manaNode;
    engine::ui::Slider* mana = HudBar(gaugeRoot, "Bar", 820, 46, "ui/bar_fill_mana", &manaNode);
    manaNode.Anchor({1, 0.5f}).Pos(0, 0);
    UiNode manaText = manaNode.Child("Text").Stretch(0, 0, 0, 2);
    manaText.Text("0 / 0", Bold(32));
    bot._objSkillGauge = gaugeRoot.gameObject();
    screen.hud.sliderMana = mana;
    screen.hud.txtManaAmount = manaText.text();

    // The four skill slots of the deck in use between the two paging arrows; the page dots under them.
    UiNode skills = deck.Child("Skills").Top(96).Size(1040, 210);
    skills.NoHits();
    for (int i = 0; i < 4; ++i) {
        // Slots start at 134, 328, 522 and 716 and are 180 wide, so 14 lies between neighbours.
        // The left arrow ends at 120 and the right one starts at 1040 - 10 - 120 = 910, which
        // keeps the same 14 at both ends.
        UiNode slot = skills.Child("Slot" + std::to_string(i)).Anchor({0, 0.5f}).Pos(134.0f + i * 194.0f, 12).Size(180, 180);
        slot.Frame(Style().wellFrame, Color{1, 1, 1, 0.9f});
        slot.NoHits();
    }
    UiNode prev = skills.Child("PrevDeck").Anchor({0, 0.5f}).Pos(0, 12).Size(120, 180);
    prev.Frame(Style().wellFrame);
    prev.Child("Icon").Size(72, 72).Image("icons/arrow_left").NoHits();
    // The arrows get only their look here: no Button is added and hits are off. The finished row
    // goes to UISkillNavi::Build below.
    prev.NoHits();
    UiNode next = skills.Child("NextDeck").Anchor({1, 0.5f}).Pos(-10, 12).Size(120, 180);
    next.Frame(Style().wellFrame);
    next.Child("Icon").Size(72, 72).Image("icons/arrow_right").NoHits();
    next.NoHits();
    UiNode dots = skills.Child("Pages").Anchor({0.5f, 0}).Pos(0, -6).Size(96, 26);
    // Page 0 is drawn as the current one at first. Three dots of 24 at steps of 34 take 92 of the
    // 96 units.
    for (int i = 0; i < 3; ++i)
        dots.Child("Dot" + std::to_string(i)).Anchor({0, 0.5f}).Pos(i * 34.0f, 0).Size(24, 24)
            .Image(i == 0 ? "icons/page_dot_on" : "icons/page_dot_off").NoHits();
    bot._objSkill = skills.gameObject();
    // Comes last because it receives the row with slots, arrows and dots already in it.
    UISkillNavi::Build(skills, bot);
}

void BattleScreenBuilder::BuildTabs(UiNode& canvas, BattleScreen& screen, BotUIController& bot) {
    // Tabs open over the band between the battlefield and the bottom menu; the root takes no presses
    // itself, so the battle buttons stay usable while no tab is open. Each tab builds its own panel.
    UiNode tabs = canvas.Child("Tabs").Stretch(0, BottomMenuHeight, 0, TopBarHeight);
    screen.tabs = &tabs.gameObject()->transform();

    // Goes through the catalogue in its own order, so a panel built later is drawn above the
    // earlier ones if both are open.
    for (const BotTabs::Tab& tab : BotTabs::All()) tab.build(tabs, bot);
}

// Lays out the bottom menu on the object that carries BotUIController and registers each button's
// parts with it: lit look, alert dot and, for tabs that unlock later, the locked parts.
void BattleScreenBuilder::BuildBottomMenu(UiNode& canvas, BattleScreen& screen, BotUIController& bot) {
    (void)canvas;
    UiNode menu = engine::ui::UiBuilder::Wrap(&bot.gameObject(), Style());
    menu.Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0});
    menu.rect().SetSizeDelta({0, BottomMenuHeight});
    menu.rect().SetAnchoredPosition({0, 0});
    menu.Frame(Style().panelFrame);

    // One button per tab with an icon, in value order, sharing the width.
    std::vector<const BotTabs::Tab*> entries;
    for (std::size_t value = 0; value < BotUIController::TabCount; ++value) {
        // Looked up by enum value, so the buttons follow the enum and not the catalogue's order. A
        // tab without an icon gets no button here.
        const BotTabs::Tab& tab = BotTabs::Of(static_cast<EnumBotTab>(value));
        if (!tab.icon.empty()) entries.push_back(&tab);
    }
    BotUIController* botPtr = &bot;
    // The minimum of 1 avoids a division by zero when no tab has an icon. With five entries a cell
    // is 216 wide: buttons are 200 wide and start at 8, 224, 440 and so on, 16 apart.
    const float cell = 1080.0f / static_cast<float>(std::max<std::size_t>(entries.size(), 1));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const BotTabs::Tab& e = *entries[i];
        const int tabValue = static_cast<int>(e.id);
        UiNode button = menu.Child(std::string(ToString(e.id))).Anchor({0, 0.5f}).Pos(8 + cell * static_cast<float>(i), 4).Size(cell - 16, 206);
        // The handler copies the tab's number and the menu pointer, since the loop's own variables
        // are gone by the time of a press.
        button.Button(Style().tab, {}, [botPtr, tabValue] { botPtr->ToggleTab(tabValue); });
        UiNode icon = button.Child("Icon").Top(14).Size(120, 120).Image(e.icon);
        icon.NoHits();
        // One line, the font shrinking until the caption fits however narrow the buttons get.
        UiNode caption = button.Child("Caption").Bottom(12).Size(cell - 20, 48);
        caption.Text(engine::text::TextKey(std::string(e.caption)), Bold(32));
        caption.text()->SetWrap(false);
        caption.text()->SetBestFit(true, 20);
        // Needs the icon made above, because SelectedLook finds it by name in order to raise it.
        SelectedLook(button, bot, e.id);
        // While locked, the lock takes the press (the button itself is disabled) and says why.
        UiNode lock = button.Child("Lock").Stretch().Fill(Color{0, 0, 0, 0});
        lock.Child("Icon").Top(28).Size(92, 92).Image("icons/lock").NoHits();
        const EnumBotTab lockedTab = e.id;
        lock.Add<engine::ui::Button>()->onClick.AddListener([botPtr, lockedTab] { botPtr->ClickLockedButton(lockedTab); });
        lock.Active(false);
        UiNode alert = AlertDot(button, -4, -4);
        bot._objTabAlerts[static_cast<std::size_t>(tabValue)] = alert.gameObject();

        // The HUD references take the Craft tab's button from here; if that tab had no icon, this
        // would stay empty.
        if (e.id == EnumBotTab::Craft) screen.hud.materialButton = button.gameObject();
        // A tab without an unlock stage registers no locked parts and gets no unlock effect. Its
        // lock was created above but stays inactive.
        if (e.unlockStage <= 0) continue;
        // A reference into the menu's own record, so the assignments below fill it in place.
        BotUIController::LockedButton& locked = bot.Locked(e.id);
        locked.button = button.button();
        locked.icon = icon.gameObject();
        locked.lockIcon = lock.gameObject();
        locked.caption = caption.text();
        UiNode fx = button.Child("UnlockFx").Stretch();
        fx.NoHits();
        UiNode glow = fx.Child("Glow").Stretch(-30, -30, -30, -30).Image("fx/glow_soft", Style().gold);
        glow.NoHits();
        UiNode ring = fx.Child("Ring").Size(260, 260).Image("fx/flash_ring", Style().gold);
        ring.NoHits();
        // The effect is given its ring, glow and the button's icon while everything is still
        // asleep, then hidden; activating the object later finds it complete.
        auto* effect = fx.Add<MenuUnlockEffect>();
        effect->ring = ring.image();
        effect->glow = glow.image();
        effect->icon = &icon.gameObject()->transform();
        fx.Active(false);
        // Stored last of the locked parts. The effect was added after the lock and alert dot, so
        // it is drawn over the whole button.
        locked.unlockFx = fx.gameObject();
    }
}
