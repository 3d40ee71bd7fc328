/*
 * Each call asks SDL anew whether its video subsystem is up, and picks the desktop clipboard or a
 * string kept for the life of the process; text never moves from one to the other.
 */
#include "engine/platform/Clipboard.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <fmt/format.h>

namespace engine {

namespace {
std::string& ProcessClipboard() {
    static std::string text;
    return text;
}
}  // namespace

bool Clipboard::SetText(std::string_view text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        ProcessClipboard() = std::string(text);
        return true;
    }
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
        Log::Error(fmt::format("The clipboard refused the text: {}", SDL_GetError()));
        return false;
    }
    return true;
}

std::optional<std::string> Clipboard::GetText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (ProcessClipboard().empty()) return std::nullopt;
        return ProcessClipboard();
    }
    char* raw = SDL_GetClipboardText();  // "" (never null on success) when it holds no text
    if (raw == nullptr) return std::nullopt;
    // SDL hands over an allocated buffer, so it is copied first and then released with SDL_free.
    std::string text(raw);
    SDL_free(raw);
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace engine
