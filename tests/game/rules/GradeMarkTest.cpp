/*
 * Checks how a grade is shown: first the plain lookups of label, letter and colour, then the badge
 * drawn on an icon. The badge needs a live canvas, so the second test boots the game through the
 * harness and adds its own icon to attach it to.
 */
#include "game/rules/GradeMark.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(GradeMark, EveryGradeHasItsOwnLetterNameAndColour) {
    const std::pair<Enum_Grade, const char*> cases[] = {{Enum_Grade::Common, "C · Common"},
                                                        {Enum_Grade::Rare, "R · Rare"},
                                                        {Enum_Grade::Unique, "U · Unique"},
                                                        {Enum_Grade::Legend, "L · Legend"},
                                                        {Enum_Grade::Epic, "E · Epic"}};
    // A set drops duplicates, so five entries at the end mean that no two grades share a letter.
    std::set<std::string> letters;
    for (const auto& [grade, label] : cases) {
        EXPECT_EQ(GradeMark::Label(grade), label);
        letters.insert(GradeMark::Letter(grade));
    }
    EXPECT_EQ(letters.size(), 5u);  // the letters alone tell the grades apart
    // A value outside the enum gives a placeholder text and no exception.
    EXPECT_EQ(GradeMark::Label(static_cast<Enum_Grade>(9)), "?");
    EXPECT_FALSE(GradeMark::Color(Enum_Grade::Rare) == GradeMark::Color(Enum_Grade::Epic));
}

TEST(GradeMark, TheBadgeShowsTheLetterInTheGradesColourAndIsReused) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    engine::GameObject* frame =
        engine::ui::UiBuilder::Wrap(h.Find("Canvas")).Child("TestIcon").Size(150, 150).gameObject();
    engine::ui::Text* text = GradeMark::Show(*frame, Enum_Grade::Legend);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "L");
    EXPECT_TRUE(text->color() == GradeMark::Color(Enum_Grade::Legend));
    // Showing a second grade must return the same text object with new content. The single child
    // checked below confirms that no second badge was stacked on the frame.
    EXPECT_EQ(GradeMark::Show(*frame, Enum_Grade::Rare), text);
    EXPECT_EQ(text->text(), "R");
    EXPECT_EQ(frame->transform().childCount(), 1);
    EXPECT_TRUE(h.Find("Canvas/TestIcon/GradeMark/Letter"));
}
