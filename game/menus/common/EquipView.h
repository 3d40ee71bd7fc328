#pragma once

#include "engine/core/Color.h"
#include "engine/ui/UiNode.h"
#include "engine/text/TextKey.h"
#include "game/model/Enum_AbilityType.h"
#include "game/model/Enum_EquipType.h"
#include "game/model/Enum_Grade.h"

#include <functional>
#include <string>
#include <string_view>

struct EquipInfo;
struct MyEquipInfo;

namespace engine {
class GameObject;
class Transform;
}
class UserData;

/// What the crafting, equipment and inventory menus share in showing an item: the grade frames and colours,
/// the numbers in the shortest general format, an item's catalogue entry, and the item slot widget (grade
/// frame, picture, level) they all draw.
class EquipView final {
public:
    /// "ui/grade_common" ... "ui/grade_epic": the square frame with the grade's letter.
    static std::string GradeFrameArt(Enum_Grade grade);
    /// "ui/grade_bg_common" ...: the row background of a grade.
    static std::string GradeRowArt(Enum_Grade grade);
    /// "ui/grade_label_common" ...: the name tag of a grade.
    static std::string GradeLabelArt(Enum_Grade grade);
    static engine::Color GradeColor(Enum_Grade grade);
    /// The icon of a kind ("Sword" tab, empty slot).
    static std::string TypeIconArt(Enum_EquipType type);
    /// A number in the shortest general format: 5, 0.05, 27.5 (at most 7 significant digits).
    static std::string Number(float value);
    /// A value as players read it: whole numbers bare, others to one decimal, thousands separated.
    static std::string Amount(float value);
    /// An ability's value as players read it: shares as percentages ("3%"), amounts as Amount.
    static std::string AbilityValue(Enum_AbilityType type, float value);
    /// "Lv. 5", the one level format of the menus.
    static std::string Level(int level);
    /// An ability's name in the text table (none: an empty text).
    static engine::text::TextKey AbilityNameKey(Enum_AbilityType type);
    /// The piece's catalogue entry; nullptr for an empty slot or an unknown item.
    static const EquipInfo* Info(const MyEquipInfo& piece);
    /// Its picture's art id; "" when unknown.
    static std::string ItemArt(const MyEquipInfo& piece);

    /// An item slot of `size` under `parent`: the grade frame ("<name>"), the picture ("<name>/Item") and a
    /// level caption ("<name>/Level") along its bottom.
    static engine::ui::UiNode ItemSlot(engine::ui::UiNode& parent, std::string name, float size);

    /// Makes a widget with a picture take taps (no pressed look of its own: it tints while held).
    static void Clickable(engine::ui::UiNode& node, std::function<void()> onClick);

    /// The record a menu works on: `preferred`, else the data manager's; nullptr before start-up.
    static UserData* Record(UserData* preferred = nullptr);

    /// Removes the children of a container at once from the screen and at the end of the frame from the
    /// scene (a rebuilt list must not show its old cells for a frame, nor lay them out).
    static void ClearChildren(engine::Transform& container);
};
