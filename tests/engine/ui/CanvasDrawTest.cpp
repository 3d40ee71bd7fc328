// What the canvas draws, read back from the offscreen frame: scroll lists draw only the cells in their
// viewport.
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTestDriver.h"
#include "tests/support/UiTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

struct CanvasDrawFixture : ::testing::Test {
    test::UiRuntime rt;
    UiNode canvas = UiBuilder::Canvas("Canvas");
    std::unique_ptr<render::Renderer> renderer = render::Renderer::CreateOffscreen(540, 960);

    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> Draw() {
        render::RenderSystem::RenderFrame(*renderer);
        return renderer->ReadPixels();
    }
};

TEST_F(CanvasDrawFixture, ScrollListDrawsAndHitsOnlyTheCellsInItsViewport) {
    UiNode content = canvas.ScrollView("List");
    content.VerticalLayout(0, {}, true);
    std::vector<GameObject*> rows;
    for (int i = 0; i < 40; ++i) {
        const float shade = static_cast<float>(i % 7) / 7.0f;
        UiNode row = content.Child("Row" + std::to_string(i)).Size(700, 100).Fill(Color{shade, 0.4f, 1 - shade, 1});
        row.Child("Label").Stretch().Text("Row " + std::to_string(i), canvas.style().body).NoHits();
        rows.push_back(row.gameObject());
    }
    rt.Tick();
    auto* scroll = FindGameObject("Canvas/List")->GetComponent<ScrollRect>();
    scroll->SetVerticalNormalizedPosition(0.5f);  // rows above and below the viewport, one cut by each edge
    rt.Tick();

    const auto culled = Draw();
    const int culledCalls = renderer->stats().drawCalls;
    // The same frame with every row outside the viewport switched off by hand.
    const render::RectF view = [&] {
        const Vector2 c = *UiTestDriver::ScreenPointOf(scroll->viewport()->gameObject());
        const Vector2 size = scroll->viewport()->size();
        return render::RectF{c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
    }();
    std::vector<GameObject*> hidden;
    std::optional<Vector2> outsideAt;  // the first row below the viewport, still on the screen
    for (GameObject* row : rows) {
        const Vector2 c = *UiTestDriver::ScreenPointOf(*row);
        if (c.y + 50 <= view.y || c.y - 50 >= view.yMax()) hidden.push_back(row);
        if (c.y - 50 >= view.yMax() && !outsideAt) outsideAt = c;
    }
    ASSERT_GT(hidden.size(), 20u);
    ASSERT_LT(hidden.size(), rows.size() - 4);
    ASSERT_TRUE(outsideAt);
    for (GameObject* row : hidden) row->SetActive(false);
    const auto reference = Draw();
    EXPECT_EQ(culledCalls, renderer->stats().drawCalls);  // nothing was drawn for the rows out of view
    const render::Screenshot::Difference d = render::Screenshot::Compare(culled.get(), reference.get(), 0);
    EXPECT_TRUE(d.sizeMatches);
    EXPECT_EQ(d.pixelsOver, 0);

    // The pointer: a row in view takes the hit; where a scrolled-out row lies nothing of the list does.
    for (GameObject* row : hidden) row->SetActive(true);
    rt.Tick();
    const Vector2 insideAt{view.x + view.w / 2, view.y + view.h / 2};
    GameObject* inside = UiTestDriver::HitAt(insideAt);
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->name().rfind("Row", 0), 0u) << inside->name();
    GameObject* outside = UiTestDriver::HitAt(*outsideAt);
    EXPECT_TRUE(outside == nullptr || outside->name().rfind("Row", 0) != 0) << outside->name();
}

}  // namespace
