/*
 * Plays the settings popup, the back key, an advert and the offline reward panel on the screen of
 * a booted game. The volume test follows one value through the slider, the player's record, the
 * audio engine and the save file. The back key tests stack tabs, popups and an advert, and check
 * that a press reaches just the newest of them. Time advances between steps because popups and the
 * panel's effects need it to settle, and each test boots a harness of its own.
 */
#include "engine/audio/AudioPackage.h"
#include "engine/fx/ObjectPool.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestDriver.h"
#include "game/framework/ui/BackButtonHandler.h"
#include "game/framework/ui/PopupLibrary.h"
#include "game/framework/ui/PopupManager.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/settings/UIPopupSetting.h"
#include "game/menus/common/UITop.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/services/AdOverlay.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fetched at each call, so that after a restart the tests read the record then in use and not one
// from before it.
UserData& User() { return *DataManager::Instance()->UserData(); }

bool Shown(GameHarness& harness, const std::string& path) {
    engine::GameObject* object = harness.Find(path);
    return object && object->activeInHierarchy();
}

std::string TextAt(GameHarness& harness, const std::string& path) {
    engine::GameObject* object = harness.Find(path);
    auto* text = object ? object->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->text() : "<missing>";
}

// The row is the object name on the card, "Music" or "Sound". Null means that the row or its
// slider was not found, so check it before use.
engine::ui::Slider* SliderAt(GameHarness& harness, const std::string& row) {
    engine::GameObject* object = harness.Find("PopupCanvas/SettingPopup/Card/" + row + "/Slider");
    return object ? object->GetComponent<engine::ui::Slider>() : nullptr;
}

// Asks the audio engine, not the record, so a test can tell whether a slider reached both. It
// needs a current audio package, so call it after Boot.
float CategoryVolume(const char* category) { return engine::audio::AudioPackage::Current()->GetVolume(category); }

