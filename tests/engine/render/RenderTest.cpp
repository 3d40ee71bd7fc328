// World ordering, the gallery's golden frame on the deterministic software path, and headless screenshots.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gallery/Gallery.h"
#include "engine/platform/App.h"
#include "engine/render/AppRendering.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiBuilder.h"
#include "tests/support/UiTestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

using namespace engine;
using namespace engine::render;

namespace {

// The process id keeps parallel runs apart. A folder that already exists is reused with its
// contents, and removing it is left to the caller.
std::filesystem::path TempDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("brannoch_render_" + std::string(name) + "_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(RenderQueueTest, WorldRenderersSortByLayerOrderThenHeightAndCanvasChildrenAreLeftToTheCanvas) {
    test::UiRuntime rt;
    struct Spec {
        const char* name;
        const char* layer;
        int order;
        float y;
    };
    // Listed out of drawing order, so creation order alone cannot pass. Sky comes first for its
    // layer although its order, 5, is the highest; High (y 3) and Low (y -2) share layer and
    // order, so the higher one is drawn first and the lower one lands in front; Ordered follows
    // them for its order 1 despite y 9; Front is last for its layer.
    const Spec specs[] = {{"Front", "Effect", 0, 5}, {"Low", "Character", 0, -2}, {"High", "Character", 0, 3},
                          {"Ordered", "Character", 1, 9}, {"Sky", "Background", 5, 0}};
    for (const Spec& s : specs) {
        GameObject* o = GameObject::Create(s.name);
        o->transform().SetLocalPosition({0, s.y, 0});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSortingLayer(s.layer);
        r->SetSortingOrder(s.order);
    }
    ui::UiNode canvas = ui::UiBuilder::Canvas("Canvas");
    canvas.Child("Coin").Add<SpriteRenderer>();  // lives in UI space, drawn with the widgets
    rt.Tick();
    RenderQueue queue;
    queue.Collect();
    std::vector<std::string> names;
    for (WorldRenderer* r : queue.items()) names.push_back(r->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Sky", "High", "Low", "Ordered", "Front"}));
}

TEST(RenderTest, CameraMapsOneUnitToOneHundredReferencePixels) {
    test::UiRuntime rt;
    GameObject* o = GameObject::Create("Camera");
    o->transform().SetLocalPosition({2, 1, -10});
    auto* cam = o->AddComponent<Camera>();
    EXPECT_EQ(cam->WorldToScreenPoint({2, 1, 0}), Vector2(540, 960));
    // One unit right and one up from the camera's centre at (540, 960): x gains 100, while y loses
    // 100 because screen y grows downwards. The way back below takes (440, 1060), 100 left and 100
    // down, to world (2 - 1, 1 - 1) = (1, 0).
    EXPECT_EQ(cam->WorldToScreenPoint({3, 2, 0}), Vector2(640, 860));
    const Vector3 back = cam->ScreenToWorldPoint({440, 1060});
    EXPECT_NEAR(back.x, 1.0f, 1e-5f);
    EXPECT_NEAR(back.y, 0.0f, 1e-5f);
    // The canvas rides on the camera, so UI units stay reference pixels.
    ui::UiNode canvas = ui::UiBuilder::Canvas("Canvas");
    rt.Tick();
    EXPECT_EQ(canvas.rect().position().xy(), Vector2(2, 1));
    EXPECT_FLOAT_EQ(canvas.rect().localScale().x, 0.01f);
}

// Mirrored and rotated pictures go through the software target's own rasteriser: they must land where the
// plain copy would, mirrored or turned.
TEST(RenderTest, MirroredAndRotatedSpritesMatchTheirPlainCopies) {
    test::UiRuntime rt;
    GameObject* o = GameObject::Create("Arrow");
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(SpriteAtlas::Get("icons/arrow_right"));
    ASSERT_NE(r->sprite(), nullptr);
    o->transform().SetLocalScale({4, 4, 1});
    auto renderer = Renderer::CreateOffscreen(540, 960);
    // Reuses one object and one renderer, so scale and rotation must both be set on every call;
    // otherwise the turned frame would inherit the mirrored scale.
    auto frame = [&](Vector3 scale, float rotation) {
        o->transform().SetLocalScale(scale);
        o->transform().SetLocalRotation(rotation);
        RenderSystem::RenderFrame(*renderer);
        return renderer->ReadPixels();
    };
    auto plain = frame({4, 4, 1}, 0);
    auto mirrored = frame({-4, 4, 1}, 0);
    auto turned = frame({4, 4, 1}, 180);
    // Reference images made by flipping the plain frame about the screen centre.
    auto flipped = [&](bool vertical) {
        SDL_Surface* f = SDL_CreateRGBSurfaceWithFormat(0, plain->w, plain->h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < plain->h; ++y)
            for (int x = 0; x < plain->w; ++x) {
                // In a frame 540 wide, x 0 reads column 539. The left-right flip is always made;
                // adding the top-bottom one gives a half turn, which is what the 180 degree frame
                // is held against.
                const int sx = plain->w - 1 - x, sy = vertical ? plain->h - 1 - y : y;
                // The pitch counts bytes and may exceed width times four, so the row is found on a
                // byte pointer before the cast to 32-bit pixels.
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(f->pixels) + y * f->pitch)[x] =
                    reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(plain->pixels) + sy * plain->pitch)[sx];
            }
        return std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>(f, SDL_FreeSurface);
    };
    // The flipped surface is a temporary that lives until the end of this statement, long enough
    // for the comparison. The tolerance of 40 and the small share allowed over it leave room for
    // edges that the rasteriser blends differently from a plain copy.
    const auto dm = Screenshot::Compare(mirrored.get(), flipped(false).get(), 40);
    const auto dt = Screenshot::Compare(turned.get(), flipped(true).get(), 40);
    EXPECT_LT(dm.fractionOver(), 0.002) << dm.pixelsOver;
    EXPECT_LT(dt.fractionOver(), 0.002) << dt.pixelsOver;
    // Without this check an arrow that was never drawn, or never mirrored on a symmetrical
    // picture, would pass the comparisons above.
    EXPECT_GT(Screenshot::Compare(plain.get(), mirrored.get(), 40).fractionOver(), 0.004);  // it did change
}

