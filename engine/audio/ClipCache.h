#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine::audio {

/// Rendered clips kept between runs, one file per clip id, valid only for the recipe hash, synth version
/// and sample rate it was rendered with. A stale, torn or foreign file simply misses.
class ClipCache final {
public:
    explicit ClipCache(std::filesystem::path folder) : _folder(std::move(folder)) {}

    std::optional<std::vector<std::int16_t>> Load(std::string_view id, std::uint64_t hash, int sampleRate) const;
    bool Store(std::string_view id, std::uint64_t hash, int sampleRate, const std::vector<std::int16_t>& samples) const;

    std::filesystem::path FileOf(std::string_view id) const;

private:
    std::filesystem::path _folder;
};

}  // namespace engine::audio
