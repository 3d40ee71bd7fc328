/*
 * Moves files between the game's file system and the player's device in the browser; the desktop
 * versions do nothing. Offer passes a file to a script that starts a download. Choose stores the
 * request in Pending and opens the browser's chooser, whose script later calls
 * brannoch_file_chosen with the bytes. That function takes the request out again, checks name and
 * size, writes the file and reports its name. Only one request is held at a time.
 */
#include "engine/platform/UserFiles.h"

#if BRANNOCH_WEB

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

#include <emscripten.h>
#include <fmt/format.h>

#include <string_view>
#include <utility>

EM_JS(void, brannoch_js_download, (const char* path, const char* name), {
    const bytes = FS.readFile(UTF8ToString(path));
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], {type: "application/octet-stream"}));
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
});
EM_JS(void, brannoch_js_choose, (const char* extension, int maxBytes), {
    const input = document.createElement("input");
    input.type = "file";
    input.accept = UTF8ToString(extension);
    input.onchange = function () {
        const file = input.files && input.files[0];
        if (!file || file.size > maxBytes) return;
        file.arrayBuffer().then(function (buffer) {
            const bytes = new Uint8Array(buffer);
            // An empty file still asks for one byte, so malloc is never called with zero. The
            // block lives until _free below, so the C++ side must finish with the bytes during the
            // call.
            const data = Module._malloc(bytes.length || 1);
            HEAPU8.set(bytes, data);
            Module.ccall("brannoch_file_chosen", null, ["string", "number", "number"], [file.name, data, bytes.length]);
            Module._free(data);
        });
    };
    input.click();
});

namespace engine {
namespace {

struct Choice {
    std::string extension;
    std::size_t maxBytes = 0;
    std::filesystem::path folder;
    std::function<void(const std::string&)> chosen;
};

Choice& Pending() {
    static Choice choice;
    return choice;
}

}  // namespace

void UserFiles::Offer(const std::filesystem::path& file) {
    brannoch_js_download(file.c_str(), file.filename().c_str());
}

bool UserFiles::CanChoose() { return true; }

void UserFiles::Choose(std::string extension, std::size_t maxBytes, std::filesystem::path folder,
                       std::function<void(const std::string&)> chosen) {
    // extension is copied, not moved, because the next line still reads it. A new request replaces
    // one left over from a cancelled chooser.
    Pending() = {extension, maxBytes, std::move(folder), std::move(chosen)};
    brannoch_js_choose(extension.c_str(), static_cast<int>(maxBytes));
}

}  // namespace engine

/// The bytes of the file the player chose. Its name comes from the device: it is taken only as a plain
/// name with the expected ending, and only into the folder asked for.
extern "C" EMSCRIPTEN_KEEPALIVE void brannoch_file_chosen(const char* name, const unsigned char* bytes, int size) {
    // Emptying the slot first lets chosen call Choose again without its new request being wiped.
    engine::Choice choice = std::exchange(engine::Pending(), {});
    const std::string fileName = name ? name : "";
    // With the extension ".json", "a.json" passes (6 characters against 5) but ".json" alone does
    // not. The ending is compared case-sensitively.
    const bool plain = !fileName.empty() && fileName.find_first_of("/\\") == std::string::npos && fileName != "." &&
                       fileName != ".." && fileName.size() > choice.extension.size() &&
                       std::string_view(fileName).ends_with(choice.extension);
    if (!choice.chosen || !plain || size < 0 || static_cast<std::size_t>(size) > choice.maxBytes) {
        engine::Log::Warning("The chosen file was not taken: not a file this game reads");
        return;
    }
    const std::string_view data(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    if (!engine::io::WriteFileAtomic(choice.folder / fileName, data)) return;
    choice.chosen(fileName);
}

#else

namespace engine {

// The desktop's exports are files in the data folder already, and its imports are listed from there.
void UserFiles::Offer(const std::filesystem::path&) {}
bool UserFiles::CanChoose() { return false; }
void UserFiles::Choose(std::string, std::size_t, std::filesystem::path, std::function<void(const std::string&)>) {}

}  // namespace engine

#endif
