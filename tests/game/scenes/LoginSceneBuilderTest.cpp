#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

/// Screen rectangle (reference pixels, y down) of a UI object: left, top, right, bottom.
std::array<float, 4> OnScreen(engine::GameObject& object) {
    engine::Vector3 c[4];
    engine::ui::RectTransform::Of(object)->GetWorldCorners(c);
    const auto view = object.GetComponentInParent<engine::ui::Canvas>()->ViewMatrix();
    const engine::Vector2 a = view.Apply({c[0].x, c[0].y});
    const engine::Vector2 b = view.Apply({c[2].x, c[2].y});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

// The title screen: the field's art fills the whole portrait screen, the name sits on it, and the start-up
// message is drawn after the shade that keeps it readable.
TEST(LoginSceneBuilder, TheTitleScreenIsCoveredByArtWithTheNameAndAReadableMessage) {
    GameHarness h;
    h.Launch();
    engine::GameObject* background = h.Find("Canvas/Background");
    ASSERT_NE(background, nullptr);
    ASSERT_NE(background->GetComponent<engine::ui::Image>()->sprite(), nullptr);
    const auto r = OnScreen(*background);
    constexpr float kPixel = 0.5f;  // rounding of the transforms
    EXPECT_LE(r[0], kPixel);
    EXPECT_LE(r[1], kPixel);
    EXPECT_GE(r[2], engine::ui::Canvas::kReferenceWidth - kPixel);
    EXPECT_GE(r[3], engine::ui::Canvas::kReferenceHeight - kPixel);
    // Covered without stretching the picture.
    const auto* art = background->GetComponent<engine::ui::Image>()->sprite();
    EXPECT_NEAR((r[2] - r[0]) / (r[3] - r[1]), art->width() / art->height(), 0.01f);

    const engine::ui::Text* title = h.Find("Canvas/Title")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(title->text(), "Brannoch");
    EXPECT_GE(title->fontSize(), 150);

    engine::GameObject* message = h.Find("Canvas/Message");
    ASSERT_NE(message, nullptr);
    EXPECT_GT(message->transform().GetSiblingIndex(), h.Find("Canvas/Shade")->transform().GetSiblingIndex());
    const auto m = OnScreen(*message);
    EXPECT_GE(m[0], 0.0f);
    EXPECT_LE(m[2], engine::ui::Canvas::kReferenceWidth);
    EXPECT_GE(m[1], engine::ui::Canvas::kReferenceHeight / 2);  // on the darkened lower half
    EXPECT_LE(m[3], engine::ui::Canvas::kReferenceHeight);
}
