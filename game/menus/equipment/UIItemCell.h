#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/model/MyEquipInfo.h"
#include "game/player/RecordRef.h"

#include <array>
#include <string>

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UserData;

/// One owned piece in the inventory list: its picture in its grade frame, its level, and a mark while worn.
class UIItemCell final : public engine::Component {
public:
    static constexpr const char* TemplateId = "UI_ItemCell";
    static constexpr float Size = 150.0f;

    engine::Ref<engine::ui::Image> _imgSlot;
    engine::Ref<engine::ui::Image> _imgItem;
    engine::Ref<engine::GameObject> _objEquiped;
    engine::Ref<engine::ui::Text> _txtLevel;
    /// "▲" in the corner of a piece better than the one worn in its place.
    engine::Ref<engine::GameObject> _objBetter;
    std::array<std::string, 5> _slots;
    MyEquipInfo _equipInfo;
    RecordRef userData;

    void SetData(const MyEquipInfo& equipInfo, bool isRing);

    static void RegisterTemplate();
};
