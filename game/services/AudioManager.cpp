/*
 * Passes play, stop and volume calls to the audio package that is open at that moment, looked up
 * anew on each call. Music and effects share the same play and stop path; the two differ only in
 * their volume category. A volume comes from an installed source function if there is one,
 * otherwise from the live player record. Installing a source applies nothing by itself: the volume
 * setters have to be called afterwards.
 */
#include "game/services/AudioManager.h"

#include "engine/audio/AudioPackage.h"
#include "engine/core/Runtime.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"

namespace {

// Either function may be empty; each is tested on its own, so one volume can be overridden while
// the other follows the record.
struct VolumeSource {
    std::function<float()> bgm, sfx;
};

VolumeSource& Source() {
    static VolumeSource source;
    return source;
}

void Play(const std::string& audioID, bool ignoreAlreadyPlaying) {
    auto* package = engine::audio::AudioPackage::Current();
    if (!package) return;
    if (ignoreAlreadyPlaying && package->IsPlaying(audioID)) return;
    package->Play(audioID);
}

/// The live player record, if there is one; never creates the data manager.
const UserData* Record() {
    // Both the manager and its record may be missing; null then tells the volume setters to change
    // nothing.
    auto* data = engine::FindObjectOfType<DataManager>();
    return data ? data->Record() : nullptr;
}

void Stop(const std::string& audioID) {
    if (auto* package = engine::audio::AudioPackage::Current()) package->Stop(audioID);
}

}  // namespace

void AudioManager::PlayBGM(const std::string& audioID, bool ignoreAlreadyPlaying) { Play(audioID, ignoreAlreadyPlaying); }

void AudioManager::PlayEffect(const std::string& audioID, bool ignoreAlreadyPlaying) { Play(audioID, ignoreAlreadyPlaying); }

void AudioManager::StopBGM(const std::string& audioID) { Stop(audioID); }

void AudioManager::StopEffect(const std::string& audioID) { Stop(audioID); }

void AudioManager::StopAll() {
    if (auto* package = engine::audio::AudioPackage::Current()) package->StopAll();
}

void AudioManager::SetBGMVolume() {
    auto* package = engine::audio::AudioPackage::Current();
    if (!package) return;
    if (Source().bgm) package->SetVolume(kBGM, Source().bgm());
    else if (const UserData* record = Record()) package->SetVolume(kBGM, record->volumeBGM);
}

void AudioManager::SetSFXVolume() {
    auto* package = engine::audio::AudioPackage::Current();
    if (!package) return;
    if (Source().sfx) package->SetVolume(kSFX, Source().sfx());
    else if (const UserData* record = Record()) package->SetVolume(kSFX, record->volumeSFX);
}

void AudioManager::SetVolumeSource(std::function<float()> volumeBGM, std::function<float()> volumeSFX) {
    Source() = {std::move(volumeBGM), std::move(volumeSFX)};
}