TEST(RenderTest, GalleryMatchesItsGoldenFrame) {
    test::UiRuntime rt;
    gallery::RegisterGalleryScene();
    rt.runtime.LoadSceneNow(gallery::kSceneName);
    rt.Tick(120);  // two seconds on the manual clock
    auto renderer = Renderer::CreateOffscreen(540, 960);
    RenderSystem::RenderFrame(*renderer);
    const auto golden = std::filesystem::path(BRANNOCH_SOURCE_DIR) / "tests" / "golden" / "gallery.png";
    // Set BRANNOCH_UPDATE_GOLDEN=1 to accept a deliberate change of the gallery.
    if (std::getenv("BRANNOCH_UPDATE_GOLDEN")) {
        // Updating does not end the test: the file just written is loaded and compared like any
        // other golden frame. The variable only has to be set; its value is not looked at.
        ASSERT_TRUE(Screenshot::SavePng(*renderer, golden));
    }
    auto expected = Screenshot::LoadPng(golden);
    ASSERT_TRUE(expected) << "missing " << golden;
    auto actual = renderer->ReadPixels();
    const Screenshot::Difference d = Screenshot::Compare(actual.get(), expected.get(), 24);
    EXPECT_TRUE(d.sizeMatches);
    if (d.fractionOver() >= 0.002) {
        // Written only on a mismatch, and the folder is kept so that the frame named in the
        // message can be opened.
        const auto actualFile = TempDir("golden") / "gallery_actual.png";
        Screenshot::SavePng(*renderer, actualFile);
        ADD_FAILURE() << d.pixelsOver << " pixels differ (max channel delta " << d.maxChannelDelta << "); this frame is in "
                      << actualFile << ". If the gallery or its art changed on purpose, rerun with BRANNOCH_UPDATE_GOLDEN=1.";
    }
}

TEST(RenderTest, HeadlessRunWritesItsScreenshots) {
    const auto dir = TempDir("headless");
    AppOptions options;
    options.headless = true;
    options.seconds = 1.0;
    options.scene = gallery::kSceneName;
    // Data and cache go under the test's own folder, so the run neither reads nor changes the ones
    // a normal run would use.
    options.dataDir = dir / "data";
    options.cacheDir = dir / "cache";
    options.assetDir = std::filesystem::path(BRANNOCH_SOURCE_DIR) / "assets";
    Paths::SetArtPath(std::filesystem::path(BRANNOCH_BINARY_DIR) / "art");
    App app(options);
    ASSERT_TRUE(app.Init());
    AppRendering::Install(app, {dir / "end.png", 0.4, dir / "every"});
    gallery::RegisterGalleryScene();
    ASSERT_EQ(app.Run(), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "end.png"));
    // At 0, 0.4 and 0.8 seconds.
    EXPECT_TRUE(std::filesystem::exists(dir / "every" / "shot_0002.png"));
    // Numbers start at 0, so 0002 is the shot at 0.8 seconds; a fourth would fall at 1.2, past the
    // end of the one-second run.
    EXPECT_FALSE(std::filesystem::exists(dir / "every" / "shot_0003.png"));
    auto shot = Screenshot::LoadPng(dir / "end.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
    // Reached only when the ASSERT checks above hold; if one of them fails, the folder stays
    // behind with what the run wrote.
    std::filesystem::remove_all(dir);
}

}  // namespace
