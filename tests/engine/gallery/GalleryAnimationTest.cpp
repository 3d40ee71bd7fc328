// The gallery's animation band, driven through its buttons as a player would.
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/gallery/Gallery.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UiTestDriver.h"
#include "tests/support/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace {

// Follows one running scene from step to step, so each check depends on the ticks and clicks
// before it. The log is cleared before the scene loads, which lets the error count at the end
// cover loading too.
TEST(GalleryAnimation, HeroCyclesHitsReachTheMonsterAndTheButtonsDriveIt) {
    test::UiRuntime rt;
    Log::ClearRecent();
    gallery::RegisterGalleryScene();
    rt.runtime.LoadSceneNow(gallery::kSceneName);
    rt.Tick(2);
    auto* hero = FindGameObject("World/Hero")->GetComponent<anim::SkeletonAnimation>();
    GameObject* body = FindGameObject("World/Monster/Body");
    ASSERT_TRUE(hero && body);
    EXPECT_EQ(hero->state().GetCurrent(0)->name(), "idle");

    // idle (2.4 s at time scale 2) then "attack", whose hit event knocks the wolf back.
    rt.Tick(72 + 45);
    // Idle's 2.4 s at double speed take 1.2 s, or 72 frames of 1/60 s. The other 45 carry the
    // attack past its hit event.
    EXPECT_EQ(hero->state().GetCurrent(0)->name(), "attack");
    EXPECT_EQ(body->GetComponent<anim::Animator>()->currentState(), "KnockBack");
    // The spark is looked up beneath the monster's body, so it hangs on what was hit.
    EXPECT_NE(body->transform().Find("hit_spark"), nullptr);

    ASSERT_TRUE(ui::UiTestDriver::Click("Canvas/Animation/Controls/Next"));
    rt.Tick();
    // A slot counts as shown while it has an attachment; the slots of hidden looks remain in the
    // skeleton without one.
    EXPECT_EQ(hero->state().GetCurrent(0)->name(), "attack2");
    // One sword look at a time; Look moves to the next.
    auto shown = [&](const char* slot) { return hero->skeleton().FindSlot(slot)->attachment() != nullptr; };
    EXPECT_TRUE(shown("Hero_Paladin_Sword_03_01"));
    EXPECT_FALSE(shown("Hero_Paladin_Sword_01_01"));
    EXPECT_TRUE(shown("ef003"));
    EXPECT_FALSE(shown("ef001_B"));
    ASSERT_TRUE(ui::UiTestDriver::Click("Canvas/Animation/Controls/Look"));
    rt.Tick();
    EXPECT_FALSE(shown("Hero_Paladin_Sword_03_01"));
    EXPECT_TRUE(shown("Hero_Paladin_Sword_03_02"));
    EXPECT_TRUE(shown("Hero_Paladin_Shield_03_02"));
    // Look swaps the sword and shield together, and parts outside the look, such as the head, must
    // stay attached.
    EXPECT_TRUE(shown("head"));

    ASSERT_TRUE(ui::UiTestDriver::Click("Canvas/Animation/Controls/LevelUp"));
    rt.Tick(12);
    GameObject* burst = FindGameObject("Canvas/Animation/Effects/levelup_burst");
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->GetComponent<fx::ParticleSystem>()->IsPlaying());
    // The picture is taken just when this variable is set, its value being the output path. It is
    // done here because the burst is still playing.
    if (const char* shot = std::getenv("BRANNOCH_GALLERY_SHOT")) {
        auto renderer = render::Renderer::CreateOffscreen(540, 960);
        render::RenderSystem::RenderFrame(*renderer);
        render::Screenshot::SavePng(*renderer, shot);
    }
    rt.Tick(120);  // the burst removes itself
    EXPECT_EQ(FindGameObject("Canvas/Animation/Effects/levelup_burst"), nullptr);
    EXPECT_EQ(Log::Count("error"), 0u);
}

}  // namespace
