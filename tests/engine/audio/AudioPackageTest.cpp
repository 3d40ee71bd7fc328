/*
 * Drives the audio package from outside: each test opens it on a throwaway folder of recipes, then
 * checks playing, volumes, caching and background rendering through its calls and the log. Silent
 * packages take their time from Time::realtimeSinceStartup, which the tests set by hand, while the
 * SDL mixer tests run in real time on the dummy or disk driver. The package is shared state,
 * reached through Open, Current and Close, so a test's folder closes it before deleting its files.
 * Driver variables must be in the environment before Open.
 */
#include "engine/audio/AudioPackage.h"

#include "engine/audio/NullBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <cstring>
#include <optional>
#include <thread>

#include <unistd.h>

using namespace engine;
using namespace engine::audio;
namespace fs = std::filesystem;

namespace {

/// A tiny audio folder: a half-second tone effect and a two-second music loop.
class AudioFolder {
public:
    // The test name and process id keep test processes running side by side out of each other's
    // folders; the removal clears what an earlier process with the same id may have left.
    AudioFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _dir = fs::temp_directory_path() / (std::string("brannoch-audio-") + info->name() + "-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        // Later tests depend on these numbers: the channel counts give the mixer's ranges, and
        // maxInstances 2 for SFX decides which tone gets replaced.
        Write("clips.json", R"({"categories": {"BGM": {"channels": 2, "loop": true, "maxInstances": 1},
                                               "SFX": {"channels": 4, "maxInstances": 2}},
            "clips": [{"id": "tone", "category": "SFX", "recipe": "tone.json"},
                      {"id": "music", "category": "BGM", "recipe": "music.json"}]})");
        // The release comes on top of the duration, so the clip lasts 0.5 + 0.005 = 0.505 s. The
        // peak of 0.5 is what the recorded samples are measured against.
        Write("tone.json", R"({"peak": 0.5, "layers": [{"freq": 440, "duration": 0.5,
            "envelope": {"attack": 0.005, "decay": 0.0, "sustain": 1.0, "release": 0.005}}]})");
        Write("music.json", R"({"length": 2.0, "peak": 0.5, "layers": [{"freq": 220, "duration": 2.0,
            "envelope": {"attack": 0.0, "decay": 0.0, "sustain": 1.0, "release": 0.0}}]})");
    }
    // The package closes first because its recipes and cache live in this folder. The error_code
    // overload keeps a failed removal from throwing out of the destructor.
    ~AudioFolder() {
        AudioPackage::Close();
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // following Open reads it. An existing file is overwritten, which is how tests change a
    // recipe.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(_dir / name) << text; }
    AudioPackage::Options Options(bool silent) const {
        AudioPackage::Options o;
        o.folder = _dir;
        o.silent = silent;
        o.cacheFolder = _dir / "cache";
        return o;
    }
    const fs::path& dir() const { return _dir; }

private:
    fs::path _dir;
};

// Sets an environment variable for one scope, then restores the old value, or unsets the name if
// it had none. Only the name's pointer is kept, so it must outlive the object, as a string literal
// does.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : _name(name) {
        // Copied into a string because the pointer from getenv may no longer hold after the setenv
        // that follows.
        if (const char* old = std::getenv(name)) _old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (_old) ::setenv(_name, _old->c_str(), 1);
        else ::unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

}  // namespace

TEST(AudioPackage, SilentPackagePlaysForTheClipsLengthAndLoopsUntilStopped) {
    AudioFolder folder;
    Time::realtimeSinceStartup = 100.0;
    AudioPackage& audio = AudioPackage::Open(folder.Options(true));
    EXPECT_TRUE(audio.backend().IsSilent());
    ASSERT_TRUE(audio.HasClip("tone"));
    ASSERT_TRUE(audio.HasClip("music"));
    EXPECT_TRUE(audio.FindClip("music")->loop);
    EXPECT_EQ(audio.FindClip("tone")->category, "SFX");

    EXPECT_TRUE(audio.Play("tone"));
    EXPECT_TRUE(audio.Play("music"));
    // 0.4 s after the start is still inside the 0.505 s tone; 0.6 s is past it.
    Time::realtimeSinceStartup = 100.4;
    EXPECT_TRUE(audio.IsPlaying("tone"));
    Time::realtimeSinceStartup = 100.6;
    EXPECT_FALSE(audio.IsPlaying("tone"));  // the half-second clip is over
    // A minute after the start, thirty lengths of the two-second music, so only looping can keep
    // it playing.
    Time::realtimeSinceStartup = 160.0;
    EXPECT_TRUE(audio.IsPlaying("music"));  // loops
    audio.Stop("music");
    EXPECT_FALSE(audio.IsPlaying("music"));

    // The clock stands still from here, so the tone cannot run out by itself and its end must come
    // from StopAll.
    audio.Play("tone");
    audio.Play("music");
    audio.StopAll();
    EXPECT_FALSE(audio.IsPlaying("tone"));
    EXPECT_FALSE(audio.IsPlaying("music"));
}

