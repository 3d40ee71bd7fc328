/*
 * Turns a grade into text, colour and a small badge. The fixed name is the base: the letter is its
 * first character and the translated name is looked up by it. The shared style supplies the
 * colours. Show puts letter and colour on a badge it finds again by its object names, so repeated
 * calls reuse one badge per frame.
 */
#include "game/rules/GradeMark.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Texts.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiStyle.h"

#include <fmt/format.h>

std::string GradeMark::Letter(Enum_Grade grade) {
    const std::string name = Name(grade);
    // An empty name gives "?", which keeps the badge from being blank.
    return name.empty() ? "?" : name.substr(0, 1);
}

std::string GradeMark::Name(Enum_Grade grade) { return std::string(ToString(grade)); }

std::string GradeMark::ShownName(Enum_Grade grade) {
    const std::string key = "grade." + Name(grade);
    // A grade missing from the text table shows its fixed name, so the key itself never reaches
    // the player.
    return engine::text::Texts::Has(key) ? engine::text::Texts::Get(key) : Name(grade);
}

std::string GradeMark::Label(Enum_Grade grade) {
    // Without this an undefined grade would be joined to a separator and a name it does not have.
    if (!IsDefined(grade)) return "?";
    return Letter(grade) + " · " + ShownName(grade);
}

std::string GradeMark::Tinted(Enum_Grade grade, const std::string& text) {
    const engine::Color c = Color(grade);
    // Two hex digits per channel, padded with zero, as the tag needs six: 255, 128, 0 becomes
    // FF8000. Alpha is not written.
    return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", c.R8(), c.G8(), c.B8(), text);
}

engine::Color GradeMark::Color(Enum_Grade grade) {
    const engine::ui::UiStyle& style = engine::ui::UiStyle::Default();
    switch (grade) {
        case Enum_Grade::Common: return style.gradeCommon;
        case Enum_Grade::Rare: return style.gradeRare;
        case Enum_Grade::Unique: return style.gradeUnique;
        case Enum_Grade::Legend: return style.gradeLegend;
        case Enum_Grade::Epic: return style.gradeEpic;
    }
    // Reached by a value outside the enumeration, which gets the muted colour.
    return style.muted;
}

engine::ui::Text* GradeMark::Show(engine::GameObject& frame, Enum_Grade grade) {
    const engine::ui::UiStyle& style = engine::ui::UiStyle::Default();
    engine::ui::Text* text = nullptr;
    // This path must match the two child names used below, or each call would add another badge.
    if (engine::Transform* existing = frame.transform().Find("GradeMark/Letter"))
        text = existing->gameObject().GetComponent<engine::ui::Text>();
    if (text == nullptr) {
        engine::ui::UiNode badge = engine::ui::UiBuilder::Wrap(&frame)
                                       .Child("GradeMark")
                                       .Anchor({0, 0})
                                       .Pos(4, 4)
                                       .Size(BadgeSize, BadgeSize)
                                       .NoHits();
        engine::Color ground = style.panel;
        ground.a = 0.85f;
        badge.Fill(ground);
        text = badge.Child("Letter").Stretch().Text("", {engine::ui::FontWeight::Bold, 32, style.text}).text();
    }
    // Set on every call, because a new text starts empty and a reused one may still show another
    // grade.
    text->SetText(Letter(grade));
    text->SetColor(Color(grade));
    return text;
}
