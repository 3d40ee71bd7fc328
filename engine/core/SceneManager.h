#pragma once

#include <functional>
#include <string>

namespace engine {

class Scene;

/// The game's view of scene loading.
class SceneManager final {
public:
    static void RegisterScene(std::string name, std::function<void(Scene&)> builder);
    /// Switches at the end of the current frame; objects marked DontDestroyOnLoad survive.
    static void LoadScene(std::string name);
    static const std::string& ActiveSceneName();
    static Scene& GetActiveScene();
};

}  // namespace engine
