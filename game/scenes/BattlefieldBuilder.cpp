/*
 * Assembles the battle scene under one battlefield object and returns its StageController, wired
 * and ready to use. Build registers the battle templates, finds or creates the camera, lays out
 * the layered background tiles, and makes the character area and the UI layers for gauges and
 * flying icons. It then passes these to the stage together with the templates it spawns from, so
 * the stage comes after the parts it refers to. The canvas is looked up by name, and UI layers
 * that need it stay null when it is missing. A debug panel is added at the end when the debug
 * setting is on.
 */
#include "game/scenes/BattlefieldBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiBuilder.h"
#include "game/menus/common/UILevelUp.h"
#include "game/model/DataLoadError.h"
#include "game/model/GameDataLoader.h"
#include "game/scenes/BattleTemplates.h"
#include "game/stage/BoardShaker.h"
#include "game/stage/CameraMovement.h"
#include "game/stage/GroundFill.h"
#include "game/stage/StageBackground.h"
#include "game/stage/PlayTimeCounter.h"
#include "game/stage/StageController.h"

#include <fmt/format.h>

namespace {

using engine::GameObject;

// Far, middle and ground of a tile share the Background sorting layer, so `order` alone (0, 1, 2)
// decides which covers which.
engine::render::SpriteRenderer* AddLayer(GameObject& tile, const char* name, int order) {
    GameObject* layer = GameObject::Create(name, &tile.transform());
    auto* sprite = layer->AddComponent<engine::render::SpriteRenderer>();
    sprite->SetSortingLayer("Background");
    sprite->SetSortingOrder(order);
    return sprite;
}

// Returns null when there is no Canvas, and Build passes that null on to the stage. The index is
// the place among the canvas's children: 0 for HudObject and 1 for EarnEffectField put them at the
// front of the list.
engine::Transform* MakeUiLayer(const char* name, int siblingIndex) {
    GameObject* canvas = engine::FindGameObject("Canvas");
    if (canvas == nullptr) return nullptr;
    GameObject* layer = GameObject::Create<engine::ui::RectTransform>(name, &canvas->transform());
    engine::ui::RectTransform::Of(*layer)->Stretch();
    layer->transform().SetSiblingIndex(siblingIndex);
    return &layer->transform();
}

}  // namespace

