/*
 * Shows a craft batch that holds an Epic, one row per grade. Both halves of the work are borrowed
 * from UITabCraft: Build has BuildResultRows create the rows into this tab's arrays, and SetData
 * passes the same arrays to FillResultRows, so Build has to come first. The panel's close callback
 * and the OK button both end in Close, which goes through the bottom menu's toggle.
 */
#include "game/menus/craft/UITabLegendItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiNode.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/common/EquipView.h"
#include "game/menus/common/TabPanel.h"
#include "game/menus/craft/UITabCraft.h"

void UITabLegendItem::SetData(const std::vector<MyEquipInfo>& equipInfos) {
    UITabCraft::FillResultRows(equipInfos, Enum_Grade::Epic, _objResults, _imgResults, _imgResultBackgrounds, _txtResults,
                               _imgGrades);
}

void UITabLegendItem::Close() {
    if (BotUIController* bot = botUIController.get()) bot->ToggleTab(EnumBotTab::LegendItem);
}

UITabLegendItem* UITabLegendItem::Build(engine::ui::UiNode& tabs, BotUIController& bot) {
    const auto& style = tabs.style();
    TabPanel panel = TabPanel::Create(tabs, bot, EnumBotTab::LegendItem, "craft.epic_crafted", {820, 900});
    auto* tab = panel.root.Add<UITabLegendItem>();
    tab->botUIController = &bot;
    panel.OnClose([tab] { tab->Close(); });
    // The index is cast straight to a grade, so slot g holds the art of grade value g, 0 to 4.
    for (std::size_t g = 0; g < GradeCount; ++g) tab->_imgGrades[g] = EquipView::GradeRowArt(static_cast<Enum_Grade>(g));
    // Behind the rows: the panel's frame, then the glow, then the rest.
    engine::ui::UiNode glow = panel.root.Child("Glow").Top(120).Size(520, 520).Image("fx/glow_soft", style.gradeEpic).NoHits();
    glow.gameObject()->transform().SetSiblingIndex(0);
    UITabCraft::BuildResultRows(panel.body, 0, tab->_objResults, tab->_imgResults, tab->_imgResultBackgrounds,
                                tab->_txtResults, GradeCount);
    panel.body.Child("Ok").Bottom(0).Size(340, 120).Button(style.primary, engine::text::TextKey("common.ok"), [tab] { tab->Close(); });
    return tab;
}
