#pragma once

#include "engine/ui/UiNode.h"

#include <string>

/// The settings popup's rows beyond the volumes: the statistics, and moving the save (export to a named file,
/// import one, copy and paste it as a text code). Each action answers in a message popup.
class UISaveTransferRows final {
public:
    static constexpr const char* ExportTemplateId = "ExportSavePopup";
    static constexpr const char* ImportTemplateId = "ImportSavePopup";

    /// Adds the rows to the settings card.
    static void Build(engine::ui::UiNode& card);
    /// The popups the rows open.
    static void RegisterTemplates();

    static void ClickStatistics();
    static void ClickExport();
    static void ClickImport();
    static void ClickCopy();
    static void ClickPaste();
    /// Exports under `name`, then says how it went.
    static void ExportAs(const std::string& name);
    /// Asks, then imports the named export.
    static void ConfirmImport(const std::string& name);
    /// "stage 58, level 40, 12,345 coins": what an import would replace.
    static std::string ProgressNow();
};
