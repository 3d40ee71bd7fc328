#pragma once

namespace engine {
class Scene;
}

/// The login scene: the title over a plain screen, and the start-up component.
class LoginSceneBuilder final {
public:
    static constexpr const char* kName = "LoginScene";
    static void Build(engine::Scene& scene);
};
