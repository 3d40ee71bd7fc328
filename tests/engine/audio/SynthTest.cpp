/*
 * Tests the synthesizer and the loading of its recipes, on the shipped audio data as well as on
 * small recipes written inline. Recipe text goes through AudioData to become a SoundRecipe, Synth
 * renders that to interleaved 16-bit stereo, and the tests measure the samples. The AudioData
 * tests feed in faulty recipes and clip tables and check which errors come back and which clips
 * survive.
 */
#include "engine/audio/Synth.h"

#include "engine/audio/AudioData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace engine::audio;

namespace {

// The source folder comes from a build-time macro, so the tests find the assets from whatever
// directory they are run in.
const std::filesystem::path kAudio = std::filesystem::path(BRANNOCH_SOURCE_DIR) / "assets" / "audio";

// Peak and rms are fractions of full scale, where 1.0 stands for a sample of -32768.
struct Level {
    double peak = 0.0, rms = 0.0, seconds = 0.0;
};

// Measures both channels together. The samples are interleaved, so the count is halved for the
// length: 2 * kSampleRate values make one second. An empty clip gives zeros instead of dividing by
// zero.
Level Measure(const std::vector<std::int16_t>& s) {
    Level m;
    double sum = 0.0;
    for (auto v : s) {
        m.peak = std::max(m.peak, std::abs(v) / 32768.0);
        sum += (v / 32768.0) * (v / 32768.0);
    }
    m.rms = s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
    m.seconds = static_cast<double>(s.size()) / 2.0 / Synth::kSampleRate;
    return m;
}

// Parses a recipe that is expected to be valid. On failure it records the first error and returns
// a default recipe, so the calling test goes on without touching an empty optional.
SoundRecipe Parse(const std::string& recipe, bool loop = false, const std::string& instruments = {}) {
    std::vector<std::string> errors;
    auto r = AudioData::ParseRecipe("test.json", recipe, instruments, loop, errors);
    EXPECT_TRUE(r.has_value()) << (errors.empty() ? "" : errors.front());
    return r.value_or(SoundRecipe{});
}

}  // namespace

// The shipped audio data: every recipe loads cleanly and renders a clip that is heard, fits its kind
// and never reaches full scale (a clipped or silent clip is a broken recipe).
TEST(Synth, EveryShippedRecipeLoadsAndSoundsSane) {
    AudioData data = AudioData::Load(kAudio);
    for (const auto& e : data.errors) ADD_FAILURE() << e;
    for (const auto& w : data.warnings) ADD_FAILURE() << w;
    // Without this, an empty clip table would pass, as the loop below would check nothing.
    ASSERT_FALSE(data.clips.empty());
    // These pointers lead into data.clips, which must stay unchanged until rendering is done.
    // Results come back in the same order, so rendered[i] belongs to clips[i].
    std::vector<const SoundRecipe*> recipes;
    for (const auto& c : data.clips) recipes.push_back(&c.recipe);
    auto rendered = Synth::RenderAll(recipes);
    ASSERT_EQ(rendered.size(), data.clips.size());
    for (std::size_t i = 0; i < data.clips.size(); ++i) {
        const auto& clip = data.clips[i];
        Level m = Measure(rendered[i]);
        SCOPED_TRACE(clip.id);
        EXPECT_GT(m.rms, 0.01);
        EXPECT_LE(m.peak, clip.recipe.peak + 0.001);
        EXPECT_GE(m.peak, clip.recipe.peak - 0.01);  // normalised to the recipe's peak
        EXPECT_LT(m.peak, 0.9);
        if (clip.loop) {
            EXPECT_EQ(clip.category, "BGM");
            // A loop must be as long as its recipe says to within one frame; a tail that
            // lengthened it would shift the point where it repeats.
            EXPECT_NEAR(m.seconds, clip.recipe.loopLength, 1.0 / Synth::kSampleRate);
            EXPECT_GT(m.seconds, 8.0);
            EXPECT_LT(m.seconds, 60.0);
        } else {
            EXPECT_EQ(clip.category, "SFX");
            EXPECT_GT(m.seconds, 0.02);
            EXPECT_LT(m.seconds, 6.0);
        }
    }
}

