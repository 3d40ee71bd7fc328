/*
 * Checks that the game's static audio calls act on the installed AudioPackage, and that they do
 * nothing when there is none. The fixture installs a package with a clip for every sound id over a
 * NullBackend, which takes its time from a variable, so a test can play and check sounds at chosen
 * moments without waiting. The package is process-wide, so the fixture closes it again afterwards.
 * One test leaves the fixture aside and compares the ids with the real audio data.
 */
#include "game/services/AudioManager.h"

#include "engine/audio/AudioData.h"
#include "engine/audio/AudioPackage.h"
#include "engine/audio/NullBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/services/ButtonSound.h"
#include "game/services/SoundCommon.h"

#include <gtest/gtest.h>

#include <set>

using engine::audio::AudioClip;
using engine::audio::AudioPackage;
using engine::audio::NullBackend;

namespace {

// Builds a clip of a given length in memory. Each second takes twice sampleRate values, so at a
// rate of 48000 a 1.0 s clip holds 96000. Music may play once at a time, other sounds up to four
// times over.
std::shared_ptr<const AudioClip> Clip(std::string id, std::string category, double seconds, bool loop = false) {
    auto c = std::make_shared<AudioClip>();
    c->id = std::move(id);
    c->category = std::move(category);
    c->loop = loop;
    c->maxInstances = c->category == "BGM" ? 1 : 4;
    c->samples.assign(static_cast<std::size_t>(seconds * c->sampleRate) * 2, 1000);
    return c;
}

/// The game's sound ids over a silent package whose clock the test moves.
class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        std::vector<std::shared_ptr<const AudioClip>> clips;
        std::size_t count = 0;
        const std::string* ids = SoundCommon::All(count);
        for (std::size_t i = 0; i < count; ++i) {
            bool music = ids[i].starts_with("bgm_");
            clips.push_back(Clip(ids[i], music ? "BGM" : "SFX", 1.0, music));
        }
        // Music that does not loop. The other music clips do, and would still be playing at 1.2 s
        // whether restarted or not.
        clips.push_back(Clip("jingle", "BGM", 1.0));
        auto backend = std::make_unique<NullBackend>([this] { return now; });
        // Taken before the move below hands the backend to the package; the pointer is good only
        // until the package is closed.
        silent = backend.get();
        AudioPackage::Install(
            std::make_unique<AudioPackage>(std::vector<std::string>{"BGM", "SFX"}, clips, std::move(backend)));
    }
    // The volume sources refer to a test's local variables and the backend reads this fixture's
    // clock, so neither may stay installed after the test.
    ~AudioManagerTest() override {
        AudioManager::SetVolumeSource({}, {});
        AudioPackage::Close();
    }
    AudioPackage& audio() { return *AudioPackage::Current(); }

    // The backend's time in seconds, read afresh through the lambda each time, so an assignment is
    // enough to move the clock.
    double now = 0.0;
    NullBackend* silent = nullptr;
};

}  // namespace

// The shipped audio data names a clip for every sound id, in the category its prefix says.
TEST(SoundCommonIds, EveryIdHasAClipInItsCategory) {
    auto data = engine::audio::AudioData::Load(std::filesystem::path(BRANNOCH_SOURCE_DIR) / "assets" / "audio");
    std::size_t count = 0;
    const std::string* ids = SoundCommon::All(count);
    // Adding or removing a sound id means changing this number too, and a new id also needs a clip
    // in the shipped data.
    EXPECT_EQ(count, 39u);
    std::set<std::string> unique(ids, ids + count);
    EXPECT_EQ(unique.size(), count);
    EXPECT_EQ(SoundCommon::SFX_HERO_GET_HIT, "sfx_hero_gethit");
    for (std::size_t i = 0; i < count; ++i) {
        auto it = std::find_if(data.clips.begin(), data.clips.end(), [&](const auto& c) { return c.id == ids[i]; });
        // Has to stop the test, since the next line dereferences the iterator.
        ASSERT_NE(it, data.clips.end()) << ids[i];
        EXPECT_EQ(it->category, ids[i].starts_with("bgm_") ? "BGM" : "SFX") << ids[i];
    }
}