StageController* BattlefieldBuilder::Build(GameObject& battlefield, const BattlefieldWiring& wiring) {
    // Copied because the wiring is const. The copies of backgrounds and shakes are moved from
    // further down, so they must not be read after that.
    StageRelatedData related = wiring.related;
    StageBgData backgrounds = wiring.backgrounds;
    ShakeBoardData shakes = wiring.shakes;
    RegisterBattleTemplates();

    // Camera: looks a little above the hero, and follows him.
    GameObject* cameraObject = engine::FindGameObject("Main Camera");
    if (cameraObject == nullptr) cameraObject = GameObject::Create("Main Camera");
    if (cameraObject->GetComponent<engine::render::Camera>() == nullptr) {
        cameraObject->AddComponent<engine::render::Camera>();
        cameraObject->SetTag("MainCamera");
    }
    cameraObject->transform().SetPosition({0.0f, CameraRise, -10.0f});
    auto* cameraMovement = cameraObject->AddComponent<CameraMovement>();

    // Background: tiles side by side, each of far, middle and ground layers.
    GameObject* background = GameObject::Create("Background", &battlefield.transform());
    background->transform().SetLocalPosition({0.0f, BackgroundBottom, 0.0f});
    auto* stageBackground = background->AddComponent<StageBackground>();
    GameObject* soil = GameObject::Create("Soil", &background->transform());
    auto* soilFill = soil->AddComponent<GroundFill>();
    soilFill->SetSortingLayer("Background");
    soilFill->width = BoardShaker::LayerSpacing * BackgroundTiles;
    stageBackground->soil = soilFill;
    // The body colour of each picture set's ground band, carried on below the picture.
    stageBackground->soilColors = {
        {"backgrounds/stage_grassland", engine::Color::FromHex("C8965A")},
        {"backgrounds/stage_forest", engine::Color::FromHex("7A5A3A")},
        {"backgrounds/stage_cave", engine::Color::FromHex("5A4448")},
        {"backgrounds/stage_snowfield", engine::Color::FromHex("D6E6F6")},
        {"backgrounds/dungeon_craft_all", engine::Color::FromHex("6B4E36")},
        {"backgrounds/dungeon_craft_abc", engine::Color::FromHex("D4A86A")},
        {"backgrounds/dungeon_craft_def", engine::Color::FromHex("4A2A20")},
        {"backgrounds/dungeon_skill", engine::Color::FromHex("3A2E60")},
        {"backgrounds/dungeon_rune", engine::Color::FromHex("2E4A44")},
        {"backgrounds/dungeon_coin", engine::Color::FromHex("8A6A2A")}};
    GameObject* tiles = GameObject::Create("Tiles", &background->transform());
    // Shifts the row left by half its tiles, rounded down: three tiles give one LayerSpacing, five
    // give two, which leaves the middle tile centred.
    tiles->transform().SetLocalPosition({-BoardShaker::LayerSpacing * (BackgroundTiles / 2), 0.0f, 0.0f});
    auto* shaker = battlefield.AddComponent<BoardShaker>();
    shaker->shakeData = std::move(shakes);
    for (int i = 0; i < BackgroundTiles; ++i) {
        GameObject* tile = GameObject::Create(fmt::format("Tile{}", i), &tiles->transform());
        StageBackground::Tile layers{AddLayer(*tile, "Far", 0), AddLayer(*tile, "Mid", 1), AddLayer(*tile, "Ground", 2)};
        stageBackground->tiles.push_back(layers);
        shaker->listShakeTargets.emplace_back(&tile->transform());
    }
    // Has to follow the loop, which fills the shaker's target list; the tiles are created without
    // offsets of their own.
    shaker->SetPosition(0, 0);
    GameObject* expand = GameObject::Create("DungeonExpandBg", &battlefield.transform());
    expand->SetActive(false);

    GameObject* characterArea = GameObject::Create("CharacterArea", &battlefield.transform());

    // UI-space parents: HP gauges at the hero's place on screen, flying icons over the whole canvas.
    engine::Transform* hudObject = wiring.hudObject.get();
    if (hudObject == nullptr) hudObject = MakeUiLayer("HudObject", 0);
    // The hero's gauge is placed relative to this, and the hero rests below the camera's centre.
    if (hudObject != nullptr) {
        // A world unit is 100 canvas units, so a CameraRise of 2 would put the hero 200 below the
        // canvas centre. A wired hudObject may sit under another parent, so the point goes from
        // canvas to world and then into that parent's space; without a canvas or parent the canvas
        // offset is used as it is.
        GameObject* canvas = engine::FindGameObject("Canvas");
        const engine::Vector3 heroOnCanvas{0.0f, -CameraRise * 100.0f, 0.0f};
        engine::Vector3 local = heroOnCanvas;
        if (canvas != nullptr && hudObject->parent() != nullptr)
            local = hudObject->parent()->InverseTransformPoint(canvas->transform().TransformPoint(heroOnCanvas));
        hudObject->SetLocalPosition(local);
    }
    engine::Transform* earnField = wiring.earnEffectField.get();
    if (earnField == nullptr) earnField = MakeUiLayer("EarnEffectField", 1);

    // The fields below are set after AddComponent returns, so StageController can't count on them
    // while it is being added.
    auto* stage = battlefield.AddComponent<StageController>();
    stage->userData = wiring.userData;
    battlefield.AddComponent<PlayTimeCounter>()->userData = wiring.userData;
    stage->botMenu = wiring.botMenu;
    stage->hud = wiring.hud;
    if (!stage->hud.canvas) stage->hud.canvas = engine::FindGameObject("Canvas");
    stage->_cameraMovement = cameraMovement;
    stage->_bgRenderer = stageBackground;
    stage->_dungeonExpandBg = expand;
    stage->characterArea = &characterArea->transform();
    stage->_hudObject = hudObject;
    stage->_earnEffectField = earnField;
    stage->_boardShaker = shaker;
    stage->stageRelatedData = related;
    stage->stageBgData = std::move(backgrounds);
    using engine::PrefabRegistry;
    // These lookups depend on the RegisterBattleTemplates call at the top. Gauges, numbers and the
    // material icon are registered through UiBuilder yet found here through PrefabRegistry, so the
    // two must keep sharing one set of ids.
    stage->_warriorTemplates = {PrefabRegistry::Find(BattleTemplateIds::Hero)};
    stage->_hpGaugeTemplate = PrefabRegistry::Find(BattleTemplateIds::HeroGauge);
    stage->_hpGaugeMonsterTemplate = PrefabRegistry::Find(BattleTemplateIds::MonsterGauge);
    stage->_tempEquipMaterial = PrefabRegistry::Find(BattleTemplateIds::MaterialIcon);
    stage->_tempCoin = PrefabRegistry::Find(BattleTemplateIds::Coin);
    stage->_coinUIFx = BattleEffect("coin_sparkle", BattleTemplateIds::CoinSparkle);
    stage->_numberDamage = PrefabRegistry::Find(BattleTemplateIds::NumberDamage);
    stage->_numberCritical = PrefabRegistry::Find(BattleTemplateIds::NumberCritical);
    stage->objLevelUpTemplate = UILevelUp::RegisterTemplate(BattleEffect("levelup_burst", BattleTemplateIds::LevelUp));
    stage->fxRebirth = BattleEffect("rebirth_burst", BattleTemplateIds::Rebirth);
    stage->_fxSkill = StageController::SkillEffectTemplates(false);
    stage->_fxSkillCast = StageController::SkillEffectTemplates(true);
    // Comes last because the panel hands its input fields to the finished stage.
    if (engine::Settings::GetBool("debug")) BuildDebugPanel(*stage);
    return stage;
}