// A loop's last sample must lead into its first as smoothly as any two neighbours inside it: the
// seam is then inaudible. Checked on the shipped music.
TEST(Synth, MusicLoopsJoinWithoutAClick) {
    AudioData data = AudioData::Load(kAudio);
    for (const auto& clip : data.clips) {
        if (!clip.loop) continue;
        SCOPED_TRACE(clip.id);
        auto s = Synth::Render(clip.recipe);
        const std::size_t frames = s.size() / 2;
        ASSERT_GT(frames, 2u);
        for (int ch = 0; ch < 2; ++ch) {
            std::vector<int> steps;
            // Steps are taken between neighbouring frames of the same channel, which lie two
            // values apart.
            for (std::size_t i = 1; i < frames; ++i) steps.push_back(std::abs(s[2 * i + ch] - s[2 * (i - 1) + ch]));
            std::sort(steps.begin(), steps.end());
            // The limit is the 99th percentile, not the largest step, so a few sharp attacks in
            // the music cannot excuse a click: of 1000 sorted steps, the one at index 990 is used.
            // The check for more than 2 frames keeps the list from being empty.
            const int typical = steps[steps.size() * 99 / 100];
            // The step heard when the loop repeats, from the last frame back to frame 0.
            const int seam = std::abs(s[static_cast<std::size_t>(ch)] - s[2 * (frames - 1) + ch]);
            EXPECT_LE(seam, typical) << "channel " << ch;
        }
    }
}

TEST(Synth, NoteTailsPastTheLoopEndSoundAtItsStart) {
    // One long note starting near the end of a one-second loop.
    auto r = Parse(R"({"length": 1.0, "highpass": 0,
        "notes": [{"instrument": "tone", "at": 0.9, "note": "A4", "length": 0.5}]})",
                   true, R"({"instruments": {"tone": {"layers": [{"wave": "sine",
        "envelope": {"attack": 0.01, "decay": 0.0, "sustain": 1.0, "release": 0.01}}]}}})");
    // The note runs from 0.9 to 1.4 and its release ends at 1.41, so 0.41 s of it wraps to the
    // start. The windows below avoid the edges: the tail is measured up to 0.35, the silence from
    // 0.5, and the new note from 0.92, once its attack is over.
    auto s = Synth::Render(r);
    ASSERT_EQ(s.size(), 2u * Synth::kSampleRate);
    // Root mean square of the first channel between two times in seconds, in raw sample units.
    auto rmsOf = [&](double from, double to) {
        double sum = 0;
        auto a = static_cast<std::size_t>(from * Synth::kSampleRate), b = static_cast<std::size_t>(to * Synth::kSampleRate);
        for (std::size_t i = a; i < b; ++i) sum += double(s[2 * i]) * s[2 * i];
        return std::sqrt(sum / double(b - a));
    };
    EXPECT_GT(rmsOf(0.0, 0.35), 1000.0);  // the wrapped tail
    EXPECT_LT(rmsOf(0.5, 0.85), 1.0);      // silence between
    EXPECT_GT(rmsOf(0.92, 1.0), 1000.0);  // the note's start
}

TEST(Synth, RenderingIsDeterministicAndPercussionRingsOut) {
    const char* text = R"({"layers": [
        {"wave": "noise", "filter": {"type": "bandpass", "cutoff": 2000, "q": 1.0},
         "envelope": {"attack": 0.001, "decay": 0.3, "sustain": 0.0, "release": 0.01}}]})";
    // Parsed and rendered twice from scratch, so even the noise has to come out the same for the
    // same recipe.
    auto a = Synth::Render(Parse(text));
    auto b = Synth::Render(Parse(text));
    EXPECT_EQ(a, b);
    // No sustain and no duration: the layer lasts its whole decay (not cut off at once).
    EXPECT_GT(Measure(a).seconds, 0.2);
    // The envelope adds up to 0.001 + 0.3 + 0.01 = 0.311 s, which lies between the two limits.
    EXPECT_LT(Measure(a).seconds, 0.4);
}

// Frequencies follow equal temperament from A4 = 440: C4 is nine semitones lower, 440 * 2^(-9/12)
// = 261.63. Lower-case letters are accepted. An unknown letter, a missing octave, trailing
// characters and an empty name give 0.
TEST(Synth, NoteNames) {
    struct Case {
        const char* name;
        float hz;
    } cases[] = {{"A4", 440.0f},     {"C4", 261.63f}, {"A5", 880.0f}, {"Bb3", 233.08f}, {"C#5", 554.37f},
                 {"a2", 110.0f},     {"H4", 0.0f},    {"A", 0.0f},    {"A4x", 0.0f},    {"", 0.0f}};
    for (const auto& c : cases) EXPECT_NEAR(Synth::NoteFrequency(c.name), c.hz, 0.01f) << c.name;
}

