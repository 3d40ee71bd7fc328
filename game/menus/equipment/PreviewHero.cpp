/*
 * Shows the hero in a menu box as a world-unit skeleton scaled to UI size, with the worn aura
 * behind him. Build creates the objects and leaves the aura holder empty; OnEnable then applies
 * the equipment look and the aura, and both can be applied again whenever the equipment changes.
 * The aura objects are made on the first ApplyAura that finds the game tables, and are kept and
 * switched on or off afterwards.
 */
#include "game/menus/equipment/PreviewHero.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiNode.h"
#include "game/characters/HunterPaladin.h"
#include "game/model/GameBaseData.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"

namespace {

// The paladin's skeleton stands about this many world units tall.
constexpr float HeroWorldHeight = 2.1f;

}  // namespace

// Looked up on each call, so a preview without its own record follows whichever record the data
// manager holds at that moment.
UserData* PreviewHero::User() const { return userData ? userData.get() : DataManager::Current(); }

void PreviewHero::OnEnable() {
    ApplyNewSkin();
    ApplyAura();
}

void PreviewHero::ApplyNewSkin() {
    if (_animation) HunterPaladin::ApplyEquipmentLook(_animation->skeleton(), User());
}

void PreviewHero::MakeAuras() {
    // Runs to the end once: a filled list stops later calls. When the tables are not there yet,
    // nothing is made and the next ApplyAura tries again.
    if (!objAuras.empty() || !_auraHolder || !GameBaseData::HasInstance()) return;
    for (const AuraInfo& info : GameBaseData::Instance().auraBaseData.auraInfos) {
        const engine::Prefab* prefab = engine::PrefabRegistry::Find(info.fxTemplate);
        // A missing template still gets an empty object, because ApplyAura uses the table index
        // directly on this list; skipping an entry would shift all the auras after it.
        engine::GameObject* aura = prefab ? engine::Instantiate(*prefab, _auraHolder.get())
                                          : engine::GameObject::Create(info.fxTemplate, _auraHolder.get());
        aura->SetActive(false);
        objAuras.emplace_back(aura);
    }
}

void PreviewHero::ApplyAura() {
    MakeAuras();
    // Everything is switched off first, so the early return below and an index out of range both
    // leave the hero without an aura.
    for (const auto& aura : objAuras)
        if (aura) aura->SetActive(false);
    const UserData* user = User();
    if (user == nullptr || !GameBaseData::HasInstance()) return;
    const int idx = GameBaseData::Instance().auraBaseData.GetAuraIdx(user->activeMyAuraInfo.id);
    // With four auras in the table, indices 0 to 3 can be shown, while -1 or 4 shows none.
    if (idx >= 0 && static_cast<std::size_t>(idx) < objAuras.size() && objAuras[static_cast<std::size_t>(idx)])
        objAuras[static_cast<std::size_t>(idx)]->SetActive(true);
}

PreviewHero* PreviewHero::Build(engine::ui::UiNode& box, float heroHeight, UserData* user) {
    using engine::GameObject;
    // World-unit children under the UI: scaled up to UI units, drawn in the panel's order.
    const float scale = heroHeight / HeroWorldHeight;
    GameObject* root = GameObject::Create("Hero", &box.gameObject()->transform());
    // For a height of 400 the scale is 400 / 2.1, about 190, and the root sits 168 below the box's
    // origin, which puts the top of the figure about 232 above it.
    root->transform().SetLocalPosition({0.0f, -heroHeight * 0.42f, 0.0f});
    root->transform().SetLocalScale({scale, scale, 1.0f});

    // The auras first, so they are drawn behind the body; filled at the first showing, once the battle's
    // effect templates exist.
    GameObject* auras = GameObject::Create("Auras", &root->transform());

    GameObject* body = GameObject::Create("Skeleton", &root->transform());
    auto* animation = body->AddComponent<engine::anim::SkeletonAnimation>("hero", "idle", true);
    body->AddComponent<engine::anim::SkeletonRenderer>();

    auto* preview = box.Add<PreviewHero>();
    // The references are set after the component is added. ApplyNewSkin and MakeAuras check
    // theirs, so being enabled before this point does no more than skip the work.
    preview->_animation = animation;
    preview->_auraHolder = &auras->transform();
    preview->userData = user;
    return preview;
}
