/*
 * Turns model values into what the item menus draw: art ids and colours for grades, icons for
 * kinds, and text for numbers, abilities and levels. The art and text helpers hold no state, and
 * unknown grades or kinds fall back to a plain default instead of failing. AbilityValue builds on
 * Amount, ItemArt on Info, and ItemSlot on GradeFrameArt, so a change to one of those shows up in
 * its callers. The remaining helpers work on the scene, emptying containers and making nodes
 * clickable, or find the player's record.
 */
#include "game/menus/common/EquipView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Texts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/model/GameBaseData.h"
#include "game/model/MyEquipInfo.h"
#include "game/player/DataManager.h"
#include "game/player/UtilityFunctions.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

// The suffix shared by the three grade art ids, so frame, row and label art must all use these
// spellings. The return after the switch catches a value outside the enum, such as one cast from a
// stored number.
std::string GradeLow(Enum_Grade grade) {
    switch (grade) {
        case Enum_Grade::Common: return "common";
        case Enum_Grade::Rare: return "rare";
        case Enum_Grade::Unique: return "unique";
        case Enum_Grade::Legend: return "legend";
        case Enum_Grade::Epic: return "epic";
    }
    return "common";
}

}  // namespace

engine::text::TextKey EquipView::AbilityNameKey(Enum_AbilityType type) {
    // Tested first so that a missing ability does not become a key made of the bare "abil."
    // prefix.
    if (type == Enum_AbilityType::None || ToString(type).empty()) return engine::text::TextKey("");
    return engine::text::TextKey("abil." + std::string(ToString(type)));
}

std::string EquipView::GradeFrameArt(Enum_Grade grade) { return "ui/grade_" + GradeLow(grade); }
std::string EquipView::GradeRowArt(Enum_Grade grade) { return "ui/grade_bg_" + GradeLow(grade); }
std::string EquipView::GradeLabelArt(Enum_Grade grade) { return "ui/grade_label_" + GradeLow(grade); }

engine::Color EquipView::GradeColor(Enum_Grade grade) {
    const auto& s = engine::ui::UiStyle::Default();
    switch (grade) {
        case Enum_Grade::Common: return s.gradeCommon;
        case Enum_Grade::Rare: return s.gradeRare;
        case Enum_Grade::Unique: return s.gradeUnique;
        case Enum_Grade::Legend: return s.gradeLegend;
        case Enum_Grade::Epic: return s.gradeEpic;
    }
    return s.gradeCommon;
}

std::string EquipView::TypeIconArt(Enum_EquipType type) {
    switch (type) {
        case Enum_EquipType::Sword: return "item/Hero_Paladin_Sword_01_01";
        case Enum_EquipType::Shield: return "item/Hero_Paladin_Shield_01_01";
        case Enum_EquipType::Helmet: return "item/helmet_02";
        case Enum_EquipType::Armor: return "item/armor_02";
        case Enum_EquipType::Ring: return "item/ring_ruby_1";
        case Enum_EquipType::None: break;
    }
    return "ui/white";
}

std::string EquipView::Number(float value) {
    if (!std::isfinite(value)) return "0";
    // Seven significant digits hide float noise, so 0.05f prints as "0.05"; from eight whole
    // digits on the format turns to an exponent, 12345678 giving "1.234568e+07".
    std::string s = fmt::format("{:.7g}", value);
    // Negative zero would otherwise show its sign.
    return s == "-0" ? "0" : s;
}

std::string EquipView::Amount(float value) {
    if (!std::isfinite(value)) return "0";
    // Rounds once, in tenths, and splits afterwards, so a carry reaches the whole part: 1.96
    // becomes 20 tenths and prints "2", while 1234.56 becomes 12346 tenths, whole 1234 and rest 6.
    const double tenths = std::round(static_cast<double>(value) * 10.0);
    const auto whole = static_cast<long long>(std::trunc(tenths / 10.0));
    const int rest = static_cast<int>(std::llabs(static_cast<long long>(tenths) % 10));
    std::string text = UtilityFunctions::GetAmountWithComma(whole);
    // The whole part of a value between -1 and 0 is plain 0 and has lost the sign: -0.34 gives -3
    // tenths, whole 0 and rest 3, and must read "-0.3".
    if (whole == 0 && tenths < 0) text = "-0";
    if (text == "-0" && rest == 0) text = "0";
    return rest == 0 ? text : fmt::format("{}.{}", text, rest);
}

std::string EquipView::AbilityValue(Enum_AbilityType type, float value) {
    using A = Enum_AbilityType;
    switch (type) {
        case A::CriticalPercent:  // already in percent points
            return Amount(value) + "%";
        case A::PowerPercent:
        case A::PowerSpeedPercent:
        case A::CriticalAmountPercent:
        case A::HpPercent:
        case A::MoveSpeedPercent:
        case A::DoubleMaterialPercent:
        case A::DoubleCoinPercent:
            // These are stored as fractions, so 0.03 shows as "3%". A new fractional ability has
            // to join this list, or the default prints it as a bare amount.
            return Amount(value * 100.0f) + "%";
        default: return Amount(value);
    }
}

std::string EquipView::Level(int level) { return engine::text::Texts::Format("common.level", level); }

const EquipInfo* EquipView::Info(const MyEquipInfo& piece) {
    if (piece.IsEmpty()) return nullptr;
    return GameBaseData::Instance().equipBaseData.GetEquipInfo(piece.type, piece.id);
}

std::string EquipView::ItemArt(const MyEquipInfo& piece) {
    const EquipInfo* info = Info(piece);
    return info != nullptr ? info->img : std::string{};
}

engine::ui::UiNode EquipView::ItemSlot(engine::ui::UiNode& parent, std::string name, float size) {
    engine::ui::UiNode slot = parent.Child(std::move(name)).Size(size, size).Image(GradeFrameArt(Enum_Grade::Common));
    slot.Child("Item").Size(size * 0.74f, size * 0.74f).Pos(0, size * 0.02f).Image("ui/white").NoHits();
    // The caption grows with the slot but not below 28: a slot of 150 gets 30, one of 100 stays at
    // 28.
    engine::ui::TextStyle level = slot.style().number.With(static_cast<int>(std::max(28.0f, size * 0.2f)));
    slot.Child("Level").Anchor({0.5f, 0}).Pos(0, 4).Size(size - 16, size * 0.26f).Text("", level).NoHits();
    return slot;
}

void EquipView::ClearChildren(engine::Transform& container) {
    // Counts down so that the indices still to visit stay right even if a child leaves the
    // container.
    for (int i = container.childCount() - 1; i >= 0; --i) {
        engine::GameObject& child = container.GetChild(i)->gameObject();
        child.SetActive(false);
        // The object lives until the end of the frame; the new name keeps a lookup by the old one
        // from finding it instead of its replacement.
        child.SetName(child.name() + " (removed)");
        engine::Destroy(&child);
    }
}

UserData* EquipView::Record(UserData* preferred) {
    if (preferred != nullptr) return preferred;
    if (!DataManager::HasInstance()) return nullptr;
    DataManager* manager = DataManager::Instance();
    return manager != nullptr ? manager->UserData() : nullptr;
}

void EquipView::Clickable(engine::ui::UiNode& node, std::function<void()> onClick) {
    // The button needs a graphic as its target, so a node without a picture gets a fully
    // transparent one.
    if (node.image() == nullptr) node.Fill(engine::Color::clear());
    auto* button = node.Add<engine::ui::Button>();
    button->SetTargetGraphic(node.image());
    if (onClick) button->onClick.AddListener(std::move(onClick));
}
