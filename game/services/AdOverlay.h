#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

/// The desktop advert: covers the game and counts down a few seconds of real time. A rewarded advert earns
/// its reward when the countdown ends; closing before that (its close button or the back key) earns nothing,
/// and the card says so. Game time stands still while it shows.
///
/// Built from the UI like every other screen: a dimmed backdrop over the whole game, a centred advert card
/// with the seconds left and a progress bar, and a round close button at the top right from the first frame
/// (its place below is in canvas reference pixels, 1080 × 1920, y down).
class AdOverlay final : public engine::Component {
public:
    static constexpr float kCloseLeft = 900.0f, kCloseTop = 80.0f, kCloseSize = 120.0f;
    static constexpr int kSortingOrder = 30000;

    /// Creates the overlay object "AdOverlay" (kept across scene loads): a canvas over every other, whose
    /// "Blocker" takes every tap and whose "CloseButton" closes it.
    static engine::GameObject* Show(float countdownSeconds, bool rewarded, std::function<void()> onRewardEarned,
                                    std::function<void()> onClosed);

    /// The back key's block, which belongs to the popup layer above this folder: `hold` blocks the key and
    /// answers whether it was blocked before, `release` puts that answer back. The scene registration
    /// connects them; unset, the overlay leaves the key alone.
    struct BackKeyHold {
        std::function<bool()> hold;
        std::function<void(bool wasBlocked)> release;
    };
    static void SetBackKeyHold(BackKeyHold backKey) { BackKey() = std::move(backKey); }

    void Update() override;
    void OnDestroy() override;

    /// The close button: before the countdown's end it closes without the reward.
    void ClickClose();
    /// The back key: closes at once, before the end without the reward.
    void Skip();

    float RemainingSeconds() const;
    /// 0 at the start of the countdown, 1 at its end.
    float Progress() const { return _countdown > 0.0f ? std::min(1.0f, _elapsed / _countdown) : 1.0f; }
    /// Closing now loses nothing: the countdown is over.
    bool CanClose() const { return _countdownOver; }
    bool IsClosed() const { return _closed; }
    bool rewarded() const { return _rewarded; }

private:
    static BackKeyHold& BackKey() {
        static BackKeyHold backKey;
        return backKey;
    }
    void Build();
    void Refresh();
    void CountdownOver();
    void Close(bool destroyObject);

    float _countdown = 5.0f;
    float _elapsed = 0.0f;
    bool _rewarded = true;
    bool _countdownOver = false;
    bool _closed = false;
    int _shownSeconds = -1;
    float _savedTimeScale = 1.0f;
    /// The back button belongs to the advert while it shows; this is how it was before.
    bool _backWasBlocked = false;
    std::function<void()> _onRewardEarned;
    std::function<void()> _onClosed;

    engine::Ref<engine::ui::Text> _seconds;
    engine::Ref<engine::ui::Text> _caption;
    engine::Ref<engine::ui::Text> _hint;
    engine::Ref<engine::ui::Image> _bar;
    engine::Ref<engine::ui::Image> _done;
};
