/*
 * Turns the audio folder's JSON into checked recipes ready to render. Load reads the clip table,
 * then the shared instruments, then one recipe file per clip, while ParseRecipe does the same for
 * a single recipe held in memory; both end in ParseRecipeJson. Every JSON object is read through a
 * Reader, which records faults in a Problems and hands back a fallback, so one pass can report
 * many mistakes. A recipe with an error is dropped as a whole. One that passes gets a hash of its
 * content, which is also its seed.
 */
#include "engine/audio/AudioData.h"
#include "engine/io/JsonText.h"

#include "engine/audio/Synth.h"
#include "engine/io/AtomicFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

namespace engine::audio {
namespace {

using Json = nlohmann::ordered_json;
using Recipe = SoundRecipe;

// Several of these can write to the same two lists, each with its own file name and its own
// `failed` flag. That is how one bad recipe is dropped without affecting the next. The lists must
// outlive it, and `warnings` may be null.
struct Problems {
    std::string file;
    std::vector<std::string>& errors;
    std::vector<std::string>* warnings;
    bool failed = false;

    void Error(const std::string& path, const std::string& what) {
        // An empty path stands for the file's outermost object, giving for example "clips.json:
        // (top): missing or unreadable".
        errors.push_back(fmt::format("{}: {}: {}", file, path.empty() ? "(top)" : path, what));
        failed = true;
    }
    void Warning(const std::string& path, const std::string& what) {
        if (warnings) warnings->push_back(fmt::format("{}: {}: {}", file, path, what));
    }
};

/// Reads the members of one JSON object, checking types and ranges, and warns about members it never
/// read (a designer's typo would otherwise be silently ignored).
class Reader {
public:
    // Keeps references to the JSON and to the Problems, so both must outlive the reader. A value
    // that isn't an object is reported once, here; after that Find returns null and the getters
    // return their fallbacks without adding further errors.
    Reader(const Json& j, std::string path, Problems& problems) : _j(j), _path(std::move(path)), _p(problems) {
        if (!_j.is_object()) _p.Error(_path, "expected an object");
    }
    Reader(const Reader&) = delete;
    // The check for unread members runs when the reader goes out of scope, so every member must
    // have been asked for by then. Names that start with an underscore, and "comment", are left
    // for designers' notes.
    ~Reader() {
        if (!_j.is_object()) return;
        for (const auto& [key, value] : _j.items()) {
            if (key.empty() || key[0] == '_' || key == "comment" || _seen.contains(key)) continue;
            _p.Warning(Member(key), "unknown member, ignored");
        }
    }

    std::string Member(std::string_view key) const { return _path.empty() ? std::string(key) : _path + "." + std::string(key); }
    // Marks the name as known even when the member is absent or turns out to have the wrong type.
    // The pointer refers into the JSON given to the constructor.
    const Json* Find(std::string_view key) {
        _seen.insert(std::string(key));
        if (!_j.is_object()) return nullptr;
        auto it = _j.find(key);
        return it == _j.end() ? nullptr : &*it;
    }
    // Unlike Find, this does not mark the member as read: one that is only tested here still draws
    // the unknown member warning.
    bool Has(std::string_view key) const { return _j.is_object() && _j.contains(key); }

