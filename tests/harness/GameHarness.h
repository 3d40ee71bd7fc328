#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/App.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ScriptedMobileAds;

/// What the harness boots.
struct GameHarnessOptions {
    /// The persistent-data folder; empty: a fresh temporary folder, removed with the harness.
    std::filesystem::path dataDir;
    /// The assets; empty: the project's real assets.
    std::filesystem::path assetDir;
    /// The calendar at the first boot (UTC seconds); it moves on with game time.
    std::int64_t startUnixSeconds = 1'767'225'600;  // 2026-01-01 00:00:00 UTC
    double step = 1.0 / 60.0;
    /// Replace the advertising SDK by a scripted one (Ads()).
    bool scriptedAds = false;
    std::string firstScene = "LoginScene";
    /// The device's language as the game is told it (the tests read English unless they ask otherwise).
    std::string language = "en";
};

/// Plays the real game headless for a test: the real login scene into the real game scene, in a
/// temporary data folder, with the real assets. Time only moves when the test says so; the calendar
/// moves with game time, or on its own (AdvanceCalendar) for time spent away.
class GameHarness {
public:
    explicit GameHarness(GameHarnessOptions options = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    /// A notification put on the desktop's screen.
    struct ShownNotification {
        std::string title, text;
        std::int64_t atUnixSeconds;
    };

    /// Starts the app and plays until start-up has finished and the game scene played its first frame (or stopped, or
    /// `maxSeconds` of game time passed). True when the game scene runs and start-up finished.
    bool Boot(double maxSeconds = 10.0);
    /// Starts the app (first scene loaded) without playing a frame.
    void Launch();
    bool Running() const { return _app != nullptr; }

    void Frame(int count = 1);
    /// Plays `seconds` of game time frame by frame.
    void Advance(double seconds);
    /// Plays until `done` holds; false when `maxSeconds` passed first.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 10.0);
    /// Moves the calendar without playing (time away, a clock change).
    void AdvanceCalendar(std::int64_t seconds);
    std::int64_t NowUnixSeconds() const;
    /// Sets the calendar so that the device's local time of day is hh:mm:ss (same date).
    void SetLocalTimeOfDay(int hour, int minute, int second = 0);

    /// Taps the widget at `path` through the pointer input, then plays a frame. False when it is absent,
    /// inactive, or has no known place on the screen.
    bool Click(std::string_view path);
    void Tap(float x, float y);
    /// Puts the pointer down on the widget at `path` and plays a frame (a hold starts); Release lifts it
    /// where it went down, then plays a frame. False when the widget is absent or inactive.
    bool Press(std::string_view path);
    void Release();
    /// Where the active widget at `path` lies on the screen, in canvas pixels (y down), as a tap sees it.
    struct ScreenRect {
        float left = 0, top = 0, right = 0, bottom = 0;
        float CentreX() const { return (left + right) / 2; }
        float CentreY() const { return (top + bottom) / 2; }
    };
    std::optional<ScreenRect> ScreenRectOf(std::string_view path) const;
    /// The back key (Escape), then a frame.
    void PressBack();
    void LoseFocus();
    void RegainFocus();
    /// The quit path, as closing the window does.
    void Quit();
    /// Quits if running, lets `awaySeconds` pass on the calendar, and boots again on the same folder.
    bool Restart(std::int64_t awaySeconds = 0, double maxSeconds = 10.0);

    engine::App& app() { return *_app; }
    engine::Runtime& runtime() { return _app->runtime(); }
    engine::GameObject* Find(std::string_view path) const;
    template <class T>
    T* Get() const {
        return _app ? _app->runtime().FindObjectOfType<T>(true) : nullptr;
    }
    std::string ActiveScene() const;
    /// The game scene has played its first frame.
    bool InGame() const;

    const std::filesystem::path& DataDir() const { return _dataDir; }
    const std::filesystem::path& AssetDir() const { return _assetDir; }
    bool DataFileExists(const std::string& name) const;
    std::optional<std::string> ReadDataFile(const std::string& name) const;
    void WriteDataFile(const std::string& name, std::string_view bytes) const;
    void RemoveDataFile(const std::string& name) const;
    /// Files of the data folder whose name starts with `prefix`.
    std::vector<std::string> DataFilesStartingWith(const std::string& prefix) const;

    static bool LogContains(std::string_view fragment) { return engine::Log::Contains(fragment); }
    static bool LogContains(std::string_view fragment, engine::LogLevel level) {
        return engine::Log::Contains(fragment, level);
    }
    static std::size_t LogCount(std::string_view fragment) { return engine::Log::Count(fragment); }

    /// The scripted advertising SDK of the running app (scriptedAds only); null before it exists.
    ScriptedMobileAds* Ads() const { return _ads; }
    /// Notifications shown on the desktop so far.
    const std::vector<ShownNotification>& ShownNotifications() const { return *_shown; }
    /// Whether the device reports a network (online at the start).
    static void SetReachable(bool reachable);

    /// An asset folder like the real one without the listed entries (paths inside assets/), made of links.
    static std::filesystem::path MakeAssetCopyWithout(const std::filesystem::path& where,
                                                      const std::vector<std::string>& leaveOut);
    static std::filesystem::path RealAssetDir();

private:
    static void OpenAudio();
    std::optional<engine::Vector2> ScreenCentreOf(engine::GameObject& object) const;
    /// The screen centre of the widget at `path` when it is on the screen.
    std::optional<engine::Vector2> ShownCentreOf(std::string_view path) const;

    GameHarnessOptions _options;
    std::filesystem::path _dataDir;
    std::filesystem::path _assetDir;
    std::filesystem::path _cacheDir;
    bool _ownsDataDir = false;
    std::unique_ptr<engine::App> _app;
    ScriptedMobileAds* _ads = nullptr;
    std::shared_ptr<std::vector<ShownNotification>> _shown = std::make_shared<std::vector<ShownNotification>>();
    double _calendarCarry = 0.0;
    engine::Vector2 _pressedAt{};
};
