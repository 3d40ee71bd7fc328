#include "engine/audio/AudioPackage.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

using engine::audio::AudioPackage;

// Start-up through the real scenes: the volumes come from the saved player record, and the normal
// music plays; the settings slider's path moves only its own category.
TEST(AudioStartup, VolumesFollowTheRecordAndTheNormalMusicPlays) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    UserData* record = h.Get<DataManager>()->Record();
    ASSERT_NE(record, nullptr);
    record->volumeBGM = 0.3f;
    record->volumeSFX = 0.6f;
    h.LoseFocus();  // saved with these volumes
    ASSERT_TRUE(h.Restart());

    AudioPackage* audio = AudioPackage::Current();
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->backend().IsSilent());  // headless: no device
    EXPECT_FLOAT_EQ(audio->GetVolume("BGM"), 0.3f);
    EXPECT_FLOAT_EQ(audio->GetVolume("SFX"), 0.6f);
    EXPECT_TRUE(audio->IsPlaying(SoundCommon::BGM_NORMAL));
    h.Advance(40.0);  // longer than the loop: the music goes on
    EXPECT_TRUE(audio->IsPlaying(SoundCommon::BGM_NORMAL));

    record = h.Get<DataManager>()->Record();
    record->volumeSFX = 0.1f;
    AudioManager::SetSFXVolume();
    EXPECT_FLOAT_EQ(audio->GetVolume("SFX"), 0.1f);
    EXPECT_FLOAT_EQ(audio->GetVolume("BGM"), 0.3f);
}
