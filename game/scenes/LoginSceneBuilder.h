#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

/// The login scene: the title screen (the first stage's field, the game's name, the start-up message) and the
/// start-up component. It shows only for the moment start-up takes, so it is built from a few pieces only.
class LoginSceneBuilder final {
public:
    static constexpr const char* kName = "LoginScene";
    static void Build(engine::Scene& scene);
    /// The large pictures the first frames draw (the title's backdrop; the game scene's first frame shows
    /// none): a first start decodes them while its window opens.
    static std::vector<std::string> FirstPictures();
};
