/*
 * Drives a whole App, headless and windowed, and checks what reaches a component in its scene. The
 * listener that the scene creates appends a word to one shared list from its callbacks, and the
 * tests compare that list, order included, with what the run should have caused. The headless test
 * lets Run play to its end; the windowed ones push SDL events into the queue and call Step by
 * hand. Init comes first, then the scene is registered, then it is loaded or run.
 */
#include "engine/platform/App.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Global because the scene builder creates the listener and the tests hold no pointer to it; SetUp
// empties it so that no words carry over from the test before.
std::vector<std::string> g_events;

class Listener : public Component {
public:
    void Update() override {
        if (Input::BackReleasedThisFrame()) g_events.push_back("back");
    }
    void OnApplicationFocus(bool f) override { g_events.push_back(f ? "focus" : "blur"); }
    void OnApplicationQuit() override {
        g_events.push_back("quit");
        Prefs::SetInt("quitAt", static_cast<int>(Time::frameCount));
    }
};

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        // The process id keeps test processes running side by side apart; tests in one process
        // share the path, so leftovers are deleted first.
        dir = fs::temp_directory_path() / ("brannoch-app-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        Prefs::Reload();
    }
    void TearDown() override {
        Prefs::Reload();
        Paths::Reset();
        fs::remove_all(dir);
    }
    AppOptions Options(bool headless) {
        AppOptions o;
        o.headless = headless;
        o.dataDir = dir;
        o.scene = "Test";
        return o;
    }
    static void RegisterTestScene(App& app) {
        app.runtime().RegisterScene("Test", [](Scene&) { GameObject::Create("listener")->AddComponent<Listener>(); });
    }
    fs::path dir;
};

TEST_F(AppFixture, HeadlessRunPlaysItsSecondsThenQuitsAsTheAppWould) {
    AppOptions o = Options(true);
    o.seconds = 60;
    App app(o);
    ASSERT_TRUE(app.Init());
    RegisterTestScene(app);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_NEAR(Time::time, 60.0, 1.0 / 60.0);
    EXPECT_EQ(g_events, (std::vector<std::string>{"quit"}));
    Prefs::Reload();  // the quit saved the settings
    // 60 seconds at 60 frames a second make 3600 frames, the count OnApplicationQuit stored.
    EXPECT_EQ(Prefs::GetInt("quitAt"), 3600);
}

TEST_F(AppFixture, WindowEventsBecomeFocusBackAndQuit) {
    // SDL picks its video driver when video starts, so this has to be set before Init; the dummy
    // driver needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    App app(Options(false));
    ASSERT_TRUE(app.Init());
    RegisterTestScene(app);
    app.runtime().LoadSceneNow("Test");

    auto push = [](Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    };
    push(SDL_WINDOWEVENT_FOCUS_LOST);
    push(SDL_WINDOWEVENT_MINIMIZED);  // the same loss: reported once
    ASSERT_TRUE(app.Step());
    push(SDL_WINDOWEVENT_RESTORED);
    SDL_Event key{};
    key.type = SDL_KEYUP;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    ASSERT_TRUE(app.Step());
    ASSERT_TRUE(app.Step());  // "released this frame" only
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(app.Step());
    app.Quit();
    // The restore and the key went into one Step, and the focus callback ran ahead of Update. A
    // second "back" would mean the key release had outlived its frame.
    EXPECT_EQ(g_events, (std::vector<std::string>{"blur", "focus", "back", "quit"}));
}

TEST_F(AppFixture, AWindowAwayNeitherTicksNorDrawsAndReturnsOnItsNextEvent) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    App app(Options(false));
    ASSERT_TRUE(app.Init());
    RegisterTestScene(app);
    app.runtime().LoadSceneNow("Test");
    int draws = 0, awayTicks = 0;
    app.AddDrawHook([&draws](SDL_Renderer*) { ++draws; });
    app.runtime().AddPhaseHook(FramePhase::Away, [&awayTicks] { ++awayTicks; });
    auto push = [](Uint32 type, Uint8 windowEvent) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    };

    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(app.Step());  // the frame that hears of it still plays
    const auto frames = Time::frameCount;
    const int drawn = draws;
    for (int i = 0; i < 3; ++i) {
        push(SDL_USEREVENT, 0);  // wakes the wait at once
        ASSERT_TRUE(app.Step());
    }
    EXPECT_EQ(Time::frameCount, frames);
    EXPECT_EQ(draws, drawn);
    EXPECT_EQ(awayTicks, 1) << "the background work runs once a second, not on every event";
    EXPECT_TRUE(app.away());

    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(app.Step());
    EXPECT_FALSE(app.away());
    // The Step that takes in the restore also plays one frame; the three steps spent away are not
    // made up for.
    EXPECT_EQ(Time::frameCount, frames + 1);
    EXPECT_EQ(draws, drawn + 1);
    app.Quit();
    EXPECT_EQ(g_events, (std::vector<std::string>{"blur", "focus", "quit"}));
}

}  // namespace
