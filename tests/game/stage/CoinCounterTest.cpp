/*
 * Sets coin amounts in the player record and checks what the top bar shows for them. The text and
 * its laid-out size are read after a frame, so both the wording and the fit inside the rectangle
 * are tested. The short form is also tested by itself, with limits and negative amounts.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/player/UtilityFunctions.h"
#include "game/stage/CoinCounter.h"
#include "game/stage/StageController.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

struct Shown {
    std::string text;
    bool fits = false;
};

// Changing the record alone is not relied on to update the counter: SetCoinUI is called and a
// frame run before reading. Without a text object the result is empty and does not fit, so the
// expectations fail without a crash.
Shown ShowCoins(GameHarness& h, int coins) {
    StageController* stage = h.Get<StageController>();
    h.Get<DataManager>()->UserData()->SetCoin(coins);
    stage->SetCoinUI();
    h.Frame();
    engine::ui::Text* text = stage->hud.txtCoin.get();
    if (text == nullptr) return {};
    const auto& layout = text->Layout();
    const auto rect = text->rectTransform()->rect();
    return {text->text(), layout.lines.size() == 1 && layout.width <= rect.width && layout.height <= rect.height};
}

}  // namespace

// The top bar's coin counter always shows one line inside its well: the whole amount while it fits, the
// shortened one past that.
TEST(CoinCounter, ShowsTheWholeAmountWhileItFitsThenShortensOnOneLine) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    for (int coins : {0, 12345, 1234567, 999999999}) {
        const Shown shown = ShowCoins(h, coins);
        EXPECT_EQ(shown.text, UtilityFunctions::GetAmountWithComma(coins));
        EXPECT_TRUE(shown.fits) << coins;
    }
    // 2,147,483,647 is cut to 2.14B; rounding would give 2.15B, more than the player owns.
    const Shown most = ShowCoins(h, std::numeric_limits<int>::max());
    EXPECT_EQ(most.text, "2.14B");
    EXPECT_TRUE(most.fits);
}

TEST(CoinCounter, ATapOnTheWellShowsTheWholeAmountForAMoment) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    ShowCoins(h, std::numeric_limits<int>::max());
    const std::string panel = "Canvas/TopBar/Coin/FullAmount";
    // The panel may be absent or just inactive before the tap, so it is looked up again
    // afterwards.
    ASSERT_FALSE(h.Find(panel) != nullptr && h.Find(panel)->activeInHierarchy());
    ASSERT_TRUE(h.Click("Canvas/TopBar/Coin/Well"));
    engine::GameObject* shown = h.Find(panel);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->activeInHierarchy());
    EXPECT_EQ(shown->transform().Find("Text")->gameObject().GetComponent<engine::ui::Text>()->text(),
              "2,147,483,647");
    h.Advance(CoinCounter::FullAmountSeconds + 0.5);
    EXPECT_FALSE(shown->activeInHierarchy());
}

TEST(CoinCounter, ShortFormsKeepThreeDigitsAndNeverRoundUp) {
    // Digits past the third are dropped: 999,999 gives 999K, not 1000K. The smallest int has no
    // positive counterpart in int, so its sign cannot simply be flipped in that type.
    const std::pair<int, const char*> cases[] = {
        {999, "999"},          {1000, "1.00K"},         {12345, "12.3K"},        {999999, "999K"},
        {1234567, "1.23M"},    {1999999999, "1.99B"},   {-1500, "-1.50K"},
        {std::numeric_limits<int>::min(), "-2.14B"},
    };
    for (const auto& [amount, text] : cases) EXPECT_EQ(CoinCounter::Shortened(amount), text) << amount;
}
