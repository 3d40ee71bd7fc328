#pragma once

#include "engine/anim/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <fmt/format.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine::anim {

/// The asset files of one kind (animators, skeletons, effects), loaded once each by name: `<asset
/// folder>/<folder>/<name>.json`, read by the kind's loader. A name that is not a plain name is refused; a
/// file that does not load is reported once and stays absent until Clear.
template <class T>
class JsonAssetCache final {
public:
    using Loader = std::shared_ptr<const T> (*)(const std::filesystem::path& file, std::string* error);

    /// `nameIs` completes "'x' is not …" ("an animator id"); `kind` starts "… not loaded: why" ("Animator").
    JsonAssetCache(std::string_view folder, std::string_view nameIs, std::string_view kind, Loader load)
        : _folder(folder), _nameIs(nameIs), _kind(kind), _load(load) {}

    std::shared_ptr<const T> Find(std::string_view name) {
        if (!detail::JsonFields::IsPlainName(name)) {
            Log::Error(fmt::format("'{}' is not {}", name, _nameIs));
            return nullptr;
        }
        const std::filesystem::path file = Paths::AssetPath() / _folder / (std::string(name) + ".json");
        const std::string key = file.string();
        if (auto it = _byPath.find(key); it != _byPath.end()) return it->second;
        std::string error;
        std::shared_ptr<const T> loaded = _load(file, &error);
        if (!loaded) Log::Error(fmt::format("{} not loaded: {}", _kind, error));
        _byPath.emplace(key, loaded);  // a broken file is reported once, not every time it is asked for
        return loaded;
    }

    void Clear() { _byPath.clear(); }

private:
    std::string _folder, _nameIs, _kind;
    Loader _load;
    std::map<std::string, std::shared_ptr<const T>, std::less<>> _byPath;
};

}  // namespace engine::anim
