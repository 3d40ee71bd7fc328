#include "game/framework/ui/UIPanelPunch.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace TrellFramework {

UIPanelPunch* UIPanelPunch::AddTo(engine::GameObject& panel, std::string burstEffectId) {
    auto* punch = panel.GetComponent<UIPanelPunch>();
    if (!punch) punch = panel.AddComponent<UIPanelPunch>();
    punch->burstEffectId = std::move(burstEffectId);
    return punch;
}

void UIPanelPunch::OnEnable() { UIOpen(); }

void UIPanelPunch::OnDisable() {
    engine::anim::DOKill(transform());
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void UIPanelPunch::UIOpen() {
    UIObjectWithEffectBase::UIOpen();
    if (burstEffectId.empty()) return;
    // A sibling just behind the panel, not a child: hiding the panel early must not stop the burst before
    // it has gone back to the pool.
    engine::Transform& self = transform();
    engine::Transform* parent = self.parent();
    if (!parent) return;
    if (UIEffectPlayer* burst = UIEffectPlayer::SpawnFromPool(burstEffectId, parent, self.localPosition()))
        burst->transform().SetSiblingIndex(self.GetSiblingIndex());
}

}  // namespace TrellFramework
