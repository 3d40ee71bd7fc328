/*
 * Checks how the game tells a player what to do next: the goal line, worked out from the current
 * and best stage, and the pointing hand, which shows one hint at a time beside the button it
 * means. The tests change coins, stage or levels, run a frame or more so that the guidance catches
 * up, then read the text, the hint's key and the screen rectangles. Whether a hint has been seen
 * is kept in Prefs under its key, so it outlasts both a restart and a rebirth. A separate test
 * checks that close buttons look alike and stay inside their frames.
 */
#include "engine/core/Prefs.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/common/UIGuideHand.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/rules/NextGoal.h"
#include "game/scenes/GuidanceBuilder.h"
#include "game/stage/StageController.h"
#include "tests/harness/GameHarness.h"
#include "tests/support/ScreenReading.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Looked up on every call, so after a restart it reaches the data in use then and not an earlier
// object.
UserData& User() { return *DataManager::Instance()->UserData(); }

TEST(NextGoalLine, NamesTheNextMilestoneThenTheBestStage) {
    struct Case {
        int stage, best;
        const char* key;
        const char* arg;
    };
    // The best stage decides, not the current one: at stage 4 with best 12 the dragon of stage 10
    // is already beaten, so the goal is 20. Dragons at 10, 20 and 30 alternate with the openings
    // at 11, 21 and 31. With a best of 58 no milestone is left, and the line names the best stage
    // itself.
    for (const Case& c : {Case{1, 1, "goal.dragon", "10"}, Case{9, 9, "goal.dragon", "10"},
                          Case{10, 10, "goal.craft_opens", "11"}, Case{4, 12, "goal.dragon", "20"},
                          Case{20, 20, "goal.skills_open", "21"}, Case{25, 25, "goal.dragon", "30"},
                          Case{30, 30, "goal.rebirth_opens", "31"}, Case{12, 58, "goal.best", "58"},
                          Case{1, 58, "goal.best", "58"}}) {
        const NextGoal::Line line = NextGoal::For(c.stage, c.best);
        EXPECT_EQ(line.key, c.key) << c.stage << "/" << c.best;
        // A fatal check, because the next line reads the first argument.
        ASSERT_EQ(line.args.size(), 1u);
        EXPECT_EQ(line.args[0], c.arg) << c.stage << "/" << c.best;
    }
}

const std::string kHand = "Canvas/Guide/Hand";
const std::string kGoal = "Canvas/NextGoal/Text";

class Guidance : public ::testing::Test {
protected:
    void SetUp() override {
        h = std::make_unique<GameHarness>();
        ASSERT_TRUE(h->Boot());
    }
    // Found again on each call instead of being stored, since a test may restart the game in
    // between.
    UIGuideHand& Guide() const { return *h->Find("Canvas/Guide")->GetComponent<UIGuideHand>(); }
    bool HandShown() const { return test::Shown(*h, kHand); }
    /// The hand is beside the button, never over it.
    void ExpectHandBeside(const std::string& button) const {
        const auto hand = h->ScreenRectOf(kHand);
        const auto target = h->ScreenRectOf(button);
        // Either rectangle may be absent, so both are checked before they are read.
        ASSERT_TRUE(hand && target);
        EXPECT_NEAR(hand->CentreX(), target->CentreX(), 2.0f);
        // Screen y grows downwards, so the hand is clear of the button when its bottom is at or
        // above the button's top, or its top at or below the button's bottom. Half a unit of
        // overlap is allowed: for a button starting at 800 the hand may end at 800.5.
        const bool apart = hand->bottom <= target->top + 0.5f || hand->top >= target->bottom - 0.5f;
        EXPECT_TRUE(apart) << "the hand covers " << button;
    }
    std::unique_ptr<GameHarness> h;
};