    // The fallback is not held to the range. Callers use this to pass a value such as -1 that no
    // accepted input can produce, and so can tell a member that was left out from one that was
    // written.
    float Number(std::string_view key, float fallback, float lo, float hi) {
        const Json* v = Find(key);
        if (!v) return fallback;
        if (!v->is_number()) {
            _p.Error(Member(key), "expected a number");
            return fallback;
        }
        double d = v->get<double>();
        // Written as a negated "inside" test so that a NaN, for which both comparisons are false,
        // is refused as well.
        if (!(d >= lo && d <= hi)) {
            _p.Error(Member(key), fmt::format("{} is outside {} to {}", d, lo, hi));
            return fallback;
        }
        return static_cast<float>(d);
    }
    int Integer(std::string_view key, int fallback, int lo, int hi) {
        const Json* v = Find(key);
        if (!v) return fallback;
        // The JSON library keeps 4 and 4.0 as different kinds of number, so 4.0 is refused here
        // even though its value is whole.
        if (!v->is_number_integer() || v->get<long long>() < lo || v->get<long long>() > hi) {
            _p.Error(Member(key), fmt::format("expected a whole number from {} to {}", lo, hi));
            return fallback;
        }
        return static_cast<int>(v->get<long long>());
    }
    bool Bool(std::string_view key, bool fallback) {
        const Json* v = Find(key);
        if (!v) return fallback;
        if (!v->is_boolean()) {
            _p.Error(Member(key), "expected true or false");
            return fallback;
        }
        return v->get<bool>();
    }
    std::string String(std::string_view key, std::string fallback) {
        const Json* v = Find(key);
        if (!v) return fallback;
        if (!v->is_string()) {
            _p.Error(Member(key), "expected a string");
            return fallback;
        }
        return v->get<std::string>();
    }
    /// A frequency in Hz, or a note name such as "A4".
    std::optional<float> Frequency(std::string_view key) {
        // An absent member and an unusable one both give nullopt, but only the second adds an
        // error. Callers that require the member use Has to tell the two apart and avoid reporting
        // it twice.
        const Json* v = Find(key);
        if (!v) return std::nullopt;
        if (v->is_number() && v->get<double>() > 0.0 && v->get<double>() < 22000.0) return static_cast<float>(v->get<double>());
        if (v->is_string()) {
            // A result of zero or less is taken to mean that the text is not a note name.
            float f = Synth::NoteFrequency(v->get<std::string>().c_str());
            if (f > 0.0f) return f;
        }
        _p.Error(Member(key), "expected a frequency in Hz or a note name like \"A4\"");
        return std::nullopt;
    }

