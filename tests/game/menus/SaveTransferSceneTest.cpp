// The settings popup's statistics and save-transfer rows, played through the screen.
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/platform/Clipboard.h"
#include "game/menus/settings/UIPopupStatistics.h"
#include "game/player/DataManager.h"
#include "game/player/SaveTransfer.h"
#include "game/player/UserData.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Looks the record up at each call instead of keeping it, so a test reads the one in use after an
// import. Tests that expect no import compare its address with one taken earlier.
UserData& User() { return *DataManager::Instance()->UserData(); }

// An object that does not exist counts as not shown, and so does one whose parent is inactive.
bool Shown(GameHarness& h, const std::string& path) {
    engine::GameObject* object = h.Find(path);
    return object && object->activeInHierarchy();
}

// A wrong path or an object without a Text gives "<missing>", so the comparison fails with a
// readable value instead of following a null pointer.
std::string TextAt(GameHarness& h, const std::string& path) {
    engine::GameObject* object = h.Find(path);
    auto* text = object ? object->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->text() : "<missing>";
}

// Half a second of game time passes after the click, and also after a failed one, so that popups
// have opened or closed before the next look at the screen.
bool Tap(GameHarness& h, const std::string& path) {
    const bool clicked = h.Click(path);
    h.Advance(0.5);
    return clicked;
}

void OpenSettings(GameHarness& h) {
    ASSERT_TRUE(Tap(h, "Canvas/TopBar/Settings"));
    ASSERT_TRUE(Shown(h, "PopupCanvas/SettingPopup/Card/Statistics"));
}

const std::string kCard = "PopupCanvas/SettingPopup/Card/";

}  // namespace

TEST(SaveTransferScene, TheStatisticsPopupShowsTheRecordsCounts) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    h.Advance(0.5);
    User().myStatisticsInfo.killCount = 12345;
    // This is 11,045 seconds. The row shows "3h 04m": the 5 seconds are dropped and the minutes
    // are padded to two digits.
    User().myStatisticsInfo.playSeconds = 3 * 3600 + 4 * 60 + 5;
    // Larger than a 32-bit integer can hold, so the row is right only if the count stays 64 bits
    // wide up to the text.
    User().myStatisticsInfo.coinByKill = 2'000'000'000'000LL;
    OpenSettings(h);
    ASSERT_TRUE(Tap(h, kCard + "Statistics/Button"));
    const std::string rows = "PopupCanvas/StatisticsPopup/Card/Rows/";
    ASSERT_TRUE(Shown(h, rows + "Row0"));
    EXPECT_EQ(TextAt(h, rows + "Row0/Caption"), "Time played");
    EXPECT_EQ(TextAt(h, rows + "Row0/Value"), "3h 04m");
    EXPECT_EQ(TextAt(h, rows + "Row1/Caption"), "Monsters defeated");
    EXPECT_EQ(TextAt(h, rows + "Row1/Value"), "12,345");
    EXPECT_EQ(TextAt(h, rows + "Row8/Value"), "2,000,000,000,000");
    // Escape closes it and the settings come back.
    h.PressBack();
    h.Advance(0.5);
    EXPECT_FALSE(Shown(h, "PopupCanvas/StatisticsPopup"));
    EXPECT_TRUE(Shown(h, kCard + "Statistics"));
}

TEST(SaveTransferScene, ExportThenImportThroughThePopups) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    h.Advance(0.5);
    // An easily recognised amount for the export. The coins are set to 5 before the import, so
    // finding 4242 again means they came from the file.
    User().SetCoin(4242);
    OpenSettings(h);
    ASSERT_TRUE(Tap(h, kCard + "SaveFile/Left"));
    const std::string exportCard = "PopupCanvas/ExportSavePopup/Card/";
    ASSERT_TRUE(Shown(h, exportCard + "Name"));
    auto* field = h.Find(exportCard + "Name")->GetComponent<engine::ui::InputField>();
    EXPECT_TRUE(field->text().starts_with("brannoch-"));  // a name is suggested
    // Replaces the suggested name. The file is called what was typed, spaces included, plus
    // ".brannoch".
    field->SetText("before the boss");
    ASSERT_TRUE(Tap(h, exportCard + "Export"));
    EXPECT_TRUE(h.DataFileExists("before the boss.brannoch"));
    EXPECT_EQ(TextAt(h, "PopupCanvas/ErrorPopup/Card/Ribbon/Text"), "Exported");
    EXPECT_NE(TextAt(h, "PopupCanvas/ErrorPopup/Card/Message").find("before the boss.brannoch"), std::string::npos);
    ASSERT_TRUE(Tap(h, "PopupCanvas/ErrorPopup/Card/Ok"));

    // A bad name is refused with the reason.
    ASSERT_TRUE(Tap(h, kCard + "SaveFile/Left"));
    // The name contains a path, which would lead out of the folder for saves. The field is looked
    // up again because the popup was closed and reopened since the earlier pointer was taken.
    h.Find(exportCard + "Name")->GetComponent<engine::ui::InputField>()->SetText("../outside");
    ASSERT_TRUE(Tap(h, exportCard + "Export"));
    EXPECT_EQ(TextAt(h, "PopupCanvas/ErrorPopup/Card/Ribbon/Text"), "Export failed");
    ASSERT_TRUE(Tap(h, "PopupCanvas/ErrorPopup/Card/Ok"));

    User().SetCoin(5);
    ASSERT_TRUE(Tap(h, kCard + "SaveFile/Right"));
    const std::string list = "PopupCanvas/ImportSavePopup/Card/Saves/List/Viewport/Content/";
    // A row is named "Save " followed by the file's name without its extension.
    ASSERT_TRUE(Shown(h, list + "Save before the boss")) << "the export is listed";
    EXPECT_FALSE(Shown(h, "PopupCanvas/ImportSavePopup/Card/Empty"));
    ASSERT_TRUE(Tap(h, list + "Save before the boss"));
    ASSERT_TRUE(Shown(h, "PopupCanvas/ConfirmPopup/Card/Yes"));
    EXPECT_NE(TextAt(h, "PopupCanvas/ConfirmPopup/Card/Message").find("before the boss"), std::string::npos);
    ASSERT_TRUE(Tap(h, "PopupCanvas/ConfirmPopup/Card/Yes"));
    h.Advance(1.0);
    // The game scene started again on the imported save; its screen works.
    EXPECT_GE(User().GetCoin(), 4242);
    EXPECT_TRUE(Shown(h, "Canvas/TopBar/Settings"));
    OpenSettings(h);
}

