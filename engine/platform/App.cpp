#include "engine/platform/App.h"

#include "engine/audio/AudioPackage.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/core/RealClock.h"
#include "engine/core/Time.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/WindowRenderer.h"
#include "engine/render/PictureLoader.h"
#include "engine/ui/FontLibrary.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {

namespace {
/// What a player reads when the game has no screen to show itself on.
constexpr const char* kNoDisplay =
    "No display to open the window on (DISPLAY is not set). Play on a virtual one (xvfb-run brannoch) or "
    "headless, e.g. brannoch --headless --seconds 60 --screenshot shot.png";


App* g_app = nullptr;

// In the browser the page paces the frames: a frame never sleeps, and a hidden page gets no frames at all.
#if BRANNOCH_WEB
constexpr bool kBrowser = true;
#else
constexpr bool kBrowser = false;
#endif
bool g_appOpenedAudio = false;  // an audio package opened before the app (a test's) is left to its owner
// Frames after which held-back work starts even if the first scene never says its start-up is over.
constexpr int kStartupFrames = 30;

/// Real time sped up by --speed.
class ScaledRealClock final : public Clock {
public:
    explicit ScaledRealClock(double speed) : _speed(speed) {}
    double Now() override { return _real.Now() * _speed; }
    bool Paces() const override { return true; }

private:
    RealClock _real;
    double _speed;
};

/// The first-start pictures at the size the window about to open draws them (as Texture does).
std::vector<render::PictureLoader::Wanted> FirstStartPictures(const AppOptions& o) {
    std::vector<render::PictureLoader::Wanted> wanted;
    const float scale = std::min({1.0f, static_cast<float>(o.windowWidth) / App::kCanvasWidth,
                                  static_cast<float>(o.windowHeight) / App::kCanvasHeight});
    for (const std::string& id : o.firstStartArt) {
        render::PictureLoader::Wanted w{Paths::ArtPath() / (id + ".png")};
        if (!render::PictureLoader::PngSize(w.png, w.width, w.height) || scale <= 0.0f) continue;
        w.width = std::max(1, static_cast<int>(std::lround(w.width * scale)));
        w.height = std::max(1, static_cast<int>(std::lround(w.height * scale)));
        wanted.push_back(std::move(w));
    }
    return wanted;
}

std::unique_ptr<Clock> MakeClock(const AppOptions& o) {
    if (o.headless) return std::make_unique<ManualClock>(o.headlessStep);
    if (o.speed != 1.0) return std::make_unique<ScaledRealClock>(o.speed);
    return std::make_unique<RealClock>();
}

}  // namespace

App::App(AppOptions options) : _options(std::move(options)) {
    g_app = this;
    // The page mounts the browser's storage here before the program starts (app/web/pre.js).
    if (kBrowser && _options.dataDir.empty()) _options.dataDir = "/save";
    if (!_options.dataDir.empty()) Paths::SetPersistentDataPath(_options.dataDir);
    if (!_options.cacheDir.empty()) Paths::SetTemporaryCachePath(_options.cacheDir);
    if (!_options.assetDir.empty()) Paths::SetAssetPath(_options.assetDir);
    _runtime = std::make_unique<Runtime>(MakeClock(_options));
    _runtime->AddPhaseHook(FramePhase::Render, [this] { Render(); });
}

