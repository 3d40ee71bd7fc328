#pragma once

#include <cstdint>
#include <memory>

namespace engine {

/// Shared by an object and every Ref to it; flips once when the object is destroyed.
struct ObjectLife {
    bool alive = true;
};

/// Base of everything in the hierarchy (game objects and components): identity and a lifetime token.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Unique for the whole run; never reused.
    std::uint64_t GetInstanceID() const { return _id; }
    const std::shared_ptr<ObjectLife>& Life() const { return _life; }
    /// False once the object has been destroyed (at the end of the frame Destroy was called in).
    bool IsAlive() const { return _life->alive; }

protected:
    Object();
    void MarkDead() { _life->alive = false; }

private:
    friend class Runtime;
    /// Every handle taken so far reads as absent; the object lives on under a new life.
    void RenewLife() {
        _life->alive = false;
        _life = std::make_shared<ObjectLife>();
    }

    std::shared_ptr<ObjectLife> _life;
    std::uint64_t _id;
};

}  // namespace engine
