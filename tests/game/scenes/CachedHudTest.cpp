// The battle screen and an open tab drawn with their still parts from textures show what drawing everything
// directly shows, while they stand still and right after something in them changes.
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/CachedGroup.h"
#include "engine/ui/Text.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::render::Renderer;
using engine::render::RenderSystem;
using engine::render::Screenshot;
using engine::ui::CachedGroup;
using Frame = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

const std::string Cells = "Canvas/Tabs/Upgrade/Body/List/Viewport/Content/";

struct CachedHud : ::testing::Test {
    GameHarness h;
    std::unique_ptr<Renderer> renderer;

    void SetUp() override {
        ASSERT_TRUE(h.Boot());
        h.Advance(2.0);
        renderer = Renderer::CreateOffscreen(540, 960);
    }
    Frame Draw() {
        RenderSystem::RenderFrame(*renderer);
        return renderer->ReadPixels();
    }
    // Plays and draws frames, as the app does, until the caches have had time to settle.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            h.Frame();
            RenderSystem::RenderFrame(*renderer);
        }
    }
    // This frame drawn through the caches against the same frame drawn directly.
    void ExpectAsDirect(const std::string& when) {
        CachedGroup::DrawAllDirectly(true);
        const Frame direct = Draw();
        CachedGroup::DrawAllDirectly(false);
        const Frame cached = Draw();
        const Screenshot::Difference d = Screenshot::Compare(cached.get(), direct.get(), 24);
        EXPECT_TRUE(d.sizeMatches) << when;
        EXPECT_LT(d.fractionOver(), 0.002) << when << ": " << d.pixelsOver << " pixels differ";
    }
    const CachedGroup::FrameStats& StatsOf(const std::string& path) {
        return h.Find(path)->GetComponent<CachedGroup>()->lastFrame();
    }
};

TEST_F(CachedHud, BattleScreenAndAnOpenTabShowWhatDrawingThemDirectlyShows) {
    Play(3 * CachedGroup::kSettleFrames);
    ExpectAsDirect("battle");
    EXPECT_GT(StatsOf("Canvas/BotMenu").fromCache, 0);
    EXPECT_GT(StatsOf("Canvas/TopBar").fromCache, 0);

    ASSERT_TRUE(h.Click("Canvas/BotMenu/Upgrade"));
    ExpectAsDirect("tab just opened");
    Play(3 * CachedGroup::kSettleFrames);
    ExpectAsDirect("tab open and still");
    EXPECT_GT(StatsOf("Canvas/Tabs/Upgrade").fromCache, 0);
    const Frame before = Draw();

    // Coins arrive and one level is bought: the prices, the level and the coin counter change on screen.
    DataManager::Instance()->UserData()->SetCoin(5000);
    Play(70);  // the tab looks at the purse about once a second
    ASSERT_TRUE(h.Click(Cells + "Power/Buy/Button"));
    RenderSystem::RenderFrame(*renderer);
    ExpectAsDirect("right after buying");
    EXPECT_EQ(h.Find(Cells + "Power/Level")->GetComponent<engine::ui::Text>()->text(), "Lv. 2 Attack");
    EXPECT_GT(Screenshot::Compare(Draw().get(), before.get(), 24).pixelsOver, 200);
    Play(3 * CachedGroup::kSettleFrames);
    ExpectAsDirect("tab still again");

    // The settings popup over it all, fading in, then left open.
    ASSERT_TRUE(h.Click("Canvas/TopBar/Settings"));
    Play(10);
    ExpectAsDirect("settings fading in");
    Play(3 * CachedGroup::kSettleFrames);
    ExpectAsDirect("settings open and still");
    engine::GameObject* card = nullptr;
    for (CachedGroup* g : h.runtime().FindObjectsOfType<CachedGroup>())
        if (g->gameObject().name() == "Card" && g->gameObject().activeInHierarchy()) card = &g->gameObject();
    ASSERT_NE(card, nullptr);
    EXPECT_GT(card->GetComponent<CachedGroup>()->lastFrame().fromCache, 0);
}

}  // namespace
