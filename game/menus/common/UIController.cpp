/*
 * Makes the controller that awoke last reachable through Instance and switches two panels,
 * ignoring one that is unset.
 */
#include "game/menus/common/UIController.h"

#include "engine/core/GameObject.h"

namespace {
engine::Ref<UIController> g_instance;
}

UIController* UIController::Instance() { return g_instance.get(); }

void UIController::Awake() { g_instance = this; }

void UIController::OnDestroy() {
    // A newer controller may have taken the place already, and its registration must survive this
    // one's end.
    if (g_instance.get() == this) g_instance.reset();
}

void UIController::ShowTabUpgrade(bool isShow) {
    if (_tabUpgrade) _tabUpgrade->SetActive(isShow);
}

void UIController::ShowTabSkill(bool isShow) {
    if (_tabSkill) _tabSkill->SetActive(isShow);
}