TEST(AudioPackage, UnknownIdsAreLoggedOnceAndDoNothing) {
    AudioFolder folder;
    AudioPackage& audio = AudioPackage::Open(folder.Options(true));
    Log::ClearRecent();
    EXPECT_FALSE(audio.Play("nope"));
    EXPECT_FALSE(audio.Play("nope"));
    EXPECT_FALSE(audio.IsPlaying("nope"));
    audio.Stop("nope");
    // Two plays, a query and a stop with the same unknown id leave a single message between them.
    EXPECT_EQ(Log::Count("no clip \"nope\""), 1u);
    audio.SetVolume("VOICE", 0.5f);
    EXPECT_TRUE(Log::Contains("no category \"VOICE\"", LogLevel::Error));
}

TEST(AudioPackage, VolumesArePerCategoryAndClamped) {
    AudioFolder folder;
    AudioPackage& audio = AudioPackage::Open(folder.Options(true));
    // A reference cast throws if the backend is of another type, which fails the test at once.
    auto& silent = dynamic_cast<NullBackend&>(audio.backend());
    // NaN compares false with everything, so a plain min/max clamp could let it through; it has to
    // come out as 0.
    struct Case {
        float in, out;
    } cases[] = {{0.3f, 0.3f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-2.0f, 0.0f}, {7.0f, 1.0f}, {std::nanf(""), 0.0f}};
    for (const auto& c : cases) {
        audio.SetVolume("BGM", c.in);
        EXPECT_FLOAT_EQ(audio.GetVolume("BGM"), c.out) << c.in;
        EXPECT_FLOAT_EQ(silent.CategoryVolume("BGM"), c.out) << c.in;
        EXPECT_FLOAT_EQ(audio.GetVolume("SFX"), 1.0f);
    }
}

TEST(AudioPackage, AFurtherPlayBeyondMaxInstancesReplacesTheOldest) {
    AudioFolder folder;
    Time::realtimeSinceStartup = 0.0;
    AudioPackage& audio = AudioPackage::Open(folder.Options(true));
    // The tone allows two at once; the third play replaces the first, so the last ends 0.5 s after it.
    audio.Play("tone");
    Time::realtimeSinceStartup = 0.2;
    audio.Play("tone");
    Time::realtimeSinceStartup = 0.3;
    audio.Play("tone");
    // The second tone, started at 0.2, ended at 0.705, so only the third, running from 0.3 to
    // 0.805, can be heard here. Had the third play been refused, nothing would be playing.
    Time::realtimeSinceStartup = 0.75;
    EXPECT_TRUE(audio.IsPlaying("tone"));
    Time::realtimeSinceStartup = 0.85;
    EXPECT_FALSE(audio.IsPlaying("tone"));
}

TEST(AudioPackage, RenderedClipsAreCachedByTheirRecipe) {
    AudioFolder folder;
    auto opts = folder.Options(true);
    EXPECT_EQ(AudioPackage::Open(opts).stats().synthesised, 2);
    // Held by value, so the comparisons after later Open calls do not go through a reference into
    // this package's clip.
    auto first = AudioPackage::Current()->FindClip("tone")->samples;
    auto& again = AudioPackage::Open(opts);
    EXPECT_EQ(again.stats().fromCache, 2);
    EXPECT_EQ(again.stats().synthesised, 0);
    EXPECT_EQ(again.FindClip("tone")->samples, first);

    // A changed recipe is rendered anew; a torn cache file is ignored.
    folder.Write("tone.json", R"({"peak": 0.4, "layers": [{"freq": 660, "duration": 0.3,
        "envelope": {"sustain": 1.0}}]})");
    // The music's recipe is unchanged, so only the cut-down file can force a new rendering. The
    // count of 2 is thus one clip for each cause.
    fs::resize_file(opts.cacheFolder / "music.pcm", 100);
    auto& changed = AudioPackage::Open(opts);
    EXPECT_EQ(changed.stats().synthesised, 2);
    EXPECT_NE(changed.FindClip("tone")->samples, first);
}