    const Json& json() const { return _j; }
    Problems& problems() { return _p; }

private:
    const Json& _j;
    std::string _path;
    Problems& _p;
    std::set<std::string> _seen;
};

Recipe::Wave ParseWave(Reader& r) {
    static const std::pair<const char*, Recipe::Wave> kWaves[] = {
        {"sine", Recipe::Wave::Sine},   {"triangle", Recipe::Wave::Triangle}, {"saw", Recipe::Wave::Saw},
        {"square", Recipe::Wave::Square}, {"noise", Recipe::Wave::Noise},     {"pink", Recipe::Wave::Pink},
        {"brown", Recipe::Wave::Brown}};
    std::string name = r.String("wave", "sine");
    for (const auto& [n, w] : kWaves)
        if (name == n) return w;
    // Sine is returned only so that the rest of the layer can still be checked; the recorded error
    // already rules the recipe out.
    r.problems().Error(r.Member("wave"), fmt::format("unknown wave \"{}\" (sine, triangle, saw, square, noise, pink, brown)", name));
    return Recipe::Wave::Sine;
}

void ParseEnvelope(const Json& j, const std::string& path, Problems& p, Recipe::Envelope& e) {
    // The values already in `e` serve as fallbacks, so a partial envelope changes just the members
    // it names.
    Reader r(j, path, p);
    e.attack = r.Number("attack", e.attack, 0.0f, 10.0f);
    e.hold = r.Number("hold", e.hold, 0.0f, 30.0f);
    e.decay = r.Number("decay", e.decay, 0.0f, 30.0f);
    e.sustain = r.Number("sustain", e.sustain, 0.0f, 1.0f);
    e.release = r.Number("release", e.release, 0.0f, 30.0f);
    e.curve = r.Number("curve", e.curve, 0.25f, 8.0f);
}

void ParseFilter(const Json& j, const std::string& path, Problems& p, Recipe::Filter& f) {
    Reader r(j, path, p);
    std::string type = r.String("type", "lowpass");
    if (type == "lowpass") f.type = Recipe::FilterType::Lowpass;
    else if (type == "highpass") f.type = Recipe::FilterType::Highpass;
    else if (type == "bandpass") f.type = Recipe::FilterType::Bandpass;
    else p.Error(r.Member("type"), fmt::format("unknown filter \"{}\" (lowpass, highpass, bandpass)", type));
    f.cutoff = r.Number("cutoff", f.cutoff, 10.0f, 22000.0f);
    // The fallbacks 0 for cutoffEnd and -1 for time lie below their accepted ranges, so they
    // remain recognisable as "not given" in the recipe.
    f.cutoffEnd = r.Number("cutoffEnd", 0.0f, 10.0f, 22000.0f);
    f.time = r.Number("time", -1.0f, 0.0f, 60.0f);
    f.q = r.Number("q", f.q, 0.1f, 30.0f);
    f.keyTrack = r.Number("keyTrack", 0.0f, -2.0f, 2.0f);
}

/// A free layer has its own pitch and timing; an instrument's layer follows the note it plays.
Recipe::Layer ParseLayer(const Json& j, const std::string& path, Problems& p, bool free) {
    Recipe::Layer l;
    Reader r(j, path, p);
    l.wave = ParseWave(r);
    const bool noise = l.wave == Recipe::Wave::Noise || l.wave == Recipe::Wave::Pink || l.wave == Recipe::Wave::Brown;
    // A valid "freq" fixes the pitch even inside an instrument, so that layer ignores the note's
    // own pitch. "freqEnd" is read only together with it and otherwise ends up among the unknown
    // members.
    if (auto f = r.Frequency("freq")) {
        l.fixedPitch = true;
        l.pitchStart = *f;
        if (auto e = r.Frequency("freqEnd")) l.pitchEnd = *e;
    } else if (free) {
        l.fixedPitch = true;
        l.pitchStart = 440.0f;
        // Noise waves may leave the frequency out and keep the 440 set above. Has keeps a "freq"
        // that was present but unusable from being reported a second time.
        if (!noise && !r.Has("freq")) p.Error(r.Member("freq"), "a layer outside an instrument needs a frequency");
    } else {
        // Here pitchStart is a factor on the note's frequency, not a value in Hz. Ratio and
        // semitones multiply: ratio 0.5 with 12 semitones gives 0.5 * 2 = 1, the note itself.
        float ratio = r.Number("ratio", 1.0f, 0.01f, 64.0f) * std::exp2(r.Number("semitones", 0.0f, -48.0f, 48.0f) / 12.0f);
        l.pitchStart = ratio;
        // Either member is enough to set an end pitch, the other then counting as neutral (ratio 1
        // or 0 semitones). The end is relative to the note too, not to the start: ratio 2 with
        // ratioEnd 1 glides from an octave above down to the note.
        if (r.Has("ratioEnd") || r.Has("semitonesEnd"))
            l.pitchEnd = r.Number("ratioEnd", 1.0f, 0.01f, 64.0f) *
                         std::exp2(r.Number("semitonesEnd", 0.0f, -48.0f, 48.0f) / 12.0f);
    }
    l.pitchTime = r.Number("pitchTime", -1.0f, 0.0f, 60.0f);
    std::string curve = r.String("pitchCurve", "exp");
    if (curve != "exp" && curve != "linear") p.Error(r.Member("pitchCurve"), "expected \"exp\" or \"linear\"");
    l.pitchExponential = curve != "linear";
    l.duty = r.Number("duty", l.duty, 0.05f, 0.95f);
    // The nested objects from here on have their own fallbacks for when the object is present but
    // incomplete. When it is absent, the layer keeps the defaults of its type.
    if (const Json* u = r.Find("unison")) {
        Reader ur(*u, r.Member("unison"), p);
        l.unisonVoices = ur.Integer("voices", 1, 1, 16);
        l.unisonCents = ur.Number("cents", 0.0f, 0.0f, 100.0f);
        l.unisonSpread = ur.Number("spread", 0.0f, 0.0f, 1.0f);
    }
    if (const Json* v = r.Find("vibrato")) {
        Reader vr(*v, r.Member("vibrato"), p);
        l.vibratoRate = vr.Number("rate", 5.0f, 0.0f, 40.0f);
        l.vibratoCents = vr.Number("cents", 0.0f, 0.0f, 1200.0f);
        l.vibratoDelay = vr.Number("delay", 0.0f, 0.0f, 30.0f);
    }
    if (const Json* f = r.Find("fm")) {
        Reader fr(*f, r.Member("fm"), p);
        l.fmRatio = fr.Number("ratio", 1.0f, 0.01f, 32.0f);
        l.fmIndex = fr.Number("index", 1.0f, 0.0f, 50.0f);
        // Like the time below it, -1 cannot be written by a designer, so it marks an end index
        // that was not given.
        l.fmIndexEnd = fr.Number("indexEnd", -1.0f, 0.0f, 50.0f);
        l.fmTime = fr.Number("time", -1.0f, 0.0f, 60.0f);
        if (l.wave != Recipe::Wave::Sine) p.Error(r.Member("fm"), "frequency modulation needs the sine wave");
    }
    if (const Json* t = r.Find("tremolo")) {
        Reader tr(*t, r.Member("tremolo"), p);
        l.tremoloRate = tr.Number("rate", 6.0f, 0.0f, 200.0f);
        l.tremoloDepth = tr.Number("depth", 0.5f, 0.0f, 1.0f);
    }
    l.start = r.Number("start", 0.0f, 0.0f, 60.0f);
    l.duration = r.Number("duration", -1.0f, 0.0f, 60.0f);
    if (const Json* e = r.Find("envelope")) ParseEnvelope(*e, r.Member("envelope"), p, l.envelope);
    // Nothing else would end such a layer: an instrument's layer has a note with a length, a free
    // one has not. The envelope has to be read before this test, because its sustain level decides
    // whether a duration is needed.
    if (free && l.duration < 0.0f && l.envelope.sustain > 0.0f)
        p.Error(r.Member("duration"), "a sustained layer outside an instrument needs a duration");
    if (const Json* f = r.Find("filter")) ParseFilter(*f, r.Member("filter"), p, l.filter);
    l.gain = r.Number("gain", 1.0f, 0.0f, 4.0f);
    l.pan = r.Number("pan", 0.0f, -1.0f, 1.0f);
    l.drive = r.Number("drive", 0.0f, 0.0f, 20.0f);
    return l;
}

/// Instruments are looked up by name and copied into the recipe on first use.
class InstrumentSet {
public:
    // Holds references to the recipe being built and to the parsed instruments, and must not
    // outlive either. One set serves one recipe, since the indexes it returns point into that
    // recipe's list.
    InstrumentSet(const Json& all, Recipe& recipe, Problems& p) : _all(all), _recipe(recipe), _p(p) {}

