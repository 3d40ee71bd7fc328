/*
 * Assembles the game scene in a fixed order: the camera and canvas, then the game tables, then the
 * battle screen, and last the battlefield wired to that screen. One BattlefieldWiring travels
 * through the steps: LoadStageTables fills its tables, and BuildBattlefield adds the widgets, the
 * menu and the player record. When a table cannot be read, Build stops early and the message goes
 * on the canvas, so the canvas has to exist before any table is loaded.
 */
#include "game/scenes/GameSceneBuilder.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/framework/network/NetworkTemp.h"
#include "game/model/DataLoadError.h"
#include "game/model/GameBaseData.h"
#include "game/model/GameDataLoader.h"
#include "game/player/DataManager.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/common/UINoticeBanner.h"
#include "game/menus/common/UINextGoal.h"
#include "game/menus/upgrade/UITabUpgrade.h"
#include "game/scenes/BattleScreenBuilder.h"
#include "game/scenes/BattlefieldBuilder.h"
#include "game/scenes/GameSceneReady.h"
#include "game/scenes/SceneCommon.h"
#include "game/stage/StageController.h"
#include "game/services/LanguageSetting.h"

#include <fmt/format.h>

void GameSceneBuilder::Build(engine::Scene&) {
    LanguageSetting::Apply();  // a game started straight in this scene speaks the player's language too
    // A save brought in during play becomes the record here, once the old scene is gone.
    if (DataManager::HasInstance()) DataManager::Instance()->AdoptWaitingRecord();
    // Made before the tables are read, so that start-up is reported even when Build returns early.
    engine::GameObject::Create("GameScene")->AddComponent<GameSceneReady>();
    BuildCamera();
    engine::GameObject* canvas = BuildCanvas();
    UINoticeBanner::Build();
    BattlefieldWiring wiring;
    // The base tables come first, and their failure skips the stage tables, so at most one error
    // label is made.
    if (!EnsureGameBaseData() || !LoadStageTables(wiring)) return;  // no battle without the tables
    BuildNetworkTemp();
    BattleScreen screen = BuildBattleScreen(*canvas);
    BuildBattlefield(screen, std::move(wiring));
}

engine::GameObject* GameSceneBuilder::BuildCamera() { return SceneCommon::CreateMainCamera(); }

engine::GameObject* GameSceneBuilder::BuildCanvas() { return SceneCommon::CreateCanvas(); }

BattleScreen GameSceneBuilder::BuildBattleScreen(engine::GameObject& canvas) {
    // Null when there is no data manager; the battle screen is then built without a player.
    UserData* user = DataManager::HasInstance() ? DataManager::Instance()->UserData() : nullptr;
    return BattleScreenBuilder::Build(canvas, user);
}

bool GameSceneBuilder::EnsureGameBaseData() {
    // Tables held from an earlier build are kept, so coming back to this scene does not read them
    // again. After a failed load no instance is set, and the next build tries once more.
    if (GameBaseData::HasInstance()) return true;
    try {
        GameBaseData::SetInstance(GameDataLoader::LoadGameBaseData(GameDataLoader::DefaultDataDir()));
        return true;
    } catch (const std::exception& e) {
        ShowDataError(e.what());
    }
    return false;
}

// Unlike the base tables, these are read anew for each build. A throw leaves the tables read
// before it in `wiring`, so the caller must not use it after false.
bool GameSceneBuilder::LoadStageTables(BattlefieldWiring& wiring) {
    const auto dataDir = GameDataLoader::DefaultDataDir();
    try {
        wiring.related = StageRelatedData::Load(dataDir);
        wiring.backgrounds = StageBgData::Load(dataDir);
        wiring.shakes = ShakeBoardData::Load(dataDir);
        return true;
    } catch (const std::exception& e) {
        ShowDataError(e.what());
    }
    return false;
}

// The log gets the exact reason, the player only the translated text. Without a canvas the log
// line is all there is.
void GameSceneBuilder::ShowDataError(const std::string& why) {
    engine::Log::Error(fmt::format("The game data cannot be read: {}", why));
    if (engine::GameObject* canvas = engine::FindGameObject("Canvas"))
        if (engine::ui::Text* label = SceneCommon::CreateLabel(*canvas, "StartupError", "", 44, 120.0f)) {
            label->SetTextKey("startup.data_unreadable");
            label->SetColor(engine::Color::FromHex("FF8A7A"));
        }
}

engine::GameObject* GameSceneBuilder::BuildNetworkTemp() {
    engine::GameObject* holder = engine::GameObject::Create("NetworkTemp");
    holder->AddComponent<NetworkTemp>();
    return holder;
}

// Takes the wiring by value because the rest of its fields are filled in here, from the finished
// battle screen.
engine::GameObject* GameSceneBuilder::BuildBattlefield(const BattleScreen& screen, BattlefieldWiring wiring) {
    engine::GameObject* battlefield = engine::GameObject::Create("Battlefield");
    wiring.hud = screen.hud;
    wiring.botMenu = screen.botMenu.get();
    wiring.hudObject = screen.hudObject;
    wiring.earnEffectField = screen.earnEffectField;
    wiring.userData = DataManager::HasInstance() ? DataManager::Instance()->UserData() : nullptr;
    // The dragon as the stage makes it: the boss table's values plus the stage number times the additions.
    const auto dragonAt = [related = wiring.related](int at) {
        const MonsterInfo* info = GameBaseData::Instance().monsterBaseData.GetBossInfo();
        if (info == nullptr) return UpgradeAdvice::Dragon{};
        const auto n = static_cast<float>(at);
        return UpgradeAdvice::Dragon{info->BaseHp() + n * static_cast<float>(related.AdditionalHpValueBoss()),
                                     info->BasePower() + n * static_cast<float>(related.AdditionalPowerValueBoss())};
    };
    // Both receivers are looked up in the scene, so they must be built before this step; one that
    // is not found is skipped.
    if (auto* upgrade = engine::FindObjectOfType<UITabUpgrade>(true)) upgrade->dragonAt = dragonAt;
    if (auto* goal = engine::FindObjectOfType<UINextGoal>(true)) goal->dragonAt = dragonAt;
    // May be null: the menu then keeps no stage, and the battlefield object is returned all the
    // same.
    StageController* stage = BattlefieldBuilder::Build(*battlefield, wiring);
    // The tabs were built before the battle: they reach it through the menu from now on.
    if (BotUIController* bot = screen.botMenu.get(); bot != nullptr && stage != nullptr) bot->stage = StageServicesRef(*stage, *stage);
    return battlefield;
}
