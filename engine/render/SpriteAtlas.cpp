/*
 * Loads pictures by art id once and hands out raw pointers that stay valid until Clear. Get looks
 * for a finished sprite first, then asks GetTexture for the texture and LoadBorders for the slice
 * insets, and stores the new sprite under its id and pivot. All of it shares one static State
 * without a lock, so calls must not overlap between threads. Ids that failed are remembered in
 * missing, which keeps the log to one error per id.
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/JsonText.h"
#include "engine/render/Texture.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace engine::render {
namespace {

struct State {
    // std::less<> lets a string_view be looked up without building a std::string.
    std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures;
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;  // key: id, or id@px,py
    std::set<std::string, std::less<>> missing;
    std::map<std::string, SpriteBorder, std::less<>> borders;
    bool bordersLoaded = false;
};

State& S() {
    static State state;
    return state;
}

void LoadBorders() {
    State& s = S();
    if (s.bordersLoaded) return;
    // Set before reading, so an absent or broken file is tried only once until Clear.
    s.bordersLoaded = true;
    const auto file = Paths::AssetPath() / "art" / "slices.json";
    const auto text = io::ReadFile(file);
    if (!text) return;  // no frames sliced: every picture stretches whole
    const nlohmann::json doc = io::ParseJson(*text).value_or(nlohmann::json());
    if (!doc.is_object()) {
        Log::Error("slices.json is not a JSON object; frames are drawn unsliced");
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& v = it.value();
        auto num = [&](const char* key) {
            // An edge that is absent or not a number counts as 0, as do the edges of an entry that
            // is not an object.
            return v.is_object() && v.contains(key) && v[key].is_number() ? v[key].get<float>() : 0.0f;
        };
        s.borders[it.key()] = SpriteBorder{num("left"), num("top"), num("right"), num("bottom")};
    }
}

}  // namespace

Texture* SpriteAtlas::GetTexture(std::string_view artId) {
    State& s = S();
    if (auto it = s.textures.find(artId); it != s.textures.end()) return it->second.get();
    if (s.missing.count(artId)) return nullptr;
    // Ids come from our own data, but never let one climb out of the art folder.
    if (artId.empty() || artId.find("..") != std::string_view::npos || artId.front() == '/') {
        s.missing.emplace(artId);
        Log::Error(fmt::format("Invalid art id '{}'", artId));
        return nullptr;
    }
    auto texture = Texture::FromFile(Paths::ArtPath() / (std::string(artId) + ".png"), std::string(artId));
    if (!texture) {
        s.missing.emplace(artId);
        Log::Error(fmt::format("No picture for art id '{}'", artId));
        return nullptr;
    }
    // Taken before the move; the map holds the object by pointer, so later insertions do not shift
    // it.
    Texture* raw = texture.get();
    s.textures.emplace(std::string(artId), std::move(texture));
    return raw;
}

bool SpriteAtlas::Has(std::string_view artId) {
    State& s = S();
    if (s.textures.count(artId)) return true;
    if (s.missing.count(artId)) return false;
    // Only the file's presence is checked; nothing is loaded or remembered.
    return std::filesystem::exists(Paths::ArtPath() / (std::string(artId) + ".png"));
}

const Sprite* SpriteAtlas::Get(std::string_view artId) { return Get(artId, {0.5f, 0.5f}); }

const Sprite* SpriteAtlas::Get(std::string_view artId, Vector2 pivot) {
    State& s = S();
    std::string key(artId);
    if (pivot.x != 0.5f || pivot.y != 0.5f) key += fmt::format("@{},{}", pivot.x, pivot.y);
    if (auto it = s.sprites.find(key); it != s.sprites.end()) return it->second.get();
    Texture* texture = GetTexture(artId);
    if (!texture) return nullptr;
    LoadBorders();
    SpriteBorder border;
    if (auto it = s.borders.find(artId); it != s.borders.end()) border = it->second;
    auto sprite = std::make_unique<Sprite>(texture, std::string(artId), 0.0f, 0.0f, texture->width(),
                                           texture->height(), pivot, 100.0f, border);
    const Sprite* raw = sprite.get();
    s.sprites.emplace(std::move(key), std::move(sprite));
    return raw;
}

void SpriteAtlas::ReleaseTextures() {
    // The Texture objects stay in the map, so sprites keep valid pointers and the next Acquire
    // uploads again.
    for (auto& [id, texture] : S().textures) texture->Release();
}

void SpriteAtlas::Clear() {
    State& s = S();
    s.sprites.clear();
    s.textures.clear();
    s.missing.clear();
    s.borders.clear();
    s.bordersLoaded = false;
}

}  // namespace engine::render