TEST_F(AudioManagerTest, IgnoreAlreadyPlayingKeepsTheRunningSoundInsteadOfRestarting) {
    // One-second clips, played at 0 s and again at 0.5 s: restarted they last to 1.5 s, kept to 1.0 s.
    struct Case {
        void (*play)(const std::string&, bool);
        std::string id;
        bool ignore;
        bool playingAt1_2;
    } cases[] = {{AudioManager::PlayBGM, "jingle", true, false},
                 {AudioManager::PlayBGM, "jingle", false, true},
                 {AudioManager::PlayEffect, SoundCommon::SFX_HERO_LEVELUP, true, false},
                 {AudioManager::PlayEffect, SoundCommon::SFX_HERO_LEVELUP, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id + (c.ignore ? " ignoring" : " restarting"));
        // Silences the previous case before the clock goes back to zero, so each case begins with
        // nothing playing.
        AudioManager::StopAll();
        now = 0.0;
        c.play(c.id, false);
        now = 0.5;
        c.play(c.id, c.ignore);
        // Lies between the two possible ends, 1.0 s and 1.5 s, so only a restarted sound is still
        // heard.
        now = 1.2;
        EXPECT_EQ(audio().IsPlaying(c.id), c.playingAt1_2);
    }
    // Music that is not yet playing starts whatever the flag says.
    AudioManager::StopAll();
    AudioManager::PlayBGM(SoundCommon::BGM_NORMAL, true);
    EXPECT_TRUE(audio().IsPlaying(SoundCommon::BGM_NORMAL));
}

// Stops one sound of each category by id while a third plays on, then shows that StopAll reaches
// music and effects alike.
TEST_F(AudioManagerTest, StopsOneIdOrEverything) {
    AudioManager::PlayBGM(SoundCommon::BGM_BOSS);
    AudioManager::PlayEffect(SoundCommon::SFX_STAGE_START);
    AudioManager::PlayEffect(SoundCommon::SFX_TAP_BUTTON);
    AudioManager::StopBGM(SoundCommon::BGM_BOSS);
    AudioManager::StopEffect(SoundCommon::SFX_STAGE_START);
    EXPECT_FALSE(audio().IsPlaying(SoundCommon::BGM_BOSS));
    EXPECT_FALSE(audio().IsPlaying(SoundCommon::SFX_STAGE_START));
    EXPECT_TRUE(audio().IsPlaying(SoundCommon::SFX_TAP_BUTTON));
    AudioManager::PlayBGM(SoundCommon::BGM_DUNGEON);
    AudioManager::StopAll();
    EXPECT_FALSE(audio().IsPlaying(SoundCommon::BGM_DUNGEON));
    EXPECT_FALSE(audio().IsPlaying(SoundCommon::SFX_TAP_BUTTON));
}

TEST_F(AudioManagerTest, VolumesFollowThePlayerRecord) {
    float volumeBGM = 0.25f, volumeSFX = 0.8f;
    // The sources are asked only when a setter runs. That is why the music stays at 0.25 further
    // down although its variable has already moved to 0.9.
    AudioManager::SetVolumeSource([&] { return volumeBGM; }, [&] { return volumeSFX; });
    AudioManager::SetBGMVolume();
    AudioManager::SetSFXVolume();
    EXPECT_FLOAT_EQ(silent->CategoryVolume("BGM"), 0.25f);
    EXPECT_FLOAT_EQ(silent->CategoryVolume("SFX"), 0.8f);
    // The settings slider moves one value; only its setter is called.
    volumeSFX = 0.0f;
    volumeBGM = 0.9f;
    AudioManager::SetSFXVolume();
    EXPECT_FLOAT_EQ(silent->CategoryVolume("SFX"), 0.0f);
    EXPECT_FLOAT_EQ(silent->CategoryVolume("BGM"), 0.25f);
}

TEST_F(AudioManagerTest, ButtonSoundClicks) {
    engine::Runtime runtime(std::make_unique<engine::ManualClock>(0.02));
    auto* button = engine::GameObject::Create("Button")->AddComponent<ButtonSound>();
    // No frame has been ticked, so the click has to work before the component's first frame.
    button->ClickButton();
    EXPECT_TRUE(audio().IsPlaying(SoundCommon::SFX_COMMON_BUTTON));
}

// Uses no fixture, since that would install a package. Reaching the end shows that each call copes
// with its absence, and the last check that none of them created one.
TEST(AudioManagerClosed, WithoutAPackageEveryCallDoesNothing) {
    AudioPackage::Close();
    AudioManager::PlayBGM(SoundCommon::BGM_NORMAL);
    AudioManager::PlayEffect(SoundCommon::SFX_TAP_BUTTON, true);
    AudioManager::StopBGM(SoundCommon::BGM_NORMAL);
    AudioManager::StopEffect(SoundCommon::SFX_TAP_BUTTON);
    AudioManager::SetBGMVolume();
    AudioManager::SetSFXVolume();
    AudioManager::StopAll();
    EXPECT_EQ(AudioPackage::Current(), nullptr);
}
