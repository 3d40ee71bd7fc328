/*
 * Shows one aura in one of three states, locked, worn or ready to wear, and lets the player put it
 * on or take it off. Build creates the widgets with placeholder content; SetData then fills them
 * and picks the state from the player record. A click writes the new id into that record and calls
 * onUpdate, leaving it to the owner to refresh the cells, since the cell does not redraw itself.
 */
#include "game/menus/rebirth/UIAuraCell.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiStyle.h"
#include "game/menus/common/EquipView.h"
#include "game/model/DataTexts.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"

#include <string>

UserData* UIAuraCell::User() const { return userData ? userData.get() : DataManager::Current(); }

// The unlock level is inclusive: with unlockLv 5, level 4 is locked and level 5 is open. Locked
// wins over worn, and a missing record counts as locked. Of objLocked, btnEquip and btnUnEquip
// exactly one is shown, which matters because Build puts all three in the same place.
void UIAuraCell::SetData(const AuraInfo& newAuraInfo, std::function<void()> OnUpdate) {
    auraInfo = newAuraInfo;
    onUpdate = std::move(OnUpdate);
    if (txtAuraName) txtAuraName->SetText(DataTexts::AuraName(auraInfo));
    if (auraImg) auraImg->SetSprite(auraInfo.img);
    const UserData* user = User();
    const bool locked = user == nullptr || user->rebirthLv < auraInfo.unlockLv;
    const bool active = !locked && user->activeMyAuraInfo.id == auraInfo.id;
    if (tagEquip) tagEquip->SetActive(active);
    if (layerLocked) layerLocked->SetActive(locked);
    if (objLocked) objLocked->SetActive(locked);
    if (txtLockLv) txtLockLv->SetText(EquipView::Level(auraInfo.unlockLv));
    if (btnEquip) btnEquip->SetActive(!locked && !active);
    if (btnUnEquip) btnUnEquip->SetActive(active);
}

void UIAuraCell::ClickEquip() {
    UserData* user = User();
    if (user == nullptr) return;
    AudioManager::PlayEffect(SoundCommon::SFX_EQUIP_MOUNTING);
    user->activeMyAuraInfo.id = auraInfo.id;
    // Kept last: the owner may mark this cell for destruction in the callback, as UITabRebirth
    // does when it rebuilds its list.
    if (onUpdate) onUpdate();
}

void UIAuraCell::ClickUnEquip() {
    UserData* user = User();
    if (user == nullptr) return;
    AudioManager::PlayEffect(SoundCommon::SFX_COMMON_BUTTON);
    // Id 0 stands for no aura worn, so an aura in the table must not use it, or SetData would mark
    // that one as worn.
    user->activeMyAuraInfo.id = 0;
    if (onUpdate) onUpdate();
}

UIAuraCell* UIAuraCell::Build(engine::ui::UiNode& cell, UserData* user) {
    using engine::ui::TextAnchor;
    using engine::ui::UiNode;
    const engine::ui::UiStyle& style = cell.style();
    UiNode frame = cell.Child("Frame").Anchor({0, 0.5f}).Pos(18, 0).Size(124, 124).Frame(style.wellFrame);
    frame.NoHits();
    UiNode img = frame.Child("Image").Stretch(8, 8, 8, 8).Image("auras/holy_halo");
    img.NoHits();
    UiNode name = cell.Child("Name").Anchor({0, 0.5f}).Pos(162, 20).Size(420, 56);
    name.Text("", style.heading.Aligned(TextAnchor::MiddleLeft)).NoHits();
    UiNode tag = cell.Child("TagEquip").Anchor({0, 0.5f}).Pos(162, -34).Size(190, 46).Frame("ui/button_gold");
    tag.NoHits();
    // A copy, so the size set here stays with this tag and the shared style keeps its own.
    engine::ui::TextStyle tagText = style.primary.label;
    tagText.size = 32;
    tag.Child("Text").Stretch().Text(engine::text::TextKey("common.worn"), tagText).NoHits();

    UiNode equip = cell.Child("Equip").Anchor({1, 0.5f}).Pos(-20, 0).Size(220, 120);
    equip.Button(style.primary, engine::text::TextKey("common.equip"));
    UiNode unequip = cell.Child("UnEquip").Anchor({1, 0.5f}).Pos(-20, 0).Size(220, 120);
    unequip.Button(style.danger, engine::text::TextKey("common.unequip"));

    UiNode layer = cell.Child("LayerLocked").Stretch(4, 4, 4, 4).Fill(engine::Color{0.04f, 0.05f, 0.12f, 0.62f});
    layer.NoHits();
    UiNode lock = cell.Child("Locked").Anchor({1, 0.5f}).Pos(-20, 0).Size(220, 120);
    lock.NoHits();
    lock.Child("Icon").Anchor({0, 0.5f}).Pos(10, 0).Size(80, 80).Image("icons/lock").NoHits();
    UiNode lockLv = lock.Child("Level").Anchor({1, 0.5f}).Pos(0, 0).Size(120, 60);
    lockLv.Text(engine::text::TextKey("common.level", {"1"}), style.heading.With(style.muted)).NoHits();

    auto* auraCell = cell.Add<UIAuraCell>();
    auraCell->userData = user;
    auraCell->txtAuraName = name.text();
    auraCell->tagEquip = tag.gameObject();
    auraCell->layerLocked = layer.gameObject();
    auraCell->objLocked = lock.gameObject();
    auraCell->txtLockLv = lockLv.text();
    auraCell->auraImg = img.image();
    auraCell->btnEquip = equip.gameObject();
    auraCell->btnUnEquip = unequip.gameObject();
    // The click handlers are wired last because they need the component, which was added only
    // after the widgets. Each tests self, so a tap after the component is gone does nothing.
    const engine::Ref<UIAuraCell> self(auraCell);
    equip.OnClick([self] {
        if (self) self->ClickEquip();
    });
    unequip.OnClick([self] {
        if (self) self->ClickUnEquip();
    });
    return auraCell;
}
