/*
 * Fills the import popup with one button per exported save each time it shows, plus a file chooser
 * button where the platform has one. Either way the press ends in
 * UISaveTransferRows::ConfirmImport, which asks before loading, so nothing is imported from here
 * directly.
 */
#include "game/menus/settings/UIPopupSaveImport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Transform.h"
#include "engine/platform/UserFiles.h"
#include "engine/text/Texts.h"
#include "engine/ui/UiBuilder.h"
#include "game/menus/settings/UISaveTransferRows.h"
#include "game/player/SaveTransfer.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"

void UIPopupSaveImport::OnEnable() {
    // The reference stays empty until the template has wired it, and then there is nothing to
    // fill.
    engine::Transform* content = list.get();
    if (content == nullptr) return;
    // Goes from the last child to the first, so removing one cannot shift those still to come.
    for (int i = content->childCount() - 1; i >= 0; --i) engine::Destroy(&content->GetChild(i)->gameObject());
    const auto names = SaveTransfer::ListExports();
    // The note shows only when the popup would hold no button at all: no exports and no file
    // chooser.
    if (engine::GameObject* note = emptyNote.get()) note->SetActive(names.empty() && !engine::UserFiles::CanChoose());
    engine::ui::UiNode node = engine::ui::UiBuilder::Wrap(&content->gameObject());
    // Where the platform has a file chooser (the browser), a save can come from any file on the device.
    if (engine::UserFiles::CanChoose())
        node.Child("Choose").Size(700, 120).Button(node.style().primary, engine::text::Texts::Get("savetransfer.import.choose"), [] {
            AudioManager::PlayEffect(SoundCommon::SFX_COMMON_BUTTON);
            const std::string_view ending = SaveTransfer::ExportExtension;
            engine::UserFiles::Choose(std::string(ending), SaveTransfer::MaxSaveBytes, engine::Paths::PersistentDataPath(),
                                      [ending](const std::string& file) {
                                          // ConfirmImport takes the bare save name, so the
                                          // extension is cut off by its length: an ending of 4
                                          // characters turns a name of 12 into its first 8.
                                          UISaveTransferRows::ConfirmImport(file.substr(0, file.size() - ending.size()));
                                      });
        });
    for (const std::string& name : names)
        node.Child("Save " + name).Size(700, 120).Button(node.style().secondary, name, [name] {
            AudioManager::PlayEffect(SoundCommon::SFX_COMMON_BUTTON);
            UISaveTransferRows::ConfirmImport(name);
        });
}
