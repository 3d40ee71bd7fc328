#include "game/menus/skills/DragDrop.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/skills/UITabSkill.h"

void DragDrop::Awake() {
    rectTransform = engine::ui::RectTransform::Of(gameObject());
    canvasGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();
    if (!canvas) canvas = gameObject().GetComponentInParent<engine::ui::Canvas>();
}

void DragDrop::Rest() {
    _fromGrid = false;
    _return.Kill();
    _lift.Kill();
    transform().SetLocalPosition(engine::Vector3::zero());
    transform().SetLocalScale(engine::Vector3::one());
    if (canvasGroup) {
        canvasGroup->SetAlpha(1.0f);
        canvasGroup->SetBlocksRaycasts(true);
    }
}

void DragDrop::SetData(std::string_view artId) {
    gameObject().SetActive(true);
    if (image) image->SetSprite(artId);
    Rest();
    if (uiTabSkill) uiTabSkill->SetDragging(false);
}

void DragDrop::Hide() { gameObject().SetActive(false); }

void DragDrop::OnDisable() {
    _return.Kill();
    _lift.Kill();
}

engine::Vector2 DragDrop::ParentLocal(engine::Vector2 screen) const {
    engine::Transform* parent = transform().parent();
    if (!canvas || parent == nullptr) return screen;
    return (canvas->ViewMatrix() * parent->localToWorld()).Inverse().Apply(screen);
}

void DragDrop::OnBeginDrag(engine::ui::PointerEventData& data) {
    _return.Kill();
    const engine::Vector3 at = transform().localPosition();
    _grab = engine::Vector2{at.x, at.y} - ParentLocal(data.pressPosition);
    if (canvasGroup) {
        canvasGroup->SetAlpha(DragAlpha);
        canvasGroup->SetBlocksRaycasts(false);
    }
    _lift = engine::anim::DOScale(transform(), LiftScale, 0.1f).SetEase(engine::anim::Ease::OutQuad);
    if (uiTabSkill) uiTabSkill->SetDragging(true);
    OnDrag(data);
}

void DragDrop::TakeOver(engine::ui::PointerEventData& data) {
    data.pointerDrag = &gameObject();
    data.eligibleForClick = false;  // the cell it started on must not take the release as a tap
    OnBeginDrag(data);
    _grab = {};
    _fromGrid = true;
    OnDrag(data);
}

void DragDrop::OnDrag(engine::ui::PointerEventData& data) {
    // Placed from the pointer itself rather than summed moves: nothing is lost to the drag threshold, and
    // the canvas's scale is already in the mapping.
    const engine::Vector2 at = ParentLocal(data.position) + _grab;
    transform().SetLocalPosition({at.x, at.y, 0.0f});
}

void DragDrop::OnEndDrag(engine::ui::PointerEventData&) {
    _lift.Kill();
    transform().SetLocalScale(engine::Vector3::one());
    if (canvasGroup) {
        canvasGroup->SetAlpha(1.0f);
        canvasGroup->SetBlocksRaycasts(true);
    }
    if (uiTabSkill) uiTabSkill->SetDragging(false);
    // Out of the grid and dropped off the deck: nothing is held, as if the drag had not happened.
    if (_fromGrid && gameObject().activeInHierarchy() && uiTabSkill) {
        uiTabSkill->ClickCancelEquip();
        return;
    }
    // A drop on a slot has already closed the layer; anywhere else the icon glides home.
    if (gameObject().activeInHierarchy())
        _return = engine::anim::DOLocalMove(transform(), engine::Vector3::zero(), ReturnSeconds)
                      .SetEase(engine::anim::Ease::OutQuad);
    else
        transform().SetLocalPosition(engine::Vector3::zero());
}