    // Returns the instrument's index in the recipe, or -1 when there is no such name. A definition
    // with errors is still added, so later notes that use it find it in the list and its errors
    // are not repeated for each note.
    int Use(const std::string& name, const std::string& path) {
        for (std::size_t i = 0; i < _recipe.instruments.size(); ++i)
            if (_recipe.instruments[i].name == name) return static_cast<int>(i);
        const Json* def = nullptr;
        // The const operator[] requires an existing key, so each level is checked with contains
        // before it is entered.
        if (_all.is_object() && _all.contains("instruments") && _all["instruments"].is_object() &&
            _all["instruments"].contains(name))
            def = &_all["instruments"][name];
        if (!def) {
            _p.Error(path, fmt::format("no instrument \"{}\" in {}", name, AudioData::kInstruments));
            return -1;
        }
        // Faults inside the definition should name the instruments file rather than the recipe,
        // hence a second Problems on the same lists. Its flag has to be carried over below, or a
        // recipe with a broken instrument would pass.
        Problems ip{AudioData::kInstruments, _p.errors, _p.warnings};
        Recipe::Instrument inst;
        inst.name = name;
        {
            Reader r(*def, "instruments." + name, ip);
            const Json* layers = r.Find("layers");
            if (!layers || !layers->is_array() || layers->empty()) {
                ip.Error(r.Member("layers"), "expected a list of layers");
            } else {
                for (std::size_t i = 0; i < layers->size(); ++i)
                    inst.layers.push_back(ParseLayer((*layers)[i], fmt::format("{}[{}]", r.Member("layers"), i), ip, false));
            }
        }
        if (ip.failed) _p.failed = true;
        // Records names that were found, in order of first use; the recipe's hash is built from
        // this list.
        _used.push_back(name);
        _recipe.instruments.push_back(std::move(inst));
        return static_cast<int>(_recipe.instruments.size() - 1);
    }

