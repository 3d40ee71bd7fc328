#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Matrix2D.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <vector>

namespace engine {
class Transform;
}

namespace engine::render {

/// An orthographic camera looking at its transform's position. orthographicSize is half the visible height
/// in world units; 9.6 shows 19.2 units, so one unit is 100 reference pixels of the 1080 × 1920 canvas.
class Camera final : public Component {
public:
    static constexpr float kDefaultOrthographicSize = 9.6f;

    /// The camera tagged "MainCamera", else the first enabled one; nullptr when there is none.
    static Camera* main();
    /// The view used when no camera exists: the origin at the centre, 100 pixels per unit.
    static Matrix2D DefaultView();

    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size > 0.0f ? size : kDefaultOrthographicSize; }
    Color backgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color c) { _backgroundColor = c; }
    /// Reference pixels per world unit.
    float pixelsPerUnit() const;

    /// World → screen (reference pixels, origin top-left, y down).
    Matrix2D WorldToScreenMatrix() const;
    Vector2 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector2 screen) const;

    /// Keeps the camera at target + offset after every LateUpdate; nullptr stops following.
    void Follow(Transform* target, Vector3 offset);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    static Matrix2D ViewFor(Vector2 center, float orthographicSize);
    static std::vector<Camera*>& Enabled();

    float _orthographicSize = kDefaultOrthographicSize;
    Color _backgroundColor = Color::FromBytes(0x15, 0x1A, 0x2B);
    Ref<Transform> _follow;
    Vector3 _followOffset;
};

}  // namespace engine::render
