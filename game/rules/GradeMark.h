#pragma once

#include "engine/core/Color.h"
#include "game/model/Enum_Grade.h"

#include <string>

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

/// An item's grade in words as well as colour, so no player has to tell the grades apart by colour alone:
/// its letter (C, R, U, L, E), its name, and a badge with the letter for the corner of an icon's frame.
class GradeMark final {
public:
    static constexpr float BadgeSize = 44.0f;

    /// "C", "R", "U", "L" or "E"; "?" outside the enumeration.
    static std::string Letter(Enum_Grade grade);
    /// "Common", "Rare", "Unique", "Legend" or "Epic".
    static std::string Name(Enum_Grade grade);
    /// The name a player reads, in the language the game speaks ("Rare", "희귀").
    static std::string ShownName(Enum_Grade grade);
    /// Letter and shown name: "R · Rare".
    static std::string Label(Enum_Grade grade);
    /// `text` in the grade's colour, as a text's colour tag.
    static std::string Tinted(Enum_Grade grade, const std::string& text);
    /// The grade's colour from the shared style.
    static engine::Color Color(Enum_Grade grade);
    /// The letter badge ("GradeMark") in the bottom-left corner of `frame`, made on the first call and
    /// updated after; returns its text.
    static engine::ui::Text* Show(engine::GameObject& frame, Enum_Grade grade);
};