// Designer mistakes are reported with the file and the member, and only that clip is left out.
TEST(AudioData, BadRecipesNameTheFileAndMember) {
    // The expected text may appear in any of the reported errors, while the file name must be in
    // the first. A sustain above zero with no duration is refused because nothing would end the
    // sound.
    struct Case {
        const char* recipe;
        const char* expected;
    } cases[] = {
        {"{", "not valid JSON"},
        {R"({"layers": [{"wave": "sine"}]})", "layers[0].freq"},
        {R"({"layers": [{"wave": "kazoo", "freq": 440}]})", "layers[0].wave"},
        {R"({"layers": [{"freq": 440, "envelope": {"attack": "fast"}}]})", "layers[0].envelope.attack"},
        {R"({"layers": [{"freq": 440, "duration": 0.1, "gain": 99}]})", "layers[0].gain"},
        {R"({"layers": [{"freq": 440, "envelope": {"sustain": 0.5}}]})", "layers[0].duration"},
        {R"({"notes": [{"instrument": "nobody", "note": "A4"}]})", "notes[0].instrument"},
        {R"({"voices": [{"instrument": "tone", "notes": "A4/1 Q9/1"}]})", "voices[0].notes"},
        {R"({"voices": [{"instrument": "tone", "notes": "A4/0"}]})", "voices[0].notes"},
        {R"({"peak": 0.5})", "silent"},
    };
    // The tone instrument exists here, so the two cases with voices can fail only on their notes.
    const std::string instruments = R"({"instruments": {"tone": {"layers": [{"wave": "sine"}]}}})";
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(AudioData::ParseRecipe("sfx/x.json", c.recipe, instruments, false, errors)) << c.recipe;
        ASSERT_FALSE(errors.empty()) << c.recipe;
        EXPECT_NE(errors.front().find("sfx/x.json"), std::string::npos) << errors.front();
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                                [&](const std::string& e) { return e.find(c.expected) != std::string::npos; }))
            << c.recipe << " -> " << errors.front();
    }
    std::vector<std::string> errors, warnings;
    // A misspelt member is only a warning: the recipe still parses, and the warning gives the
    // member's full path.
    EXPECT_TRUE(AudioData::ParseRecipe("sfx/x.json", R"({"layers": [{"freq": 440, "duration": 0.1, "gian": 2}]})", instruments, false,
                                       errors, &warnings));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings.front().find("layers[0].gian"), std::string::npos);
    // The list is used again, so it is emptied to make sure front() below comes from the next
    // call.
    errors.clear();
    // Parsed as a loop this time: voices in a looping recipe need their bars stated, and the error
    // has to say so.
    EXPECT_FALSE(AudioData::ParseRecipe("bgm.json", R"({"voices": [{"instrument": "tone", "notes": "A4"}]})", instruments,
                                        true, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("bars"), std::string::npos);
}

TEST(AudioData, ClipTableChecksIdsCategoriesAndPaths) {
    auto dir = std::filesystem::temp_directory_path() / ("brannoch-audiodata-" + std::to_string(::getpid()));
    // Also clears what a failed run may have left, since a failed ASSERT returns before the
    // removal at the end.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto write = [&](const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; };
    // Valid without a duration because the sustain is 0, so the sound ends with its decay.
    write("ok.json", R"({"layers": [{"freq": 440, "envelope": {"sustain": 0}}]})");
    write("clips.json", R"({"categories": {"SFX": {"channels": 4}, "BGM": {"loop": true, "maxInstances": 1}},
        "clips": [{"id": "a", "category": "SFX", "recipe": "ok.json"},
                  {"id": "a", "category": "SFX", "recipe": "ok.json"},
                  {"id": "b", "category": "VOICE", "recipe": "ok.json"},
                  {"id": "c", "category": "SFX", "recipe": "../ok.json"},
                  {"id": "d", "category": "SFX", "recipe": "missing.json"},
                  {"id": "e", "category": "SFX", "recipe": "ok.json", "maxInstances": 2}]})");
    // Six entries give two clips and four errors: the second "a" repeats an id, "b" names an
    // unknown category, "c" leads out of the folder and "d" has no recipe file.
    AudioData data = AudioData::Load(dir);
    ASSERT_EQ(data.clips.size(), 2u);
    EXPECT_EQ(data.clips[0].id, "a");
    // Neither the clip nor SFX sets maxInstances, so the limit is the category's 4 channels. Clip
    // "e" sets its own 2, which wins.
    EXPECT_EQ(data.clips[0].maxInstances, 4);
    EXPECT_EQ(data.clips[1].id, "e");
    EXPECT_EQ(data.clips[1].maxInstances, 2);
    EXPECT_EQ(data.errors.size(), 4u);
    // BGM is kept although no clip uses it.
    ASSERT_NE(data.FindCategory("BGM"), nullptr);
    EXPECT_TRUE(data.FindCategory("BGM")->loop);
    std::filesystem::remove_all(dir);
}
