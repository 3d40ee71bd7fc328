#pragma once

#include "engine/ui/Graphic.h"

#include <string_view>
#include <vector>

namespace engine::render {
class Sprite;
struct RectF;
}

namespace engine::ui {

/// A sprite (or a flat colour without one) over the object's rectangle: stretched whole, 9-sliced by the
/// sprite's borders (panel frames), or filled to a fraction horizontally, vertically or radially (bars,
/// gauges, cool-down overlays). A filled sprite with borders keeps its caps sliced.
class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1. Radial360: Bottom 0, Right 1, Top 2, Left 3.
    enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
    enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    const render::Sprite* sprite() const { return _sprite; }
    void SetSprite(const render::Sprite* sprite) { _sprite = sprite; }
    /// By art id; logs and shows no picture when the id is unknown.
    void SetSprite(std::string_view artId);

    Type type() const { return _type; }
    void SetType(Type t) { _type = t; }
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool cw) { _fillClockwise = cw; }
    /// 0..1 (clamped); only a Filled image shows it.
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool v) { _preserveAspect = v; }
    /// Sliced borders are divided by this (2: half-thick frame edges).
    float pixelsPerUnitMultiplier() const { return _ppuMultiplier; }
    void SetPixelsPerUnitMultiplier(float v) { _ppuMultiplier = v > 0 ? v : 1.0f; }

    /// Sizes the rectangle to the sprite's own size.
    void SetNativeSize();

    void DrawGraphic(const render::DrawContext& context, const Matrix2D& localToWorld) override;
    bool IsRaycastLocationValid(Vector2 local) const override;
    /// Adds the screen rectangles (reference pixels) that DrawGraphic with this context paints whole with
    /// opaque pixels: the opaque parts of its picture, or its flat colour, at full alpha and not turned.
    void OpaqueScreenRects(const render::DrawContext& context, const Matrix2D& localToWorld,
                           std::vector<render::RectF>& out) const;

private:
    const render::Sprite* _sprite = nullptr;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    float _fillAmount = 1.0f;
    bool _preserveAspect = false;
    float _ppuMultiplier = 1.0f;
};

}  // namespace engine::ui
