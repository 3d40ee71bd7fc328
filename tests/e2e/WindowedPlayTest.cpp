// The real executable in a real window under a virtual X server, played with real pointer presses and keys
// (XTest): a first session that buys an upgrade, opens every unlocked tab and closes it with Escape, casts a
// skill, watches an advert and quits by the window's close button; then a second start that continues from
// the save. Where each widget lies comes from the same game played headless. Screenshots stay in the build
// tree (e2e-shots/) when a check fails.
#include "tests/e2e/XSession.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Settings.h"
#include "engine/ui/Button.h"
#include "game/menus/common/BotUIController.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "tests/game/TestFolder.h"
#include "tests/harness/GameHarness.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Rect = GameHarness::ScreenRect;

namespace {

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A player some way in: every menu unlocked, coins to spend, still on the first stage.
std::string MidGameSave() {
    auto save = nlohmann::ordered_json::parse(ReadText(GameHarness::RealAssetDir() / "Velmora" / "cacheUserInfo.dat"));
    save["coin"] = 200000;
    save["stageNumMax"] = 31;
    save["currentMaxStage"] = 31;
    save["isOverStage10"] = save["isOverStage20"] = save["isOverStage30"] = true;
    return save.dump();
}

/// Where things are, found by playing the same save headless.
struct Plan {
    struct Tab {
        std::string button;
        Rect buttonRect, panel;
    };
    std::vector<Tab> tabs;
    std::optional<Rect> upgradeBuy;  // inside the Upgrade tab
    Rect skill, advert, advertCard, advertClose;
    /// The settings popup and, over it, the statistics.
    Rect settingsButton, settingsCard, statisticsButton, statisticsCard;
};

int UpgradeLevels(const UserData& u) { return u.powerLv + u.hpLv + u.recoveryLv; }

/// The open tab panel under Canvas/Tabs, if any.
std::optional<std::string> OpenPanel(GameHarness& h) {
    engine::GameObject* tabs = h.Find("Canvas/Tabs");
    if (!tabs) return std::nullopt;
    for (int i = 0; i < tabs->transform().childCount(); ++i) {
        engine::GameObject& child = tabs->transform().GetChild(i)->gameObject();
        if (child.activeInHierarchy()) return "Canvas/Tabs/" + child.name();
    }
    return std::nullopt;
}

/// The object's path from the canvas, as Find takes it.
std::string PathOf(engine::GameObject& object) {
    std::string path = object.name();
    for (engine::Transform* t = object.transform().parent(); t && t->gameObject().name() != "Canvas"; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return "Canvas/" + path;
}

std::optional<Rect> FindUpgradeBuy(GameHarness& h, const std::string& panel) {
    UserData& user = *h.Get<DataManager>()->Record();
    for (engine::ui::Button* button : h.Find(panel)->GetComponentsInChildren<engine::ui::Button>()) {
        if (button->gameObject().name() == "Close" || !button->gameObject().activeInHierarchy()) continue;
        const std::string path = PathOf(button->gameObject());
        const auto rect = h.ScreenRectOf(path);
        const int before = UpgradeLevels(user);
        if (!rect || !h.Click(path)) continue;
        h.Advance(0.2);
        if (UpgradeLevels(user) > before) return rect;
    }
    return std::nullopt;
}

Plan MakePlan(const std::string& save) {
    Plan plan;
    // The desktop advert shows its card headless too, as it does in the window.
    engine::Settings::Set("ad-overlay", "1");
    GameHarness h;
    h.WriteDataFile("cacheUserInfo.dat", save);
    EXPECT_TRUE(h.Boot());
    h.Advance(1.0);
    BotUIController* bot = h.Get<BotUIController>();
    for (const char* button : {"Canvas/BotMenu/Upgrade", "Canvas/BotMenu/Equipment", "Canvas/BotMenu/Craft",
                               "Canvas/BotMenu/Skill", "Canvas/BotMenu/Dungeon", "Canvas/TopBar/BattlePass",
                               "Canvas/TopBar/Rebirth"}) {
        const auto rect = h.ScreenRectOf(button);
        if (!rect || !h.Click(button)) continue;
        h.Advance(0.6);
        const auto panel = OpenPanel(h);
        // Locked buttons open nothing; a tab whose panel is not built shows nothing to check.
        if (panel) {
            Plan::Tab entry{button, *rect, *h.ScreenRectOf(*panel)};
            if (std::string(button).ends_with("/Upgrade")) plan.upgradeBuy = FindUpgradeBuy(h, *panel);
            h.PressBack();
            h.Advance(0.6);
            plan.tabs.push_back(entry);
        } else if (bot->CurrentTab() != EnumBotTab::None) {
            h.Click(button);  // a tab without a panel yet: toggled shut again
            h.Advance(0.6);
        }
        EXPECT_EQ(bot->CurrentTab(), EnumBotTab::None) << button << "'s tab stayed open";
        EXPECT_FALSE(OpenPanel(h)) << panel.value_or(button) << " stayed open";
    }
    plan.settingsButton = h.ScreenRectOf("Canvas/TopBar/Settings").value_or(Rect{});
    EXPECT_TRUE(h.Click("Canvas/TopBar/Settings"));
    h.Advance(0.6);
    plan.settingsCard = h.ScreenRectOf("PopupCanvas/SettingPopup/Card").value_or(Rect{});
    plan.statisticsButton = h.ScreenRectOf("PopupCanvas/SettingPopup/Card/Statistics/Button").value_or(Rect{});
    EXPECT_TRUE(h.Click("PopupCanvas/SettingPopup/Card/Statistics/Button"));
    h.Advance(0.6);
    plan.statisticsCard = h.ScreenRectOf("PopupCanvas/StatisticsPopup/Card").value_or(Rect{});
    for (int i = 0; i < 2; ++i) {
        h.PressBack();
        h.Advance(0.6);
    }
    EXPECT_FALSE(h.Find("PopupCanvas/SettingPopup") && h.Find("PopupCanvas/SettingPopup")->activeInHierarchy());
    plan.skill = h.ScreenRectOf("Canvas/SkillDeck/Skills/Slot0").value_or(Rect{});
    plan.advert = h.ScreenRectOf("Canvas/Battle/AutoSkill/BtnAutoSkill").value_or(Rect{});
    EXPECT_TRUE(h.Click("Canvas/Battle/AutoSkill/BtnAutoSkill"));
    EXPECT_TRUE(h.RunUntil([&] { return h.ScreenRectOf("AdOverlay/CloseButton").has_value(); }, 30.0))
        << "overlay " << (h.Find("AdOverlay") != nullptr) << " button " << (h.Find("AdOverlay/CloseButton") != nullptr)
        << " tab " << OpenPanel(h).value_or("none");
    plan.advertClose = h.ScreenRectOf("AdOverlay/CloseButton").value_or(Rect{});
    plan.advertCard = h.ScreenRectOf("AdOverlay/Card").value_or(Rect{});
    engine::Settings::Clear();
    return plan;
}

/// The game in its window, and its files.
class WindowedGame {
public:
    WindowedGame(const std::string& display, fs::path data, fs::path shots)
        : _display(display), _data(std::move(data)), _shots(std::move(shots)) {}

    bool Start(const std::string& logName) {
        _log = _data / logName;
        const std::vector<std::string> argv{std::string(BRANNOCH_BINARY_DIR) + "/brannoch", "--data-dir", _data.string(),
                                            "--cache-dir", (_data / "cache").string(), "--log-file", _log.string(),
                                            "--quiet", "--ad-load-seconds", "0.2"};
        // The virtual X server has no session bus. Without an address SDL's start asks D-Bus to launch one,
        // which forks while the picture workers run; under AddressSanitizer the forked child can then hang
        // on the allocator's lock, and the window never comes. An address that refuses at once avoids the fork.
        const std::string noBus = "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (_data / "no-session-bus").string();
        if (!_process.Start(argv, {"DISPLAY=" + _display, "SDL_AUDIODRIVER=dummy", noBus}, {"SDL_VIDEODRIVER"})) return false;
        _window = std::make_unique<e2e::XWindowDriver>();
        return _window->Connect(_display) && _window->FindWindow("Brannoch", 30s) && WaitForLog("CoWaitingForReady is finished", 60s);
    }

    bool WaitForLog(const std::string& line, std::chrono::seconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline && _process.Running()) {
            if (ReadText(_log).find(line) != std::string::npos) return true;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }

    /// Canvas pixels to window pixels: the canvas is letterboxed into the window.
    void Tap(float x, float y) {
        const double scale = std::min(_window->width() / 1080.0, _window->height() / 1920.0);
        const double left = (_window->width() - 1080.0 * scale) / 2, top = (_window->height() - 1920.0 * scale) / 2;
        _window->Click(static_cast<int>(left + x * scale), static_cast<int>(top + y * scale));
    }
    void Tap(const Rect& r) { Tap(r.CentreX(), r.CentreY()); }
    void Key(const std::string& name) { _window->PressKey(name); }

    e2e::XWindowDriver::Image Shot(const std::string& name) {
        auto image = _window->Capture();
        if (!image) return {};
        image->SavePng(_shots / (name + ".png"));
        return *image;
    }
    /// The mean difference of two shots over a rectangle of canvas pixels.
    double Difference(const e2e::XWindowDriver::Image& a, const e2e::XWindowDriver::Image& b, const Rect& r) {
        const double scale = std::min(_window->width() / 1080.0, _window->height() / 1920.0);
        return a.MeanDifference(b, int(r.left * scale), int(r.top * scale), int(r.right * scale), int(r.bottom * scale));
    }

    /// Watches the window until `done` holds for what it shows (or `timeout` passes), and keeps that shot:
    /// under load the game answers a press a few frames late.
    e2e::XWindowDriver::Image ShotWhen(const std::string& name, const std::function<bool(const e2e::XWindowDriver::Image&)>& done,
                                       std::chrono::milliseconds timeout = 6000ms) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        e2e::XWindowDriver::Image image;
        for (;;) {
            if (auto captured = _window->Capture()) image = std::move(*captured);
            if (done(image) || std::chrono::steady_clock::now() >= deadline) break;
            std::this_thread::sleep_for(200ms);
        }
        image.SavePng(_shots / (name + ".png"));
        return image;
    }

    /// Closes the window as a window manager's close button does; the exit code.
    std::optional<int> CloseWindow() {
        _window->Close();
        return _process.Wait(20s);
    }

    const fs::path& log() const { return _log; }

private:
    std::string _display;
    fs::path _data, _shots, _log;
    e2e::ChildProcess _process;
    std::unique_ptr<e2e::XWindowDriver> _window;
};

std::optional<UserData> SavedRecord(const fs::path& data) { return UserData::FromJsonText(ReadText(data / "cacheUserInfo.dat")); }

void Pause(std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); }

}  // namespace

