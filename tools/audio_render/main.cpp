// audio_render: synthesises the clips of an audio folder and writes each one as a WAV file.
//   audio_render [--audio assets/audio] [--out folder] [--loops N] [id ...]
#include "engine/audio/AudioData.h"
#include "engine/audio/Synth.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <fstream>

namespace {

// Writes one header and then the same samples `repeats` times. The samples are interleaved stereo,
// so one frame is two values, or 4 bytes.
void WriteWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int rate, int repeats) {
    std::ofstream out(file, std::ios::binary);
    // The bytes go out as they lie in memory, which gives WAV's little-endian fields on a
    // little-endian host.
    auto put32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The header needs the full size before any sample is written: 1000 samples repeated twice
    // make 4000 bytes.
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2 * repeats);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 leading bytes: 4 for "WAVE", 24 for the format chunk and
    // 8 for the data chunk's head make 36.
    put32(36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(2);
    put32(static_cast<std::uint32_t>(rate));
    // Bytes per second: `rate` frames of 4 bytes.
    put32(static_cast<std::uint32_t>(rate * 4));
    put16(4);
    put16(16);
    out.write("data", 4);
    put32(bytes);
    for (int r = 0; r < repeats; ++r)
        out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Renders sound recipes to WAV files"};
    std::string audio = "assets/audio", outDir = "audio-render";
    int loops = 2;
    std::vector<std::string> ids;
    app.add_option("--audio", audio, "the audio folder");
    app.add_option("--out", outDir, "where the WAV files go");
    app.add_option("--loops", loops, "how many times a looping clip is written out (to hear the loop point)");
    app.add_option("ids", ids, "only these clips");
    CLI11_PARSE(app, argc, argv);

    auto data = engine::audio::AudioData::Load(audio);
    for (const auto& e : data.errors) std::fprintf(stderr, "error: %s\n", e.c_str());
    for (const auto& w : data.warnings) std::fprintf(stderr, "warning: %s\n", w.c_str());
    std::vector<const engine::audio::SoundRecipe*> recipes;
    std::vector<const engine::audio::AudioData::Clip*> clips;
    for (const auto& c : data.clips) {
        if (!ids.empty() && std::find(ids.begin(), ids.end(), c.id) == ids.end()) continue;
        // Both lists point into data.clips, which must stay unchanged until the last file is
        // written. They grow together, so index i means the same clip in each and in `rendered`.
        recipes.push_back(&c.recipe);
        clips.push_back(&c);
    }
    auto t0 = std::chrono::steady_clock::now();
    auto rendered = engine::audio::Synth::RenderAll(recipes);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::filesystem::create_directories(outDir);
    for (std::size_t i = 0; i < clips.size(); ++i) {
        // A looping clip is written at least once, even with --loops 0.
        WriteWav(std::filesystem::path(outDir) / (clips[i]->id + ".wav"), rendered[i], engine::audio::Synth::kSampleRate,
                 clips[i]->loop ? std::max(1, loops) : 1);
        // The printed length is that of one pass, with the sample count halved for the two
        // channels.
        std::printf("%-28s %6.2f s%s\n", clips[i]->id.c_str(),
                    static_cast<double>(rendered[i].size()) / 2.0 / engine::audio::Synth::kSampleRate,
                    clips[i]->loop ? " (loop)" : "");
    }
    std::printf("%zu clips in %.1f ms\n", clips.size(), ms);
    // Load errors make the exit code 1, though the clips that did load are still written; warnings
    // leave it at 0.
    return data.errors.empty() ? 0 : 1;
}
