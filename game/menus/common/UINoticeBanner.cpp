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
    auto* banner = root.Add<UINoticeBanner>();
    engine::ui::UiNode strip = root.Child("Notice").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, 180).Pos(0, -40);
    strip.Fill(engine::Color{20, 24, 40, 235}).NoHits();
    engine::ui::UiNode message = strip.Child("Message").Stretch(40, 10, 40, 10);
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