TEST(WindowedPlay, AFirstSessionAndASecondStartInARealWindow) {
#if !BRANNOCH_HAVE_XTEST
    GTEST_SKIP() << "built without libx11/libxtst (make deps installs them): no windowed test";
#else
    e2e::XvfbServer server;
    if (const std::string why = server.Start(1080, 1920); !why.empty())
        GTEST_SKIP() << "no X server can be started here (" << why << "): the windowed test does not run";

    const std::string save = MidGameSave();
    const Plan plan = MakePlan(save);
    std::printf("plan: %zu tabs, upgrade buy %s, skill (%.0f, %.0f), advert (%.0f, %.0f), close (%.0f, %.0f)\n", plan.tabs.size(),
                plan.upgradeBuy ? "found" : "none", plan.skill.CentreX(), plan.skill.CentreY(), plan.advert.CentreX(),
                plan.advert.CentreY(), plan.advertClose.CentreX(), plan.advertClose.CentreY());

    TestFolder folder;
    const fs::path data = folder.path() / "data";
    const fs::path shots = fs::path(BRANNOCH_BINARY_DIR) / "e2e-shots";
    fs::remove_all(shots);
    fs::create_directories(data);
    { std::ofstream(data / "cacheUserInfo.dat") << save; }

    {
        WindowedGame game(server.display(), data, shots);
        ASSERT_TRUE(game.Start("first.log")) << ReadText(game.log());
        Pause(1500ms);
        const auto start = game.ShotWhen("01-start", [](const auto& now) { return now.DistinctColours() > 100; });
        EXPECT_GT(start.DistinctColours(), 100u) << "the window shows hardly anything";

        int shot = 2;
        for (const Plan::Tab& tab : plan.tabs) {
            const std::string name = tab.button.substr(tab.button.rfind('/') + 1);
            game.Tap(tab.buttonRect);
            const std::string openName = fmt::format("{:02}-{}-open", shot++, name);
            game.ShotWhen(openName, [&](const auto& now) { return game.Difference(start, now, tab.panel) > 12.0; });
            Pause(600ms);  // the panel's punch settles
            const auto open = game.Shot(openName);
            if (tab.button.ends_with("/Upgrade") && plan.upgradeBuy) {
                game.Tap(*plan.upgradeBuy);
                Pause(400ms);
                game.Shot(fmt::format("{:02}-{}-bought", shot++, name));
            }
            const double opened = game.Difference(start, open, tab.panel);
            game.Key("Escape");
            const auto closed = game.ShotWhen(fmt::format("{:02}-{}-closed", shot++, name), [&](const auto& now) {
                return game.Difference(start, now, tab.panel) < opened / 2;
            });
            const double after = game.Difference(start, closed, tab.panel);
            EXPECT_GT(opened, 12.0) << name << ": its panel did not appear";
            EXPECT_LT(after, opened / 2) << name << ": Escape did not close it";
        }

        // The settings popup, the statistics over it, and Escape closing one after the other.
        game.Tap(plan.settingsButton);
        game.ShotWhen(fmt::format("{:02}-settings", shot), [&](const auto& now) {
            return game.Difference(start, now, plan.settingsCard) > 12.0;
        });
        Pause(600ms);  // the popup's opening settles
        const auto settings = game.Shot(fmt::format("{:02}-settings", shot++));
        game.Tap(plan.statisticsButton);
        game.ShotWhen(fmt::format("{:02}-statistics", shot), [&](const auto& now) {
            return game.Difference(settings, now, plan.statisticsCard) > 12.0;
        });
        Pause(600ms);
        const auto statistics = game.Shot(fmt::format("{:02}-statistics", shot++));
        game.Key("Escape");
        game.ShotWhen(fmt::format("{:02}-settings-again", shot), [&](const auto& now) {
            return game.Difference(settings, now, plan.settingsCard) < 6.0;
        });
        Pause(600ms);
        const auto settingsAgain = game.Shot(fmt::format("{:02}-settings-again", shot++));
        game.Key("Escape");
        const auto noPopup = game.ShotWhen(fmt::format("{:02}-no-popup", shot++), [&](const auto& now) {
            return game.Difference(start, now, plan.settingsCard) < game.Difference(start, settings, plan.settingsCard) / 2;
        });
        EXPECT_GT(game.Difference(start, settings, plan.settingsCard), 12.0) << "the settings popup did not appear";
        EXPECT_GT(game.Difference(settings, statistics, plan.statisticsCard), 12.0) << "the statistics did not appear";
        EXPECT_LT(game.Difference(settings, settingsAgain, plan.settingsCard), 6.0) << "Escape did not go back to the settings";
        EXPECT_LT(game.Difference(start, noPopup, plan.settingsCard), game.Difference(start, settings, plan.settingsCard) / 2)
            << "Escape did not close the settings";

        // Skills need mana: press the first one a few times while it fills.
        for (int i = 0; i < 6; ++i) {
            game.Tap(plan.skill);
            Pause(1000ms);
        }
        game.Shot(fmt::format("{:02}-skill", shot++));

        // The advert: its card over the screen, its countdown, then its close button.
        const auto beforeAdvert = game.ShotWhen(fmt::format("{:02}-before-advert", shot++), [](const auto&) { return true; });
        auto advertShown = [&](const auto& now) { return game.Difference(beforeAdvert, now, plan.advertCard) > 20.0; };
        game.Tap(plan.advert);
        auto advert = game.ShotWhen(fmt::format("{:02}-advert", shot++), advertShown);
        EXPECT_TRUE(advertShown(advert)) << "the advert did not show";
        Pause(6000ms);  // the desktop advert's countdown
        // Gone is told against the card itself: behind it the battle (and the bought skills' effects) moves on.
        const auto card = advert;
        auto advertGone = [&](const auto& now) { return game.Difference(card, now, plan.advertCard) > 20.0; };
        for (int tries = 0; tries < 3 && !advertGone(advert); ++tries) {
            game.Tap(plan.advertClose);
            advert = game.ShotWhen(fmt::format("{:02}-after-advert", shot), advertGone);
        }
        ++shot;
        EXPECT_TRUE(advertGone(advert)) << "the advert did not close";
        EXPECT_EQ(game.CloseWindow(), std::optional<int>(0)) << "closing the window did not quit cleanly";
    }

    const auto first = SavedRecord(data);
    ASSERT_TRUE(first) << "no readable save after the first session";
    const UserData initial = *UserData::FromJsonText(save);
    if (plan.upgradeBuy) {
        EXPECT_GT(UpgradeLevels(*first), UpgradeLevels(initial)) << "the upgrade was not bought";
    }
    EXPECT_GT(first->AutoSkillTime(), 0) << "the advert did not pay the automatic skills";
    const std::string events = ReadText(data / "AnalyticsEvents.jsonl");
    EXPECT_NE(events.find("\"SKILL_USE\""), std::string::npos) << "no skill was cast by its button";
    EXPECT_GT(first->myStatisticsInfo.playSeconds, 10);
    EXPECT_GT(first->myStatisticsInfo.killCount, 0);

    {
        WindowedGame game(server.display(), data, shots);
        ASSERT_TRUE(game.Start("second.log")) << ReadText(game.log());
        EXPECT_GT(game.ShotWhen("90-second-start", [](const auto& now) { return now.DistinctColours() > 100; }).DistinctColours(),
                  100u);
        Pause(3000ms);  // a few seconds of play on the continued save
        EXPECT_EQ(game.CloseWindow(), std::optional<int>(0));
        // A virtual X server has no GPU: the window draws in software, and the pictures the first start
        // drew before its first game frame were decoded ahead this time.
        const std::string log = ReadText(game.log());
        EXPECT_NE(log.find("Window renderer: software"), std::string::npos) << log;
        EXPECT_NE(log.find("Start-up pictures: "), std::string::npos) << log;
        EXPECT_EQ(log.find("Start-up pictures: 0 decoded ahead"), std::string::npos) << log;
    }
    const auto second = SavedRecord(data);
    ASSERT_TRUE(second);
    EXPECT_GE(UpgradeLevels(*second), UpgradeLevels(*first));
    EXPECT_GE(second->StageNumMax(), first->StageNumMax());
    EXPECT_GE(second->myStatisticsInfo.killCount, first->myStatisticsInfo.killCount);
    EXPECT_GT(second->myStatisticsInfo.playSeconds, first->myStatisticsInfo.playSeconds);

    // Kept on failure, or when asked for (to look at the run).
    if (!::testing::Test::HasFailure() && !std::getenv("BRANNOCH_KEEP_E2E_SHOTS")) fs::remove_all(shots);
#endif
}
