/*
 * Renders recipes to interleaved 16-bit stereo. AddStrikes flattens a recipe's layers and notes
 * into strikes, RenderAll has RenderStrike synthesise each distinct one once, adds the results
 * into a dry mix per clip, and Finish folds loops, applies the effects and scales to the target
 * peak. The stages run one after another through ParallelFor; within a stage each job writes only
 * its own strike, time segment or clip, so no locks are needed. Noise seeds come from the recipe's
 * seed and the order of its strikes, which keeps the output independent of thread count and of the
 * other recipes in the batch. Recipes are held by pointer and must stay unchanged until RenderAll
 * returns.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <numbers>
#include <optional>
#include <thread>

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#endif
#include <unordered_map>

namespace engine::audio {
namespace {

using Recipe = SoundRecipe;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Envelopes, sweeps and filter coefficients move once per block: smooth enough, far cheaper per sample.
constexpr std::size_t kBlock = 32;
// The pitch at which Filter::keyTrack leaves the cutoff unchanged.
constexpr float kMiddleC = 261.6256f;
// Shortest attack and release: anything quicker is heard as a click.
constexpr float kMinAttack = 0.0008f;
constexpr float kMinRelease = 0.004f;
// Frames per pass of the effect chain: two float channels of this length take 16 KB.
constexpr std::size_t kEffectRun = 2048;
// Length of the pieces in which a clip is mixed; one piece is one job.
constexpr double kSegmentSeconds = 2.0;

/// Two channels of float samples, frame-major in two arrays.
struct Stereo {
    std::vector<float> l, r;
    explicit Stereo(std::size_t frames = 0) : l(frames, 0.0f), r(frames, 0.0f) {}
    std::size_t Frames() const { return l.size(); }
};

// Linear interpolation between 4096 steps of one cycle. The table has one extra entry, equal to
// the first up to rounding, so that reading entry i + 1 stays in range for the last step.
class SineTable {
public:
    static constexpr int kSize = 4096;
    SineTable() {
        for (int i = 0; i <= kSize; ++i) _table[i] = static_cast<float>(std::sin(kTwoPi * i / kSize));
    }
    /// sin(2 pi phase) for any phase (cycles).
    float operator()(double phase) const { return Wrapped(phase - std::floor(phase)); }
    /// sin(2 pi phase) for a phase already in [0, 1).
    float Wrapped(double phase) const {
        // Phase 0.1 gives x = 409.6: entry 409 plus 0.6 of the way to entry 410. A phase of 1 or
        // more would read past the table.
        double x = phase * kSize;
        int i = static_cast<int>(x);
        float f = static_cast<float>(x - i);
        return _table[static_cast<std::size_t>(i)] + (_table[static_cast<std::size_t>(i) + 1] - _table[static_cast<std::size_t>(i)]) * f;
    }

private:
    std::array<float, kSize + 1> _table{};
};

// Built on first use. C++ guards the initialisation of a local static, and the table is only read
// afterwards, so workers can share it.
const SineTable& Sine() {
    static const SineTable table;
    return table;
}

/// xorshift64*: fast, deterministic across platforms.
struct Rng {
    std::uint64_t s;
    // A xorshift state of zero stays zero for good, so seed 0 is replaced by a fixed constant.
    explicit Rng(std::uint64_t seed) : s(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint64_t NextBits() {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        return s * 0x2545F4914F6CDD1Dull;
    }
    // The top 24 bits fit a float exactly: 0 maps to -1, 8388608 to 0, and the largest value to
    // just under 1.
    float Bipolar() { return static_cast<float>(NextBits() >> 40) * (2.0f / 16777216.0f) - 1.0f; }
    // 53 bits, the precision of a double, giving a value in [0, 1).
    double Unit() { return static_cast<double>(NextBits() >> 11) * (1.0 / 9007199254740992.0); }
};

// Spreads a change in one input bit over the whole result, so neighbouring inputs such as ordinals
// 1 and 2 give unrelated seeds. Being built from reversible steps, it maps different inputs to
// different outputs.
std::uint64_t Mix64(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ull;
    x ^= x >> 33;
    return x;
}

// Correction that rounds off the jump of a saw or square to reduce aliasing. `t` is the phase and
// `dt` the phase step per sample; the result is nonzero only within one step of the wrap, running
// from 0 up to 1 before it and from -1 back to 0 after it. A saw at phase 0 thus yields -1 - (-1)
// = 0, the middle of its jump.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

/// Zero-delay-feedback state-variable filter; stable under fast cutoff sweeps.
class Svf {
public:
    /// New coefficients, same state: a sweep moves the cutoff without a jump.
    void Retune(Recipe::FilterType type, double cutoff, double q, double sampleRate) { Set(type, cutoff, q, sampleRate); }
    // Computes coefficients only; the integrator states stay, which is what lets Retune work in
    // mid-sound.
    void Set(Recipe::FilterType type, double cutoff, double q, double sampleRate) {
        _type = type;
        // The tangent below grows without bound towards half the sample rate, so the cutoff stops
        // at 0.45 of it: 19845 Hz at 44100.
        cutoff = std::clamp(cutoff, 10.0, sampleRate * 0.45);
        double g = std::tan(std::numbers::pi * cutoff / sampleRate);
        // Damping is the inverse of q: 0.707 gives about 1.41. The floor of 0.1 avoids a division
        // by zero.
        _k = 1.0 / std::max(q, 0.1);
        _a1 = 1.0 / (1.0 + g * (g + _k));
        _a2 = g * _a1;
        _a3 = g * _a2;
    }
    // One recursion yields all responses: v2 is the lowpass, v1 the bandpass, and the highpass is
    // what remains of the input. The lambda picks one, and type None leaves the samples as they
    // are.
    void Process(float* x, std::size_t n) {
        switch (_type) {
            case Recipe::FilterType::Lowpass: Run(x, n, [](double, double, double v2, double) { return v2; }); break;
            case Recipe::FilterType::Highpass:
                Run(x, n, [k = _k](double in, double v1, double v2, double) { return in - k * v1 - v2; });
                break;
            // Scaled to unity gain at the centre.
            case Recipe::FilterType::Bandpass: Run(x, n, [k = _k](double, double v1, double, double) { return v1 * k; }); break;
            case Recipe::FilterType::None: break;
        }
    }

private:
public:
    /// Two channels through one filter setting (`other` holds the second channel's state): the two
    /// recursions interleave, which runs nearly as fast as one.
    void ProcessStereo(Svf& other, float* l, float* r, std::size_t n) {
        // Coefficients and type come from this filter alone; `other` contributes nothing but its
        // state.
        switch (_type) {
            case Recipe::FilterType::Lowpass: RunStereo(other, l, r, n, [](double, double, double v2) { return v2; }); break;
            case Recipe::FilterType::Highpass:
                RunStereo(other, l, r, n, [k = _k](double in, double v1, double v2) { return in - k * v1 - v2; });
                break;
            case Recipe::FilterType::Bandpass: RunStereo(other, l, r, n, [k = _k](double, double v1, double) { return v1 * k; }); break;
            case Recipe::FilterType::None: break;
        }
    }

private:
    template <class Out>
    void RunStereo(Svf& o, float* l, float* r, std::size_t n, Out out) {
        // State is worked on in locals and written back after the loop, so the next block
        // continues where this one ended.
        double a = _ic1, b = _ic2, c = o._ic1, d = o._ic2;
        const double a1 = _a1, a2 = _a2, a3 = _a3;
        for (std::size_t i = 0; i < n; ++i) {
            double inL = l[i], inR = r[i];
            double v3L = inL - b, v3R = inR - d;
            double v1L = a1 * a + a2 * v3L, v1R = a1 * c + a2 * v3R;
            double v2L = b + a2 * a + a3 * v3L, v2R = d + a2 * c + a3 * v3R;
            // Trapezoidal integrators: the new state is twice the output minus the old state. Both
            // outputs of a sample have to be computed before either state moves.
            a = 2.0 * v1L - a;
            b = 2.0 * v2L - b;
            c = 2.0 * v1R - c;
            d = 2.0 * v2R - d;
            l[i] = static_cast<float>(out(inL, v1L, v2L));
            r[i] = static_cast<float>(out(inR, v1R, v2R));
        }
        _ic1 = a;
        _ic2 = b;
        o._ic1 = c;
        o._ic2 = d;
    }

    template <class Out>
    void Run(float* x, std::size_t n, Out out) {
        // The same recursion as RunStereo for one channel. A change to one belongs in the other
        // too, or mono and spread layers would be filtered differently.
        double ic1 = _ic1, ic2 = _ic2;
        const double a1 = _a1, a2 = _a2, a3 = _a3;
        for (std::size_t i = 0; i < n; ++i) {
            double in = x[i];
            double v3 = in - ic2;
            double v1 = a1 * ic1 + a2 * v3;
            double v2 = ic2 + a2 * ic1 + a3 * v3;
            ic1 = 2.0 * v1 - ic1;
            ic2 = 2.0 * v2 - ic2;
            x[i] = static_cast<float>(out(in, v1, v2, v3));
        }
        _ic1 = ic1;
        _ic2 = ic2;
    }

    Recipe::FilterType _type = Recipe::FilterType::None;
    double _k = 1.4, _a1 = 1, _a2 = 0, _a3 = 0, _ic1 = 0, _ic2 = 0;
};

/// A smooth saturator, x for small x and bounded by 1 (a cheap tanh).
float SoftClip(float x) {
    // The limit is 3 because the fraction reaches exactly 1 there: 3 * 36 / 108. An input of 1
    // gives 28 / 36, about 0.78.
    x = std::clamp(x, -3.0f, 3.0f);
    return x * (27.0f + x * x) / (27.0f + 9.0f * x * x);
}

/// A value moving from `from` to `to` over `time` seconds; `to` <= 0 means it stays at `from`.
double Sweep(double from, double to, double t, double time, bool exponential) {
    // Sweeping 200 to 800 gives 400 at half time when exponential and 500 when linear. A time of
    // zero jumps straight to the target, and a start that is not positive falls back to the linear
    // form, as the ratio would be meaningless.
    if (to <= 0.0) return from;
    if (time <= 0.0 || t >= time) return to;
    double x = t / time;
    if (exponential && from > 0.0) return from * std::pow(to / from, x);
    return from + (to - from) * x;
}

// Level while the gate is open: a straight rise to 1, the hold, then a curved fall to the sustain
// level. With sustain 0.5 and curve 2, halfway through the decay it is 0.5 + 0.5 * 0.25 = 0.625. A
// decay of zero skips its branch and so never divides.
double EnvelopeOn(const Recipe::Envelope& e, double t) {
    double a = std::max<double>(e.attack, kMinAttack);
    if (t < a) return t / a;
    t -= a;
    if (t < e.hold) return 1.0;
    t -= e.hold;
    if (t < e.decay) return e.sustain + (1.0 - e.sustain) * std::pow(1.0 - t / e.decay, e.curve);
    return e.sustain;
}

// Strike::Length and EnvelopeAt both use this, so the rendered buffer ends where the envelope
// reaches zero. The minimum also keeps the division in EnvelopeAt valid.
double ReleaseOf(const Recipe::Envelope& e) { return std::max<double>(e.release, kMinRelease); }

// The release starts from whatever level the gate closed at. A gate of 2 ms on a 5 ms attack
// releases from 0.4 instead of jumping to the sustain level.
double EnvelopeAt(const Recipe::Envelope& e, double t, double gate) {
    if (t < gate) return EnvelopeOn(e, t);
    double r = t - gate, release = ReleaseOf(e);
    if (r >= release) return 0.0;
    return EnvelopeOn(e, gate) * std::pow(1.0 - r / release, e.curve);
}

/// One layer sounding once: where it starts, how long its gate is, at which pitch and loudness.
struct Strike {
    // Points into the recipe and also identifies the layer: two layers with equal settings still
    // count as different sounds.
    const Recipe::Layer* layer;
    double start;      // seconds into the clip
    double gate;       // seconds
    double baseFreq;   // the note's frequency (unused by fixed layers)
    float velocity;
    float pan;

    double Length() const { return gate + ReleaseOf(layer->envelope); }
    double End() const { return start + Length(); }
    /// Identical strikes sound identical, so each is rendered once and reused (scores repeat a lot).
    bool SameSound(const Strike& o) const {
        // The start is left out, since it decides where the sound is placed and not how it sounds.
        return layer == o.layer && gate == o.gate && baseFreq == o.baseFreq && velocity == o.velocity && pan == o.pan;
    }
    std::uint64_t SoundHash() const {
        auto bits = [](double d) {
            std::uint64_t u;
            std::memcpy(&u, &d, sizeof u);
            return u;
        };
        // Contains the layer's address, so the value differs between runs. It serves to find
        // candidates for SameSound and must not reach seeds or output.
        return Mix64(reinterpret_cast<std::uintptr_t>(layer) ^ Mix64(bits(gate) ^ Mix64(bits(baseFreq) ^
                     Mix64(bits(velocity) * 31 + bits(pan)))));
    }
};

/// How long a layer's gate stays open: its own duration when it gives one; a percussive layer (no
/// sustain) rings out its whole decay; anything else holds for the note.
double GateOf(const Recipe::Layer& l, double noteLength) {
    // With attack 0.005, hold 0, decay 0.1 and sustain 0 the gate is 0.105 s, however short or
    // long the note is.
    if (l.duration >= 0.0f) return l.duration;
    const auto& e = l.envelope;
    if (e.sustain <= 0.0f) return std::max<double>(e.attack, kMinAttack) + e.hold + e.decay;
    return noteLength;
}

void AddStrikes(const Recipe& recipe, std::vector<Strike>& out) {
    // Free layers have no note, so they pass length 0: one that sustains needs its own duration to
    // be heard. Base frequency 0 also switches key tracking off for them.
    for (const auto& l : recipe.layers) out.push_back({&l, l.start, GateOf(l, 0.0), 0.0, 1.0f, 0.0f});
    for (const auto& note : recipe.notes) {
        // A note whose instrument index is out of range adds nothing.
        if (note.instrument < 0 || note.instrument >= static_cast<int>(recipe.instruments.size())) continue;
        for (const auto& l : recipe.instruments[static_cast<std::size_t>(note.instrument)].layers)
            out.push_back({&l, note.start + l.start, GateOf(l, note.length), note.frequency, note.velocity, note.pan});
    }
}

// Phases are in cycles and wrapped to [0, 1); `detune` is a frequency ratio. Gains already include
// the loudness, and in a mono render only `gainL` is read.
struct Voice {
    double phase, modPhase, detune;
    float gainL, gainR;
};

// Filter memory for pink and brown noise. One per strike is enough because noise layers have a
// single voice.
struct NoiseState {
    float pink[7] = {};
    float brown = 0.0f;
};

/// The oscillator of one wave over one block; the wave is a template argument so the inner loop has no switch.
template <Recipe::Wave W, bool kStereo>
void RunVoice(Voice& vc, double vdt, const Recipe::Layer& L, double fmIdx, Rng& rng, NoiseState& ns, float* tl,
              float* tr, std::size_t b, std::size_t e) {
    // Adds one voice to frames [b, e) of the targets. `vdt` is the voice's phase step in cycles
    // per sample, and phases carry over in `vc` from block to block.
    const auto& sine = Sine();
    // Kept away from 0 and 1, where the square would lose one of its halves.
    const double duty = std::clamp<double>(L.duty, 0.05, 0.95);
    const double fmDt = vdt * L.fmRatio;
    // The modulation index is in radians, while phases are in cycles.
    const double fmScale = fmIdx / kTwoPi;
    for (std::size_t i = b; i < e; ++i) {
        float x;
        if constexpr (W == Recipe::Wave::Sine) {
            if (fmScale != 0.0) {
                // The modulated phase can leave [0, 1), so this needs the wrapping call; the plain
                // sine below can skip that.
                x = sine(vc.phase + fmScale * sine(vc.modPhase));
                vc.modPhase += fmDt;
                if (vc.modPhase >= 1.0) vc.modPhase -= std::floor(vc.modPhase);
            } else {
                x = sine.Wrapped(vc.phase);
            }
        } else if constexpr (W == Recipe::Wave::Triangle) {
            // Phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1. There is no jump to correct, hence
            // no PolyBlep.
            x = static_cast<float>(4.0 * std::abs(vc.phase - 0.5) - 1.0);
        } else if constexpr (W == Recipe::Wave::Saw) {
            // The saw drops at the wrap, so the correction is subtracted; the square rises there
            // and adds it.
            x = static_cast<float>(2.0 * vc.phase - 1.0 - PolyBlep(vc.phase, vdt));
        } else if constexpr (W == Recipe::Wave::Square) {
            double y = (vc.phase < duty ? 1.0 : -1.0) + PolyBlep(vc.phase, vdt);
            // Shifts the phase so that the falling edge at `duty` lands on 0, where PolyBlep acts:
            // with duty 0.25, phase 0.25 becomes 1.0 and wraps to 0.
            double p2 = vc.phase + (1.0 - duty);
            if (p2 >= 1.0) p2 -= 1.0;
            x = static_cast<float>(y - PolyBlep(p2, vdt));
        } else if constexpr (W == Recipe::Wave::Noise) {
            x = rng.Bipolar();
        } else if constexpr (W == Recipe::Wave::Pink) {
            // Paul Kellet's refined pink filter.
            float w = rng.Bipolar();
            float* p = ns.pink;
            p[0] = 0.99886f * p[0] + w * 0.0555179f;
            p[1] = 0.99332f * p[1] + w * 0.0750759f;
            p[2] = 0.96900f * p[2] + w * 0.1538520f;
            p[3] = 0.86650f * p[3] + w * 0.3104856f;
            p[4] = 0.55000f * p[4] + w * 0.5329522f;
            p[5] = -0.7616f * p[5] - w * 0.0168980f;
            // p[6] still holds the share of the previous sample's white noise here, a delay of one
            // sample, so it is updated after the sum.
            x = (p[0] + p[1] + p[2] + p[3] + p[4] + p[5] + p[6] + w * 0.5362f) * 0.2f;
            p[6] = w * 0.115926f;
        } else {
            // A leaky running sum: dividing by 1.02 pulls it back so that it cannot drift, and
            // keeps it within -1 to 1. The factor below makes up for its low level.
            ns.brown = (ns.brown + 0.02f * rng.Bipolar()) / 1.02f;
            x = ns.brown * 3.5f;
        }
        vc.phase += vdt;
        // Subtracting the floor rather than 1 also handles steps of more than a whole cycle.
        if (vc.phase >= 1.0) vc.phase -= std::floor(vc.phase);
        // Added, not assigned: the unison voices share these buffers.
        tl[i] += x * vc.gainL;
        if constexpr (kStereo) tr[i] += x * vc.gainR;
    }
}

template <bool kStereo>
void RunWave(Recipe::Wave wave, Voice& vc, double vdt, const Recipe::Layer& L, double fmIdx, Rng& rng, NoiseState& ns,
             float* tl, float* tr, std::size_t b, std::size_t e) {
    using W = Recipe::Wave;
    // Turns the runtime wave into a template argument once per voice and block, outside the sample
    // loop.
    switch (wave) {
        case W::Sine: RunVoice<W::Sine, kStereo>(vc, vdt, L, fmIdx, rng, ns, tl, tr, b, e); break;
        case W::Triangle: RunVoice<W::Triangle, kStereo>(vc, vdt, L, fmIdx, rng, ns, tl, tr, b, e); break;
        case W::Saw: RunVoice<W::Saw, kStereo>(vc, vdt, L, fmIdx, rng, ns, tl, tr, b, e); break;
        case W::Square: RunVoice<W::Square, kStereo>(vc, vdt, L, fmIdx, rng, ns, tl, tr, b, e); break;
        case W::Noise: RunVoice<W::Noise, kStereo>(vc, vdt, L, fmIdx, rng, ns, tl, tr, b, e); break;
        case W::Pink: RunVoice<W::Pink, kStereo>(vc, vdt, L, fmIdx, rng, ns, tl, tr, b, e); break;
        case W::Brown: RunVoice<W::Brown, kStereo>(vc, vdt, L, fmIdx, rng, ns, tl, tr, b, e); break;
    }
}

/// A rendered strike: one channel and its pan gains, or two channels when its voices spread apart.
struct StrikeSound {
    // An empty `r` marks a mono render whose pan gains are still to be applied by the mixing step.
    // With two channels the pan is already in the samples and the gains are not used.
    std::vector<float> l, r;
    float gainL = 1.0f, gainR = 1.0f;
    std::size_t Frames() const { return l.size(); }
};

// Works in two passes over the strike: first all voices are summed by their oscillators, then the
// sum goes through filter, drive and envelope. Start time plays no part, so the result can be
// placed anywhere.
StrikeSound RenderStrike(const Strike& s, std::uint64_t seed, int sampleRate) {
    const Recipe::Layer& L = *s.layer;
    const double fs = sampleRate;
    const auto frames = static_cast<std::size_t>(std::ceil(s.Length() * fs));
    StrikeSound out;
    out.l.assign(frames, 0.0f);
    if (frames == 0) return out;

    const bool noise = L.wave == Recipe::Wave::Noise || L.wave == Recipe::Wave::Pink || L.wave == Recipe::Wave::Brown;
    // Start and end pitch in Hz. An end of 0 tells Sweep to hold the start pitch.
    const double f0 = L.fixedPitch ? L.pitchStart : s.baseFreq * L.pitchStart;
    const double f1 = L.pitchEnd > 0.0f ? (L.fixedPitch ? L.pitchEnd : s.baseFreq * L.pitchEnd) : 0.0;
    const double pitchTime = L.pitchTime >= 0.0f ? L.pitchTime : s.gate;
    const double cutoffTime = L.filter.time >= 0.0f ? L.filter.time : s.gate;
    const double fmTime = L.fmTime >= 0.0f ? L.fmTime : s.gate;
    // With keyTrack 1 a note an octave above middle C doubles the cutoff; with 0.5 it rises by
    // about 1.41.
    const double keyScale =
        L.filter.keyTrack != 0.0f && s.baseFreq > 0.0 ? std::pow(s.baseFreq / kMiddleC, L.filter.keyTrack) : 1.0;
    // Several noise voices would just be more noise, so one is used. The upper limit matches the
    // size of the voice array below.
    const int voices = noise ? 1 : std::clamp(L.unisonVoices, 1, 16);

    // Voices spread across the stereo field render in two channels; otherwise in one, panned at the end.
    const bool stereo = voices > 1 && L.unisonSpread > 0.0f;
    if (stereo) out.r.assign(frames, 0.0f);
    Rng rng(seed);
    std::array<Voice, 16> voice{};
    // Voices at random phases add in power, not amplitude: four voices at half level are about as
    // loud as one at full level.
    const float amp = L.gain * s.velocity / std::sqrt(static_cast<float>(voices));
    // The buffer stays silent but keeps its full length. Leaving here also protects the divisions
    // by `amp` further down.
    if (amp <= 0.0f) return out;
    for (int v = 0; v < voices; ++v) {
        // Three voices sit at -1, 0 and 1. The same position sets pan and detune, so unisonCents
        // is the offset of the outermost voices: 20 puts them at -20 and +20.
        double spreadPos = voices > 1 ? 2.0 * v / (voices - 1) - 1.0 : 0.0;
        float pan = std::clamp(L.pan + s.pan + static_cast<float>(spreadPos) * L.unisonSpread, -1.0f, 1.0f);
        // Equal-power pan, scaled so that the centre has gain 1 on both sides; hard left gives
        // about 1.41 and 0.
        double angle = (pan + 1.0) * std::numbers::pi / 4.0;
        // Voices beyond the first start at random phases: a chorus, not a louder copy.
        voice[static_cast<std::size_t>(v)] = {voices > 1 ? rng.Unit() : 0.0, 0.0, std::exp2(L.unisonCents * spreadPos / 1200.0),
                    static_cast<float>(std::cos(angle) * std::numbers::sqrt2 * amp),
                    static_cast<float>(std::sin(angle) * std::numbers::sqrt2 * amp)};
    }

    float monoL = 1.0f, monoR = 1.0f;
    if (!stereo) {
        // One pan for all voices: the voices carry the loudness, the pan comes after the filter.
        monoL = voice[0].gainL / amp;
        monoR = voice[0].gainR / amp;
        // The pan was taken out into monoL and monoR, so the voices now carry loudness alone.
        for (int v = 0; v < voices; ++v) voice[static_cast<std::size_t>(v)].gainL = amp;
    }
    out.gainL = monoL;
    out.gainR = monoR;
    float* tl = out.l.data();
    float* tr = stereo ? out.r.data() : nullptr;
    const auto& sine = Sine();
    NoiseState ns;
    for (std::size_t b = 0; b < frames; b += kBlock) {
        const std::size_t e = std::min(frames, b + kBlock);
        const double t = b / fs;
        double freq = Sweep(f0, f1, t, pitchTime, L.pitchExponential);
        if (L.vibratoCents > 0.0f && t >= L.vibratoDelay) {
            // Vibrato grows to full depth over 0.15 s after its delay. Depth is in cents, 1200 to
            // the octave.
            double depth = std::min(1.0, (t - L.vibratoDelay) / 0.15) * L.vibratoCents;
            freq *= std::exp2(depth * sine(L.vibratoRate * t) / 1200.0);
        }
        const double dt = freq / fs;
        double fmIdx = L.fmRatio > 0.0f ? L.fmIndex : 0.0;
        if (L.fmRatio > 0.0f && L.fmIndexEnd >= 0.0f)
            fmIdx += (L.fmIndexEnd - L.fmIndex) * (fmTime > 0.0 ? std::min(1.0, t / fmTime) : 1.0);
        for (int v = 0; v < voices; ++v) {
            Voice& vc = voice[static_cast<std::size_t>(v)];
            const double vdt = dt * vc.detune;
            if (stereo) RunWave<true>(L.wave, vc, vdt, L, fmIdx, rng, ns, tl, tr, b, e);
            else RunWave<false>(L.wave, vc, vdt, L, fmIdx, rng, ns, tl, tr, b, e);
        }
    }

    Svf fl, fr;
    const bool filtered = L.filter.type != Recipe::FilterType::None;
    const bool sweeping = filtered && (L.filter.cutoffEnd > 0.0f);
    const float drive = L.drive;
    // Makes an input of 1 come out as 1 again after saturation, so drive alters the shape more
    // than the peak.
    const float driveNorm = drive > 0.0f ? 1.0f / SoftClip(1.0f + drive) : 1.0f;
    if (filtered) {
        fl.Set(L.filter.type, L.filter.cutoff * keyScale, L.filter.q, fs);
        // The right channel gets the same settings and, like the left, starts from a silent state.
        fr = fl;
    }
    // The envelope is evaluated at block edges and joined by straight lines in between.
    double envStart = EnvelopeAt(L.envelope, 0.0, s.gate);
    for (std::size_t b = 0; b < frames; b += kBlock) {
        const std::size_t e = std::min(frames, b + kBlock);
        const double t = b / fs;
        // Runs one block beyond the sweep, so that Sweep returns the exact end cutoff once before
        // retuning stops.
        if (sweeping && t <= cutoffTime + kBlock / fs) {
            double cutoff = Sweep(L.filter.cutoff, L.filter.cutoffEnd, t, cutoffTime, true) * keyScale;
            fl.Retune(L.filter.type, cutoff, L.filter.q, fs);
            fr.Retune(L.filter.type, cutoff, L.filter.q, fs);
        }
        const double envEnd = EnvelopeAt(L.envelope, e / fs, s.gate);
        float trem = 1.0f;
        // Swings the gain between 1 - depth and 1, so tremolo never makes the sound louder.
        if (L.tremoloDepth > 0.0f) trem = 1.0f - L.tremoloDepth * (0.5f + 0.5f * sine(L.tremoloRate * t));
        const float step = static_cast<float>((envEnd - envStart) / static_cast<double>(e - b)) * trem;
        float env = static_cast<float>(envStart) * trem;
        if (stereo) {
            // Filter, then drive, then envelope: because the envelope comes last, the amount of
            // saturation does not fall as the sound fades.
            if (filtered) fl.ProcessStereo(fr, tl + b, tr + b, e - b);
            for (std::size_t i = b; i < e; ++i) {
                float l = tl[i], r = tr[i];
                if (drive > 0.0f) {
                    l = SoftClip(l * (1.0f + drive)) * driveNorm;
                    r = SoftClip(r * (1.0f + drive)) * driveNorm;
                }
                tl[i] = l * env;
                tr[i] = r * env;
                env += step;
            }
        } else {
            if (filtered) fl.Process(tl + b, e - b);
            for (std::size_t i = b; i < e; ++i) {
                float x = tl[i];
                if (drive > 0.0f) x = SoftClip(x * (1.0f + drive)) * driveNorm;
                x *= env;
                tl[i] = x;
                env += step;
            }
        }
        // Each block begins at the level where the last one ended, which avoids steps.
        envStart = envEnd;
    }
    return out;
}

// ---- effects -------------------------------------------------------------------------------------

/// Effects process whole runs of samples, one stage after another; each keeps its state between runs.
class Echo {
public:
    // The delay lines are circular and hold at least one frame, so the index is valid. A time of
    // 0.3 s with spread 0.1 gives about 13230 frames left and 14553 right at 44100 Hz. `_a` is the
    // lowpass coefficient: 4000 Hz gives about 0.43.
    Echo(const Recipe::Echo& e, int fs)
        : _e(e),
          _l(std::max<std::size_t>(1, static_cast<std::size_t>(e.time * fs))),
          _r(std::max<std::size_t>(1, static_cast<std::size_t>(e.time * (1.0f + e.spread) * fs))),
          _a(static_cast<float>(1.0 - std::exp(-kTwoPi * std::min<double>(e.damp, fs * 0.45) / fs))) {}
    void Process(float* l, float* r, std::size_t n) {
        float* bl = _l.data();
        float* br = _r.data();
        const std::size_t sl = _l.size(), sr = _r.size();
        std::size_t il = _il, ir = _ir;
        float zl = _zl, zr = _zr;
        const float fb = _e.feedback, mix = _e.mix, a = _a;
        for (std::size_t k = 0; k < n; ++k) {
            // Read before the slot is overwritten: it holds what went in one delay length ago. The
            // output takes this value undamped and only the feedback passes the lowpass, so the
            // first repeat is as bright as the input.
            float yl = bl[il], yr = br[ir];
            zl += a * (yl - zl);  // the repeats darken as they fade
            zr += a * (yr - zr);
            bl[il] = l[k] + fb * zl;
            br[ir] = r[k] + fb * zr;
            if (++il == sl) il = 0;
            if (++ir == sr) ir = 0;
            l[k] += mix * yl;
            r[k] += mix * yr;
        }
        _il = il;
        _ir = ir;
        _zl = zl;
        _zr = zr;
    }

private:
    Recipe::Echo _e;
    std::vector<float> _l, _r;
    std::size_t _il = 0, _ir = 0;
    float _a, _zl = 0.0f, _zr = 0.0f;
};

/// A small Schroeder/Moorer room: four damped combs, then two allpasses of different lengths per
/// channel, which make the two sides differ.
class Reverb {
public:
    Reverb(const Recipe::Reverb& rv, int fs) : _rv(rv) {
        static constexpr int kComb[4] = {1116, 1188, 1277, 1356};
        static constexpr int kAllpass[2][2] = {{556, 441}, {579, 464}};
        // The delay lengths are in frames at 44100 Hz and are stretched to keep their time: 1116
        // becomes 1214 at 48000.
        const double scale = fs / 44100.0;
        for (int i = 0; i < 4; ++i) _comb[i].buf.assign(static_cast<std::size_t>(kComb[i] * scale), 0.0f);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 2; ++i) _ap[c][i].buf.assign(static_cast<std::size_t>(kAllpass[c][i] * scale), 0.0f);
        // Between 0.7 and 0.98, below 1 so that the room dies away. EffectTail repeats this
        // formula and has to follow a change here.
        _feedback = 0.7f + 0.28f * std::clamp(rv.size, 0.0f, 1.0f);
        _damp = std::clamp(rv.damp, 0.0f, 1.0f) * 0.4f;
    }
    void Process(float* l, float* r, std::size_t n) {
        _wet[0].resize(n);
        _wet[1].resize(n);
        // The room hears the mono sum; stereo arises after the combs, from the different allpass
        // lengths.
        for (std::size_t k = 0; k < n; ++k) _wet[0][k] = (l[k] + r[k]) * 0.5f * kInputGain;
        RunCombs(_wet[0].data(), n);
        std::copy(_wet[0].begin(), _wet[0].end(), _wet[1].begin());
        for (int c = 0; c < 2; ++c)
            for (auto& ap : _ap[c]) RunAllpass(ap, _wet[c].data(), n);
        const float w = std::clamp(_rv.width, 0.0f, 1.0f);
        // Width 1 keeps the two wet sides apart, and width 0 puts the same half-and-half blend on
        // both.
        const float same = _rv.mix * (1.0f + w) * 0.5f, cross = _rv.mix * (1.0f - w) * 0.5f;
        for (std::size_t k = 0; k < n; ++k) {
            l[k] += same * _wet[0][k] + cross * _wet[1][k];
            r[k] += same * _wet[1][k] + cross * _wet[0][k];
        }
    }

private:
    static constexpr float kInputGain = 0.15f;
    struct Comb {
        std::vector<float> buf;
        std::size_t i = 0;
        float store = 0.0f;
    };
    struct Allpass {
        std::vector<float> buf;
        std::size_t i = 0;
    };
    /// The four combs in one pass, in place: four independent recursions keep the processor busy.
    void RunCombs(float* x, std::size_t n) {
        Comb(&cb)[4] = _comb;
        float* b0 = cb[0].buf.data();
        float* b1 = cb[1].buf.data();
        float* b2 = cb[2].buf.data();
        float* b3 = cb[3].buf.data();
        const std::size_t n0 = cb[0].buf.size(), n1 = cb[1].buf.size(), n2 = cb[2].buf.size(), n3 = cb[3].buf.size();
        std::size_t i0 = cb[0].i, i1 = cb[1].i, i2 = cb[2].i, i3 = cb[3].i;
        float s0 = cb[0].store, s1 = cb[1].store, s2 = cb[2].store, s3 = cb[3].store;
        const float fb = _feedback, d = _damp, keep = 1.0f - _damp;
        for (std::size_t k = 0; k < n; ++k) {
            const float in = x[k];
            // All four outputs are read before their slots are rewritten, as in any delay line.
            float y0 = b0[i0], y1 = b1[i1], y2 = b2[i2], y3 = b3[i3];
            // A lowpass inside the loop: each pass through a comb loses some treble, more so with
            // a higher damp.
            s0 = y0 * keep + s0 * d;
            s1 = y1 * keep + s1 * d;
            s2 = y2 * keep + s2 * d;
            s3 = y3 * keep + s3 * d;
            b0[i0] = in + s0 * fb;
            b1[i1] = in + s1 * fb;
            b2[i2] = in + s2 * fb;
            b3[i3] = in + s3 * fb;
            if (++i0 == n0) i0 = 0;
            if (++i1 == n1) i1 = 0;
            if (++i2 == n2) i2 = 0;
            if (++i3 == n3) i3 = 0;
            x[k] = y0 + y1 + y2 + y3;
        }
        cb[0].i = i0, cb[1].i = i1, cb[2].i = i2, cb[3].i = i3;
        cb[0].store = s0, cb[1].store = s1, cb[2].store = s2, cb[3].store = s3;
    }
    // Smears the sound in time without ringing like a comb. A single 1 comes out as -1 at once,
    // then as 1, 0.5, 0.25 and so on, one buffer length apart.
    static void RunAllpass(Allpass& ap, float* x, std::size_t n) {
        float* buf = ap.buf.data();
        const std::size_t size = ap.buf.size();
        std::size_t i = ap.i;
        for (std::size_t k = 0; k < n; ++k) {
            float b = buf[i];
            buf[i] = x[k] + b * 0.5f;
            x[k] = b - x[k];
            if (++i == size) i = 0;
        }
        ap.i = i;
    }

    Recipe::Reverb _rv;
    Comb _comb[4];
    Allpass _ap[2][2];
    float _feedback, _damp;
    // Scratch buffers kept as members so that later runs reuse their memory.
    std::vector<float> _wet[2];
};

/// A gentle first-order filter over both channels, for a clip's whole mix: rumble and DC out below, a
/// softer top above.
class OnePoleStereo {
public:
    OnePoleStereo(bool highpass, double cutoff, int fs)
        : _highpass(highpass), _a(static_cast<float>(1.0 - std::exp(-kTwoPi * std::min(cutoff, fs * 0.45) / fs))) {}
    void Process(float* l, float* r, std::size_t n) {
        float zl = _zl, zr = _zr;
        const float a = _a;
        if (_highpass) {
            for (std::size_t k = 0; k < n; ++k) {
                // The highpass is the input minus its own lowpass, so both kinds share this
                // recursion.
                zl += a * (l[k] - zl);
                zr += a * (r[k] - zr);
                l[k] -= zl;
                r[k] -= zr;
            }
        } else {
            for (std::size_t k = 0; k < n; ++k) {
                zl += a * (l[k] - zl);
                zr += a * (r[k] - zr);
                l[k] = zl;
                r[k] = zr;
            }
        }
        _zl = zl;
        _zr = zr;
    }

private:
    bool _highpass;
    float _a, _zl = 0.0f, _zr = 0.0f;
};

// Seconds until echo or reverb has fallen to a thousandth, whichever takes longer, and at most 6.
// Echo time 0.25 with feedback 0.3 needs about 5.7 repeats plus one, near 1.7 s.
double EffectTail(const Recipe& r) {
    double tail = 0.0;
    if (r.echo.time > 0.0f && r.echo.mix > 0.0f) {
        // The upper limit keeps the logarithm away from zero, which it would reach at feedback 1.
        double fb = std::clamp<double>(r.echo.feedback, 0.0, 0.95);
        double repeats = fb > 0.0 ? std::log(0.001) / std::log(fb) : 1.0;
        tail = std::max(tail, r.echo.time * (1.0 + r.echo.spread) * (repeats + 1.0));
    }
    if (r.reverb.mix > 0.0f) {
        double fb = 0.7 + 0.28 * std::clamp<double>(r.reverb.size, 0.0, 1.0);
        // 0.03 s is close to the longest comb delay, 1356 frames at 44100 Hz. Size 0.5 gives about
        // 1.2 s.
        tail = std::max(tail, 0.03 * std::log(0.001) / std::log(fb) + 0.05);
    }
    return std::min(tail, 6.0);
}

/// The effect chain over a whole buffer. A loop first runs its own last stretch through the chain, so
/// the echo and reverb tails of its end sound over its start and the loop point is seamless.
void ApplyEffects(const Recipe& r, int fs, Stereo& buf, bool loop) {
    const bool echo = r.echo.time > 0.0f && r.echo.mix > 0.0f;
    const bool reverb = r.reverb.mix > 0.0f;
    const bool hp = r.highpass > 0.0f, lp = r.lowpass > 0.0f;
    if (!echo && !reverb && !hp && !lp) return;
    std::optional<Echo> ec;
    std::optional<Reverb> rv;
    if (echo) ec.emplace(r.echo, fs);
    if (reverb) rv.emplace(r.reverb, fs);
    // Built even when switched off; the flags decide whether they run.
    OnePoleStereo highpass(true, r.highpass, fs), lowpass(false, r.lowpass, fs);
    auto chainRun = [&](float* l, float* rr, std::size_t n) {
        // The echo feeds the reverb, so repeats get a room too, and the filters shape the result
        // of both.
        if (ec) ec->Process(l, rr, n);
        if (rv) rv->Process(l, rr, n);
        if (hp) highpass.Process(l, rr, n);
        if (lp) lowpass.Process(l, rr, n);
    };
    // In short runs, so that every stage finds its samples still in the cache.
    auto chain = [&](float* l, float* rr, std::size_t count) {
        // The stages keep their state between runs, so cutting the buffer up does not change the
        // sound.
        for (std::size_t at = 0; at < count; at += kEffectRun) chainRun(l + at, rr + at, std::min(kEffectRun, count - at));
    };
    const std::size_t n = buf.Frames();
    if (loop) {
        // What came before the last stretch has died away by the loop's end: no need to run it.
        const std::size_t warm = std::min(n, static_cast<std::size_t>((EffectTail(r) + 0.5) * fs));
        // Copies, because the chain works in place and the real pass still needs the dry samples.
        // The output of this pass is dropped; what counts is the state it leaves in the stages.
        std::vector<float> wl(buf.l.end() - static_cast<std::ptrdiff_t>(warm), buf.l.end());
        std::vector<float> wr(buf.r.end() - static_cast<std::ptrdiff_t>(warm), buf.r.end());
        chain(wl.data(), wr.data(), warm);
    }
    chain(buf.l.data(), buf.r.data(), n);
}

// ---- jobs ----------------------------------------------------------------------------------------

/// Decaying tails end in denormal numbers, which are many times slower on most processors: flush them
/// to zero while rendering, and restore the thread's mode afterwards.
class FlushDenormals {
public:
    FlushDenormals() {
#if defined(__SSE__) || defined(__x86_64__)
        // The mode belongs to the thread, so each worker needs an object of its own.
        _saved = _mm_getcsr();
        _mm_setcsr(_saved | 0x8040u);  // flush to zero, denormals are zero
#elif defined(__aarch64__)
        std::uint64_t fpcr;
        __asm__ __volatile__("mrs %0, fpcr" : "=r"(fpcr));
        _saved = fpcr;
        // Bit 24 is the flush-to-zero flag.
        fpcr |= (1ull << 24);
        __asm__ __volatile__("msr fpcr, %0" : : "r"(fpcr));
#endif
    }
    ~FlushDenormals() {
#if defined(__SSE__) || defined(__x86_64__)
        _mm_setcsr(static_cast<unsigned>(_saved));
#elif defined(__aarch64__)
        std::uint64_t fpcr = _saved;
        __asm__ __volatile__("msr fpcr, %0" : : "r"(fpcr));
#endif
    }
    FlushDenormals(const FlushDenormals&) = delete;
    FlushDenormals& operator=(const FlushDenormals&) = delete;

private:
    [[maybe_unused]] std::uint64_t _saved = 0;  // unused where no mode is kept (WebAssembly)
};

// Calls `fn` once for each index and returns when all are done, so the next stage can read the
// results. The calling thread works too: 4 threads for 10 items means 3 are started. `fn` must not
// throw, as an exception leaving a pool thread ends the program.
void ParallelFor(std::size_t count, int threads, const std::function<void(std::size_t)>& fn) {
    if (count == 0) return;
    std::size_t workers = std::min<std::size_t>(count, static_cast<std::size_t>(std::max(1, threads)));
    std::atomic<std::size_t> next{0};
    auto run = [&] {
        FlushDenormals flush;
        // The shared counter hands out indices one at a time, so a worker that finishes early
        // takes the next one.
        for (std::size_t i; (i = next.fetch_add(1)) < count;) fn(i);
    };
    std::vector<std::thread> pool;
    pool.reserve(workers - 1);
    for (std::size_t w = 1; w < workers; ++w) pool.emplace_back(run);
    run();
    for (std::thread& worker : pool) worker.join();  // std::thread, not jthread: the web library has none
}

/// Length of the dry buffer: every strike's end, plus the effect tail for one-shots.
std::size_t DryFrames(const Recipe& r, const std::vector<Strike>& strikes, int fs) {
    double end = 0.0;
    for (const auto& s : strikes) end = std::max(end, s.End());
    // Loops need no room for effects, since their tails wrap round, but strikes may run past the
    // loop's end and are kept for Finish to fold.
    if (r.loopLength > 0.0) end = std::max(end, r.loopLength);
    else end += EffectTail(r);
    return static_cast<std::size_t>(std::ceil(end * fs)) + 1;
}

std::int16_t ToSample(float x) {
    // The range is symmetric, so -32768 is not produced.
    x = std::clamp(x, -32767.0f, 32767.0f);
    // The cast cuts towards zero, so half a step is added away from it first: 2.6 becomes 3 and
    // -2.6 becomes -3.
    return static_cast<std::int16_t>(x >= 0.0f ? x + 0.5f : x - 0.5f);
}

// Changes `dry` in place. The order matters: folding comes before the effects so that they hear
// the finished loop, and the peak is measured after them.
std::vector<std::int16_t> Finish(const Recipe& r, int fs, Stereo& dry) {
    const bool loop = r.loopLength > 0.0;
    if (loop) {
        // Fold everything sounding past the loop's end back over its start.
        const auto loopFrames = std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(r.loopLength * fs)));
        // In a loop of 1000 frames, frame 2300 lands on frame 300. Sources lie past the loop's end
        // and targets before it, so nothing is added twice.
        for (std::size_t i = loopFrames; i < dry.Frames(); ++i) {
            dry.l[i % loopFrames] += dry.l[i];
            dry.r[i % loopFrames] += dry.r[i];
        }
        dry.l.resize(loopFrames);
        dry.r.resize(loopFrames);
    }
    ApplyEffects(r, fs, dry, loop);

    float peak = 0.0f;
    for (std::size_t i = 0; i < dry.Frames(); ++i) peak = std::max({peak, std::abs(dry.l[i]), std::abs(dry.r[i])});
    std::size_t frames = dry.Frames();
    if (!loop && peak > 0.0f) {
        // Trim the silent tail, then fade the last few milliseconds so the cut never clicks.
        const float floor = peak * 1e-3f;
        while (frames > 1 && std::abs(dry.l[frames - 1]) < floor && std::abs(dry.r[frames - 1]) < floor) --frames;
        // Gives back up to 5 ms, 220 frames at 44100 Hz, so that the fade falls mainly on the
        // quiet part.
        frames = std::min(dry.Frames(), frames + static_cast<std::size_t>(0.005 * fs));
        const std::size_t fade = std::min(frames, static_cast<std::size_t>(0.005 * fs));
        for (std::size_t i = 0; i < fade; ++i) {
            // Counted from the end: the very last frame gets 0.
            float g = static_cast<float>(i) / static_cast<float>(fade);
            dry.l[frames - 1 - i] *= g;
            dry.r[frames - 1 - i] *= g;
        }
    }
    // A silent clip has no peak to divide by and gets scale 0. A target of 0.7 puts the loudest
    // sample near 22937.
    const float scale = peak > 0.0f ? std::clamp(r.peak, 0.0f, 1.0f) * 32767.0f / peak : 0.0f;
    std::vector<std::int16_t> out(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        out[2 * i] = ToSample(dry.l[i] * scale);
        out[2 * i + 1] = ToSample(dry.r[i] * scale);
    }
    return out;
}

}  // namespace

std::vector<std::int16_t> Synth::Render(const SoundRecipe& recipe, int sampleRate) {
    // With one thread all the work runs on the caller's thread.
    return std::move(RenderAll({&recipe}, sampleRate, 1).front());
}

std::vector<std::vector<std::int16_t>> Synth::RenderAll(const std::vector<const SoundRecipe*>& recipes, int sampleRate,
                                                        int threads) {
    // hardware_concurrency may answer 0 when it cannot tell.
    if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Every distinct strike renders once, on any worker; then each clip adds its strikes where they
    // fall and runs its effects.
    struct Unique {
        Strike strike;
        std::uint64_t seed;
        StrikeSound samples;
    };
    struct Occurrence {
        // Index into `unique`, which stays valid as that vector grows; a pointer would not.
        std::size_t unique;
        std::size_t frame;
    };
    std::vector<Unique> unique;
    std::vector<std::vector<Occurrence>> occurrences(recipes.size());
    std::vector<std::size_t> dryFrames(recipes.size());
    for (std::size_t r = 0; r < recipes.size(); ++r) {
        std::vector<Strike> strikes;
        AddStrikes(*recipes[r], strikes);
        dryFrames[r] = DryFrames(*recipes[r], strikes, sampleRate);
        // Made afresh for each recipe, as layers are told apart by address and ordinals restart at
        // 1. A recipe thus sounds the same alone or in a batch.
        std::unordered_multimap<std::uint64_t, std::size_t> seen;
        std::uint64_t ordinal = 0;  // noise seeds must not depend on where the recipe sits in memory
        for (const auto& s : strikes) {
            const std::uint64_t h = s.SoundHash();
            // An index equal to the size means nothing was found yet.
            std::size_t index = unique.size();
            // Equal hashes only suggest a match; SameSound confirms it.
            for (auto [it, end] = seen.equal_range(h); it != end; ++it)
                if (unique[it->second].strike.SameSound(s)) index = it->second;
            if (index == unique.size()) {
                seen.emplace(h, index);
                // The ordinal counts distinct strikes, so two different noise hits get different
                // noise while a repeated one reuses the same render.
                unique.push_back({s, Mix64(recipes[r]->seed ^ Mix64(++ordinal)), StrikeSound()});
            }
            // Rounded to the nearest frame; a start before the clip is moved to its beginning.
            occurrences[r].push_back({index, static_cast<std::size_t>(std::max(0.0, std::round(s.start * sampleRate)))});
        }
    }
    // Longest first, so no worker is left with a big one at the end.
    std::vector<std::size_t> order(unique.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Rendering time grows with length and with unison voices, so a 1 s strike of 4 voices ranks
    // above a 3 s strike of one.
    auto cost = [&](std::size_t i) { return unique[i].strike.Length() * std::max(1, unique[i].strike.layer->unisonVoices); };
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return cost(a) > cost(b); });
    ParallelFor(order.size(), threads, [&](std::size_t k) {
        // Each job writes to its own element, and the vector does not change size while they run.
        Unique& u = unique[order[k]];
        u.samples = RenderStrike(u.strike, u.seed, sampleRate);
    });

    // Each clip's strikes are added in time segments, in parallel; then each clip runs its effects.
    std::vector<Stereo> mixes(recipes.size());
    for (std::size_t r = 0; r < recipes.size(); ++r) mixes[r] = Stereo(dryFrames[r]);
    struct Segment {
        std::size_t recipe, from, to;
    };
    std::vector<Segment> segments;
    const auto segmentFrames = static_cast<std::size_t>(kSegmentSeconds * sampleRate);
    for (std::size_t r = 0; r < recipes.size(); ++r)
        for (std::size_t from = 0; from < dryFrames[r]; from += segmentFrames)
            segments.push_back({r, from, std::min(dryFrames[r], from + segmentFrames)});
    // Segments do not overlap, so no two jobs add to the same frame. Occurrences are added in
    // score order in each of them, which keeps rounding identical for any number of threads.
    ParallelFor(segments.size(), threads, [&](std::size_t k) {
        const Segment& seg = segments[k];
        Stereo& mix = mixes[seg.recipe];
        for (const auto& o : occurrences[seg.recipe]) {
            const StrikeSound& src = unique[o.unique].samples;
            // The part of the strike inside this segment. A strike of 20000 frames at 80000, seen
            // from the segment starting at 88200, covers 88200 to 100000 and is read from offset
            // 8200. The upper limit also keeps it within the mix.
            const std::size_t begin = std::max(o.frame, seg.from);
            const std::size_t end = std::min(o.frame + src.Frames(), seg.to);
            if (begin >= end) continue;
            const float* sl = src.l.data() + (begin - o.frame);
            float* dl = mix.l.data() + begin;
            float* dr = mix.r.data() + begin;
            const std::size_t n = end - begin;
            if (src.r.empty()) {
                const float gl = src.gainL, gr = src.gainR;
                for (std::size_t i = 0; i < n; ++i) {
                    dl[i] += sl[i] * gl;
                    dr[i] += sl[i] * gr;
                }
            } else {
                const float* sr = src.r.data() + (begin - o.frame);
                for (std::size_t i = 0; i < n; ++i) {
                    dl[i] += sl[i];
                    dr[i] += sr[i];
                }
            }
        }
    });
    // Frees the rendered strikes before the effects stage; the mixes now hold all that is needed.
    unique.clear();

    std::vector<std::size_t> clipOrder(recipes.size());
    for (std::size_t i = 0; i < clipOrder.size(); ++i) clipOrder[i] = i;
    std::sort(clipOrder.begin(), clipOrder.end(), [&](std::size_t a, std::size_t b) { return dryFrames[a] > dryFrames[b]; });
    std::vector<std::vector<std::int16_t>> results(recipes.size());
    ParallelFor(recipes.size(), threads, [&](std::size_t k) {
        const std::size_t r = clipOrder[k];
        results[r] = Finish(*recipes[r], sampleRate, mixes[r]);
        // Gives back the float mix as soon as its samples are converted.
        mixes[r] = Stereo();
    });
    return results;
}

// Length of the score alone: a rendered one-shot may be longer by its effect tail, or shorter once
// its quiet end is trimmed.
double Synth::Length(const SoundRecipe& recipe) {
    if (recipe.loopLength > 0.0) return recipe.loopLength;
    std::vector<Strike> strikes;
    AddStrikes(recipe, strikes);
    double end = 0.0;
    for (const auto& s : strikes) end = std::max(end, s.End());
    return end;
}

// Reads a letter, sharps or flats, an optional minus and an octave; anything else, null and empty
// included, gives 0. "C#4" is semitone 1 in octave 4, number 61, about 277.2 Hz.
float Synth::NoteFrequency(const char* name) {
    if (!name || !*name) return 0.0f;
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = name[0];
    // A leading b is the note B, and later ones are flats: "bb3" is B flat 3.
    if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'G') return 0.0f;
    int semitone = kSemitone[letter - 'A'];
    const char* p = name + 1;
    while (*p == '#' || *p == 'b') semitone += (*p++ == '#') ? 1 : -1;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    if (*p < '0' || *p > '9') return 0.0f;
    int octave = 0;
    while (*p >= '0' && *p <= '9') octave = octave * 10 + (*p++ - '0');
    // Rejects trailing characters and, being tested before the sign is applied, octaves beyond 10
    // either way.
    if (*p != '\0' || octave > 10) return 0.0f;
    if (negative) octave = -octave;
    // C4 becomes 60 and A4 becomes 69, the 440 Hz reference below.
    int midi = 12 * (octave + 1) + semitone;
    return static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
}

}  // namespace engine::audio
