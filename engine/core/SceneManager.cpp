/*
 * Forwards each static call to the current Runtime, which holds the scenes, so a Runtime must
 * exist before any of these calls is made.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Runtime.h"

namespace engine {

void SceneManager::RegisterScene(std::string name, std::function<void(Scene&)> builder) {
    Runtime::Current().RegisterScene(std::move(name), std::move(builder));
}

void SceneManager::LoadScene(std::string name) { Runtime::Current().LoadScene(std::move(name)); }

const std::string& SceneManager::ActiveSceneName() { return Runtime::Current().ActiveScene().name(); }

Scene& SceneManager::GetActiveScene() { return Runtime::Current().ActiveScene(); }

}  // namespace engine
