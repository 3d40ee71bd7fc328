// A rewarded advert pays the moment it reports the reward, and the save holds it at once: through the real ads
// manager and the desktop advert with its countdown, whatever closes the advert afterwards.
#include "engine/core/Settings.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/offline/UITabOfflineReward.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/services/AdOverlay.h"
#include "game/services/GoogleMobileAdsManager.h"
#include "game/stage/StageController.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

UserData& User() { return *DataManager::Instance()->UserData(); }

/// The record as the save file on disk holds it now.
std::optional<UserData> Saved(const GameHarness& h) {
    const auto text = h.ReadDataFile(std::string(UserData::SaveFileName));
    return text ? UserData::FromJsonText(*text) : std::nullopt;
}

/// One advert-paid action: how the player asks for it, and what it leaves in the record.
struct Placement {
    const char* name;
    /// Offers the action on screen and returns the path to tap.
    std::function<std::string(GameHarness&)> offer;
    /// The record's measure of the reward (coins, auto-skill seconds).
    std::function<int(const UserData&)> measure;
    /// What one payment adds to the measure, at least; a second payment would add as much again.
    std::function<int()> amount;
};

const Placement kPlacements[] = {
    {"CoinBonus",
     [](GameHarness&) {
         User().coinAdIntervalTime = 0;
         StageController::Instance()->TrySetCoinAdButton();
         return std::string("Canvas/Battle/BtnCoinAd");
     },
     [](const UserData& u) { return u.GetCoin(); }, [] { return StageController::Instance()->coinRvAmount; }},
    {"AutoSkill", [](GameHarness&) { return std::string("Canvas/Battle/AutoSkill/BtnAutoSkill"); },
     [](const UserData& u) { return u.AutoSkillTime(); }, [] { return StageController::AutoSkillRewardSeconds - 5; }},
    {"OfflineDouble",
     [](GameHarness& h) {
         User().offlineRewardTime = 3600;
         BotUIController::Instance()->ToggleTabSkillDeckOpen(EnumBotTab::OfflineReward);
         h.Advance(1.1);  // the tab's readiness check
         return std::string("Canvas/Tabs/OfflineReward/Body/AdClaim");
     },
     [](const UserData& u) { return u.GetCoin(); },
     [] { return 2 * UITabOfflineReward::RewardFor(User().StageNum(), 3600); }},
};

enum class Ending { CloseButton, BackKey, Quit };

struct Case {
    const Placement* placement;
    Ending ending;
};

std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
    const char* ending = param.param.ending == Ending::CloseButton ? "CloseButton"
                         : param.param.ending == Ending::BackKey   ? "BackKey"
                                                                   : "Quit";
    return std::string(param.param.placement->name) + "Then" + ending;
}

class AdvertRewardPaid : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        engine::Settings::Set("ad-overlay", "1");
        engine::Settings::Set("ad-countdown-seconds", "2");
    }
    void TearDown() override { engine::Settings::Clear(); }
};

}  // namespace

TEST_P(AdvertRewardPaid, IsPaidAndSavedOnTheRewardScreenAndNeverTwice) {
    const Case c = GetParam();
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    GoogleMobileAdsManager* ads = GoogleMobileAdsManager::Instance();
    ASSERT_TRUE(h.RunUntil([ads] { return ads->RewardedAd() && ads->RewardedAd()->IsLoaded(); }, 3.0));
    h.Advance(1.5);  // past the opening fade
    const std::string button = c.placement->offer(h);
    const int amount = c.placement->amount();
    ASSERT_GT(amount, 0);
    const int before = c.placement->measure(User());
    ASSERT_TRUE(h.Click(button));
    ASSERT_NE(h.Find("AdOverlay"), nullptr);

    // The reward screen: paid in the record and in the file, with the advert still open.
    ASSERT_TRUE(h.RunUntil([&h] { return h.Get<AdOverlay>()->CanClose(); }, 3.0));
    const int paid = c.placement->measure(User());
    EXPECT_GE(paid - before, amount);
    const auto onDisk = Saved(h);
    ASSERT_TRUE(onDisk.has_value());
    EXPECT_EQ(c.placement->measure(*onDisk), paid);

    switch (c.ending) {
        case Ending::CloseButton: ASSERT_TRUE(h.Click("AdOverlay/CloseButton")); break;
        case Ending::BackKey: h.PressBack(); break;
        case Ending::Quit: ASSERT_TRUE(h.Restart()); break;
    }
    h.Frame(2);
    EXPECT_EQ(h.Find("AdOverlay"), nullptr);
    // The advert's close paid nothing more (a few kills' coins or seconds of play aside).
    const int after = c.placement->measure(User());
    EXPECT_GT(after - before, amount / 2);
    EXPECT_LT(after - paid, amount / 2);
}

INSTANTIATE_TEST_SUITE_P(Placements, AdvertRewardPaid,
                         ::testing::Values(Case{&kPlacements[0], Ending::CloseButton},
                                           Case{&kPlacements[0], Ending::BackKey},
                                           Case{&kPlacements[0], Ending::Quit},
                                           Case{&kPlacements[1], Ending::CloseButton},
                                           Case{&kPlacements[1], Ending::Quit},
                                           Case{&kPlacements[2], Ending::BackKey},
                                           Case{&kPlacements[2], Ending::Quit}),
                         CaseName);
