#pragma once

#include "engine/audio/SoundRecipe.h"

#include <cstdint>
#include <vector>

namespace engine::audio {

/// Renders recipes into sample buffers in memory. Pure and deterministic: the same recipe always gives
/// the same samples, so rendered clips can be cached by the recipe's hash.
class Synth final {
public:
    static constexpr int kSampleRate = 44100;
    /// Bump when rendering changes, so cached clips of older renders are not reused.
    static constexpr int kVersion = 1;

    /// Interleaved stereo 16-bit samples of one recipe.
    static std::vector<std::int16_t> Render(const SoundRecipe& recipe, int sampleRate = kSampleRate);

    /// Renders many recipes at once, spreading notes and clips over `threads` workers (0 = one per core).
    static std::vector<std::vector<std::int16_t>> RenderAll(const std::vector<const SoundRecipe*>& recipes,
                                                            int sampleRate = kSampleRate, int threads = 0);

    /// How long the rendered clip will be, without rendering it (a close estimate for one-shots, whose
    /// silent tails are trimmed; exact for loops).
    static double Length(const SoundRecipe& recipe);

    /// Frequency of a note name such as "A4", "C#5", "Bb2"; 0 when the name is not a note.
    static float NoteFrequency(const char* name);
};

}  // namespace engine::audio
