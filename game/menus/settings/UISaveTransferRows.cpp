/*
 * Adds the statistics and save transfer buttons to the settings card and carries out what they
 * start. Saves leave by file or clipboard code and come back the same two ways. Exporting and
 * copying report their result in a message either way, while importing and pasting first ask for
 * confirmation, showing the current progress, and report only a failure. The templates must be
 * registered before a button is pressed, because the popups are opened by template id.
 */
#include "game/menus/settings/UISaveTransferRows.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/UtcClock.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/text/Texts.h"
#include "game/framework/ui/PopupManager.h"
#include "game/framework/ui/PopupWindow.h"
#include "game/menus/common/UIPopupConfirm.h"
#include "game/menus/common/UIPopupMessage.h"
#include "game/menus/settings/UIPopupSaveImport.h"
#include "game/menus/settings/UIPopupSetting.h"
#include "game/menus/settings/UIPopupStatistics.h"
#include "game/player/DataManager.h"
#include "game/player/SaveTransfer.h"
#include "game/player/UserData.h"
#include "game/player/UtilityFunctions.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <ctime>

using TrellFramework::Popup::PopupManager;
using TrellFramework::Popup::PopupWindow;
using engine::ui::UiNode;

namespace {
const UserData* Record() {
    if (!DataManager::HasInstance()) return nullptr;
    return DataManager::Instance()->UserData();
}

/// Two buttons side by side in one row of the settings card.
void PairRow(UiNode& card, std::string name, const char* left, void (*onLeft)(), const char* right, void (*onRight)()) {
    // Measured from the row's centre, the buttons cover -360 to -10 and 10 to 360: a gap of 20,
    // and 720 of the row's 740 units.
    UiNode row = UIPopupSetting::AddRow(card, std::move(name), 130.0f);
    auto button = [&row](const char* child, float x, const char* caption, void (*onClick)()) {
        row.Child(child).Anchor({0.5f, 0.5f}).Pos(x, 0).Size(350, 120).Button(row.style().secondary, engine::text::TextKey(caption), [onClick] {
            AudioManager::PlayEffect(SoundCommon::SFX_COMMON_BUTTON);
            // Called without a check, so both handlers must be real functions. They are plain
            // function pointers and cannot carry any captured state.
            onClick();
        });
    };
    button("Left", -185, left, onLeft);
    button("Right", 185, right, onRight);
}

// One message box serves both outcomes: the result picks the title, and its own message is the
// body.
void Tell(const SaveTransfer::Result& result, const char* okTitle, const char* failTitle) {
    UIPopupMessage::ShowError(engine::text::Texts::Get(result.ok ? okTitle : failTitle), result.message);
}

/// A suggested export name: the date.
std::string DefaultName() {
    const std::time_t now = static_cast<std::time_t>(engine::UtcClock::NowUnixSeconds());
    std::tm utc{};
    // Uses UTC, so near midnight the date can differ from the player's local one. A clock reading
    // of 0 would give 1970-01-01 after the prefix.
    gmtime_r(&now, &utc);
    return fmt::format("brannoch-{:%Y-%m-%d}", utc);
}
}  // namespace

void UISaveTransferRows::Build(UiNode& card) {
    UIPopupSetting::AddButtonRow(card, "Statistics", "stats.title", [] { ClickStatistics(); });
    PairRow(card, "SaveFile", "savetransfer.export_title", &ClickExport, "savetransfer.import_title", &ClickImport);
    PairRow(card, "SaveCode", "savetransfer.copy_code", &ClickCopy, "savetransfer.paste_code", &ClickPaste);
}

