#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::audio {

/// A rendered sound: interleaved stereo 16-bit samples, with the settings the audio data gives it.
struct AudioClip {
    static constexpr int kChannels = 2;

    std::string id;
    std::string category;
    bool loop = false;
    int maxInstances = 4;  ///< a further play replaces the oldest instance of the same clip
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;
    double length = 0.0;  ///< seconds, for a clip kept without samples (a silent run renders none)

    std::size_t Frames() const { return samples.size() / kChannels; }
    double Duration() const {
        if (samples.empty()) return length;
        return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0;
    }
};

}  // namespace engine::audio