    const std::vector<std::string>& used() const { return _used; }

private:
    const Json& _all;
    Recipe& _recipe;
    Problems& _p;
    std::vector<std::string> _used;
};

// The 64-bit FNV-1a hash. Passing an earlier result as `h` continues that hash, so several texts
// can be chained into one value, and their order matters.
std::uint64_t Fnv1a(std::string_view text, std::uint64_t h = 0xcbf29ce484222325ull) {
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

/// A voice's note list: "E5/1 G5/.5 r C4+E4+G4/2@0.8 | x/0.25": pitch (or r = rest, x = a hit, chords
/// joined by +), then beats (kept for the following notes until changed), then velocity.
void ParseVoice(Reader& v, double secondsPerBeat, double loopBeats,
                InstrumentSet& instruments, Recipe& recipe) {
    // Works in two passes. The text is first turned into events placed in beats, with its errors
    // collected on the way; then the events are laid out once per repeat and converted to seconds.
    // "E5/1 G5/.5 r C4" puts E5 at beat 0, G5 at 1, a rest at 1.5 and C4 at 2, and the voice is
    // 2.5 beats long.
    Problems& p = v.problems();
    std::string instrumentName = v.String("instrument", "");
    if (instrumentName.empty()) p.Error(v.Member("instrument"), "a voice needs an instrument");
    int instrument = instrumentName.empty() ? -1 : instruments.Use(instrumentName, v.Member("instrument"));
    float gain = v.Number("gain", 1.0f, 0.0f, 4.0f);
    float pan = v.Number("pan", 0.0f, -1.0f, 1.0f);
    // Both shifts add up in semitones: transpose 3 with octave -1 gives 3 - 12 = -9.
    int transpose = v.Integer("transpose", 0, -48, 48) + 12 * v.Integer("octave", 0, -4, 4);
    int repeat = v.Integer("repeat", 1, 1, 256);
    // Scales how long a note is held, not when the next one starts. Above 1, notes run into the
    // ones that follow.
    float gate = v.Number("gate", 0.95f, 0.05f, 4.0f);
    double offset = v.Number("offset", 0.0f, 0.0f, 4096.0f);
    std::string text = v.String("notes", "");
    if (text.empty()) p.Error(v.Member("notes"), "a voice needs notes");

    struct Event {
        double beat, beats;
        std::vector<float> freqs;
        float velocity;
    };
    std::vector<Event> events;
    double beat = 0.0, beats = 1.0;
    std::istringstream in(text);
    for (std::string token; in >> token;) {
        // A bar line is skipped only when spaces set it apart; it is there for the reader's eye
        // and takes no time.
        if (token == "|") continue;
        std::string pitch = token, beatText, velText;
        if (auto at = pitch.find('@'); at != std::string::npos) {
            velText = pitch.substr(at + 1);
            pitch.resize(at);
        }
        if (auto slash = pitch.find('/'); slash != std::string::npos) {
            beatText = pitch.substr(slash + 1);
            pitch.resize(slash);
        }
        auto fail = [&](const char* why) { p.Error(v.Member("notes"), fmt::format("\"{}\": {}", token, why)); };
        if (!beatText.empty()) {
            char* end = nullptr;
            double b = std::strtod(beatText.c_str(), &end);
            // The whole text must be consumed, so "2x" is refused. The negated range test also
            // catches "nan", which strtod accepts.
            if (*end != '\0' || !(b > 0.0 && b <= 64.0)) {
                fail("beats must be a number above 0");
                continue;
            }
            beats = b;
        }
        float velocity = 1.0f;
        if (!velText.empty()) {
            char* end = nullptr;
            double vel = std::strtod(velText.c_str(), &end);
            if (*end != '\0' || !(vel >= 0.0 && vel <= 2.0)) {
                fail("velocity must be a number from 0 to 2");
                continue;
            }
            velocity = static_cast<float>(vel);
        }
        Event ev{beat, beats, {}, velocity};
        // A rest adds no event, but the beat still moves on below.
        if (pitch != "r") {
            std::size_t from = 0;
            // The `<=` gives the empty piece after a trailing "+" its own turn, so "C4+" is not
            // quietly read as "C4".
            while (from <= pitch.size()) {
                std::size_t plus = pitch.find('+', from);
                std::string one = pitch.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
                float f = one == "x" ? Synth::NoteFrequency("C4") : Synth::NoteFrequency(one.c_str());
                if (f <= 0.0f) {
                    fail("not a note (C4, F#3, Bb2, x for a hit, r for a rest)");
                    break;
                }
                // Twelve semitones double the frequency: with a transpose of 12, 440 Hz becomes
                // 880 Hz. Hits written as x are shifted as well.
                ev.freqs.push_back(f * std::exp2(transpose / 12.0f));
                if (plus == std::string::npos) break;
                from = plus + 1;
            }
            events.push_back(std::move(ev));
        }
        beat += beats;
    }
    const double voiceBeats = beat;
    // The small tolerance absorbs rounding when fractions of a beat are added up. A voice of 8
    // beats repeated twice fits a loop of 16 exactly and gives no warning. Running past the end is
    // only a warning, and the notes are kept.
    if (loopBeats > 0.0 && offset + voiceBeats * repeat > loopBeats + 1e-6)
        p.Warning(v.Member("notes"), fmt::format("{} beats (with repeats) run past the loop's {}; the rest wraps round",
                                                 offset + voiceBeats * repeat, loopBeats));
    // Only now is a missing instrument allowed to stop the work, so that mistakes in the notes
    // have been reported too.
    if (instrument < 0) return;
    for (int rep = 0; rep < repeat; ++rep) {
        for (const auto& ev : events) {
            for (float f : ev.freqs) {
                Recipe::Note n;
                n.instrument = instrument;
                // The offset delays the voice once, not on each repeat. At tempo 120 a beat lasts
                // 0.5 s, so in a 4-beat voice without offset the event at beat 2 of the second
                // round starts at (4 + 2) * 0.5 = 3 s.
                n.start = (offset + rep * voiceBeats + ev.beat) * secondsPerBeat;
                n.length = ev.beats * gate * secondsPerBeat;
                n.frequency = f;
                // The voice's gain has no field of its own in the note; it is folded into the
                // velocity.
                n.velocity = ev.velocity * gain;
                n.pan = pan;
                recipe.notes.push_back(n);
            }
        }
    }
}

std::optional<Recipe> ParseRecipeJson(std::string_view name, const Json& root, const Json& instrumentsJson, bool loop,
                                      Problems& p, std::uint64_t* hash) {
    Recipe recipe;
    recipe.name = std::string(name);
    InstrumentSet instruments(instrumentsJson, recipe, p);
    {
        Reader r(root, "", p);
        // The reader above has already reported that the top is not an object.
        if (!root.is_object()) return std::nullopt;
        recipe.peak = r.Number("peak", recipe.peak, 0.05f, 1.0f);
        recipe.highpass = r.Number("highpass", recipe.highpass, 0.0f, 4000.0f);
        recipe.lowpass = r.Number("lowpass", 0.0f, 0.0f, 22000.0f);
        // Tempo, bars and length are read whether or not the clip loops, so a one-shot that states
        // them gets no unknown member warnings.
        const double tempo = r.Number("tempo", 120.0f, 20.0f, 400.0f);
        const int beatsPerBar = r.Integer("beatsPerBar", 4, 1, 16);
        const int bars = r.Integer("bars", 0, 0, 1024);
        const double length = r.Number("length", 0.0f, 0.0f, 600.0f);
        const double secondsPerBeat = 60.0 / tempo;
        if (loop) {
            // A length in seconds wins over bars. Otherwise 8 bars of 4 beats at tempo 120 make 8
            // * 4 * 0.5 = 16 s.
            if (length > 0.0) recipe.loopLength = length;
            else if (bars > 0) recipe.loopLength = bars * beatsPerBar * secondsPerBeat;
            else p.Error("bars", "a looping clip needs its length: bars (with tempo and beatsPerBar) or length");
        }
        const double loopBeats = recipe.loopLength / secondsPerBeat;

        if (const Json* e = r.Find("echo")) {
            Reader er(*e, "echo", p);
            // An echo time in beats follows the tempo: 0.75 beats at 120 are 0.375 s. When both
            // are given, beats wins and "time" is left unread, so it is warned about.
            recipe.echo.time = er.Has("beats") ? static_cast<float>(er.Number("beats", 0.0f, 0.0f, 16.0f) * secondsPerBeat)
                                               : er.Number("time", 0.0f, 0.0f, 4.0f);
            recipe.echo.feedback = er.Number("feedback", recipe.echo.feedback, 0.0f, 0.95f);
            recipe.echo.mix = er.Number("mix", recipe.echo.mix, 0.0f, 1.0f);
            recipe.echo.damp = er.Number("damp", recipe.echo.damp, 100.0f, 22000.0f);
            recipe.echo.spread = er.Number("spread", 0.0f, 0.0f, 1.0f);
        }
        if (const Json* v = r.Find("reverb")) {
            Reader vr(*v, "reverb", p);
            recipe.reverb.mix = vr.Number("mix", 0.25f, 0.0f, 1.0f);
            recipe.reverb.size = vr.Number("size", recipe.reverb.size, 0.0f, 1.0f);
            recipe.reverb.damp = vr.Number("damp", recipe.reverb.damp, 0.0f, 1.0f);
            recipe.reverb.width = vr.Number("width", recipe.reverb.width, 0.0f, 1.0f);
        }
        if (const Json* layers = r.Find("layers")) {
            if (!layers->is_array()) p.Error("layers", "expected a list");
            else
                for (std::size_t i = 0; i < layers->size(); ++i)
                    recipe.layers.push_back(ParseLayer((*layers)[i], fmt::format("layers[{}]", i), p, true));
        }
        if (const Json* notes = r.Find("notes")) {
            if (!notes->is_array()) p.Error("notes", "expected a list");
            else
                for (std::size_t i = 0; i < notes->size(); ++i) {
                    std::string path = fmt::format("notes[{}]", i);
                    Reader nr((*notes)[i], path, p);
                    Recipe::Note n;
                    std::string inst = nr.String("instrument", "");
                    n.instrument = inst.empty() ? -1 : instruments.Use(inst, nr.Member("instrument"));
                    if (inst.empty()) p.Error(nr.Member("instrument"), "a note needs an instrument");
                    // Single notes are placed in seconds, and the tempo does not move them, unlike
                    // the notes of a voice.
                    n.start = nr.Number("at", 0.0f, 0.0f, 600.0f);
                    n.length = nr.Number("length", 0.1f, 0.0f, 60.0f);
                    auto f = nr.Frequency("note");
                    if (!f && !nr.Has("note")) p.Error(nr.Member("note"), "a note needs its pitch");
                    n.frequency = f.value_or(261.63f);
                    n.velocity = nr.Number("velocity", 1.0f, 0.0f, 2.0f);
                    n.pan = nr.Number("pan", 0.0f, -1.0f, 1.0f);
                    recipe.notes.push_back(n);
                }
        }
        if (const Json* voices = r.Find("voices")) {
            if (!voices->is_array()) p.Error("voices", "expected a list");
            else
                for (std::size_t i = 0; i < voices->size(); ++i) {
                    std::string path = fmt::format("voices[{}]", i);
                    Reader vr((*voices)[i], path, p);
                    ParseVoice(vr, secondsPerBeat, loopBeats, instruments, recipe);
                }
        }
        // Has to come after the voices, which add their notes to the same list. A voice made up
        // only of rests adds none and is caught here too.
        if (recipe.layers.empty() && recipe.notes.empty()) p.Error("", "no layers, notes or voices: the clip would be silent");
    }
    if (p.failed) return std::nullopt;

    // Hashing the parsed JSON written out again, not the file's text, means that spacing does not
    // change the hash. The order of members does, as this JSON type preserves it.
    std::uint64_t h = Fnv1a(root.dump());
    // Only the instruments this recipe uses are included, so editing one leaves the hashes of the
    // other recipes alone. Each name here was found earlier, so the lookup cannot miss.
    for (const auto& inst : instruments.used()) h = Fnv1a(instrumentsJson["instruments"][inst].dump(), Fnv1a(inst, h));
    // The loop flag comes from outside the recipe text and would otherwise not show in the hash.
    h = Fnv1a(loop ? "loop" : "once", h);
    recipe.seed = h;
    if (hash) *hash = h;
    return recipe;
}

std::optional<Json> ParseText(std::string_view text, Problems& p) {
    std::string why;
    auto parsed = io::ParseOrderedJson(text, &why);
    if (!parsed) p.Error("", fmt::format("not valid JSON ({})", why));
    return parsed;
}

}  // namespace

std::optional<SoundRecipe> AudioData::ParseRecipe(std::string_view name, std::string_view recipeJson,
                                                  std::string_view instrumentsJson, bool loop,
                                                  std::vector<std::string>& errors, std::vector<std::string>* warnings,
                                                  std::uint64_t* hash) {
    Problems p{std::string(name), errors, warnings};
    auto root = ParseText(recipeJson, p);
    Problems ip{kInstruments, errors, warnings};
    // Without an instruments text, a recipe made of free layers still parses, and one that names
    // an instrument gets the "no instrument" error. Both texts are parsed before the return below,
    // so faults in either are reported together.
    auto instruments = instrumentsJson.empty() ? std::optional<Json>(Json::object()) : ParseText(instrumentsJson, ip);
    if (!root || !instruments) return std::nullopt;
    return ParseRecipeJson(name, *root, *instruments, loop, p, hash);
}

// The pointer refers into `categories` and becomes invalid when that list grows. Load fills the
// list completely before its first lookup.
const AudioData::Category* AudioData::FindCategory(std::string_view name) const {
    for (const auto& c : categories)
        if (c.name == name) return &c;
    return nullptr;
}

AudioData AudioData::Load(const std::filesystem::path& folder) {
    AudioData data;
    Problems table{kClipTable, data.errors, &data.warnings};
    auto tableText = io::ReadFile(folder / kClipTable);
    if (!tableText) {
        table.Error("", "missing or unreadable");
        return data;
    }
    auto root = ParseText(*tableText, table);
    if (!root) return data;

    Json instruments = Json::object();
    // A missing instruments file is no error in itself, and one that isn't valid JSON is reported
    // and treated as empty. Either way, the recipes that need an instrument report it themselves.
    if (auto text = io::ReadFile(folder / kInstruments)) {
        Problems ip{kInstruments, data.errors, &data.warnings};
        if (auto parsed = ParseText(*text, ip)) instruments = std::move(*parsed);
    }

    Reader r(*root, "", table);
    // Categories come first because each clip is checked against them and takes its defaults from
    // them. Without them loading goes on, but no clip can be accepted.
    if (const Json* cats = r.Find("categories"); cats && cats->is_object()) {
        for (const auto& [name, def] : cats->items()) {
            Reader cr(def, "categories." + name, table);
            Category c;
            c.name = name;
            c.channels = cr.Integer("channels", c.channels, 1, 64);
            c.maxInstances = cr.Integer("maxInstances", c.maxInstances, 1, 64);
            c.loop = cr.Bool("loop", c.loop);
            data.categories.push_back(c);
        }
    } else {
        table.Error("categories", "expected an object of categories");
    }
    const Json* clips = r.Find("clips");
    if (!clips || !clips->is_array()) {
        table.Error("clips", "expected a list of clips");
        return data;
    }
    std::set<std::string> ids;
    for (std::size_t i = 0; i < clips->size(); ++i) {
        std::string path = fmt::format("clips[{}]", i);
        Reader cr((*clips)[i], path, table);
        Clip clip;
        clip.id = cr.String("id", "");
        clip.category = cr.String("category", "");
        clip.recipeFile = cr.String("recipe", "");
        const Category* cat = data.FindCategory(clip.category);
        if (clip.id.empty()) {
            table.Error(cr.Member("id"), "a clip needs an id");
            continue;
        }
        // The id is claimed before the remaining checks, so a second entry with it is refused even
        // if the first one is later left out.
        if (!ids.insert(clip.id).second) {
            table.Error(cr.Member("id"), fmt::format("\"{}\" appears twice", clip.id));
            continue;
        }
        if (!cat) {
            table.Error(cr.Member("category"), fmt::format("\"{}\" is not one of the categories", clip.category));
            continue;
        }
        clip.loop = cr.Bool("loop", cat->loop);
        clip.maxInstances = cr.Integer("maxInstances", cat->maxInstances, 1, 64);
        // Recipe files stay inside the audio folder.
        std::filesystem::path rel(clip.recipeFile);
        // Judged from the parts of the path alone: "sfx/beep.json" passes, while "../beep.json"
        // and even "sfx/../beep.json" are refused.
        bool inside = !clip.recipeFile.empty() && rel.is_relative() &&
                      std::none_of(rel.begin(), rel.end(), [](const auto& part) { return part == ".."; });
        if (!inside) {
            table.Error(cr.Member("recipe"), "expected a recipe file inside the audio folder");
            continue;
        }
        // A fresh Problems for each clip keeps its `failed` flag from leaking into the clips after
        // it, while the messages go to the common lists.
        Problems rp{clip.recipeFile, data.errors, &data.warnings};
        auto text = io::ReadFile(folder / rel);
        if (!text) {
            rp.Error("", "missing or unreadable");
            continue;
        }
        auto recipeRoot = ParseText(*text, rp);
        if (!recipeRoot) continue;
        auto recipe = ParseRecipeJson(clip.id, *recipeRoot, instruments, clip.loop, rp, &clip.hash);
        if (!recipe) continue;
        clip.recipe = std::move(*recipe);
        data.clips.push_back(std::move(clip));
    }
    return data;
}

}  // namespace engine::audio
