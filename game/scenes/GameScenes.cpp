#include "game/scenes/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

void RegisterGameScenes() {
    engine::Runtime& runtime = engine::Runtime::Current();
    runtime.RegisterScene("LoginScene", [](engine::Scene&) { engine::GameObject::Create("LoginScene"); });
    runtime.RegisterScene("GameScene", [](engine::Scene&) { engine::GameObject::Create("GameScene"); });
}