TEST(AudioPackage, ABrokenRecipeLeavesOnlyItsClipSilent) {
    AudioFolder folder;
    folder.Write("tone.json", "{ not json");
    Log::ClearRecent();
    AudioPackage& audio = AudioPackage::Open(folder.Options(true));
    EXPECT_FALSE(audio.HasClip("tone"));
    EXPECT_TRUE(audio.HasClip("music"));
    EXPECT_TRUE(Log::Contains("tone.json", LogLevel::Error));
    EXPECT_FALSE(audio.Play("tone"));
}

// The real mixer on the dummy driver (time passes, nothing is heard): clips play, loop and stop on
// the channels of their category.
TEST(SdlMixerBackend, PlaysLoopsAndStopsOnItsCategoryChannels) {
    AudioFolder folder;
    // Must be set before Open, since SDL reads the variable when it starts its audio.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    AudioPackage& audio = AudioPackage::Open(folder.Options(false));
    auto* mixer = dynamic_cast<SdlMixerBackend*>(&audio.backend());
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->DriverName(), "dummy");
    // Each pair is the first channel and the count: BGM takes channels 0 and 1, SFX the four from
    // 2 to 5.
    EXPECT_EQ(mixer->ChannelsOf("BGM"), (std::pair{0, 2}));
    EXPECT_EQ(mixer->ChannelsOf("SFX"), (std::pair{2, 4}));
    EXPECT_TRUE(audio.Play("music"));
    EXPECT_TRUE(audio.Play("tone"));
    EXPECT_TRUE(audio.IsPlaying("tone"));
    // The mixer plays in real time, so the test polls; the limit keeps a tone that never ends from
    // hanging it.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (audio.IsPlaying("tone") && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(audio.IsPlaying("tone"));
    EXPECT_TRUE(audio.IsPlaying("music"));
    audio.Stop("music");
    EXPECT_FALSE(audio.IsPlaying("music"));
}

TEST(SdlMixerBackend, NoDeviceFallsBackInsteadOfFailing) {
    AudioFolder folder;
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    Log::ClearRecent();
    AudioPackage& audio = AudioPackage::Open(folder.Options(false));
    EXPECT_TRUE(Log::Contains("No sound device", LogLevel::Warning));
    EXPECT_TRUE(audio.backend().IsSilent());
    // Play still succeeds without a device, so callers need no special case for a machine without
    // sound.
    EXPECT_TRUE(audio.Play("tone"));
    EXPECT_TRUE(audio.IsPlaying("tone"));
}

