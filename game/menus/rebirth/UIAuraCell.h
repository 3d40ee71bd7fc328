#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/model/AuraInfo.h"
#include "game/player/RecordRef.h"

#include <functional>

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
class UiNode;
}  // namespace ui
}  // namespace engine

class UserData;

/// One aura of the rebirth tab: its picture and name, locked below its rebirth level, otherwise worn or
/// not with the matching button. A change of the worn aura is reported through onUpdate.
class UIAuraCell final : public engine::Component {
public:
    engine::Ref<engine::ui::Text> txtAuraName;
    /// The tag of the worn aura.
    engine::Ref<engine::GameObject> tagEquip;
    engine::Ref<engine::GameObject> layerLocked;
    engine::Ref<engine::GameObject> objLocked;
    engine::Ref<engine::ui::Text> txtLockLv;
    engine::Ref<engine::ui::Image> auraImg;
    engine::Ref<engine::GameObject> btnEquip;
    engine::Ref<engine::GameObject> btnUnEquip;
    std::function<void()> onUpdate;
    AuraInfo auraInfo;
    /// The player record; empty: the data manager's.
    RecordRef userData;

    void SetData(const AuraInfo& newAuraInfo, std::function<void()> OnUpdate);
    void ClickEquip();
    void ClickUnEquip();
    /// Bound to a tap on the cell itself; nothing happens.
    void ClickSet() {}

    /// Builds the cell's widgets into `cell` (a framed row) and adds this component to it.
    static UIAuraCell* Build(engine::ui::UiNode& cell, UserData* user = nullptr);

private:
    UserData* User() const;
};
