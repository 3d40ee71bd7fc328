#pragma once

#include "engine/core/Matrix2D.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/OverlayRoot.h"

#include <vector>

namespace engine {
class GameObject;
}


namespace engine::ui {

class Graphic;

/// One hit of the pointer on a graphic.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    class Canvas* canvas = nullptr;
};

/// The root of a UI: a 1080 × 1920 rectangle of UI units attached to the camera (it moves with it, and its
/// transform scales by 0.01 at the default camera size, so one world unit is 100 UI units). Draws its subtree
/// in hierarchy order over the world, with CanvasGroup alpha and RectMask2D clipping, and answers the
/// pointer's hit tests in the same order.
class Canvas final : public render::OverlayRoot {
public:
    enum class RenderMode { CameraAttached, World };

    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    RenderMode renderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode) { _renderMode = mode; }
    /// Screen (reference) pixels per UI unit. Pointer movement ÷ scaleFactor = movement in UI units.
    float scaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float f) { _scaleFactor = f > 0 ? f : 1.0f; }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    /// The camera it is attached to; the main camera when unset.
    void SetWorldCamera(render::Camera* camera) { _camera = camera; }
    render::Camera* worldCamera() const;

    /// Moves the canvas onto its camera (done before input, after each physics step and before drawing).
    void FollowCamera();
    /// Local UI units of this canvas → screen reference pixels (y down).
    Matrix2D CanvasToScreen() const;
    /// World → screen through this canvas's camera.
    Matrix2D ViewMatrix() const;
    /// Every graphic under `screen` that takes hits, bottom first.
    void Raycast(Vector2 screen, std::vector<RaycastResult>& hits);

    /// Enabled canvases in draw order (back to front), nested ones left out.
    static std::vector<Canvas*> AllInDrawOrder();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void DrawOverlay(const render::DrawContext& context) override;
    /// The opaque images of the subtree at full alpha (see CanvasOccluders.cpp).
    void CollectOccluders(const render::DrawContext& context, std::vector<render::RectF>& out) override;
    int overlayOrder() const override { return _sortingOrder; }

private:
    RenderMode _renderMode = RenderMode::CameraAttached;
    float _scaleFactor = 1.0f;
    int _sortingOrder = 0;
    Ref<render::Camera> _camera;
    std::vector<Runtime::HookId> _hooks;
};

}  // namespace engine::ui
