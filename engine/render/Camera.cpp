/*
 * Keeps a static list of the enabled cameras, in the order they were enabled, and maps between
 * world and screen from a camera's position and size. ViewFor builds every view, so the default
 * view and a real camera's follow the same convention. LateUpdate moves the camera to its target.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine::render {

std::vector<Camera*>& Camera::Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

Camera* Camera::main() {
    for (Camera* c : Enabled())
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return Enabled().empty() ? nullptr : Enabled().front();
}

void Camera::OnEnable() { Enabled().push_back(this); }

void Camera::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

float Camera::pixelsPerUnit() const { return Renderer::kReferenceHeight * 0.5f / _orthographicSize; }

Matrix2D Camera::ViewFor(Vector2 center, float size) {
    // At size 9.6, k is 960 / 9.6 = 100. Centred on the origin, world (1, 1) lands at (540 + 100,
    // 960 - 100) = (640, 860); the negative k turns y up into y down.
    const float k = Renderer::kReferenceHeight * 0.5f / size;
    return {k, 0.0f, 0.0f, -k, Renderer::kReferenceWidth * 0.5f - k * center.x,
            Renderer::kReferenceHeight * 0.5f + k * center.y};
}

Matrix2D Camera::DefaultView() { return ViewFor({0, 0}, kDefaultOrthographicSize); }

Matrix2D Camera::WorldToScreenMatrix() const { return ViewFor(transform().position().xy(), _orthographicSize); }

Vector2 Camera::WorldToScreenPoint(Vector3 world) const { return WorldToScreenMatrix().Apply(world.xy()); }

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
    Vector2 w = WorldToScreenMatrix().Inverse().Apply(screen);
    return {w.x, w.y, 0.0f};
}

void Camera::Follow(Transform* target, Vector3 offset) {
    _follow = target;
    _followOffset = offset;
}

void Camera::LateUpdate() {
    if (Transform* t = _follow.get()) {
        Vector3 p = t->position() + _followOffset;
        // The camera keeps its own z; that of the target and offset is dropped.
        transform().SetPosition({p.x, p.y, transform().position().z});
    }
}

}  // namespace engine::render
