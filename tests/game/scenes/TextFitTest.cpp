// Every text on every tab and popup fits its box in every language: each label's layout (the engine's own,
// so the widths are the real ones) against its rectangle. A panel with a text that does not fit is saved as
// a picture under the build folder's text-fit/, to look at.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/text/Texts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/PopupManager.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/common/UIPopupConfirm.h"
#include "game/menus/common/UIPopupMessage.h"
#include "game/menus/settings/UIPopupSetting.h"
#include "game/menus/settings/UIPopupStatistics.h"
#include "game/menus/settings/UISaveTransferRows.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::text::Texts;

// One thing to check: `name` goes into the picture's file name and into each failure message, and
// `open` is run on a freshly booted battle screen, so it must do all the steps that lead to the
// panel.
struct Panel {
    const char* name;
    std::function<void(GameHarness&)> open;
};

void Tab(GameHarness&, EnumBotTab tab) { BotUIController::Instance()->ToggleTab(tab); }
void Popup(const char* templateId) { TrellFramework::Popup::PopupManager::Instance().ShowPopup(templateId, false); }

// What a player can bring up, each opened over the battle screen as play opens it.
const std::vector<Panel>& Panels() {
    // Built on the first call and shared by both languages. The lambdas capture nothing, so they
    // hold no state from one harness to the next.
    static const std::vector<Panel> panels{
        {"Battle", [](GameHarness&) {}},
        {"Upgrade", [](GameHarness& h) { Tab(h, EnumBotTab::Upgrade); }},
        {"Equipment", [](GameHarness& h) { Tab(h, EnumBotTab::Equipment); }},
        {"Hero", [](GameHarness& h) {
             // The hero panel is reached from inside the Equipment tab, so that tab must be open
             // before its button can be clicked.
             Tab(h, EnumBotTab::Equipment);
             h.Click("Canvas/Tabs/Equipment/Body/HeroInfo");
         }},
        {"Inventory", [](GameHarness& h) { Tab(h, EnumBotTab::Inventory); }},
        {"DiscardByGrade", [](GameHarness& h) {
             Tab(h, EnumBotTab::Inventory);
             h.Click("Canvas/Tabs/Inventory/Body/Actions/SellByGrade");
         }},
        {"Craft", [](GameHarness& h) { Tab(h, EnumBotTab::Craft); }},
        {"EpicCraft", [](GameHarness& h) { Tab(h, EnumBotTab::LegendItem); }},
        {"Skill", [](GameHarness& h) { Tab(h, EnumBotTab::Skill); }},
        {"Dungeon", [](GameHarness& h) { Tab(h, EnumBotTab::Dungeon); }},
        {"DungeonReward", [](GameHarness& h) { Tab(h, EnumBotTab::DungeonReward); }},
        {"Rebirth", [](GameHarness& h) { Tab(h, EnumBotTab::Rebirth); }},
        {"BattlePass", [](GameHarness& h) { Tab(h, EnumBotTab::BattlePass); }},
        {"AdLoading", [](GameHarness&) { BotUIController::Instance()->ToggleTabSkillDeckOpen(EnumBotTab::AdLoading); }},
        {"OfflineReward", [](GameHarness&) { BotUIController::Instance()->ToggleTabSkillDeckOpen(EnumBotTab::OfflineReward); }},
        {"Settings", [](GameHarness&) { Popup(UIPopupSetting::TemplateId); }},
        {"Statistics", [](GameHarness&) { Popup(UIPopupStatistics::TemplateId); }},
        {"Export", [](GameHarness&) { Popup(UISaveTransferRows::ExportTemplateId); }},
        {"Import", [](GameHarness&) { Popup(UISaveTransferRows::ImportTemplateId); }},
        {"RebirthConfirm", [](GameHarness& h) {
             Tab(h, EnumBotTab::Rebirth);
             h.Click("Canvas/Tabs/Rebirth/Body/Offer/BtnRebirth");
         }},
        {"ImportRefused", [](GameHarness&) {
             // The texts are looked up when the panel opens, not when this list is built. The list
             // outlives a change of language, and a string stored in it would stay in the language
             // of the first run.
             UIPopupMessage::ShowError(Texts::Get("savetransfer.import_failed"),
                                       Texts::Format("savetransfer.not_a_save", "brannoch-2026-01-01.brannoch"));
         }},
    };
    return panels;
}

