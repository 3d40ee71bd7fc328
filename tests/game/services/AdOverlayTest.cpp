#include "game/services/AdOverlay.h"

#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/services/GoogleMobileAdsManager.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct ScreenRect {
    float left, top, right, bottom;
};

/// Where a UI object lands on the screen, in reference pixels (y down).
ScreenRect OnScreen(engine::GameObject& object) {
    engine::Vector3 corners[4];
    engine::ui::RectTransform::Of(object)->GetWorldCorners(corners);
    const auto view = object.GetComponentInParent<engine::ui::Canvas>()->ViewMatrix();
    ScreenRect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (const engine::Vector3& c : corners) {
        const engine::Vector2 p = view.Apply({c.x, c.y});
        r = {std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x), std::max(r.bottom, p.y)};
    }
    return r;
}

class AdOverlayLook : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Settings::Set("ad-overlay", "1");
        engine::Settings::Set("ad-countdown-seconds", "3");
        ASSERT_TRUE(h.Boot());
        GoogleMobileAdsManager* m = GoogleMobileAdsManager::Instance();
        ASSERT_TRUE(h.RunUntil([m] { return m->RewardedAd() && m->RewardedAd()->IsLoaded(); }, 3.0));
        m->RewardADRequest(Enum_AD_Type::bonus_coin, [this](bool earned) { answers.push_back(earned); });
        ASSERT_NE(h.Find("AdOverlay"), nullptr);
    }
    void TearDown() override { engine::Settings::Clear(); }
    std::string TextOf(const char* path) const { return h.Find(path)->GetComponent<engine::ui::Text>()->text(); }
    float BarFill() const { return h.Find("AdOverlay/Card/Progress/Fill")->GetComponent<engine::ui::Image>()->fillAmount(); }

    GameHarness h;
    std::vector<bool> answers;
};

}  // namespace

// The card follows the countdown on real time while game time stands still, then shows the reward as earned.
TEST_F(AdOverlayLook, TheCardCountsTheSecondsDownAndFillsItsBar) {
    EXPECT_EQ(TextOf("AdOverlay/Card/Dial/Seconds"), "3");
    // The way out is there from the first frame, with its price.
    EXPECT_TRUE(h.Find("AdOverlay/CloseButton")->activeInHierarchy());
    EXPECT_EQ(TextOf("AdOverlay/Card/Hint"), "Closing early earns no reward");
    EXPECT_NEAR(BarFill(), 0.0f, 0.02f);
    h.Advance(1.2);
    EXPECT_EQ(TextOf("AdOverlay/Card/Dial/Seconds"), "2");
    EXPECT_EQ(TextOf("AdOverlay/Card/Caption"), "Your reward in 2 s");
    EXPECT_NEAR(BarFill(), 0.4f, 0.02f);
    EXPECT_FALSE(h.Find("AdOverlay/Card/Dial/Done")->activeSelf());
    h.Advance(2.0);
    EXPECT_FLOAT_EQ(BarFill(), 1.0f);
    EXPECT_TRUE(h.Find("AdOverlay/Card/Dial/Done")->activeSelf());
    EXPECT_FALSE(h.Find("AdOverlay/Card/Dial/Seconds")->activeSelf());
    EXPECT_EQ(TextOf("AdOverlay/Card/Caption"), "Reward earned!");
    EXPECT_EQ(answers, std::vector<bool>{true});  // paid the moment the reward screen shows
    EXPECT_EQ(TextOf("AdOverlay/Card/Hint"), "The reward is yours: close the advert to go on");
}

// A finger-sized close button, wholly on the screen, hit over its whole area from the frame it appears.
TEST_F(AdOverlayLook, TheCloseButtonIsAFullTouchTargetOnScreen) {
    h.Advance(3.0 + 1.0 / 60);
    engine::GameObject* close = h.Find("AdOverlay/CloseButton");
    ASSERT_TRUE(close->activeInHierarchy());
    const ScreenRect r = OnScreen(*close);
    EXPECT_GE(r.right - r.left, 120.0f - 0.5f);
    EXPECT_GE(r.bottom - r.top, 120.0f - 0.5f);
    EXPECT_GE(r.left, 0.0f);
    EXPECT_GE(r.top, 0.0f);
    EXPECT_LE(r.right, engine::ui::Canvas::kReferenceWidth);
    EXPECT_LE(r.bottom, engine::ui::Canvas::kReferenceHeight);
    // A tap near its corner while its face is still popping in closes the advert.
    h.Tap(r.left + 8.0f, r.bottom - 8.0f);
    h.Frame();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(h.Find("AdOverlay"), nullptr);
}

// Behind the advert game time stands still and real time runs on: the coin bonus's interval and the battle
// wait, the play-time count and the advert's own countdown go on; when it closes the game runs again.
TEST_F(AdOverlayLook, GameTimeStandsStillBehindItAndRunsAgainAfter) {
    UserData& user = *DataManager::Instance()->Record();
    const int interval = user.coinAdIntervalTime;
    const auto played = user.myStatisticsInfo.playSeconds;
    const double gameTime = engine::Time::time, realTime = engine::Time::unscaledTime;
    h.Advance(2.5);
    EXPECT_EQ(user.coinAdIntervalTime, interval);
    EXPECT_EQ(engine::Time::time, gameTime);
    EXPECT_NEAR(engine::Time::unscaledTime - realTime, 2.5, 0.05);
    EXPECT_GE(user.myStatisticsInfo.playSeconds - played, 2);
    EXPECT_EQ(TextOf("AdOverlay/Card/Dial/Seconds"), "1");

    h.Advance(1.0);
    ASSERT_TRUE(h.Click("AdOverlay/CloseButton"));
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(h.Find("AdOverlay"), nullptr);
    h.Advance(3.1);
    EXPECT_LE(user.coinAdIntervalTime, interval - 3);
    EXPECT_GE(user.coinAdIntervalTime, interval - 4);
}
