#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Matrix2D.h"

namespace engine::render {
struct DrawContext;
}

namespace engine::ui {

class Canvas;
class RectTransform;

/// Base of everything a canvas draws (images, texts). Drawn in hierarchy order (later siblings on top);
/// hit by the pointer when raycastTarget is set and the point is inside its rectangle.
class Graphic : public Component {
public:
    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    float alpha() const { return _color.a; }
    void SetAlpha(float a) { _color.a = a; }
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool v) { _raycastTarget = v; }

    /// A look applied on top of color by the widget that owns this graphic (pressed, disabled), so game
    /// code's own colour stays as it set it.
    Color stateTint() const { return _stateTint; }
    void SetStateTint(Color c) { _stateTint = c; }
    Color drawColor() const { return _color * _stateTint; }

    RectTransform* rectTransform() const;
    /// The canvas this graphic belongs to (nearest above), or nullptr.
    Canvas* canvas() const;

    /// Draws with `localToWorld` placing its rectangle. Must not change the hierarchy.
    virtual void DrawGraphic(const render::DrawContext& context, const Matrix2D& localToWorld) = 0;
    /// Whether a point inside the rectangle (local units) really hits (a fill may leave holes).
    virtual bool IsRaycastLocationValid(Vector2 /*local*/) const { return true; }

private:
    Color _color = Color::white();
    Color _stateTint = Color::white();
    bool _raycastTarget = true;
};

}  // namespace engine::ui