TEST(SettingsPopupScene, TheSlidersSetTheVolumesAndTheBackButtonClosesIt) {
    GameHarness harness;
    ASSERT_TRUE(harness.Boot());
    harness.Advance(0.5);
    // Two different volumes, set before the popup opens, so that sliders wired to the wrong field
    // would show. The music's 0.7 is displayed as 70%.
    User().volumeBGM = 0.7f;
    User().volumeSFX = 0.8f;

    ASSERT_TRUE(harness.Click("Canvas/TopBar/Settings"));
    harness.Advance(0.5);
    ASSERT_TRUE(Shown(harness, "PopupCanvas/SettingPopup/Card"));
    EXPECT_EQ(TextAt(harness, "PopupCanvas/SettingPopup/Card/Ribbon/Text"), "Settings");
    auto* library = TrellFramework::Popup::PopupLibrary::Instance();
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(library->PopupBackground->enabled());
    EXPECT_FLOAT_EQ(library->PopupBackground->color().a, TrellFramework::Popup::PopupLibrary::kDarkAlpha);
    EXPECT_GT(library->PopupBackground->rectTransform()->size().x, 1000.0f) << "the dark covers the screen";

    engine::ui::Slider* music = SliderAt(harness, "Music");
    engine::ui::Slider* sound = SliderAt(harness, "Sound");
    ASSERT_TRUE(music && sound);
    EXPECT_FLOAT_EQ(music->value(), 0.7f);
    EXPECT_FLOAT_EQ(sound->value(), 0.8f);
    EXPECT_EQ(TextAt(harness, "PopupCanvas/SettingPopup/Card/Music/Value"), "70%");

    // Dragging the music knob to the left end silences the music; the record follows.
    ASSERT_TRUE(engine::ui::UiTestDriver::DragBy("PopupCanvas/SettingPopup/Card/Music/Slider/Handle Area/Handle",
                                                 {-600, 0}));
    harness.Frame();
    EXPECT_FLOAT_EQ(music->value(), 0.0f);
    EXPECT_FLOAT_EQ(User().volumeBGM, 0.0f);
    EXPECT_FLOAT_EQ(CategoryVolume("BGM"), 0.0f);
    EXPECT_EQ(TextAt(harness, "PopupCanvas/SettingPopup/Card/Music/Value"), "0%");
    // Setting the value in code notifies the same listeners as a drag: the record and the audio
    // engine follow at once, with no frame between. The music must stay at 0.
    sound->SetValue(0.25f);
    EXPECT_FLOAT_EQ(User().volumeSFX, 0.25f);
    EXPECT_FLOAT_EQ(CategoryVolume("SFX"), 0.25f);
    EXPECT_FLOAT_EQ(CategoryVolume("BGM"), 0.0f);

    // Escape closes it; the top bar knows, so the next press of its button opens it again.
    harness.PressBack();
    harness.Advance(0.5);
    // A closed popup is gone, not just hidden, so Find gives null. Tab panels are different: they
    // stay in the scene and become inactive.
    EXPECT_EQ(harness.Find("PopupCanvas/SettingPopup"), nullptr);
    EXPECT_FALSE(library->PopupBackground->enabled());
    EXPECT_FALSE(harness.Get<UITop>()->_isActiveSettings);
    ASSERT_TRUE(harness.Click("Canvas/TopBar/Settings"));
    harness.Advance(0.5);
    EXPECT_TRUE(Shown(harness, "PopupCanvas/SettingPopup/Card"));
    EXPECT_FLOAT_EQ(SliderAt(harness, "Sound")->value(), 0.25f) << "shown again: the record's values";

    // The round close button, then the volumes reach the save file.
    ASSERT_TRUE(harness.Click("PopupCanvas/SettingPopup/Card/Close"));
    harness.Advance(0.5);
    EXPECT_EQ(harness.Find("PopupCanvas/SettingPopup"), nullptr);
    // The order matters: the volumes have to be written before the restart loads the record again,
    // or the checks below would read older values.
    harness.LoseFocus();
    ASSERT_TRUE(harness.Restart());
    EXPECT_FLOAT_EQ(User().volumeBGM, 0.0f);
    EXPECT_FLOAT_EQ(User().volumeSFX, 0.25f);
}

TEST(SettingsPopupScene, EscapeClosesTheNewestOpenThingAndWithNothingOpenChangesNothing) {
    GameHarness harness;
    ASSERT_TRUE(harness.Boot());
    harness.Advance(0.5);
    BotUIController* bot = BotUIController::Instance();

    // A tab, then the settings over it: the settings close first, then the tab.
    ASSERT_TRUE(harness.Click("Canvas/BotMenu/Upgrade"));
    ASSERT_EQ(bot->CurrentTab(), EnumBotTab::Upgrade);
    harness.Get<UITop>()->ClickSettings();
    harness.Advance(0.5);
    harness.PressBack();
    harness.Advance(0.5);
    EXPECT_EQ(harness.Find("PopupCanvas/SettingPopup"), nullptr);
    EXPECT_EQ(bot->CurrentTab(), EnumBotTab::Upgrade);
    harness.PressBack();
    // A tab closes within the press itself, so it is checked without advancing time. The settings
    // popup above was given half a second.
    EXPECT_EQ(bot->CurrentTab(), EnumBotTab::None);
    EXPECT_TRUE(Shown(harness, "Canvas/SkillDeck/Skills"));

    // The advert-loading tab keeps the skill deck and closes the same way.
    bot->ToggleTabSkillDeckOpen(EnumBotTab::AdLoading);
    harness.Advance(0.5);
    harness.PressBack();
    EXPECT_EQ(bot->CurrentTab(), EnumBotTab::None);
    EXPECT_FALSE(Shown(harness, "Canvas/Tabs/AdLoading"));

    // Switching tabs leaves one registration: one press closes the tab now open.
    harness.Advance(0.5);
    bot->ToggleTab(EnumBotTab::Upgrade);
    // The second tab replaces the first, and the first one's back key entry has to go with it.
    // With two entries left, one press would close Equipment and the next would be spent on a tab
    // no longer open.
    bot->ToggleTab(EnumBotTab::Equipment);
    EXPECT_EQ(TrellFramework::BackButtonHandler::Instance()->EventCount(), 1u);
    harness.PressBack();
    EXPECT_EQ(bot->CurrentTab(), EnumBotTab::None);

    // Nothing open: a press only writes the log line.
    harness.Advance(0.5);
    const int stage = User().StageNum();
    // The line may have been logged earlier, so the test compares counts. The Korean text says
    // that the quit popup comes up, yet no popup is active afterwards.
    const std::size_t before = harness.LogCount("종료 팝업 뜬다.");
    harness.PressBack();
    EXPECT_EQ(harness.LogCount("종료 팝업 뜬다."), before + 1);
    EXPECT_TRUE(harness.InGame());
    EXPECT_EQ(bot->CurrentTab(), EnumBotTab::None);
    EXPECT_EQ(User().StageNum(), stage);
    EXPECT_EQ(TrellFramework::Popup::PopupManager::Instance().GetActivePopup(), nullptr);
}

