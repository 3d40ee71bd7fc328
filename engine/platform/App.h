#pragma once

#include "engine/core/Color.h"
#include "engine/core/Runtime.h"
#include "engine/platform/AppOptions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

/// The platform shell: the SDL window (portrait, letterboxed to the 1080 × 1920 canvas), the event pump
/// (focus, minimise, close, the back key, pointer input), frame pacing, and the headless mode.
class App final {
public:
    static constexpr int kCanvasWidth = 1080;
    static constexpr int kCanvasHeight = 1920;

    explicit App(AppOptions options);
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    ~App();

    static App* Current();

    /// Opens the window (not headless). False, with a logged reason, when the platform can't.
    bool Init();
    /// Loads the first scene and plays until closed, quit by the game, or out of --seconds.
    /// Runs the quit hooks, saves the settings, and destroys everything. Returns the exit code.
    int Run();
    /// `main`'s way to play: Run, then `afterEnd`, then the app is destroyed; returns the exit code. In the
    /// browser the page paces the frames instead: this starts the first scene and returns at once, and the
    /// app lives on (past `main`) until the game quits.
    static int RunToEnd(std::unique_ptr<App> app, std::function<void()> afterEnd);
    /// One frame: events, then the runtime's frame. False once the app should stop.
    bool Step();
    /// Runs the quit path now: OnApplicationQuit, settings saved, everything destroyed.
    void Quit();

    Runtime& runtime() { return *_runtime; }
    const AppOptions& options() const { return _options; }
    bool headless() const { return _options.headless; }
    bool hasFocus() const { return _hasFocus; }
    /// A window without focus, minimised or hidden: it neither ticks nor draws, as a phone app is paused.
    bool away() const { return _window && (!_hasFocus || _hidden); }
    /// Null when headless; a renderer system may install an offscreen one.
    SDL_Window* window() const { return _window; }
    SDL_Renderer* renderer() const { return _renderer; }
    void SetRenderer(SDL_Renderer* renderer) { _renderer = renderer; }

    /// Drawing before the present of each frame, in registration order. The hooks paint the whole frame
    /// (the first one clears what it does not cover); with none, the frame is cleared to the clear colour.
    void AddDrawHook(std::function<void(SDL_Renderer*)> hook) { _drawHooks.push_back(std::move(hook)); }
    void SetClearColor(Color color) { _clearColor = color; }

    /// The game's first real frame is on screen: what was held back for it (the sound's clips, the frame
    /// pacing) starts now. A first scene that never says so gets it a few frames in.
    void StartupFinished();

    /// Platform focus changes; tests call them to play a loss or regain of focus.
    void SetFocus(bool hasFocus);

private:
    void PumpEvents();
    void Render();
    void Pace(double frameStartSeconds);
    void WaitWhileAway();
    void TickAwayWhenDue();
    bool LoadFirstScene();
    bool OpenAudio();

    AppOptions _options;
    std::unique_ptr<Runtime> _runtime;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _sdlVideo = false;
    bool _hasFocus = true;
    bool _hidden = false;
    bool _quit = false;
    bool _quitDone = false;
    bool _startupFinished = false;
    std::optional<std::uint64_t> _lastAwayTickMs;  // none: the next wake-up runs the Away hooks
    Color _clearColor = Color::FromBytes(0x15, 0x1A, 0x2B);
    std::vector<std::function<void(SDL_Renderer*)>> _drawHooks;
};

}  // namespace engine
