/*
 * Fills one inventory cell from an owned piece and registers the template such cells are made
 * from. The template builder creates the widgets and stores references to them in the component;
 * SetData then writes picture, frame, level and marks into them. Cells can be refilled, so SetData
 * sets both marks on or off every time.
 */
#include "game/menus/equipment/UIItemCell.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/rules/EquipRules.h"
#include "game/rules/PieceComparison.h"
#include "game/menus/common/EquipView.h"
#include "game/player/UserData.h"

#include <fmt/format.h>

void UIItemCell::SetData(const MyEquipInfo& equipInfo, bool isRing) {
    (void)isRing;  // a ring is worn in either ring slot: IsWorn knows the kinds
    _equipInfo = equipInfo;
    const std::string art = EquipView::ItemArt(equipInfo);
    // A piece without art leaves the sprite as it was.
    if (engine::ui::Image* item = _imgItem.get(); item != nullptr && !art.empty()) item->SetSprite(art);
    const auto grade = static_cast<std::size_t>(equipInfo.grade);
    // The grade is used as an index into the frames stored by the template. The unsigned cast
    // turns a negative grade into a huge number, so one comparison rejects both ends and the old
    // frame stays.
    if (engine::ui::Image* slot = _imgSlot.get(); slot != nullptr && grade < _slots.size()) slot->SetSprite(_slots[grade]);
    if (engine::ui::Text* level = _txtLevel.get()) level->SetText(EquipView::Level(equipInfo.level));
    const UserData* user = EquipView::Record(userData);
    // Without a player record there is nothing to compare with, and both marks are hidden.
    if (engine::GameObject* mark = _objEquiped.get()) mark->SetActive(user != nullptr && EquipRules::IsWorn(*user, equipInfo));
    // Strictly greater: a piece equal to the worn one gets no arrow.
    if (engine::GameObject* better = _objBetter.get())
        better->SetActive(user != nullptr && PieceComparison::Against(*user, equipInfo) > 0);
}

void UIItemCell::RegisterTemplate() {
    engine::ui::UiBuilder::RegisterTemplate(TemplateId, [](engine::GameObject& root) {
        engine::ui::UiNode parent = engine::ui::UiBuilder::Wrap(&root).Size(Size, Size);
        // The slot widget fills the cell's root (the root is the slot: its frame takes the tap).
        engine::ui::UiNode slot = parent;
        slot.Image(EquipView::GradeFrameArt(Enum_Grade::Common));
        // The picture takes 74% of the cell, 111 of 150 units, so the grade frame stays visible
        // around it. It ignores hits so that a tap reaches the slot beneath.
        slot.Child("Item").Size(Size * 0.74f, Size * 0.74f).Pos(0, 4).Image("ui/white").NoHits();
        engine::ui::UiNode level = slot.Child("Level").Anchor({0.5f, 0}).Pos(0, 4).Size(Size - 16, 40);
        level.Text("", slot.style().number.With(30)).NoHits();
        engine::ui::UiNode worn = slot.Child("Worn").Anchor({1, 1}).Pos(-6, -6).Size(50, 50).Image("icons/check").NoHits();
        worn.Active(false);
        const engine::ui::UiStyle& style = slot.style();
        // Where the worn mark goes: a worn piece is never better than itself, and the grade badge keeps its corner.
        engine::ui::UiNode better = slot.Child("Better").Anchor({1, 1}).Pos(-6, -6).Size(50, 50);
        better.Text("▲", style.number.With(34).With(style.gain)).NoHits();
        better.Active(false);
        auto* cell = root.AddComponent<UIItemCell>();
        cell->_objBetter = better.gameObject();
        cell->_imgSlot = slot.image();
        // The slot and the root are the same object, so the picture is a direct child of the root
        // and is found by the name given above.
        cell->_imgItem = root.transform().Find("Item")->gameObject().GetComponent<engine::ui::Image>();
        cell->_txtLevel = level.text();
        cell->_objEquiped = worn.gameObject();
        // Filled in enum order, which is what lets SetData use the grade as the index.
        for (std::size_t g = 0; g < cell->_slots.size(); ++g) cell->_slots[g] = EquipView::GradeFrameArt(static_cast<Enum_Grade>(g));
        EquipView::Clickable(slot, {});
    });
}