// Walks from the object up to its root and puts each parent's name in front, giving a path such as
// Canvas/Tabs/Craft. An object without a parent gives just its own name.
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::Transform* p = object.transform().parent(); p != nullptr; p = p->parent())
        path = p->gameObject().name() + "/" + path;
    return path;
}

/// The shown labels below `root` whose text is wider than their box, or whose lines do not fit its height.
void CollectOverflows(const engine::Transform& root, std::vector<std::string>& out) {
    const engine::GameObject& object = root.gameObject();
    // An inactive object hides everything below it, so the walk stops here and labels of closed
    // tabs are not measured.
    if (!object.activeInHierarchy()) return;
    if (auto* text = object.GetComponent<engine::ui::Text>(); text != nullptr && !text->text().empty()) {
        const engine::ui::UiRect box = text->rectTransform()->rect();
        const engine::ui::TextLayoutResult& layout = text->Layout();
        // One unit of slack: in a box 200 wide, a layout of 201 passes and one of 201.5 is
        // reported.
        const bool tooWide = layout.width > box.width + 1.0f;
        const bool tooTall = layout.lines.size() > 1 && layout.height > box.height + 2.0f;
        // The sizes are cut to whole numbers in the message, so 201.6 in a box of 200.4 reads as
        // 201 in 200.
        if (tooWide || tooTall)
            out.push_back(PathOf(object) + " \"" + text->text() + "\": " + std::to_string(int(layout.width)) + " x " +
                          std::to_string(int(layout.height)) + " in " + std::to_string(int(box.width)) + " x " +
                          std::to_string(int(box.height)));
    }
    // Children are visited whether or not this object's own label fits, so one call gathers every
    // overflow of the tree.
    for (int i = 0; i < root.childCount(); ++i) CollectOverflows(*root.GetChild(i), out);
}

// Draws whatever scene is live into a new offscreen renderer, so it must be called while the
// panel's harness still exists. Missing folders on the way to the file are created first.
void SavePicture(const fs::path& file) {
    auto renderer = engine::render::Renderer::CreateOffscreen(540, 960);
    engine::render::RenderSystem::RenderFrame(*renderer);
    fs::create_directories(file.parent_path());
    engine::render::Screenshot::SavePng(*renderer, file);
}

class TextFit : public ::testing::TestWithParam<const char*> {};

// Runs once per language over the whole panel list. Overflows are gathered first and reported
// last, after the pictures are saved, and reporting does not stop the loop, so one run names every
// label that is too big. Only a failed boot ends the run early.
TEST_P(TextFit, EveryLabelOfEveryPanelFitsItsBox) {
    const std::string language = GetParam();
    // Set BRANNOCH_TEXT_FIT_PICTURES to a folder to keep a picture of every panel, fitting or not.
    const char* keepAll = std::getenv("BRANNOCH_TEXT_FIT_PICTURES");
    for (const Panel& panel : Panels()) {
        GameHarnessOptions options;
        options.language = language;
        // A new harness for each panel, gone at the end of the turn, so no panel is measured on
        // top of the one before it.
        GameHarness h(options);
        ASSERT_TRUE(h.Boot());
        UserData& user = *DataManager::Instance()->UserData();
        // The record is changed before the panel is opened, so the panel is opened with stage 31
        // and level 30 already in place.
        user.SetStageNum(31);  // every menu open
        user.level = 30;
        h.Advance(0.5);
        panel.open(h);
        h.Advance(0.6);  // past the panels' opening motion
        std::vector<std::string> overflows;
        // Both canvases are searched, and one that is not there is skipped. The battle screen's
        // own shown labels are therefore measured again with each panel.
        for (const char* root : {"Canvas", "PopupCanvas"})
            if (engine::GameObject* object = h.Find(root)) CollectOverflows(object->transform(), overflows);
        // For example Craft-ko.png, so the two languages do not overwrite each other's pictures.
        const std::string file = std::string(panel.name) + "-" + language + ".png";
        if (keepAll != nullptr) SavePicture(fs::path(keepAll) / file);
        if (!overflows.empty()) SavePicture(fs::path(BRANNOCH_BINARY_DIR) / "text-fit" / file);
        for (const std::string& line : overflows) ADD_FAILURE() << panel.name << " (" << language << "): " << line;
    }
}

// The language code becomes the end of the test's name. GoogleTest takes only letters, digits and
// underscores there, so a code with a hyphen would need converting.
INSTANTIATE_TEST_SUITE_P(Languages, TextFit, ::testing::Values("en", "ko"),
                         [](const ::testing::TestParamInfo<const char*>& testCase) { return std::string(testCase.param); });

}  // namespace