namespace {
// The loudest sample the disk driver wrote (16-bit signed samples).
int PeakOfRecording(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Halving the byte count drops an odd last byte, and an empty recording gives a peak of 0.
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    int peak = 0;
    // Widened to int first, so that -32768 has a positive counterpart.
    for (auto v : samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}
}  // namespace
// What only the real mixed output can show: samples come out of the device, and each category's
// volume scales its own sounds and no others.
TEST(SdlMixerBackend, DiskDriverRecordsSamplesScaledByTheirCategoryVolume) {
    AudioFolder folder;
    auto record = [&](const std::string& name, float bgm, float sfx) {
        const fs::path file = folder.dir() / name;
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv out("SDL_DISKAUDIOFILE", file.string());
        ScopedEnv delay("SDL_DISKAUDIODELAY", "0");  // mix as fast as possible
        AudioPackage& audio = AudioPackage::Open(folder.Options(false));
        EXPECT_EQ(dynamic_cast<SdlMixerBackend&>(audio.backend()).DriverName(), "disk");
        audio.SetVolume("BGM", bgm);
        audio.SetVolume("SFX", sfx);
        audio.Play("tone");
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (audio.IsPlaying("tone") && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Closed before the file is read, so that the device has finished writing it.
        AudioPackage::Close();
        return PeakOfRecording(file);
    };
    // The two volumes are set apart in each run, so a tone scaled by the wrong category would show
    // up in the peak.
    const int full = record("full.raw", 0.0f, 1.0f);
    const int quarter = record("quarter.raw", 1.0f, 0.25f);
    const int muted = record("muted.raw", 1.0f, 0.0f);
    EXPECT_NEAR(full, 0.5 * 32767, 200);  // the tone's peak, untouched by the muted music category
    // With a full peak near 16383, a quarter is about 4096, give or take 100.
    EXPECT_NEAR(quarter, full / 4.0, 100);
    EXPECT_EQ(muted, 0);
}

// Opened without waiting, even the device opens in the background: the package is silent until it is in,
// and then the device plays the music asked for and the volumes set meanwhile.
TEST(SdlMixerBackend, TheDeviceJoinsWhenReadyWithTheVolumesSetMeanwhile) {
    AudioFolder folder;
    auto record = [&](const std::string& name, float bgm) {
        const fs::path file = folder.dir() / name;
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv out("SDL_DISKAUDIOFILE", file.string());
        ScopedEnv delay("SDL_DISKAUDIODELAY", "0");
        auto opts = folder.Options(false);
        opts.waitForClips = false;
        AudioPackage& audio = AudioPackage::Open(opts);
        EXPECT_TRUE(audio.backend().IsSilent());
        audio.SetVolume("BGM", bgm);
        EXPECT_TRUE(audio.Play("music"));
        audio.WaitUntilReady();
        // The backend is asked for anew, because the device's backend has replaced the silent one
        // seen before the wait.
        EXPECT_EQ(dynamic_cast<SdlMixerBackend&>(audio.backend()).DriverName(), "disk");
        EXPECT_TRUE(audio.IsPlaying("music"));
        // Gives the driver time to write some of the music before the package closes.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        AudioPackage::Close();
        return PeakOfRecording(file);
    };
    EXPECT_GT(record("loud.raw", 1.0f), 1000);
    EXPECT_EQ(record("muted.raw", 0.0f), 0);
}

// Opened without waiting, the package answers at once; music asked for before its samples arrive is
// playing as far as the game can tell, and really plays once they are in.
TEST(AudioPackage, BackgroundRenderingKeepsMusicAskedForMeanwhile) {
    AudioFolder folder;
    auto opts = folder.Options(true);
    opts.waitForClips = false;
    Time::realtimeSinceStartup = 0.0;
    AudioPackage& audio = AudioPackage::Open(opts);
    EXPECT_TRUE(audio.HasClip("music"));
    // 0.5 s of tone plus 0.005 s of release, known before the samples are in.
    EXPECT_NEAR(audio.FindClip("tone")->Duration(), 0.505, 0.01);  // known by its length meanwhile
    EXPECT_TRUE(audio.Play("music"));
    EXPECT_TRUE(audio.IsPlaying("music"));
    audio.WaitUntilReady();
    EXPECT_TRUE(audio.Ready());
    EXPECT_EQ(audio.stats().synthesised, 2);
    EXPECT_FALSE(audio.FindClip("music")->samples.empty());
    EXPECT_TRUE(audio.IsPlaying("music"));
    audio.Stop("music");
    EXPECT_FALSE(audio.IsPlaying("music"));
}

// Held back, the clips do not render until asked (the window's first frames come first); asked, or
// waited for, they do. A package closed while still holding them closes at once.
TEST(AudioPackage, HeldRenderingStartsOnlyWhenAsked) {
    AudioFolder folder;
    auto opts = folder.Options(true);
    opts.waitForClips = false;
    opts.holdRendering = true;
    {
        AudioPackage& audio = AudioPackage::Open(opts);
        // Time enough for a rendering started by mistake to show; the Update after it must not
        // start one either.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        audio.Update();
        EXPECT_FALSE(audio.Ready());
        EXPECT_TRUE(audio.FindClip("music")->samples.empty());
        EXPECT_TRUE(audio.Play("music"));
        audio.StartRendering();
        audio.WaitUntilReady();
        EXPECT_EQ(audio.stats().synthesised, 2);
        EXPECT_FALSE(audio.FindClip("music")->samples.empty());
        EXPECT_TRUE(audio.IsPlaying("music"));
    }
    {
        // Still opened with rendering held: waiting alone has to release it. The clips come from
        // the cache that the first block filled.
        AudioPackage& audio = AudioPackage::Open(opts);
        audio.WaitUntilReady();
        EXPECT_EQ(audio.stats().fromCache, 2);
    }
    // Closed with the rendering still held, which must neither block nor leave a current package
    // behind.
    AudioPackage::Open(opts);
    AudioPackage::Close();
    EXPECT_EQ(AudioPackage::Current(), nullptr);
}