TEST(SettingsPopupScene, EscapeDuringAnAdvertSkipsTheAdvertOnlyAndThePanelsBehindStayOpen) {
    GameHarness harness;
    ASSERT_TRUE(harness.Boot());
    harness.Advance(0.5);
    BotUIController* bot = BotUIController::Instance();
    ASSERT_TRUE(harness.Click("Canvas/BotMenu/Upgrade"));
    bool closed = false;
    // The last argument runs when the advert closes and sets the local flag. The lambda holds a
    // reference to it, so the advert has to be over before the test returns.
    AdOverlay::Show(5.0f, true, {}, [&closed] { closed = true; });
    harness.Frame();
    // While the advert is up the back key is blocked for everything registered behind it. The
    // press goes to the advert alone, and the tab needs a second press once the block is lifted.
    EXPECT_TRUE(TrellFramework::BackButtonHandler::Instance()->IsBackButtonBlocking());
    harness.PressBack();
    harness.Frame();
    EXPECT_TRUE(closed);
    EXPECT_EQ(bot->CurrentTab(), EnumBotTab::Upgrade) << "the press that skipped the advert closed nothing else";
    EXPECT_FALSE(TrellFramework::BackButtonHandler::Instance()->IsBackButtonBlocking());
    harness.PressBack();
    EXPECT_EQ(bot->CurrentTab(), EnumBotTab::None);
}

TEST(SettingsPopupScene, TheOfflineRewardPanelOpensWithThePunchAndABurstFromThePool) {
    GameHarness harness;
    ASSERT_TRUE(harness.Boot());
    ASSERT_TRUE(harness.Restart(600));  // ten minutes away: the panel opens at game start
    // The controller is tested for null first because the condition may run before the restarted
    // scene has created it.
    ASSERT_TRUE(harness.RunUntil(
        [] { return BotUIController::Instance() && BotUIController::Instance()->CurrentTab() == EnumBotTab::OfflineReward; }));
    harness.Frame(3);
    engine::GameObject* panel = harness.Find("Canvas/Tabs/OfflineReward");
    ASSERT_TRUE(panel && panel->activeInHierarchy());
    // Three frames in, the scale animation is still running, so the scale must differ from 1.
    // After 1.2 seconds it has to be exactly 1 again.
    EXPECT_NE(panel->transform().localScale().x, 1.0f) << "punching";
    EXPECT_EQ(engine::fx::ObjectPool::CountSpawned("fx/popup_burst"), 1);
    harness.Advance(1.2);
    EXPECT_EQ(panel->transform().localScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(engine::fx::ObjectPool::CountSpawned("fx/popup_burst"), 0) << "back in the pool";
    // The burst was returned and not destroyed: the spawned count went from 1 to 0 and the pool
    // now holds 1 for reuse.
    EXPECT_EQ(engine::fx::ObjectPool::CountPooled("fx/popup_burst"), 1);
}

}  // namespace
