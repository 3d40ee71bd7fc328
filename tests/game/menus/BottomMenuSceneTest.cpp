#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "game/menus/common/BotTabs.h"
#include "tests/harness/GameHarness.h"
#include "tests/support/ScreenReading.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The bottom menu is laid out from the registry: one button per tab with an icon, each caption on one line
// inside its button ("Equipment" among them), whatever the count.
TEST(BottomMenu, EveryButtonOfTheRegistryShowsItsCaptionOnOneLine) {
    GameHarness harness;
    ASSERT_TRUE(harness.Boot());
    int buttons = 0;
    for (const BotTabs::Tab& tab : BotTabs::All()) {
        const std::string button = "Canvas/BotMenu/" + std::string(ToString(tab.id));
        if (tab.icon.empty()) {
            EXPECT_EQ(harness.Find(button), nullptr) << button;
            continue;
        }
        ++buttons;
        SCOPED_TRACE(button);
        ASSERT_TRUE(test::Shown(harness, button));
        engine::ui::Text* caption = test::TextAt(harness, button + "/Caption");
        ASSERT_NE(caption, nullptr);
        const engine::ui::TextLayoutResult& layout = caption->Layout();
        EXPECT_EQ(layout.lines.size(), 1u) << caption->text();
        EXPECT_LE(layout.width, caption->rectTransform()->rect().width) << caption->text();
    }
    EXPECT_EQ(buttons, 5);
}

}  // namespace
