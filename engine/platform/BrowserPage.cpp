#include "engine/platform/BrowserPage.h"

#if BRANNOCH_WEB

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/UtcClock.h"
#include "engine/io/AtomicFile.h"
#include "engine/platform/App.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestDriver.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <utility>

// The page's side (app/web/pre.js) keeps the storage in step and calls the functions at the end.
EM_JS(void, brannoch_js_persist, (), { if (Module.brannochPersist) Module.brannochPersist(); });
EM_JS(int, brannoch_js_view_width, (), { return window.innerWidth | 0; });
EM_JS(int, brannoch_js_view_height, (), { return window.innerHeight | 0; });
EM_JS(char*, brannoch_js_language, (), {
    const tag = (navigator.languages && navigator.languages[0]) || navigator.language || "";
    return stringToNewUTF8(tag);
});
EM_JS(void, brannoch_js_ended, (), { if (Module.brannochEnded) Module.brannochEnded(); });

namespace engine {
namespace {

struct Loop {
    std::unique_ptr<App> app;
    std::function<void()> afterEnd;
    bool hidden = false;
    long awayTimer = 0;
};

Loop& TheLoop() {
    static Loop loop;
    return loop;
}

void End() {
    Loop& loop = TheLoop();
    emscripten_cancel_main_loop();
    if (loop.awayTimer) emscripten_clear_interval(loop.awayTimer);
    loop.awayTimer = 0;
    if (loop.app) loop.app->Quit();
    if (loop.afterEnd) std::exchange(loop.afterEnd, {})();
    loop.app.reset();
    BrowserPage::PersistFiles();
    brannoch_js_ended();
}

void Frame(void*) {
    Loop& loop = TheLoop();
    if (loop.app && !loop.app->Step()) End();
}

// A hidden page gets no animation frames; the away work (reminders) still runs once a second.
void AwayTick(void*) {
    Loop& loop = TheLoop();
    if (loop.app && loop.hidden && !loop.app->Step()) End();
}

}  // namespace

void BrowserPage::RunFrames(std::unique_ptr<App> app, std::function<void()> afterEnd) {
    Loop& loop = TheLoop();
    loop.app = std::move(app);
    loop.afterEnd = std::move(afterEnd);
    io::SetWriteListener([] { PersistFiles(); });
    emscripten_set_main_loop_arg(&Frame, nullptr, 0, false);
}

void BrowserPage::PersistFiles() { brannoch_js_persist(); }

void BrowserPage::ViewSize(int& width, int& height) {
    width = brannoch_js_view_width();
    height = brannoch_js_view_height();
}

std::string BrowserPage::Language() {
    char* raw = brannoch_js_language();
    std::string tag = raw ? raw : "";
    free(raw);
    return tag;
}

}  // namespace engine

extern "C" {

/// The page became hidden (another tab, the home screen, the screen off) or shown again: for the game
/// that is the app losing and regaining focus, so it saves, pauses, and counts the time away.
EMSCRIPTEN_KEEPALIVE void brannoch_page_visible(int visible) {
    engine::Loop& loop = engine::TheLoop();
    if (!loop.app) return;
    loop.hidden = !visible;
    loop.app->SetFocus(visible != 0);
    if (!visible) {
        if (!loop.awayTimer) loop.awayTimer = emscripten_set_interval(&engine::AwayTick, 1000.0, nullptr);
        engine::BrowserPage::PersistFiles();
    } else if (loop.awayTimer) {
        emscripten_clear_interval(loop.awayTimer);
        loop.awayTimer = 0;
    }
}

/// What the page shows at an object path, for the page's tests: whether it is shown, its centre on the
/// 1080 × 1920 canvas and whether a touch there reaches it when shown, and its text (shown or not); plus the scene and the frame count. A JSON text the caller frees.
EMSCRIPTEN_KEEPALIVE char* brannoch_probe(const char* path) {
    nlohmann::json out;
    out["scene"] = engine::SceneManager::ActiveSceneName();
    out["frame"] = engine::Time::frameCount;
    engine::GameObject* object = path && *path ? engine::FindGameObject(path) : nullptr;
    out["shown"] = object && object->activeInHierarchy();
    if (object && object->activeInHierarchy()) {
        if (auto at = engine::ui::UiTestDriver::ScreenPointOf(*object)) {
            out["x"] = at->x;
            out["y"] = at->y;
        }
        out["reachable"] = engine::ui::UiTestDriver::IsClickable(path);  // nothing covers it
    }
    if (object)
        if (auto* text = object->GetComponent<engine::ui::Text>()) out["text"] = text->text();
    const std::string dumped = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    char* copy = static_cast<char*>(malloc(dumped.size() + 1));
    memcpy(copy, dumped.c_str(), dumped.size() + 1);
    return copy;
}

/// Moves the calendar clock on (the page's tests: time away without waiting for it).
EMSCRIPTEN_KEEPALIVE void brannoch_test_advance_clock(int seconds) {
    engine::UtcClock::Advance(std::chrono::seconds(seconds));
}

}  // extern "C"

#endif
