#pragma once

namespace engine {
class GameObject;
}

namespace engine::ui {

class CachedGroup;
class ScrollRect;

/// What a canvas walk reads of a node before its own drawing: the walk that draws the canvas and the one
/// that finds what it hides must agree on it.
struct CanvasNodeState {
    float alpha = 1.0f;              ///< the groups' alpha down to this node
    bool masked = false;             ///< an enabled RectMask2D clips the children
    CachedGroup* cached = nullptr;   ///< an enabled cached group on the node
    ScrollRect* scroll = nullptr;    ///< an enabled scroll rect on the node
    bool overlay = false;            ///< an enabled cache overlay: drawn after its cached group
};

CanvasNodeState ReadCanvasNode(const GameObject& object, float parentAlpha);

}  // namespace engine::ui
