#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

/// A set of root objects built by a registered builder; the objects marked DontDestroyOnLoad live in a
/// scene of their own that is never unloaded.
class Scene final {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return _name; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }
    /// False while its builder runs: objects created then wake together when it ends.
    bool isLoaded() const { return _loaded; }

    /// Takes `object` out of an owning list (children or roots).
    static std::unique_ptr<GameObject> Extract(std::vector<std::unique_ptr<GameObject>>& list, GameObject* object);

private:
    friend class GameObject;
    friend class Transform;
    friend class Runtime;

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
    bool _loaded = false;
};

}  // namespace engine