// Builds test controls whose buttons call the stage through a raw pointer. The stage must
// therefore live as long as the panel, which hangs under the canvas and not under the battlefield.
// Without a canvas nothing is built.
void BattlefieldBuilder::BuildDebugPanel(StageController& stage) {
    GameObject* canvas = engine::FindGameObject("Canvas");
    if (canvas == nullptr) return;
    using engine::ui::UiNode;
    UiNode root = engine::ui::UiBuilder::Wrap(canvas);
    const engine::ui::UiStyle& style = root.style();
    // A narrow column on the right of the battlefield, under the stage bar.
    UiNode panel = root.Child("DebugPanel").Anchor({1.0f, 1.0f}).Pos(-16, -420).Size(330, 560).Frame(style.panelFrame);
    panel.gameObject()->transform().SetAsLastSibling();
    panel.Child("Title").Top(12).Size(300, 48).Text(engine::text::TextKey("debug.title"), style.heading);
    // Each input and its button form a pair, 84 high with 6 between them (70 to 154, then 160) and
    // 10 before the next pair at 254. The last pair ends at 428 and the bottom buttons start at
    // 460, so another row needs a panel taller than 560.
    UiNode level = panel.InputField("TempLevel", engine::text::TextKey("debug.stage"));
    level.Top(70).Size(300, 84);
    stage.tempLevelInputField = level.Get<engine::ui::InputField>();
    StageController* controller = &stage;
    panel.Child("GoStage").Top(160).Size(300, 84).Button(style.secondary, engine::text::TextKey("debug.go_to_stage"), [controller] {
        controller->ClickTempLevelButton();
    });
    UiNode coin = panel.InputField("TempCoin", engine::text::TextKey("debug.coins"));
    coin.Top(254).Size(300, 84);
    stage.tempCoinInputField = coin.Get<engine::ui::InputField>();
    panel.Child("AddCoin").Top(344).Size(300, 84).Button(style.primary, engine::text::TextKey("debug.add_coins"), [controller] {
        controller->ClickTempCoinButton();
    });
    // Anchored to the bottom corners: two buttons 145 wide, each 15 from its edge, leave 10
    // between them in the 330-wide panel.
    panel.Child("Save").Anchor({0.0f, 0.0f}).Pos(15, 16).Size(145, 84).Button(style.neutral, engine::text::TextKey("debug.save"), [controller] {
        controller->TempSaveData();
    });
    panel.Child("LevelUp").Anchor({1.0f, 0.0f}).Pos(-15, 16).Size(145, 84).Button(style.positive, engine::text::TextKey("debug.level_up"), [controller] {
        controller->Test();
    });
}