TEST_F(Guidance, AFreshPlayerSeesTheGoalAndTheHandOnUpgradeOnceUntilTapped) {
    h->Frame();
    ASSERT_TRUE(test::Shown(*h, kGoal));
    EXPECT_EQ(test::Say(*h, kGoal), "Beat the dragon at stage 10");
    User().SetCoin(0);
    h->Frame(2);
    EXPECT_FALSE(HandShown()) << "nothing is affordable yet";

    // Enough coins to afford an upgrade; this is the condition that brings the hand out.
    User().SetCoin(10'000);
    h->Frame(2);
    ASSERT_TRUE(HandShown());
    EXPECT_EQ(Guide().ShownKey(), GuidanceBuilder::UpgradeHintKey);
    ExpectHandBeside("Canvas/BotMenu/Upgrade");

    // Tapping the button is what marks the hint as seen.
    ASSERT_TRUE(h->Click("Canvas/BotMenu/Upgrade"));
    EXPECT_FALSE(HandShown());
    ASSERT_TRUE(h->Click("Canvas/BotMenu/Upgrade"));  // closed again: the hand does not come back
    h->Frame(2);
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(engine::Prefs::GetInt(GuidanceBuilder::UpgradeHintKey), 1);
    ASSERT_TRUE(h->Restart());
    // Coins are given again so that the hand's absence can only come from the stored flag, not
    // from an empty purse.
    User().SetCoin(10'000);
    h->Frame(2);
    EXPECT_FALSE(HandShown());
}

TEST_F(Guidance, AnUnlockedMenuButtonGetsTheHandAndARebirthDoesNotReplayIt) {
    // Without coins the Upgrade hint stays away and leaves the hand to the Craft hint.
    User().SetCoin(0);
    User().SetStageNum(11);
    h->Frame(2);
    EXPECT_EQ(test::Say(*h, kGoal), "Beat the dragon at stage 20");
    ASSERT_TRUE(HandShown());
    EXPECT_EQ(Guide().ShownKey(), GuidanceBuilder::CraftHintKey);
    ExpectHandBeside("Canvas/BotMenu/Craft");
    // A tab open over the buttons puts the hand away meanwhile.
    ASSERT_TRUE(h->Click("Canvas/BotMenu/Equipment"));
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(test::Shown(*h, kGoal)) << "the goal line would run over the tab's title";
    // A second tap on the same button closes the tab, and the hand returns because Craft itself
    // has not been tapped yet.
    ASSERT_TRUE(h->Click("Canvas/BotMenu/Equipment"));
    h->Frame();
    ASSERT_TRUE(HandShown());
    ASSERT_TRUE(h->Click("Canvas/BotMenu/Craft"));
    ASSERT_TRUE(h->Click("Canvas/BotMenu/Craft"));
    h->Frame();
    EXPECT_FALSE(HandShown());

    // Past stage 30 the rebirth button in the top bar: the hand goes below it, pointing up.
    User().SetStageNum(31);
    h->Frame(2);
    ASSERT_TRUE(HandShown());
    EXPECT_EQ(Guide().ShownKey(), GuidanceBuilder::SkillHintKey);  // opened at 21, still untapped
    // Sets the flags directly, as if both buttons had been tapped. The skill hint comes ahead of
    // the rebirth hint, so the latter gets its turn only once these are out of the way.
    engine::Prefs::SetInt(GuidanceBuilder::SkillHintKey, 1);
    engine::Prefs::SetInt(GuidanceBuilder::DungeonHintKey, 1);
    h->Frame(2);
    EXPECT_EQ(Guide().ShownKey(), GuidanceBuilder::RebirthHintKey);
    ExpectHandBeside("Canvas/TopBar/Rebirth");
    // A larger top means lower on the screen.
    EXPECT_GT(h->ScreenRectOf(kHand)->top, h->ScreenRectOf("Canvas/TopBar/Rebirth")->top);
    EXPECT_EQ(test::Say(*h, kGoal), "Beat your best: stage 31");

    // After the rebirth (stage 1 again) the Craft hand stays seen.
    User().SetStageNum(1);
    h->Frame(2);
    // Checks the key and not whether the hand is hidden, as some other hint may rightly be showing
    // at this point.
    EXPECT_NE(Guide().ShownKey(), GuidanceBuilder::CraftHintKey);
    EXPECT_EQ(test::Say(*h, kGoal), "Beat your best: stage 31");
}

}  // namespace

namespace {

// Every panel and popup closes with the same round button, inside its frame.
TEST(CloseButtons, PopupsAndTabsShareOneRoundButtonInsideTheirFrame) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    // A fatal check inside the lambda leaves only the lambda, so the test still goes on to the
    // next frame.
    const auto check = [&h](const std::string& frame) {
        const std::string close = frame + "/Close";
        ASSERT_TRUE(test::Shown(h, close)) << close;
        const auto* image = h.Find(close)->GetComponent<engine::ui::Image>();
        ASSERT_TRUE(image != nullptr && image->sprite() != nullptr);
        EXPECT_EQ(image->sprite()->name(), "ui/button_round") << close;
        const auto outer = h.ScreenRectOf(frame);
        const auto button = h.ScreenRectOf(close);
        ASSERT_TRUE(outer && button);
        EXPECT_TRUE(button->left >= outer->left && button->right <= outer->right && button->top >= outer->top &&
                    button->bottom <= outer->bottom)
            << close << " sticks out of its frame";
    };
    ASSERT_TRUE(h.Click("Canvas/BotMenu/Upgrade"));
    h.Advance(0.5);
    check("Canvas/Tabs/Upgrade");
    // Closes the tab again before the settings popup is opened.
    ASSERT_TRUE(h.Click("Canvas/BotMenu/Upgrade"));
    ASSERT_TRUE(h.Click("Canvas/TopBar/Settings"));
    h.Advance(0.5);
    check("PopupCanvas/SettingPopup/Card");
}

// Felled by the first dragon, the hero is back on stage 9: the goal line names the upgrade that helps most
// against it, the hand points at the Upgrade button once, and the tab's hand at that upgrade's row.
TEST_F(Guidance, TheFallToADragonSaysWhatToUpgrade) {
    engine::Prefs::SetInt(GuidanceBuilder::UpgradeHintKey, 1);  // the first upgrade is long behind him
    User().SetCoin(0);
    // Recovery is left one level behind power and HP, and it is the upgrade the advice must name.
    User().powerLv = User().hpLv = 8;
    User().recoveryLv = 7;
    // The levels were written straight to the fields, so the totals have to be recomputed before
    // the fight uses them.
    User().CheckAndSetTotalAbility();
    // Goes through the stage controller so that the fight really takes place; the fall is then
    // awaited for up to 60 seconds of game time.
    StageController::Instance()->SetStage(10);
    ASSERT_TRUE(h->RunUntil([] { return User().StageNum() == 9; }, 60.0)) << "the dragon's breath fells him";
    h->Frame(2);
    EXPECT_EQ(test::Say(*h, kGoal), "Beat the dragon: upgrade HP Recovery");
    EXPECT_FALSE(HandShown()) << "the upgrade is not affordable yet";

    User().SetCoin(10'000);
    h->Frame(2);
    ASSERT_TRUE(HandShown());
    EXPECT_EQ(Guide().ShownKey(), GuidanceBuilder::DragonFallHintKey);
    ExpectHandBeside("Canvas/BotMenu/Upgrade");
    ASSERT_TRUE(h->Click("Canvas/BotMenu/Upgrade"));
    // The advice belongs on one row only: Recovery has it, Power does not.
    EXPECT_TRUE(test::Shown(*h, "Canvas/Tabs/Upgrade/Body/List/Viewport/Content/Recovery/Advice"));
    EXPECT_FALSE(test::Shown(*h, "Canvas/Tabs/Upgrade/Body/List/Viewport/Content/Power/Advice"));
    ASSERT_TRUE(h->Click("Canvas/BotMenu/Upgrade"));
    h->Frame(2);
    EXPECT_FALSE(HandShown()) << "seen and tapped: once per player";

    // Back on the dragon's stage the line names what beating it opens again.
    StageController::Instance()->SetStage(10);
    // This is the table's case of stage 10 with best 10: the advice about the fall gives way to
    // the ordinary goal.
    h->Frame(2);
    EXPECT_EQ(test::Say(*h, kGoal), "Crafting opens at stage 11");
}

}  // namespace
