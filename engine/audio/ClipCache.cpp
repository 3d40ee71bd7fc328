/*
 * Keeps rendered 16-bit samples on disk, one file per clip, as a fixed header followed by the raw
 * samples. Store writes under a temporary name and then renames it into place. Load returns
 * samples only when the header matches the request and the length is exact, and gives nullopt
 * otherwise. Both rely on the same header layout and on Synth::kVersion, so a change to one side
 * must be made in the other.
 */
#include "engine/audio/ClipCache.h"

#include "engine/audio/Synth.h"
#include <cctype>
#include <cstring>
#include <string>
#include <system_error>

#include <unistd.h>
#include <fstream>

namespace engine::audio {
namespace {

constexpr char kMagic[4] = {'B', 'R', 'N', 'A'};

// Written and read as raw memory in the machine's own byte order. The field order leaves no
// padding: 4 + 4 + 8 + 4 + 4 = 24 bytes.
struct Header {
    char magic[4];
    std::uint32_t version;
    std::uint64_t hash;
    std::uint32_t sampleRate;
    std::uint32_t samples;
};

}  // namespace

std::filesystem::path ClipCache::FileOf(std::string_view id) const {
    // Ids are designer data: keep only plain characters in the file name.
    std::string name;
    // "ui/click" becomes "ui_click". The cast matters because isalnum is undefined for negative
    // char values.
    for (char c : id) name += (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') ? c : '_';
    return _folder / (name + ".pcm");
}

std::optional<std::vector<std::int16_t>> ClipCache::Load(std::string_view id, std::uint64_t hash, int sampleRate) const {
    std::ifstream in(FileOf(id), std::ios::binary);
    if (!in) return std::nullopt;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return std::nullopt;
    // The count is checked before the vector is sized from it, so a damaged header cannot ask for
    // more than 2^28 samples (512 MiB).
    if (std::memcmp(h.magic, kMagic, 4) != 0 || h.version != Synth::kVersion || h.hash != hash ||
        h.sampleRate != static_cast<std::uint32_t>(sampleRate) || h.samples == 0 || h.samples > (1u << 28))
        return std::nullopt;
    std::vector<std::int16_t> samples(h.samples);
    if (!in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2)))
        return std::nullopt;
    // Extra bytes after the samples also make the file a miss.
    if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;
    return samples;
}

bool ClipCache::Store(std::string_view id, std::uint64_t hash, int sampleRate,
                      const std::vector<std::int16_t>& samples) const {
    Header h{};
    std::memcpy(h.magic, kMagic, 4);
    h.version = Synth::kVersion;
    h.hash = hash;
    h.sampleRate = static_cast<std::uint32_t>(sampleRate);
    h.samples = static_cast<std::uint32_t>(samples.size());
    // A cache needs no flush to disk: a torn file fails the length check and is rendered again.
    std::error_code ec;
    std::filesystem::create_directories(_folder, ec);
    const auto file = FileOf(id);
    auto temp = file;
    // The process id keeps two running processes from writing the same temporary file.
    temp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

}  // namespace engine::audio
