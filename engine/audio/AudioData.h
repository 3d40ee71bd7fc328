#pragma once

#include "engine/audio/SoundRecipe.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

/// The audio folder as the designers wrote it: the clip table ("clips.json": each clip's id, category,
/// loop flag and recipe file), the shared instruments ("instruments.json") and one recipe per clip.
/// Loading never throws: a bad clip is left out and its problem is listed in `errors`.
struct AudioData {
    struct Category {
        std::string name;
        int channels = 8;      ///< mixer channels kept for this category
        int maxInstances = 4;  ///< default for its clips
        bool loop = false;     ///< default for its clips
    };

    struct Clip {
        std::string id;
        std::string category;
        bool loop = false;
        int maxInstances = 4;
        std::string recipeFile;
        SoundRecipe recipe;
        std::uint64_t hash = 0;  ///< of everything the render depends on: the cache key
    };

    std::vector<Category> categories;
    std::vector<Clip> clips;
    std::vector<std::string> errors;    ///< each names the file and the member
    std::vector<std::string> warnings;  ///< unknown members (likely typos), ignored

    static constexpr const char* kClipTable = "clips.json";
    static constexpr const char* kInstruments = "instruments.json";

    static AudioData Load(const std::filesystem::path& folder);

    /// One recipe from its text, with the instruments it may use (the text of an instruments file).
    /// `loop` makes it a seamless loop of its score's length.
    static std::optional<SoundRecipe> ParseRecipe(std::string_view name, std::string_view recipeJson,
                                                  std::string_view instrumentsJson, bool loop,
                                                  std::vector<std::string>& errors,
                                                  std::vector<std::string>* warnings = nullptr,
                                                  std::uint64_t* hash = nullptr);

    const Category* FindCategory(std::string_view name) const;
};

}  // namespace engine::audio
