/*
 * Keeps one shared table of font files by weight and of open faces by weight and pixel size. Get
 * returns a cached face or asks FontFile for the path, opens the face and fills it with glyphs
 * kept on disk; RememberGlyphs writes new glyphs back to the same place. FontFile takes the path
 * from the table, from the search begun by FindFilesAhead, or from a search on the spot.
 */
#include "engine/ui/FontLibrary.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/platform/SystemFonts.h"
#include "engine/render/Renderer.h"
#include "engine/ui/FontFace.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <future>
#include <map>
#include <memory>

namespace engine::ui {
namespace {

struct State {
    std::map<FontWeight, std::string> files;
    std::map<std::pair<FontWeight, int>, std::unique_ptr<FontFace>> faces;
    bool reported = false;
    std::future<std::pair<std::string, std::string>> ahead;  // regular, bold
};

State& S() {
    static State state;
    return state;
}

std::string Find(FontWeight weight) { return SystemFonts::Find(weight == FontWeight::Bold); }

std::filesystem::path GlyphFile(const std::string& font, int pixelSize) {
    return Paths::TemporaryCachePath() / "glyphs" / fmt::format("{:016x}-{}.glyphs", std::hash<std::string>{}(font), pixelSize);
}

// Waits for the worker if it is still searching. get() leaves the future invalid, so later calls
// return at once, and try_emplace keeps a path that is already set.
void TakeAhead(State& s) {
    if (!s.ahead.valid()) return;
    const auto [regular, bold] = s.ahead.get();
    if (!regular.empty()) s.files.try_emplace(FontWeight::Regular, regular);
    if (!bold.empty()) s.files.try_emplace(FontWeight::Bold, bold);
}

}  // namespace

void FontLibrary::FindFilesAhead() {
    State& s = S();
    if (s.ahead.valid() || (s.files.count(FontWeight::Regular) && s.files.count(FontWeight::Bold))) return;
    // The worker only returns a pair and does not touch the State, which therefore needs no lock
    // against it.
    s.ahead = std::async(std::launch::async, [] { return std::make_pair(Find(FontWeight::Regular), Find(FontWeight::Bold)); });
}

std::string FontLibrary::FontFile(FontWeight weight) {
    State& s = S();
    TakeAhead(s);
    if (auto it = s.files.find(weight); it != s.files.end()) return it->second;
    std::string file = Find(weight);
    if (file.empty() && !s.reported) {
        s.reported = true;
        Log::Error("No font found: install fonts-nanum (NanumGothic)");
    }
    // An empty path is stored as well, so a failed search is not repeated until SetFontFile or
    // Clear.
    s.files[weight] = file;
    return file;
}

void FontLibrary::SetFontFile(FontWeight weight, std::filesystem::path file) {
    State& s = S();
    s.files[weight] = file.string();
    // Faces of this weight were opened from the old file. Erasing destroys them, so pointers that
    // Get returned for them must not be used any more.
    for (auto it = s.faces.begin(); it != s.faces.end();)
        it = it->first.first == weight ? s.faces.erase(it) : std::next(it);
}

FontFace* FontLibrary::Get(FontWeight weight, int pixelSize) {
    render::Renderer::AddTeardownHook(&FontLibrary::ReleaseTextures);
    pixelSize = std::clamp(pixelSize, 4, 400);
    State& s = S();
    auto key = std::make_pair(weight, pixelSize);
    // A face that failed to open stays in the table, so the same size gives nullptr without
    // another try.
    if (auto it = s.faces.find(key); it != s.faces.end()) return it->second->valid() ? it->second.get() : nullptr;
    std::string file = FontFile(weight);
    if (file.empty()) return nullptr;
    auto face = std::make_unique<FontFace>(file, pixelSize);
    // The result can be ignored: when nothing is loaded, the face stays empty and rasterises
    // glyphs as they are asked for.
    face->LoadGlyphs(GlyphFile(file, pixelSize));
    FontFace* raw = face.get();
    s.faces.emplace(key, std::move(face));
    return raw->valid() ? raw : nullptr;
}

void FontLibrary::RememberGlyphs() {
    for (auto& [key, face] : S().faces) {
        if (!face->valid() || !face->glyphsChanged()) continue;
        if (!face->SaveGlyphs(GlyphFile(FontFile(key.first), key.second)))
            Log::Warning(fmt::format("Could not keep the glyphs of the {} px font", key.second));
    }
}

void FontLibrary::ReleaseTextures() {
    for (auto& [key, face] : S().faces) face->ReleaseTextures();
}

void FontLibrary::Clear() {
    State& s = S();
    s.faces.clear();
    // The worker has to finish before its result is thrown away, so that no search outlives the
    // reset.
    if (s.ahead.valid()) s.ahead.wait();
    s.ahead = {};
    s.files.clear();
    s.reported = false;
}

}  // namespace engine::ui
