#pragma once

#include "engine/core/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

struct DrawContext;
struct RectF;

/// Base of everything drawn in the world pass (sprites, skeletons, particles). World renderers are drawn
/// back to front by sorting layer, then order, then height (higher y further back). One that lives under a
/// canvas is drawn by that canvas instead, in hierarchy order with the widgets around it.
class WorldRenderer : public Component {
public:
    int sortingLayer() const { return _sortingLayer; }
    const std::string& sortingLayerName() const;
    void SetSortingLayer(std::string_view name);
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    /// Draws with the context's view and alpha. Must not change the hierarchy.
    virtual void Draw(const DrawContext& context) = 0;
    /// The height used for sorting within one layer and order.
    virtual float SortingY() const;
    /// The screen rectangle (reference pixels) Draw paints whole with opaque pixels, when there is one: the
    /// frame's clear leaves it out.
    virtual bool OpaqueScreenRect(const DrawContext& context, RectF& out) const;

    void OnEnable() override;
    void OnDisable() override;

    /// The enabled renderers of active objects, in the order they were enabled.
    static const std::vector<WorldRenderer*>& Enabled();

private:
    static std::vector<WorldRenderer*>& List();
    int _sortingLayer = 1;  // "Default"
    int _sortingOrder = 0;
};

}  // namespace engine::render