// Also registers the statistics and confirmation popups, which the handlers below rely on, so this
// one call covers every row that Build adds apart from the settings card itself.
void UISaveTransferRows::RegisterTemplates() {
    UIPopupStatistics::RegisterTemplate();
    UIPopupConfirm::RegisterTemplate();
    engine::ui::UiBuilder::RegisterTemplate(ExportTemplateId, [](engine::GameObject& root) {
        UiNode card = PopupWindow::Build(engine::ui::UiBuilder::Wrap(&root), "savetransfer.export_title", 860, 640);
        const engine::ui::UiStyle& s = card.style();
        card.Child("Hint").Anchor({0.5f, 1}).Pos(0, -140).Size(740, 110)
            .Text(engine::text::TextKey("savetransfer.export_hint"), s.body);
        UiNode field = card.InputField("Name", engine::text::TextKey("savetransfer.file_name"));
        field.Anchor({0.5f, 1}).Pos(0, -280).Size(740, 110);
        auto* input = field.Get<engine::ui::InputField>();
        input->SetCharacterLimit(static_cast<int>(SaveTransfer::MaxNameBytes));
        // The field starts with the date as it is when the card is built, and the player can type
        // over it.
        input->SetText(DefaultName());
        engine::Ref<engine::ui::InputField> ref(input);
        engine::Ref<PopupWindow> window(root.GetComponent<PopupWindow>());
        card.Child("Export").Anchor({0.5f, 0}).Pos(0, 50).Size(400, 120).Button(s.primary, engine::text::TextKey("savetransfer.export"), [ref, window] {
            AudioManager::PlayEffect(SoundCommon::SFX_COMMON_BUTTON);
            // The name is copied out before the window closes, because the field belongs to that
            // window. The export follows the closing, so its message does not open on top of this
            // popup. If the field is gone, an empty name is passed on.
            const std::string name = ref ? ref->text() : std::string();
            if (PopupWindow* w = window.get()) w->Close();
            ExportAs(name);
        });
    });
    engine::ui::UiBuilder::RegisterTemplate(ImportTemplateId, [](engine::GameObject& root) {
        UiNode card = PopupWindow::Build(engine::ui::UiBuilder::Wrap(&root), "savetransfer.import_title", 860, 1100);
        const engine::ui::UiStyle& s = card.style();
        card.Child("Hint").Anchor({0.5f, 1}).Pos(0, -150).Size(740, 150)
            .Text(engine::text::TextKey("savetransfer.import_hint"), s.body);
        // The list runs from 260 to 260 + 760 = 1020 units down the 1100-unit card, leaving 80 at
        // the bottom.
        UiNode content = card.Child("Saves").Anchor({0.5f, 1}).Pos(0, -260).Size(740, 760).ScrollView("List");
        // The layout stacks the buttons, which is why UIPopupSaveImport gives them a size but no
        // position.
        content.VerticalLayout(14.0f, {}, true);
        // The component is wired here but fills the list itself on showing, so the template holds
        // no save names.
        auto* import = root.AddComponent<UIPopupSaveImport>();
        import->list = &content.rect();
        UiNode empty = card.Child("Empty").Anchor({0.5f, 1}).Pos(0, -420).Size(740, 120)
                           .Text(engine::text::TextKey("savetransfer.none"), s.caption);
        import->emptyNote = empty.gameObject();
    });
}

void UISaveTransferRows::ClickStatistics() { UIPopupStatistics::Show(); }

void UISaveTransferRows::ClickExport() { PopupManager::Instance().ShowPopup(ExportTemplateId, false); }

void UISaveTransferRows::ClickImport() { PopupManager::Instance().ShowPopup(ImportTemplateId, false); }

// Describes the save that is about to be replaced, by stage, level and coins, for the confirmation
// texts. Without a record it is empty, and the question is still asked.
std::string UISaveTransferRows::ProgressNow() {
    const UserData* user = Record();
    if (user == nullptr) return {};
    return engine::text::Texts::Format("savetransfer.progress", user->StageNum(), user->GetLevel(),
                                       UtilityFunctions::GetAmountWithComma(user->GetCoin()));
}

void UISaveTransferRows::ClickCopy() {
    const UserData* user = Record();
    // With no record there is nothing to copy, and the press ends without a message.
    if (user == nullptr) return;
    Tell(SaveTransfer::CopyToClipboard(*user), "savetransfer.copied_title", "savetransfer.copy_failed");
}

void UISaveTransferRows::ClickPaste() {
    using engine::text::Texts;
    // The clipboard is read only after the player agrees, so what counts is its content at that
    // moment, not when the button was pressed.
    UIPopupConfirm::Show(Texts::Get("savetransfer.paste_code"), Texts::Format("savetransfer.confirm.paste", ProgressNow()), [] {
        const auto result = SaveTransfer::PasteFromClipboard();
        // Success shows no message from here; only a failure does.
        if (!result.ok) Tell(result, "savetransfer.loaded_title", "savetransfer.paste_failed");
    }, UIPopupConfirm::Choice{Texts::Get("savetransfer.confirm.replace"), Texts::Get("common.cancel"), true});
}

// Does nothing when there is no record. The name goes on as typed, and whatever the export makes
// of it comes back in the result's message.
void UISaveTransferRows::ExportAs(const std::string& name) {
    const UserData* user = Record();
    if (user == nullptr) return;
    Tell(SaveTransfer::Export(*user, name), "savetransfer.exported_title", "savetransfer.export_failed");
}

// Both the listed saves and the file chooser end here, with a name that has no extension. The name
// appears in the question and is copied into the callback, which runs only after the player has
// answered, when the caller's string may be gone.
void UISaveTransferRows::ConfirmImport(const std::string& name) {
    using engine::text::Texts;
    UIPopupConfirm::Show(Texts::Get("savetransfer.import_title"), Texts::Format("savetransfer.confirm.import", ProgressNow(), name), [name] {
        const auto result = SaveTransfer::Import(name);
        if (!result.ok) Tell(result, "savetransfer.loaded_title", "savetransfer.import_failed");
    }, UIPopupConfirm::Choice{Texts::Get("savetransfer.confirm.replace"), Texts::Get("common.cancel"), true});
}
