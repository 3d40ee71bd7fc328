/*
 * Connects the service hooks, then gives the runtime each scene's name with its build function,
 * which is passed on and not called here.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/Runtime.h"
#include "game/scenes/GameSceneBuilder.h"
#include "game/scenes/LoginSceneBuilder.h"
#include "game/scenes/ServiceHooks.h"

void RegisterGameScenes() {
    ConnectServiceHooks();
    engine::Runtime& runtime = engine::Runtime::Current();
    runtime.RegisterScene(LoginSceneBuilder::kName, LoginSceneBuilder::Build);
    runtime.RegisterScene(GameSceneBuilder::kName, GameSceneBuilder::Build);
}
