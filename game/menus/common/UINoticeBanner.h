#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

/// A strip across the top of the screen, over everything else, telling the player what the save could not
/// do (PlayerNotices): each message for a few seconds of real time, so it also goes away while the game is
/// paused behind an advert. Taps pass through it.
class UINoticeBanner final : public engine::Component {
public:
    static constexpr float Seconds = 5.0f;
    static constexpr int SortingOrder = 1100;  // above the popups

    /// Builds the banner on a canvas of its own in the current scene.
    static UINoticeBanner* Build();

    engine::Ref<engine::GameObject> strip;
    engine::Ref<engine::ui::Text> txtMessage;

    /// The message shown now; "" when hidden.
    const std::string& Shown() const { return _shown; }

    void Update() override;

private:
    void Show(std::string text);

    std::string _shown;
    float _left = 0.0f;
};