TEST(SaveTransferScene, ABadImportOrPasteSaysSoAndChangesNothing) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    h.Advance(0.5);
    // Well-formed JSON whose coin is true instead of a number. The file is still listed under its
    // name and is refused only after Yes, so being on the list says nothing about the content.
    h.WriteDataFile("broken.brannoch", "{\"coin\": true}");
    UserData* before = &User();
    OpenSettings(h);
    ASSERT_TRUE(Tap(h, kCard + "SaveFile/Right"));
    ASSERT_TRUE(Tap(h, "PopupCanvas/ImportSavePopup/Card/Saves/List/Viewport/Content/Save broken"));
    ASSERT_TRUE(Tap(h, "PopupCanvas/ConfirmPopup/Card/Yes"));
    EXPECT_EQ(TextAt(h, "PopupCanvas/ErrorPopup/Card/Ribbon/Text"), "Import failed");
    EXPECT_NE(TextAt(h, "PopupCanvas/ErrorPopup/Card/Message").find("nothing was changed"), std::string::npos);
    ASSERT_TRUE(Tap(h, "PopupCanvas/ErrorPopup/Card/Ok"));
    // Back to the list, and back again to the settings.
    EXPECT_TRUE(Shown(h, "PopupCanvas/ImportSavePopup/Card"));
    h.PressBack();
    h.Advance(0.5);

    ASSERT_TRUE(engine::Clipboard::SetText("not a save"));
    ASSERT_TRUE(Tap(h, kCard + "SaveCode/Right"));
    ASSERT_TRUE(Tap(h, "PopupCanvas/ConfirmPopup/Card/Yes"));
    EXPECT_EQ(TextAt(h, "PopupCanvas/ErrorPopup/Card/Ribbon/Text"), "Paste failed");
    ASSERT_TRUE(Tap(h, "PopupCanvas/ErrorPopup/Card/Ok"));
    // The same address after both failures shows that neither put another record in place.
    EXPECT_EQ(&User(), before);

    // Copy puts the code on the clipboard and says so.
    ASSERT_TRUE(Tap(h, kCard + "SaveCode/Left"));
    EXPECT_EQ(TextAt(h, "PopupCanvas/ErrorPopup/Card/Ribbon/Text"), "Copied");
    // Reading the clipboard can give no text at all; value_or keeps the check from using an empty
    // optional.
    EXPECT_TRUE(engine::Clipboard::GetText().value_or("").starts_with(SaveTransfer::CodePrefix));
}

// Three popups deep (settings, the import list, the confirmation): each close takes one off, whether by the
// popup's own button or the back key, and the back key after a button's close closes the next one down.
TEST(SaveTransferScene, ThreePopupsDeepEachCloseTakesOneOff) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    h.Advance(0.5);
    // Exports without the popups, so that the list has a row to tap and the settings popup is the
    // first one opened.
    ASSERT_TRUE(SaveTransfer::Export(User(), "kept").ok);
    UserData* before = &User();
    OpenSettings(h);
    ASSERT_TRUE(Tap(h, kCard + "SaveFile/Right"));
    const std::string list = "PopupCanvas/ImportSavePopup/Card";
    ASSERT_TRUE(Shown(h, list));
    EXPECT_FALSE(Shown(h, "PopupCanvas/SettingPopup/Card")) << "covered while the list shows";
    ASSERT_TRUE(Tap(h, list + "/Saves/List/Viewport/Content/Save kept"));
    ASSERT_TRUE(Shown(h, "PopupCanvas/ConfirmPopup/Card/No"));
    // A popup hides the one beneath it, so of the three only the newest is on the screen.
    EXPECT_FALSE(Shown(h, list));

    ASSERT_TRUE(Tap(h, "PopupCanvas/ConfirmPopup/Card/No"));  // the popup's own button
    EXPECT_FALSE(Shown(h, "PopupCanvas/ConfirmPopup/Card"));
    EXPECT_TRUE(Shown(h, list));
    EXPECT_EQ(&User(), before) << "nothing was imported";

    // The button must also have taken the confirmation off what the back key closes. If an entry
    // were left behind, this press would be spent on it and the list would stay open.
    h.PressBack();
    h.Advance(0.5);
    EXPECT_FALSE(Shown(h, list));
    EXPECT_TRUE(Shown(h, "PopupCanvas/SettingPopup/Card/Statistics"));
    h.PressBack();
    h.Advance(0.5);
    EXPECT_FALSE(Shown(h, "PopupCanvas/SettingPopup/Card"));
    EXPECT_TRUE(Shown(h, "Canvas/TopBar/Settings"));
    EXPECT_EQ(&User(), before);
}
