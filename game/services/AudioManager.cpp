#include "game/services/AudioManager.h"

#include "engine/audio/AudioPackage.h"

namespace {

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
    if (auto* package = engine::audio::AudioPackage::Current())
        package->SetVolume(kBGM, Source().bgm ? Source().bgm() : 1.0f);
}

void AudioManager::SetSFXVolume() {
    if (auto* package = engine::audio::AudioPackage::Current())
        package->SetVolume(kSFX, Source().sfx ? Source().sfx() : 1.0f);
}

void AudioManager::SetVolumeSource(std::function<float()> volumeBGM, std::function<float()> volumeSFX) {
    Source() = {std::move(volumeBGM), std::move(volumeSFX)};
}
