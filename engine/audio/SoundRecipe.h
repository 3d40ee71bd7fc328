#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::audio {

/// How one clip is synthesised: free layers, notes played on instruments, effects and a target peak.
/// Filled from the designers' JSON by AudioData; rendered by Synth.
struct SoundRecipe {
    enum class Wave { Sine, Triangle, Saw, Square, Noise, Pink, Brown };
    enum class FilterType { None, Lowpass, Highpass, Bandpass };

    /// Attack, hold and decay run while the gate is open; release follows the gate.
    struct Envelope {
        float attack = 0.005f;
        float hold = 0.0f;
        float decay = 0.1f;
        float sustain = 1.0f;
        float release = 0.05f;
        float curve = 2.0f;  ///< exponent of the decay and release shapes (1 = straight)
    };

    struct Filter {
        FilterType type = FilterType::None;
        float cutoff = 1000.0f;
        float cutoffEnd = 0.0f;  ///< swept to over `time`; 0 = no sweep
        float time = -1.0f;      ///< sweep seconds; < 0 = the gate length
        float q = 0.707f;
        float keyTrack = 0.0f;   ///< 1 = the cutoff follows the note's pitch relative to C4
    };

    /// One sound source. Fixed layers have their own frequency; others follow the note.
    struct Layer {
        Wave wave = Wave::Sine;
        bool fixedPitch = false;
        float pitchStart = 1.0f;  ///< Hz when fixed, else a ratio of the note's frequency
        float pitchEnd = 0.0f;    ///< same unit; 0 = no sweep
        float pitchTime = -1.0f;  ///< < 0 = the gate length
        bool pitchExponential = true;
        float duty = 0.5f;
        int unisonVoices = 1;
        float unisonCents = 0.0f;
        float unisonSpread = 0.0f;
        float vibratoRate = 0.0f;
        float vibratoCents = 0.0f;
        float vibratoDelay = 0.0f;
        float fmRatio = 0.0f;
        float fmIndex = 0.0f;
        float fmIndexEnd = -1.0f;  ///< < 0 = constant
        float fmTime = -1.0f;
        float tremoloRate = 0.0f;
        float tremoloDepth = 0.0f;
        float start = 0.0f;      ///< seconds after the note (or the clip) starts
        float duration = -1.0f;  ///< gate seconds; < 0 = the whole decay without sustain, else the note's length
        Envelope envelope;
        Filter filter;
        float gain = 1.0f;
        float pan = 0.0f;
        float drive = 0.0f;  ///< soft saturation amount; 0 = clean
    };

    struct Instrument {
        std::string name;
        std::vector<Layer> layers;
    };

    /// One note: an instrument's layers started at `start` with the note's pitch and gate.
    struct Note {
        int instrument = 0;  ///< index into instruments
        double start = 0.0;
        double length = 0.25;
        float frequency = 261.63f;
        float velocity = 1.0f;
        float pan = 0.0f;
    };

    struct Echo {
        float time = 0.0f;  ///< seconds; 0 = off
        float feedback = 0.3f;
        float mix = 0.25f;
        float damp = 4000.0f;  ///< lowpass on the repeats, Hz
        float spread = 0.0f;   ///< extra delay on the right channel, fraction of time (stereo width)
    };

    struct Reverb {
        float mix = 0.0f;  ///< 0 = off
        float size = 0.5f;
        float damp = 0.4f;
        float width = 1.0f;
    };

    std::string name;
    std::vector<Instrument> instruments;
    std::vector<Layer> layers;  ///< free layers: fixed pitch, start and duration in seconds
    std::vector<Note> notes;
    double loopLength = 0.0;    ///< > 0: a seamless loop of exactly this many seconds
    float peak = 0.7f;          ///< the clip is normalised to this peak
    float highpass = 30.0f;     ///< gentle first-order filters over the whole clip, Hz; 0 = off
    float lowpass = 0.0f;
    Echo echo;
    Reverb reverb;
    std::uint64_t seed = 1;     ///< noise seed, from the recipe's content
};

}  // namespace engine::audio
