#include "game/scenes/LoginSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "game/player/DoNotDestroyObjects.h"
#include "game/player/LoginScene.h"

void LoginSceneBuilder::Build(engine::Scene&) {
    engine::GameObject::Create("Main Camera");
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    engine::GameObject::Create("Title", &canvas->transform());
    engine::GameObject::Create("Message", &canvas->transform());

    // Lives on into the game scene: its routine waits there for the network client's replay.
    engine::GameObject* login = engine::GameObject::Create("LoginScene");
    login->AddComponent<DoNotDestroyObjects>();
    login->AddComponent<LoginScene>();
}
