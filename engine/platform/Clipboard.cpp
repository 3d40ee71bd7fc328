#include "engine/platform/Clipboard.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <fmt/format.h>

#if BRANNOCH_WEB
#include <emscripten.h>

// SDL keeps a clipboard of its own in the page: the browser's is reached here. Writing is asynchronous
// (the tap that asked for it still counts as the player's gesture); reading without a prompt needs a
// permission most phones refuse, so the page asks the player to paste the text into a box.
EM_JS(void, brannoch_js_copy, (const char* text), {
    const value = UTF8ToString(text);
    if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(value).catch(function () {});
});
EM_JS(char*, brannoch_js_paste, (), {
    const value = window.prompt("Paste the text here:", "");
    return value === null ? 0 : stringToNewUTF8(value);
});
#endif

namespace engine {

namespace {
std::string& ProcessClipboard() {
    static std::string text;
    return text;
}
}  // namespace

bool Clipboard::SetText(std::string_view text) {
#if BRANNOCH_WEB
    brannoch_js_copy(std::string(text).c_str());
    ProcessClipboard() = std::string(text);
    return true;
#else
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        ProcessClipboard() = std::string(text);
        return true;
    }
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
        Log::Error(fmt::format("The clipboard refused the text: {}", SDL_GetError()));
        return false;
    }
    return true;
#endif
}

std::optional<std::string> Clipboard::GetText() {
#if BRANNOCH_WEB
    char* pasted = brannoch_js_paste();
    if (!pasted) return std::nullopt;
    std::string value(pasted);
    free(pasted);
    if (value.empty()) return std::nullopt;
    return value;
#else
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (ProcessClipboard().empty()) return std::nullopt;
        return ProcessClipboard();
    }
    char* raw = SDL_GetClipboardText();  // "" (never null on success) when it holds no text
    if (raw == nullptr) return std::nullopt;
    std::string text(raw);
    SDL_free(raw);
    if (text.empty()) return std::nullopt;
    return text;
#endif
}

}  // namespace engine
