/*
 * Builds a strip that starts hidden, then feeds it from PlayerNotices one message at a time. An
 * empty _shown marks the banner as idle, and a further notice is taken only in that state.
 */
#include "game/menus/common/UINoticeBanner.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/player/PlayerNotices.h"

UINoticeBanner* UINoticeBanner::Build() {
    engine::ui::UiNode root = engine::ui::UiBuilder::Canvas("NoticeCanvas");
    root.Get<engine::ui::Canvas>()->SetSortingOrder(SortingOrder);
    // The component sits on the canvas root, not on the strip, so hiding the strip does not stop
    // Update.
    auto* banner = root.Add<UINoticeBanner>();
    // Over the top bar, below the window's edge, as wide as the screen less a margin.
    engine::ui::UiNode strip = root.Child("Notice").Top(150).Size(1020, 190);
    strip.Frame(strip.style().panelFrame).NoHits();
    engine::ui::UiNode message = strip.Child("Message").Stretch(50, 20, 50, 20);
    message.Text("", strip.style().body.With(38));
    message.text()->SetWrap(true);
    message.NoHits();
    banner->strip = engine::Ref<engine::GameObject>(strip.gameObject());
    banner->txtMessage = message.text();
    strip.Active(false);
    return banner;
}

void UINoticeBanner::Update() {
    if (!_shown.empty()) {
        _left -= engine::Time::unscaledDeltaTime;
        if (_left > 0.0f) return;
        // Clearing falls through to the check below, so a waiting notice replaces the old one in
        // the same frame.
        _shown.clear();
        if (strip) strip->SetActive(false);
    }
    if (!PlayerNotices::Empty()) Show(PlayerNotices::Take());
}

void UINoticeBanner::Show(std::string text) {
    _shown = std::move(text);
    _left = Seconds;
    if (txtMessage) txtMessage->SetText(_shown);
    if (strip) strip->SetActive(true);
}
