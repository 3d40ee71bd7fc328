/*
 * Runs the game headless inside a test process, on a clock and in folders that the test controls.
 * The constructor sets process-wide state such as time, language, network mode and SDK factories;
 * Launch then builds the app and loads the first scene, and Boot steps it until play begins. Game
 * time moves through Frame, which carries the calendar along, and the pointer helpers queue their
 * events and then run a frame to have them handled. Since that state is shared by the whole
 * process, two harnesses alive together would overwrite each other's settings.
 */
#include "tests/harness/GameHarness.h"

#include "engine/audio/AudioPackage.h"
#include "engine/core/Input.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/UtcClock.h"
#include "engine/io/AtomicFile.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/text/Texts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/services/AppEventManager.h"
#include "game/model/GameBaseData.h"
#include "game/player/PlayerNotices.h"
#include "game/scenes/LoginScene.h"
#include "engine/net/Reachability.h"
#include "game/scenes/GameSceneReady.h"
#include "game/scenes/GameScenes.h"
#include "game/services/GoogleMobileAdsManager.h"
#include "game/services/LocalPushForDesktop.h"
#include "game/services/SdkRegistry.h"
#include "tests/harness/ScriptedMobileAds.h"

#include <algorithm>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>

namespace fs = std::filesystem;

namespace {

std::atomic<int> g_folderCounter{0};

// The process id keeps test programs running side by side apart, and the counter separates
// harnesses within one process. Removing the folder first matters because a reused process id
// could otherwise bring back an old run's files.
fs::path FreshFolder(const char* kind) {
    fs::path p = fs::temp_directory_path() /
                 ("brannoch_" + std::string(kind) + "_" + std::to_string(::getpid()) + "_" + std::to_string(g_folderCounter++));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// Stands in for the desktop's notifier and writes each message to a list shared with the harness,
// so the records outlive this object and keep growing across a Quit and a new Launch.
class RecordingNotifier final : public IDesktopNotifier {
public:
    explicit RecordingNotifier(std::shared_ptr<std::vector<GameHarness::ShownNotification>> shown)
        : _shown(std::move(shown)) {}
    bool Show(const std::string& title, const std::string& text) override {
        // Stamped with the harness's clock, so a test can compare it with the calendar it set.
        _shown->push_back({title, text, engine::UtcClock::NowUnixSeconds()});
        return true;
    }

private:
    std::shared_ptr<std::vector<GameHarness::ShownNotification>> _shown;
};

}  // namespace

fs::path GameHarness::RealAssetDir() { return fs::path(BRANNOCH_SOURCE_DIR) / "assets"; }

// Builds a folder of symbolic links to the assets, minus the entries in leaveOut, which are paths
// relative to the asset root with forward slashes. Only folders on the way to an omitted entry
// become real directories. Leaving out "a/b.png" creates a real "a", links its other entries and
// links everything beside "a" whole. The links lead to the real assets, so writing through one
// changes the source tree.
fs::path GameHarness::MakeAssetCopyWithout(const fs::path& where, const std::vector<std::string>& leaveOut) {
    // Links to the real entries, one level at a time, down to what is left out.
    std::function<void(const fs::path&, const fs::path&, const std::string&)> mirror =
        [&](const fs::path& from, const fs::path& to, const std::string& relative) {
            fs::create_directories(to);
            for (const auto& entry : fs::directory_iterator(from)) {
                const std::string rel = relative.empty() ? entry.path().filename().string()
                                                         : relative + "/" + entry.path().filename().string();
                bool skip = false, descend = false;
                for (const auto& out : leaveOut) {
                    if (out == rel) skip = true;
                    // The added slash makes the match end at a whole folder name: "ab/c" descends
                    // into "ab" but not into "a".
                    if (out.rfind(rel + "/", 0) == 0) descend = true;
                }
                if (skip) continue;
                if (descend)
                    mirror(entry.path(), to / entry.path().filename(), rel);
                else
                    fs::create_symlink(entry.path(), to / entry.path().filename());
            }
        };
    mirror(RealAssetDir(), where, "");
    return where;
}

GameHarness::GameHarness(GameHarnessOptions options) : _options(std::move(options)) {
    if (_options.dataDir.empty()) {
        _dataDir = FreshFolder("harness");
        // Only a folder made here is deleted by the destructor; one passed in through the options
        // stays, so a later harness can go on from its save.
        _ownsDataDir = true;
    } else {
        _dataDir = _options.dataDir;
        fs::create_directories(_dataDir);
    }
    _cacheDir = _dataDir / ".cache";
    _assetDir = _options.assetDir.empty() ? RealAssetDir() : _options.assetDir;
    // From here the clock stands still unless a frame or a calendar call moves it, so results
    // don't depend on how fast the test machine runs.
    engine::UtcClock::SetFixedUnixSeconds(_options.startUnixSeconds);
    engine::platform::SystemLanguage::SetOverride(_options.language);
    engine::Log::ClearRecent();
    PlayerNotices::Clear();  // what an earlier game left for its player
    // The random stream a new process starts with: what tests ran before must not change this game's draws.
    engine::Random::SetSource(nullptr);
    // The game reads its tables only when none are loaded: a unit test run before in this process may have
    // left small ones of its own, and a game played on those is not the real game.
    GameBaseData::SetInstance(nullptr);

    engine::net::Reachability::SetMode(engine::net::Reachability::Mode::ForceOnline);
    LocalPushForDesktop::SetNotifierFactory(
        [shown = _shown] { return std::make_unique<RecordingNotifier>(shown); });
    if (_options.scriptedAds)
        GoogleMobileAdsManager::SetSdkFactory([this] {
            auto sdk = std::make_unique<ScriptedMobileAds>();
            // The caller of the factory owns the SDK; _ads merely borrows it, which is why Launch
            // and Quit both clear the pointer.
            _ads = sdk.get();
            return sdk;
        });
    else
        GoogleMobileAdsManager::SetSdkFactory({});
}

GameHarness::~GameHarness() {
    // The game must close first, while its folder, clock and factories are still in place. The ads
    // factory captures this harness, so it is replaced next, before the harness is gone.
    if (_app) Quit();
    GoogleMobileAdsManager::SetSdkFactory({});
    LocalPushForDesktop::SetNotifierFactory({});
    engine::net::Reachability::SetMode(engine::net::Reachability::Mode::Auto);
    engine::UtcClock::UseSystem();
    engine::platform::SystemLanguage::SetOverride(std::nullopt);
    engine::text::Texts::SetLanguage(engine::text::Texts::kFallbackLanguage);
    engine::Paths::Reset();
    engine::Prefs::Reload();
    if (_ownsDataDir) {
        // The error code overload reports failure without throwing, as an exception leaving a
        // destructor would end the test process.
        std::error_code ec;
        fs::remove_all(_dataDir, ec);
    }
}

void GameHarness::OpenAudio() {
    // Silent and unrendered, as in a headless run: clips are known by their lengths, so what plays can
    // still be asserted, and no test process spends time synthesising. It stays open for the process.
    if (engine::audio::AudioPackage::Current()) return;
    engine::audio::AudioPackage::Options audio;
    audio.silent = true;
    audio.render = false;
    engine::audio::AudioPackage::Open(audio);
}

void GameHarness::Launch() {
    // With a game already running this does nothing, so calling Boot again merely waits on the
    // same game.
    if (_app) return;
    // What a new process starts without: the settings as read from the file, SDKs not yet initialised.
    engine::Prefs::Reload();
    GameBaseData::SetInstance(nullptr);  // read again from this harness's assets
    AppEventManager::ResetLaunch();
    SdkRegistry::SetAnalytics(nullptr);
    SdkRegistry::SetAttribution(nullptr);
    engine::AppOptions o;
    o.headless = true;
    o.headlessStep = _options.step;
    o.dataDir = _dataDir;
    o.cacheDir = _cacheDir;
    o.assetDir = _assetDir;
    o.scene = _options.firstScene;
    _ads = nullptr;
    GameSceneReady::MarkLaunch();
    // The rasterised art lives in the build tree, not beside the test program.
    engine::Paths::SetArtPath(fs::path(BRANNOCH_BINARY_DIR) / "art");
    _app = std::make_unique<engine::App>(o);
    // Comes before Init and the first scene, so both find the silent package already open.
    OpenAudio();
    _app->Init();
    RegisterGameScenes();
    _app->runtime().LoadSceneNow(o.scene);
}

// Launches and steps until the login has finished and the game scene is ready. A startup error
// ends the wait at once instead of using up maxSeconds, so the outcome is checked again
// afterwards: error, timeout and a missing LoginScene all return false.
bool GameHarness::Boot(double maxSeconds) {
    Launch();
    RunUntil(
        [this] {
            const LoginScene* login = Get<LoginScene>();
            return (login && !login->StartupError().empty()) || (login && login->IsFinished() && InGame());
        },
        maxSeconds);
    const LoginScene* login = Get<LoginScene>();
    return login && login->IsFinished() && InGame();
}

void GameHarness::Frame(int count) {
    for (int i = 0; i < count && _app; ++i) {
        _app->Step();
        _calendarCarry += _options.step;
        if (_calendarCarry >= 1.0) {
            const auto whole = static_cast<std::int64_t>(_calendarCarry);
            engine::UtcClock::Advance(std::chrono::seconds(whole));
            _calendarCarry -= static_cast<double>(whole);
        }
    }
}

void GameHarness::Advance(double seconds) {
    // Adding 0.5 rounds to the nearest frame. 0.3 seconds at a step of 0.1 divides to just under
    // 3, which plain truncation would turn into 2 frames.
    const int frames = static_cast<int>(seconds / _options.step + 0.5);
    Frame(frames);
}

// Tests the condition before each frame and once more after the last, so a limit of 0 still checks
// it once without stepping. The limit counts game time, not real time.
bool GameHarness::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const int frames = static_cast<int>(maxSeconds / _options.step + 0.5);
    for (int i = 0; i < frames && _app; ++i) {
        if (done()) return true;
        Frame();
    }
    return _app && done();
}

