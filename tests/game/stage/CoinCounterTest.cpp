#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/player/UtilityFunctions.h"
#include "game/stage/StageController.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <limits>

// The top bar's coin counter shows the whole amount on one line inside its well, up to the 32-bit limit.
TEST(CoinCounter, TheLargestAmountFitsOnOneLineInsideItsWell) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    StageController* stage = h.Get<StageController>();
    for (int coins : {0, 12345, std::numeric_limits<int>::max()}) {
        h.Get<DataManager>()->UserData()->SetCoin(coins);
        stage->SetCoinUI();
        h.Frame();
        engine::ui::Text* text = stage->hud.txtCoin.get();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), UtilityFunctions::GetAmountWithComma(coins));
        const auto& layout = text->Layout();
        const auto rect = text->rectTransform()->rect();
        EXPECT_EQ(layout.lines.size(), 1u) << coins;
        EXPECT_LE(layout.width, rect.width) << coins;
        EXPECT_LE(layout.height, rect.height) << coins;
    }
}
