#include "game/scenes/GameSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/framework/network/NetworkTemp.h"
#include "game/model/DataLoadError.h"
#include "game/model/GameBaseData.h"
#include "game/model/GameDataLoader.h"

#include <fmt/format.h>

void GameSceneBuilder::Build(engine::Scene&) {
    BuildCamera();
    BuildCanvas();
    if (!EnsureGameBaseData()) return;  // no battle without the tables
    BuildNetworkTemp();
    BuildBattlefield();
}

engine::GameObject* GameSceneBuilder::BuildCamera() { return engine::GameObject::Create("Main Camera"); }

engine::GameObject* GameSceneBuilder::BuildCanvas() { return engine::GameObject::Create("Canvas"); }

bool GameSceneBuilder::EnsureGameBaseData() {
    if (GameBaseData::HasInstance()) return true;
    try {
        GameBaseData::SetInstance(GameDataLoader::LoadGameBaseData(GameDataLoader::DefaultDataDir()));
        return true;
    } catch (const DataLoadError& e) {
        engine::Log::Error(fmt::format("The game data cannot be read: {}", e.what()));
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("The game data cannot be read: {}", e.what()));
    }
    if (engine::GameObject* canvas = engine::FindGameObject("Canvas"))
        engine::GameObject::Create("StartupError", &canvas->transform());
    return false;
}

engine::GameObject* GameSceneBuilder::BuildNetworkTemp() {
    engine::GameObject* holder = engine::GameObject::Create("NetworkTemp");
    holder->AddComponent<NetworkTemp>();
    return holder;
}

engine::GameObject* GameSceneBuilder::BuildBattlefield() { return engine::GameObject::Create("Battlefield"); }
