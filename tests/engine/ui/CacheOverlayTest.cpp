// A subtree marked as lying over its cached group moves over the group's pictures without cutting them into
// runs, and the frame shows what drawing it all in order shows.
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/CacheOverlay.h"
#include "engine/ui/CachedGroup.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuilder.h"
#include "tests/support/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using namespace engine::ui;

namespace {

TEST(CacheOverlay, MovesOverItsGroupsPicturesAndShowsWhatDrawingInOrderShows) {
    test::UiRuntime rt;
    UiNode canvas = UiBuilder::Canvas("Canvas");
    auto renderer = render::Renderer::CreateOffscreen(540, 960);
    canvas.Child("Backdrop").Stretch().Fill(Color::FromHex("3B7A57"));
    UiNode panel = canvas.Child("Panel").Size(900, 1200).Frame(canvas.style().panelFrame, Color{1, 1, 1, 0.92f});
    auto* group = panel.Add<CachedGroup>();
    panel.Child("Title").Top(30).Size(800, 90).Text("Deck", canvas.style().title);
    UiNode held = panel.Child("Held").Size(190, 190).Image("icons/coin");
    held.Add<CanvasGroup>()->SetAlpha(0.6f);
    held.Add<CacheOverlay>();
    // Drawn after the icon's place, away from where it goes.
    panel.Child("Cancel").Bottom(40).Size(300, 120).Frame(canvas.style().wellFrame);
    const auto draw = [&] {
        render::RenderSystem::RenderFrame(*renderer);
        return renderer->ReadPixels();
    };
    for (int i = 0; i < 3 * CachedGroup::kSettleFrames; ++i) {
        rt.Tick();
        draw();
    }
    for (int i = 0; i < 20; ++i) {
        held.rect().SetAnchoredPosition({-300.0f + 31.7f * static_cast<float>(i), 120.0f - 9.3f * static_cast<float>(i)});
        rt.Tick();
        CachedGroup::DrawAllDirectly(true);
        const auto direct = draw();
        CachedGroup::DrawAllDirectly(false);
        const auto cached = draw();
        const render::Screenshot::Difference d = render::Screenshot::Compare(cached.get(), direct.get(), 24);
        EXPECT_LT(d.fractionOver(), 0.002) << "frame " << i << ": " << d.pixelsOver << " pixels differ";
        // The rest of the panel is one picture, whatever the icon does over it.
        EXPECT_EQ(group->lastFrame().fromCache, 1) << "frame " << i;
        EXPECT_EQ(group->lastFrame().live, 0) << "frame " << i;
    }
}

}  // namespace
