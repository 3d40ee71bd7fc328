/*
 * Fills the dungeon list from the dungeon table whenever the tab is enabled. Build prepares the
 * template, the scroll list and the player record; SetData then clears the old cells and creates
 * one per table entry. After that each cell looks after its own countdown and entry.
 */
#include "game/menus/dungeons/UITabDungeon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiNode.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/common/TabPanel.h"
#include "game/menus/dungeons/UIDungeonCell.h"
#include "game/model/GameBaseData.h"

#include <string>

void UITabDungeon::OnEnable() { SetData(); }

void UITabDungeon::SetData() {
    engine::Transform* field = _dungeonCellField.get();
    // Without a list or a template, as before Build has set them, nothing is cleared or created.
    if (field == nullptr || _dungeonCell == nullptr) return;
    // Going from last to first keeps the remaining indices valid even if a child leaves the list.
    for (int i = field->childCount() - 1; i >= 0; --i) {
        engine::GameObject& old = field->GetChild(i)->gameObject();
        // Out of the list at once; destroyed at the end of the frame.
        old.SetActive(false);
        engine::Destroy(&old);
    }
    for (const DungeonInfo& info : GameBaseData::Instance().dungeonData.dungeonInfos) {
        engine::GameObject* object = engine::Instantiate(*_dungeonCell, field);
        object->transform().SetLocalScale(engine::Vector3::one());
        object->SetName(std::string(ToString(info.type)));
        if (auto* cell = object->GetComponent<UIDungeonCell>()) {
            // Record and menu go in before SetData, which already reads the player's level and
            // cool-down.
            cell->userData = userData;
            cell->botUIController = botUIController;
            cell->SetData(info);
        }
    }
}

void UITabDungeon::Close() {
    if (BotUIController* bot = botUIController.get()) bot->ToggleTab(EnumBotTab::Dungeon);
}

UITabDungeon* UITabDungeon::Build(engine::ui::UiNode& tabs, BotUIController& bot) {
    // Has to come before the Find below, which looks up this very template.
    UIDungeonCell::RegisterTemplate();
    TabPanel panel = TabPanel::Create(tabs, bot, EnumBotTab::Dungeon, "menu.dungeon");
    auto* tab = panel.root.Add<UITabDungeon>();
    tab->botUIController = &bot;
    tab->userData = bot.userData;
    tab->_dungeonCell = engine::PrefabRegistry::Find(UIDungeonCell::TemplateId);
    panel.OnClose([tab] { tab->Close(); });
    engine::ui::UiNode list = TabPanel::ScrollList(panel.body);
    tab->_dungeonCellField = &list.gameObject()->transform();
    return tab;
}
