#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {
class ScrollRect;
}

class UITabSkill;

/// Lets a skill be dragged straight out of the skills grid onto a deck slot: a drag that starts on an
/// unlocked cell hands the pointer to the tab's drag icon, which follows the finger from there. A drag on a
/// locked cell, or a mostly vertical one while the list scrolls, moves the list instead.
class UISkillCellDrag final : public engine::Component,
                              public engine::ui::IBeginDragHandler,
                              public engine::ui::IDragHandler,
                              public engine::ui::IEndDragHandler {
public:
    engine::Ref<UITabSkill> uiTabSkill;
    engine::Ref<engine::ui::ScrollRect> scrollRect;

    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    // The pointer has moved on to the drag icon or the list by then: nothing more reaches the cell.
    void OnDrag(engine::ui::PointerEventData&) override {}
    void OnEndDrag(engine::ui::PointerEventData&) override {}

private:
    void HandToList(engine::ui::PointerEventData& data);
};
