#pragma once

#include "engine/ui/UiBuilder.h"

namespace engine {
class Transform;
}

namespace engine::gallery {

/// The studio's look at the engine: every widget, text styles, fills, lists, drag and drop, and world
/// sprites, playable with the mouse (`brannoch --scene Gallery`) and driven by tests.
inline constexpr const char* kSceneName = "Gallery";

/// Registers the "Gallery" scene.
void RegisterGalleryScene();

/// Where each section builds. The world root holds world objects (unit space, camera at the origin, the
/// battlefield band is y 0.6 … 8.2); the canvas is the UI root.
struct GalleryContext {
    Transform* world = nullptr;
    ui::UiNode canvas;
    /// The band of the screen over the battlefield reserved for skeletons, particles and tweens.
    ui::UiNode animationPanel;
};

// One function per section, in screen order.
void BuildWorldSection(GalleryContext& g);
void BuildAnimationSection(GalleryContext& g);  // skeletons, particles, tweens
void BuildHeaderSection(GalleryContext& g);
void BuildButtonSection(GalleryContext& g, ui::UiNode panel);
void BuildBarSection(GalleryContext& g, ui::UiNode panel);
void BuildTextSection(GalleryContext& g, ui::UiNode panel);
void BuildControlSection(GalleryContext& g, ui::UiNode panel);
void BuildSliderSection(GalleryContext& g, ui::UiNode panel);
void BuildListSection(GalleryContext& g, ui::UiNode panel);
void BuildDragDropSection(GalleryContext& g, ui::UiNode panel);

}  // namespace engine::gallery
