#pragma once

#include <functional>
#include <string>

/// The game's one door to sound: music ("BGM") and effects ("SFX") by id, over the audio package.
/// Without an open package every call does nothing.
class AudioManager final {
public:
    /// Plays the music `audioID`; with `ignoreAlreadyPlaying`, does nothing while it already plays.
    static void PlayBGM(const std::string& audioID, bool ignoreAlreadyPlaying = false);
    /// Plays the effect `audioID`; with `ignoreAlreadyPlaying`, does nothing while it already plays.
    static void PlayEffect(const std::string& audioID, bool ignoreAlreadyPlaying = false);
    static void StopBGM(const std::string& audioID);
    static void StopEffect(const std::string& audioID);
    static void StopAll();
    /// The "BGM" category's volume becomes the player record's volumeBGM.
    static void SetBGMVolume();
    /// The "SFX" category's volume becomes the player record's volumeSFX.
    static void SetSFXVolume();

    /// Reads the two volumes from elsewhere than the data manager's player record (tests, tools); empty
    /// functions go back to the record. Without either, the volumes stay as they are.
    static void SetVolumeSource(std::function<float()> volumeBGM, std::function<float()> volumeSFX);

    static constexpr const char* kBGM = "BGM";
    static constexpr const char* kSFX = "SFX";
};
