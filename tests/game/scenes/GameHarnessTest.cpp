/*
 * Hangs a probe widget with a click counter on the booted game scene's canvas and checks that a
 * click by path reaches it, while an inactive widget or an unknown path is refused.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

namespace {

class ClickCounter final : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    void OnPointerClick(engine::ui::PointerEventData&) override { ++clicks; }
    int clicks = 0;
};

}  // namespace

// Clicking by path goes through the pointer and the UI's hit tests, as a player's tap does.
TEST(GameHarness, ClicksAWidgetOfTheGameSceneByItsPath) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    engine::GameObject* canvas = h.Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    engine::GameObject* button = engine::GameObject::Create<engine::ui::RectTransform>("Probe", &canvas->transform());
    auto* rect = engine::ui::RectTransform::Of(*button);
    rect->SetSizeDelta({200, 120});
    rect->SetAnchoredPosition({300, -500});
    button->AddComponent<engine::ui::Image>();
    auto* counter = button->AddComponent<ClickCounter>();
    h.Frame();

    EXPECT_TRUE(h.Click("Canvas/Probe"));
    EXPECT_EQ(counter->clicks, 1);
    // The count runs on across the test, so a tap that wrongly reached the probe would make it 2.
    h.Tap(540, 960);  // elsewhere
    EXPECT_EQ(counter->clicks, 1);
    button->SetActive(false);
    // A path that leads to an inactive object fails just like one that leads nowhere.
    EXPECT_FALSE(h.Click("Canvas/Probe"));
    EXPECT_FALSE(h.Click("Canvas/Nothing"));
}
