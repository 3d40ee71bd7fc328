#pragma once

#include "engine/core/Object.h"
#include "engine/core/ProgrammingError.h"

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace engine {

/// Thrown when code reaches through an empty or dead Ref, a programming error: a debug build stops there; in
/// a release build it ends the callback, which the engine logs once per component hook or routine.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A weak handle to a hierarchy object. Reads as absent once its object is destroyed; ids are never reused,
/// so a Ref can never come to point at a different object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: implicit, like a pointer
    Ref(T* object) : _life(object ? object->Life() : nullptr), _ptr(object) {}  // NOLINT

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

    T* get() const { return _life && _life->alive ? _ptr : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* p = get();
        if (!p) {
#ifndef NDEBUG
            ProgrammingError("the object of this reference is absent or destroyed");
#endif
            throw MissingReferenceError("the object of this reference is absent or destroyed");
        }
        return *p;
    }
    void reset() {
        _life.reset();
        _ptr = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    std::shared_ptr<ObjectLife> _life;
    T* _ptr = nullptr;
};

}  // namespace engine
