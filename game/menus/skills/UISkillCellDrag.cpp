/*
 * Decides at the start of a drag whether the skill or the list moves, then passes the pointer on
 * to the winner.
 */
#include "game/menus/skills/UISkillCellDrag.h"

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/menus/skills/UISkillCell.h"
#include "game/menus/skills/UITabSkill.h"

#include <cmath>

void UISkillCellDrag::OnBeginDrag(engine::ui::PointerEventData& data) {
    const UISkillCell* cell = GetComponent<UISkillCell>();
    const engine::Vector2 moved = data.position - data.pressPosition;
    // A move of (10, -30) is vertical; an exact diagonal such as (20, 20) is not, and picks up the
    // skill.
    const bool vertical = std::fabs(moved.y) > std::fabs(moved.x);
    const engine::ui::ScrollRect* list = scrollRect.get();
    if (!uiTabSkill || cell == nullptr || cell->IsLocked() || (list != nullptr && list->vertical() && vertical)) {
        HandToList(data);
        return;
    }
    uiTabSkill->BeginDragFromGrid(cell->GetSkillType(), data);
}

void UISkillCellDrag::HandToList(engine::ui::PointerEventData& data) {
    engine::ui::ScrollRect* list = scrollRect.get();
    if (list == nullptr) return;
    // Redirected first, then the list is given the two opening events it missed, so it starts as
    // if pressed directly.
    data.pointerDrag = &list->gameObject();
    list->OnInitializePotentialDrag(data);
    list->OnBeginDrag(data);
}
