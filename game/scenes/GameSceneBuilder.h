#pragma once

#include <string>

struct BattleScreen;
struct BattlefieldWiring;

namespace engine {
class GameObject;
class Scene;
}

/// The game scene, built top to bottom, one function per part. The battle's parts (stage controller,
/// hero, HUD, menus) are added as further steps of Build, under the roots made here.
class GameSceneBuilder final {
public:
    static constexpr const char* kName = "GameScene";

    static void Build(engine::Scene& scene);

    /// "Main Camera": the battlefield's view.
    static engine::GameObject* BuildCamera();
    /// "Canvas": the 1080 × 1920 screen space every menu and HUD element lives under.
    static engine::GameObject* BuildCanvas();
    /// The designer tables for the run, loaded on the first build. False (logged, and a message object
    /// "Canvas/StartupError") when they cannot be read.
    static bool EnsureGameBaseData();
    /// Reads the three stage tables into `wiring`. False (logged, with the same message) when one cannot
    /// be read: a battlefield without them would stay empty.
    static bool LoadStageTables(BattlefieldWiring& wiring);
    /// "NetworkTemp": sends a login each time the app comes back to the front.
    static engine::GameObject* BuildNetworkTemp();
    /// The battle screen's canvas: top bar, stage bar, skill deck, tab panels, bottom menu.
    static BattleScreen BuildBattleScreen(engine::GameObject& canvas);
    /// "Battlefield": the world root with the stage controller, wired to the battle screen.
    static engine::GameObject* BuildBattlefield(const BattleScreen& screen, BattlefieldWiring wiring);

private:
    /// Logs why and puts "The game data cannot be read." on the screen ("Canvas/StartupError").
    static void ShowDataError(const std::string& why);
};