App::~App() {
    Quit();
    if (g_appOpenedAudio) audio::AudioPackage::Close();
    g_appOpenedAudio = false;
    _runtime.reset();
    render::PictureLoader::Shutdown();
    if (_renderer && _window) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    if (_sdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    g_app = nullptr;
}

App* App::Current() { return g_app; }

bool App::Init() {
    if (_options.headless) return OpenAudio();
    const std::uint64_t t0 = SDL_GetPerformanceCounter();
    const auto msSince = [](std::uint64_t from) {
        return static_cast<double>(SDL_GetPerformanceCounter() - from) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    };
    // What the last start drew first decodes on workers while the window opens (on a first start, what the
    // game names; the page's canvas takes its size only below), and the fonts are found.
    render::PictureLoader::PrefetchStartupPictures(kBrowser ? std::vector<render::PictureLoader::Wanted>{}
                                                            : FirstStartPictures(_options));
    ui::FontLibrary::FindFilesAhead();
#if !BRANNOCH_WEB
    // With no display at all, SDL's probe of Wayland prints a complaint of its own first: say only ours.
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        Log::Error(kNoDisplay);
        return false;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(fmt::format("Cannot start the video system: {}", SDL_GetError()));
        return false;
    }
    _sdlVideo = true;
    // Without a display SDL falls back to a driver that shows nothing: say so rather than play unseen.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        Log::Error(kNoDisplay);
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    Uint32 flags = SDL_WINDOW_RESIZABLE;
#if BRANNOCH_WEB
    // The canvas fills the page, at the device's pixels so text stays sharp; the canvas is letterboxed in it.
    BrowserPage::ViewSize(_options.windowWidth, _options.windowHeight);
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    _window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               _options.windowWidth, _options.windowHeight, flags);
    if (!_window) {
        Log::Error(fmt::format("Cannot open the window: {}", SDL_GetError()));
        return false;
    }
    const WindowRenderer::Created made = WindowRenderer::Create(_window, _options.renderer);
    _renderer = made.renderer;
    if (!_renderer) {
        Log::Error(fmt::format("Cannot create a renderer: {}", SDL_GetError()));
        return false;
    }
    // Letterboxed portrait canvas: SDL maps window pixels (and mouse positions) to canvas pixels.
    SDL_RenderSetLogicalSize(_renderer, kCanvasWidth, kCanvasHeight);
    SDL_DisableScreenSaver();  // the phone's "keep the screen on"
    const double windowMs = msSince(t0);
    // After the window: the device opens on a worker thread, and SDL's subsystems must not be started
    // from two threads at once.
    const std::uint64_t t1 = SDL_GetPerformanceCounter();
    const bool ok = OpenAudio();
    Log::Info(fmt::format("Start-up: window and renderer in {:.0f} ms, sound started in the background in {:.0f} ms",
                          windowMs, msSince(t1)));
    if (!made.reason.empty()) Log::Info(fmt::format("Window renderer: {} ({})", made.name, made.reason));
    return ok;
}

bool App::OpenAudio() {
    // Sound never holds up start-up: the clips render and the device opens in the background (the game
    // starts silent and sound joins when ready); without a device it stays
    // silent. Headless runs open no device and render no clips.
    if (!audio::AudioPackage::Current()) {
        audio::AudioPackage::Options audio;
        audio.silent = _options.headless;
        audio.render = !_options.headless;
        audio.waitForClips = false;
        // Synthesising (or reading) the clips on every core while the first frames are built slowed them by
        // half on a busy machine, much of it waiting for the memory map the workers kept busy.
        audio.holdRendering = true;
        audio::AudioPackage::Open(audio);
        g_appOpenedAudio = true;
    }
    _runtime->AddPhaseHook(FramePhase::EndOfFrame, [] {
        if (auto* package = audio::AudioPackage::Current()) package->Update();
    });
    return true;
}

bool App::LoadFirstScene() {
    if (!_runtime->HasScene(_options.scene)) {
        Log::Error(fmt::format("Unknown scene '{}'", _options.scene));
        return false;
    }
    _runtime->LoadSceneNow(_options.scene);
    return true;
}

int App::Run() {
    if (!LoadFirstScene()) return 2;
    while (Step()) {
    }
    Quit();
    return 0;
}

int App::RunToEnd(std::unique_ptr<App> app, std::function<void()> afterEnd) {
#if BRANNOCH_WEB
    if (!app->LoadFirstScene()) return 2;
    BrowserPage::RunFrames(std::move(app), std::move(afterEnd));
    return 0;
#else
    const int rc = app->Run();
    if (afterEnd) afterEnd();
    app.reset();
    return rc;
#endif
}

