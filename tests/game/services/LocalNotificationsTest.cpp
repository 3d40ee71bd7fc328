/*
 * Checks which notices the game books for later and when they show, mostly by reading back the
 * JSON schedule that the back end writes to the data folder. A test boots a harness, moves its
 * clock or its focus, then takes the file apart with ReadSchedule and, for a single message,
 * DelaysOf. Losing focus adds the coin and dragon notices to the start reminder, and regaining it
 * empties the list. The last test builds further back ends over the same folder to see what the
 * file alone preserves.
 */
#include "game/services/BrannochPushMessages.h"
#include "game/services/LocalPushForDesktop.h"
#include "engine/io/AtomicFile.h"
#include "engine/text/Texts.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

struct Scheduled {
    std::string text;
    std::int64_t inSeconds;
};

// A missing file gives the same empty list as a cleared schedule, while malformed JSON or an
// absent key throws and fails the test.
std::vector<Scheduled> ReadSchedule(const GameHarness& h) {
    std::vector<Scheduled> out;
    auto text = h.ReadDataFile(LocalPushForDesktop::kFileName);
    if (!text) return out;
    const auto file = nlohmann::json::parse(*text);
    // The file stores absolute Unix times. Subtracting the harness clock turns them into delays,
    // so 0 means due right now.
    for (const auto& n : file.at("notifications"))
        out.push_back({n.at("text").get<std::string>(), n.at("fireAt").get<std::int64_t>() - h.NowUnixSeconds()});
    return out;
}

// Keeps the order of the file, so comparing the result with a list also checks the order in which
// the notices were booked.
std::vector<std::int64_t> DelaysOf(const std::vector<Scheduled>& all, std::string_view text) {
    std::vector<std::int64_t> out;
    for (const auto& s : all)
        if (s.text == text) out.push_back(s.inSeconds);
    return out;
}

}  // namespace

TEST(LocalNotifications, StartUpSchedulesTheStartReminderOnChannel1004) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    const auto schedule = ReadSchedule(h);
    ASSERT_EQ(schedule.size(), 1u);
    EXPECT_EQ(schedule[0].text, engine::text::Texts::Get(BrannochPushMessages::kStartMessage));
    EXPECT_NEAR(static_cast<double>(schedule[0].inSeconds), 86400.0, 5.0);
    const auto file = nlohmann::json::parse(h.ReadDataFile(LocalPushForDesktop::kFileName).value_or(""));
    EXPECT_EQ(file.at("channels").at(0).at("id"), "1004");
    EXPECT_EQ(file.at("channels").at(0).at("name"), "Brannoch");
    EXPECT_EQ(file.at("notifications").at(0).at("title"), "Brannoch");
    EXPECT_EQ(file.at("notifications").at(0).at("smallIcon"), "small_icon_0");
}

TEST(LocalNotifications, ALossOfFocusSchedulesTheDragonsForTheNextThreeFourPMs) {
    struct Case {
        int hour;
        std::vector<std::int64_t> dragons;
    };
    // At 15:00 the next 16:00 is 3600 s away, and each later one adds 86400. At 17:00 today's has
    // passed, so the first is 23 hours off, 82800 s.
    const Case cases[] = {
        {15, {3600, 90000, 176400}},
        {17, {82800, 169200, 255600}},
        {16, {0, 86400, 172800}},  // exactly 16:00:00 counts as not yet passed
    };
    for (const Case& c : cases) {
        GameHarness h;
        ASSERT_TRUE(h.Boot());
        // The clock must be set before focus is lost, because the dragon delays are reckoned at
        // that moment. The start reminder was booked at boot, under the earlier clock, so its
        // delay is not compared here.
        h.SetLocalTimeOfDay(c.hour, 0, 0);
        h.LoseFocus();
        const auto schedule = ReadSchedule(h);
        EXPECT_EQ(DelaysOf(schedule, engine::text::Texts::Get(BrannochPushMessages::kDragonMessage)), c.dragons) << c.hour << ":00";
        EXPECT_EQ(DelaysOf(schedule, engine::text::Texts::Get(BrannochPushMessages::kCoinMessage)), std::vector<std::int64_t>{86400});
    }
}

TEST(LocalNotifications, RegainingFocusClearsEverySchedule) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    h.LoseFocus();
    EXPECT_EQ(ReadSchedule(h).size(), 5u);  // the start reminder, the coins, three dragon attacks
    h.RegainFocus();
    EXPECT_TRUE(ReadSchedule(h).empty());
}

TEST(LocalNotifications, ADueReminderShowsOnceWhileTheGameIsInTheBackground) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    h.SetLocalTimeOfDay(15, 59, 58);
    h.LoseFocus();
    // The clock reads 15:59:59 after this step and 16:00:01 after the next, so the two checks
    // stand on either side of the due time.
    h.Advance(1.0);
    EXPECT_TRUE(h.ShownNotifications().empty());
    h.Advance(2.0);  // 16:00 passes
    ASSERT_EQ(h.ShownNotifications().size(), 1u);
    EXPECT_EQ(h.ShownNotifications()[0].title, "Brannoch");
    EXPECT_EQ(h.ShownNotifications()[0].text, engine::text::Texts::Get(BrannochPushMessages::kDragonMessage));
    EXPECT_EQ(ReadSchedule(h).size(), 4u);  // taken off the schedule
    h.Advance(2.0);
    EXPECT_EQ(h.ShownNotifications().size(), 1u);
}

TEST(LocalNotifications, NothingShowsWhileTheGameIsInFront) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    // Focus is never lost here, so the delay of 1 runs out well within the 3 seconds played while
    // the game is in front.
    BrannochPushMessages::Instance()->NotificationMessage("soon", 1);
    h.Advance(3.0);
    EXPECT_TRUE(h.ShownNotifications().empty());
}

TEST(LocalNotifications, TheScheduleFileSurvivesARestartOfTheBackEnd) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    h.LoseFocus();
    // Nothing but construction happens before the checks, so the five notices and the channel can
    // only have come from the file.
    LocalPushForDesktop reread;
    EXPECT_EQ(reread.Scheduled().size(), 5u);
    ASSERT_EQ(reread.Channels().size(), 1u);
    EXPECT_EQ(reread.Channels()[0].description, "Brannoch push notification");
    // An unchanged schedule is not written again (start-up declares its channel every time), but one
    // changed behind the back end's back is: the file always ends up holding the schedule.
    const auto before = engine::io::StampOf(h.DataDir() / LocalPushForDesktop::kFileName);
    reread.CreateNotificationChannel(reread.Channels()[0].id, reread.Channels()[0].name, reread.Channels()[0].description);
    EXPECT_EQ(engine::io::StampOf(h.DataDir() / LocalPushForDesktop::kFileName), before);
    h.WriteDataFile(LocalPushForDesktop::kFileName, "{}");
    reread.CreateNotificationChannel(reread.Channels()[0].id, reread.Channels()[0].name, reread.Channels()[0].description);
    // Read through a new object, because reread would still hold its five notices in memory even
    // if the file had stayed "{}".
    EXPECT_EQ(LocalPushForDesktop().Scheduled().size(), 5u);
    // A damaged file starts an empty schedule instead of failing.
    h.WriteDataFile(LocalPushForDesktop::kFileName, "{\"notifications\": [");
    LocalPushForDesktop damaged;
    EXPECT_TRUE(damaged.Scheduled().empty());
}
