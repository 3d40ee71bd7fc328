// Skeletons, particles and tweens through the real renderer on the software path.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBuilder.h"
#include "tests/support/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Pixel {
    int r, g, b;
    int Sum() const { return r + g + b; }
};

// Reads one pixel of a surface with four bytes per pixel and red, green and blue in the low 24
// bits. The pitch counts bytes, so the row offset is applied to a byte pointer before the cast to
// 32-bit pixels. There is no bounds check: x and y must lie inside the surface.
Pixel At(SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    const Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
    return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)};
}

// Draws a new frame and samples it without ticking the runtime, so two calls in a row differ only
// by what the test changed between them. The surface stays owned by shot until At has copied the
// channels out.
Pixel Render(render::Renderer& r, int x, int y) {
    render::RenderSystem::RenderFrame(r);
    auto shot = r.ReadPixels();
    return At(shot.get(), x, y);
}

TEST(AnimRender, SkeletonDrawsItsSlotsAndFillPhaseFlashesItWhite) {
    test::UiRuntime rt;
    GameObject::Create("Camera")->AddComponent<render::Camera>()->SetBackgroundColor(Color::black());
    GameObject* slime = GameObject::Create("Slime");
    slime->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    auto* animation = slime->AddComponent<anim::SkeletonAnimation>("Monster_A_Slime", "idle");
    ASSERT_TRUE(animation->valid());
    auto* renderer = slime->AddComponent<anim::SkeletonRenderer>();
    rt.Tick();
    auto out = render::Renderer::CreateOffscreen(540, 960);
    // The body's middle: one unit up (half-unit bone, times two), at 50 output pixels per unit.
    const Pixel normal = Render(*out, 270, 430);
    EXPECT_GT(normal.Sum(), 60) << "the body is drawn";

    renderer->material().SetFloat(anim::SkeletonRenderer::kFillPhase, 0.75f);
    const Pixel flashed = Render(*out, 270, 430);
    EXPECT_GT(flashed.Sum(), normal.Sum() + 150);
    // The smallest channel is checked because a flash that brightened a single hue would also
    // raise the sum. Blending 0.75 of the way to white lifts even a zero channel to about 191,
    // which leaves some room above 180.
    EXPECT_GE(std::min({flashed.r, flashed.g, flashed.b}), 180);

    renderer->material().SetFloat(anim::SkeletonRenderer::kFillPhase, 0.0f);
    const Pixel back = Render(*out, 270, 430);
    EXPECT_EQ(back.Sum(), normal.Sum());

    // The skeleton's colour tints everything; a cleared slot draws nothing.
    animation->SetColor({1, 0, 0, 1});
    const Pixel red = Render(*out, 270, 430);
    EXPECT_EQ(red.g, 0);
    EXPECT_EQ(red.b, 0);
    // The slots are emptied with no tick before the next drawing, so the sampled pixel must fall
    // back to the black background.
    for (auto& slot : animation->skeleton().slots()) slot.SetAttachment(nullptr);
    EXPECT_EQ(Render(*out, 270, 430).Sum(), 0);
}

TEST(AnimRender, ParticlesDrawWhereTheyFly) {
    test::UiRuntime rt;
    GameObject::Create("Camera")->AddComponent<render::Camera>()->SetBackgroundColor(Color::black());
    std::string error;
    auto data = fx::ParticleSystemData::Parse(R"({"duration": 1, "image": "fx/particle_square", "maxParticles": 1,
        "emission": {"bursts": [{"time": 0, "count": 1}]}, "lifetime": 5, "speed": 2, "size": 1,
        "shape": {"type": "point", "angle": 0, "direction": 0}})", "fx/square.json", &error);
    ASSERT_TRUE(data) << error;
    fx::ParticleEffect::Build(*GameObject::Create("Square"), data);
    auto out = render::Renderer::CreateOffscreen(540, 960);
    rt.Tick(30);  // half a second to the right at 2 units a second
    // One unit at 50 pixels per unit moves the centre from 270 to 320. The square is one unit wide
    // and covers roughly 295 to 345, so the starting pixel must be black again.
    EXPECT_GT(Render(*out, 320, 480).Sum(), 600);
    EXPECT_EQ(Render(*out, 270, 480).Sum(), 0);
}

TEST(AnimRender, ColourValueAndFillTweensDriveTheEnginesWidgets) {
    test::UiRuntime rt;
    auto* sprite = GameObject::Create("Sprite")->AddComponent<render::SpriteRenderer>();
    ui::UiNode canvas = ui::UiBuilder::Canvas("Canvas");
    ui::UiNode bar = canvas.Slider("Boss", 0, 100, 100);
    ui::UiNode fill = canvas.Child("Fill").Image("ui/white");
    anim::DOFade(*sprite, 0.0f, 0.5f).SetEase(anim::Ease::Linear);
    anim::DOColor(*fill.image(), Color(0, 0, 1, 1), 0.5f);
    anim::DOValue(*bar.Get<ui::Slider>(), 40.0f, 0.2f);
    anim::DOFillAmount(*fill.image(), 0.25f, 0.2f);
    // 15 ticks are a quarter of a second: the 0.2 s value and fill tweens have ended, while the
    // fade from 1 to 0 over 0.5 s is halfway. The fade is the one value checked before its end,
    // which is why it needs the linear ease.
    rt.Tick(15);
    EXPECT_NEAR(sprite->color().a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(sprite->color().r, 1.0f);
    EXPECT_FLOAT_EQ(bar.Get<ui::Slider>()->value(), 40.0f);
    EXPECT_FLOAT_EQ(fill.image()->fillAmount(), 0.25f);
    rt.Tick(15);
    EXPECT_EQ(fill.image()->color(), Color(0, 0, 1, 1));
}

}  // namespace
