/*
 * Drives the battle menu in the booted game: it finds objects by their path, clicks them and reads
 * back captions, visibility and the current tab. One test follows a new player, one raises the
 * stage with restarts in between, and one opens and closes a tab panel. The helpers look up the
 * record and the objects afresh on each call, so they hold no pointer across a restart.
 */
#include "engine/audio/AudioPackage.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/common/UITop.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/services/SoundCommon.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <string>


namespace {

UserData& User() { return *DataManager::Instance()->UserData(); }

// A missing caption object yields a marker text, so the comparison fails with a readable message
// instead of dereferencing null. An object that exists is expected to carry a Text component.
std::string Caption(GameHarness& harness, const std::string& button) {
    engine::GameObject* caption = harness.Find("Canvas/BotMenu/" + button + "/Caption");
    return caption ? caption->GetComponent<engine::ui::Text>()->text() : "<missing>";
}

// A missing object counts as not shown, so a false result does not tell a hidden object from an
// absent one.
bool Shown(GameHarness& harness, const std::string& path) {
    engine::GameObject* object = harness.Find(path);
    return object && object->activeInHierarchy();
}

TEST(BattleMenuScene, NewPlayerSeesLockedButtonsAndTheMenuAnswersTaps) {
    GameHarness harness;
    ASSERT_TRUE(harness.Boot());
    EXPECT_EQ(Caption(harness, "Upgrade"), "Upgrade");
    EXPECT_EQ(Caption(harness, "Equipment"), "Equipment");
    // A locked button shows the stage that opens it in place of its name: 11 for Craft, 21 for
    // Skill and Dungeon, 31 for rebirth.
    EXPECT_EQ(Caption(harness, "Craft"), "Stage 11");
    EXPECT_EQ(Caption(harness, "Skill"), "Stage 21");
    EXPECT_EQ(Caption(harness, "Dungeon"), "Stage 21");
    EXPECT_EQ(harness.Find("Canvas/TopBar/RebirthCaption")->GetComponent<engine::ui::Text>()->text(), "Stage 31");

    BotUIController* bot = BotUIController::Instance();
    ASSERT_NE(bot, nullptr);
    // A locked button opens nothing but says why: its stage caption pulses and a sound plays.
    ASSERT_TRUE(Shown(harness, "Canvas/BotMenu/Craft/Lock"));
    ASSERT_TRUE(harness.Click("Canvas/BotMenu/Craft"));
    EXPECT_EQ(bot->CurrentTab(), EnumBotTab::None);
    // Three frames are enough for the pulse to be visibly under way; after a further second the
    // scale has to be back at 1.
    harness.Frame(3);
    const engine::Transform& craftCaption = harness.Find("Canvas/BotMenu/Craft/Caption")->transform();
    EXPECT_GT(craftCaption.localScale().x, 1.01f);
    EXPECT_EQ(Caption(harness, "Craft"), "Stage 11");
    EXPECT_TRUE(engine::audio::AudioPackage::Current()->IsPlaying(SoundCommon::SFX_COMMON_BUTTON));
    harness.Advance(1.0);
    EXPECT_NEAR(craftCaption.localScale().x, 1.0f, 1e-3f);

    // The upgrade button opens its tab, lit while open, and hides the skill deck.
    EXPECT_FALSE(Shown(harness, "Canvas/BotMenu/Upgrade/Selected"));
    ASSERT_TRUE(harness.Click("Canvas/BotMenu/Upgrade"));
    EXPECT_EQ(bot->CurrentTab(), EnumBotTab::Upgrade);
    EXPECT_TRUE(Shown(harness, "Canvas/BotMenu/Upgrade/Selected"));
    EXPECT_FALSE(Shown(harness, "Canvas/SkillDeck/Skills"));
    // A click on another button replaces the open tab in one step, while a second click on the
    // same button closes it and brings the skill deck back.
    ASSERT_TRUE(harness.Click("Canvas/BotMenu/Equipment"));
    EXPECT_FALSE(Shown(harness, "Canvas/BotMenu/Upgrade/Selected"));
    EXPECT_TRUE(Shown(harness, "Canvas/BotMenu/Equipment/Selected"));
    ASSERT_TRUE(harness.Click("Canvas/BotMenu/Equipment"));
    EXPECT_EQ(bot->CurrentTab(), EnumBotTab::None);
    EXPECT_FALSE(Shown(harness, "Canvas/BotMenu/Equipment/Selected"));
    EXPECT_TRUE(Shown(harness, "Canvas/SkillDeck/Skills"));

    // The settings toggle, closed again by a tab toggle.
    ASSERT_TRUE(harness.Click("Canvas/TopBar/Settings"));
    EXPECT_TRUE(Shown(harness, "PopupCanvas/SettingPopup"));
    bot->ToggleTab(EnumBotTab::Equipment);  // the popup's background takes the taps meant for the menu
    // Half a second lets the popup finish closing. By then its object is gone and not merely
    // hidden, hence the check for null.
    harness.Advance(0.5);
    EXPECT_EQ(harness.Find("PopupCanvas/SettingPopup"), nullptr);
    EXPECT_EQ(bot->CurrentTab(), EnumBotTab::Equipment);
}

TEST(BattleMenuScene, UnlocksAtStages11_21And31HoldAcrossRestartsAndBurstOnce) {
    GameHarness harness;
    ASSERT_TRUE(harness.Boot());

    // The record's stage setter reaches the real bottom menu.
    User().SetStageNum(11);
    EXPECT_EQ(Caption(harness, "Craft"), "Craft");
    EXPECT_FALSE(Shown(harness, "Canvas/BotMenu/Craft/Lock"));
    EXPECT_TRUE(Shown(harness, "Canvas/BotMenu/Craft/UnlockFx"));
    EXPECT_EQ(Caption(harness, "Skill"), "Stage 21");
    // An alert for crafting is now allowed.
    User().SetStageNum(12);
    BotUIController::Instance()->SetAlert(EnumBotTab::Craft);
    EXPECT_TRUE(Shown(harness, "Canvas/BotMenu/Craft/Alert"));

    // Nothing sets the stage again after the restart, so the open Craft button has to come from
    // stored state.
    ASSERT_TRUE(harness.Restart());
    EXPECT_EQ(Caption(harness, "Craft"), "Craft");
    EXPECT_TRUE(harness.Find("Canvas/BotMenu/Craft")->GetComponent<engine::ui::Button>()->interactable());
    EXPECT_FALSE(Shown(harness, "Canvas/BotMenu/Craft/UnlockFx"));  // the burst belongs to the first showing
    EXPECT_EQ(Caption(harness, "Dungeon"), "Stage 21");

    // Skill and Dungeon share this threshold, so one change has to open both and start both
    // bursts, while rebirth stays locked until 31.
    User().SetStageNum(21);
    EXPECT_EQ(Caption(harness, "Skill"), "Skill");
    EXPECT_EQ(Caption(harness, "Dungeon"), "Dungeon");
    EXPECT_TRUE(Shown(harness, "Canvas/BotMenu/Skill/UnlockFx"));
    EXPECT_TRUE(Shown(harness, "Canvas/BotMenu/Dungeon/UnlockFx"));
    EXPECT_EQ(harness.Find("Canvas/TopBar/RebirthCaption")->GetComponent<engine::ui::Text>()->text(), "Stage 31");

    User().SetStageNum(31);
    EXPECT_EQ(harness.Find("Canvas/TopBar/RebirthCaption")->GetComponent<engine::ui::Text>()->text(), "Rebirth");

    ASSERT_TRUE(harness.Restart());
    EXPECT_EQ(Caption(harness, "Skill"), "Skill");
    EXPECT_EQ(Caption(harness, "Dungeon"), "Dungeon");
    EXPECT_FALSE(Shown(harness, "Canvas/BotMenu/Skill/UnlockFx"));
    EXPECT_FALSE(Shown(harness, "Canvas/BotMenu/Dungeon/UnlockFx"));
    EXPECT_EQ(harness.Find("Canvas/TopBar/RebirthCaption")->GetComponent<engine::ui::Text>()->text(), "Rebirth");
    EXPECT_FALSE(Shown(harness, "Canvas/TopBar/Rebirth/Lock"));
    // The caption and the hidden lock do not prove that the button reacts, so it is clicked as
    // well.
    ASSERT_TRUE(harness.Click("Canvas/TopBar/Rebirth"));
    EXPECT_EQ(BotUIController::Instance()->CurrentTab(), EnumBotTab::Rebirth);
}

TEST(BattleMenuScene, TabPanelsShareTheFrameAndCloseThroughTheProtocol) {
    GameHarness harness;
    ASSERT_TRUE(harness.Boot());
    BotUIController* bot = BotUIController::Instance();
    // This way of opening keeps the skill deck on screen, which is why it is expected to be shown
    // below, unlike after the click on Upgrade in the first test.
    bot->ToggleTabSkillDeckOpen(EnumBotTab::AdLoading);
    harness.Frame();
    const std::string panel = "Canvas/Tabs/AdLoading";
    ASSERT_TRUE(Shown(harness, panel));
    EXPECT_EQ(harness.Find(panel + "/Ribbon/Title")->GetComponent<engine::ui::Text>()->text(), "Advert");
    // Only the presence of a message is checked, so its wording can change freely.
    EXPECT_FALSE(harness.Find(panel + "/Body/Message")->GetComponent<engine::ui::Text>()->text().empty());
    EXPECT_TRUE(Shown(harness, "Canvas/SkillDeck/Skills"));
    // The panel's own button closes it, yet the controller has to return to None too; otherwise
    // the two would disagree about what is open.
    ASSERT_TRUE(harness.Click(panel + "/Close"));
    EXPECT_EQ(bot->CurrentTab(), EnumBotTab::None);
    EXPECT_FALSE(Shown(harness, panel));
}

}  // namespace