bool App::Step() {
    if (_quit) return false;
    if (away()) {
        if (kBrowser) TickAwayWhenDue();
        else WaitWhileAway();
    }
    const double frameStart = _options.headless ? 0.0 : SDL_GetTicks64() / 1000.0;  // paces windowed frames only
    PumpEvents();
    if (_quit) return false;
    if (away()) return true;  // still away: nothing ticks, nothing is drawn
    _runtime->Tick();
    if (!_startupFinished && Time::frameCount >= kStartupFrames) StartupFinished();
    if (_runtime->QuitRequested()) _quit = true;
    if (_options.seconds > 0.0 && Time::time + 1e-9 >= _options.seconds) _quit = true;
    // Start-up's frames follow each other at once: a title frame quicker than the frame rate would otherwise
    // sleep out the rest of its budget on the way to the game's first frame.
    if (!_options.headless && !kBrowser && _startupFinished) Pace(frameStart);
    return !_quit;
}

void App::StartupFinished() {
    if (_startupFinished) return;
    _startupFinished = true;
    if (g_appOpenedAudio)
        if (auto* package = audio::AudioPackage::Current()) package->StartRendering();
}

void App::Quit() {
    if (_quitDone) return;
    _quitDone = true;
    _quit = true;
    _runtime->SendApplicationQuit();
    Prefs::Save();
    _runtime->Shutdown();
}

void App::SetFocus(bool hasFocus) {
    if (hasFocus == _hasFocus) return;
    _hasFocus = hasFocus;
    _lastAwayTickMs.reset();
    _runtime->SendApplicationFocus(hasFocus);
}

void App::WaitWhileAway() {
    // Sleep on the event queue: a window in the background costs nothing but this wake-up once a second,
    // which lets the background work (reminders) go on. Any event ends the wait at once.
    constexpr int kAwayWakeMs = 1000;
    SDL_WaitEventTimeout(nullptr, kAwayWakeMs);
    TickAwayWhenDue();
}

void App::TickAwayWhenDue() {
    constexpr std::uint64_t kAwayWakeMs = 1000;
    const std::uint64_t now = SDL_GetTicks64();
    if (!_lastAwayTickMs || now - *_lastAwayTickMs >= kAwayWakeMs) {
        _lastAwayTickMs = now;
        _runtime->TickAway();
    }
}

void App::PumpEvents() {
    if (!_sdlVideo) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: _quit = true; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED: SetFocus(false); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED: SetFocus(true); break;
                    // A hidden (unmapped) window is not drawn either; windows come and go hidden as they
                    // are made, so this is no loss of focus.
                    case SDL_WINDOWEVENT_HIDDEN: _hidden = true; break;
                    case SDL_WINDOWEVENT_SHOWN: _hidden = false; break;
                    default: break;
                }
                break;
            case SDL_TEXTINPUT: Input::PushText(e.text.text); break;
            case SDL_KEYDOWN:
                switch (e.key.keysym.sym) {
                    case SDLK_BACKSPACE: Input::PushEditKey(EditKey::Backspace); break;
                    case SDLK_DELETE: Input::PushEditKey(EditKey::Delete); break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER: Input::PushEditKey(EditKey::Return); break;
                    default: break;
                }
                break;
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) Input::PushBackReleased();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::PushPointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                                        {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, 0, 0.0f});
                break;
            case SDL_MOUSEMOTION:
                Input::PushPointer({PointerPhase::Move,
                                    {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, 0, 0.0f});
                break;
            case SDL_MOUSEWHEEL: {
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                float lx = 0, ly = 0;
                SDL_RenderWindowToLogical(_renderer, mx, my, &lx, &ly);
                Input::PushPointer({PointerPhase::Wheel, {lx, ly}, 0, e.wheel.preciseY});
                break;
            }
            default: break;
        }
    }
}

void App::Render() {
    if (!_renderer) return;
    // A second full clear under the frame's own costs a few per cent of a core with the software renderer.
    if (_drawHooks.empty()) {
        SDL_SetRenderDrawColor(_renderer, _clearColor.R8(), _clearColor.G8(), _clearColor.B8(), 255);
        SDL_RenderClear(_renderer);
    }
    for (auto& hook : _drawHooks) hook(_renderer);
    if (_window) SDL_RenderPresent(_renderer);
}

void App::Pace(double frameStartSeconds) {
    // Sleep out the rest of the frame rather than spin: a phone game must not burn a core.
    const int target = Time::targetFrameRate > 0 ? Time::targetFrameRate : 60;
    const double budget = 1.0 / target;
    const double spent = SDL_GetTicks64() / 1000.0 - frameStartSeconds;
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
}

}  // namespace engine
