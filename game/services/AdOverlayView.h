#pragma once

namespace engine {
class App;
}

/// Draws the live advert overlays over everything else in the window: a dimmed screen, a panel with the
/// seconds left and a bar running down, then the close button.
class AdOverlayView final {
public:
    /// Adds the drawing to the app's frame once.
    static void Attach(engine::App& app);
};