void GameHarness::SetReachable(bool reachable) {
    engine::net::Reachability::SetMode(reachable ? engine::net::Reachability::Mode::ForceOnline
                                                 : engine::net::Reachability::Mode::ForceOffline);
}

void GameHarness::AdvanceCalendar(std::int64_t seconds) { engine::UtcClock::Advance(std::chrono::seconds(seconds)); }

std::int64_t GameHarness::NowUnixSeconds() const { return engine::UtcClock::NowUnixSeconds(); }

// Keeps the local date and replaces the time of day, so the clock can go backwards: asking for
// 9:00 at 15:00 moves it back six hours.
void GameHarness::SetLocalTimeOfDay(int hour, int minute, int second) {
    std::tm local = engine::UtcClock::ToLocal(engine::UtcClock::Now());
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies at the new time.
    local.tm_isdst = -1;
    engine::UtcClock::SetFixedUnixSeconds(static_cast<std::int64_t>(std::mktime(&local)));
}

std::optional<engine::Vector2> GameHarness::ScreenCentreOf(engine::GameObject& object) const {
    // A UI widget: the middle of its rectangle, through its canvas's view.
    const engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(object);
    const engine::ui::Canvas* canvas = object.GetComponentInParent<engine::ui::Canvas>();
    if (!rect || !canvas) return std::nullopt;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 40) and (300,
    // 80) give (200, 60) before the view is applied.
    const engine::Vector2 middle{(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f};
    return canvas->ViewMatrix().Apply(middle);
}

std::optional<GameHarness::ScreenRect> GameHarness::ScreenRectOf(std::string_view path) const {
    engine::GameObject* object = Find(path);
    if (!object || !object->activeInHierarchy()) return std::nullopt;
    const engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(*object);
    const engine::ui::Canvas* canvas = object->GetComponentInParent<engine::ui::Canvas>();
    if (!rect || !canvas) return std::nullopt;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const engine::Vector2 a = canvas->ViewMatrix().Apply({corners[0].x, corners[0].y});
    const engine::Vector2 b = canvas->ViewMatrix().Apply({corners[2].x, corners[2].y});
    // Sorted after the transform, because a view that flips an axis would swap which corner has
    // the smaller value.
    return ScreenRect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

std::optional<engine::Vector2> GameHarness::ShownCentreOf(std::string_view path) const {
    engine::GameObject* object = Find(path);
    if (!object || !object->activeInHierarchy()) return std::nullopt;
    return ScreenCentreOf(*object);
}

// True means the object was active and had a place on screen, not that it reacted: the tap goes to
// a point, and whatever lies there receives it.
bool GameHarness::Click(std::string_view path) {
    auto centre = ShownCentreOf(path);
    if (!centre) return false;
    Tap(centre->x, centre->y);
    return true;
}

// Both events are queued before a single frame, so press and release arrive together. Use Press
// and Release when the pointer has to stay down over several frames.
void GameHarness::Tap(float x, float y) {
    engine::Input::PushPointer({engine::PointerPhase::Down, {x, y}, 0, 0.0f});
    engine::Input::PushPointer({engine::PointerPhase::Up, {x, y}, 0, 0.0f});
    Frame();
}

bool GameHarness::Press(std::string_view path) {
    auto centre = ShownCentreOf(path);
    if (!centre) return false;
    // Remembered so that Release lifts the pointer at the same point, even if the widget has since
    // moved or gone.
    _pressedAt = *centre;
    engine::Input::PushPointer({engine::PointerPhase::Down, _pressedAt, 0, 0.0f});
    Frame();
    return true;
}

void GameHarness::Release() {
    engine::Input::PushPointer({engine::PointerPhase::Up, _pressedAt, 0, 0.0f});
    Frame();
}

void GameHarness::PressBack() {
    engine::Input::PushBackReleased();
    Frame();
}

void GameHarness::LoseFocus() {
    if (_app) _app->SetFocus(false);
}

void GameHarness::RegainFocus() {
    if (_app) _app->SetFocus(true);
}

void GameHarness::Quit() {
    if (!_app) return;
    _app->Quit();
    _app.reset();
    _ads = nullptr;
}

// The calendar moves while no game is running, so the new one finds the whole absence at startup.
// The data folder is kept, so its save carries over; with 3600 the player returns an hour later.
bool GameHarness::Restart(std::int64_t awaySeconds, double maxSeconds) {
    Quit();
    AdvanceCalendar(awaySeconds);
    return Boot(maxSeconds);
}

engine::GameObject* GameHarness::Find(std::string_view path) const {
    return _app ? engine::FindGameObject(path) : nullptr;
}

// The active scene's name alone is not enough; the startup time must also have been recorded, and
// a negative value counts as not ready.
bool GameHarness::InGame() const { return ActiveScene() == "GameScene" && GameSceneReady::StartupSeconds() >= 0.0; }

std::string GameHarness::ActiveScene() const { return _app ? engine::SceneManager::ActiveSceneName() : std::string(); }

bool GameHarness::DataFileExists(const std::string& name) const { return fs::exists(_dataDir / name); }

std::optional<std::string> GameHarness::ReadDataFile(const std::string& name) const {
    return engine::io::ReadFile(_dataDir / name);
}

void GameHarness::WriteDataFile(const std::string& name, std::string_view bytes) const {
    engine::io::WriteFileAtomic(_dataDir / name, bytes);
}

void GameHarness::RemoveDataFile(const std::string& name) const { fs::remove(_dataDir / name); }

// Looks at the top level only and returns names without their folder. Directory iteration has no
// fixed order, so sort the result before comparing it with a list.
std::vector<std::string> GameHarness::DataFilesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(_dataDir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().filename().string());
    return out;
}
