#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine::audio {

/// Where the audio package's clips sound: a real mixer, or silence. Called on the main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// What is behind it, for the log: "sdl-mixer (pulseaudio)", "silent".
    virtual std::string Name() const = 0;
    /// True when nothing is heard whatever is played.
    virtual bool IsSilent() const = 0;
    /// Samples are shared, not copied: the clip stays alive as long as the backend. A clip without
    /// samples is known by its length only; adding the same id again replaces it.
    virtual void AddClip(std::shared_ptr<const AudioClip> clip) = 0;
    /// 0..1 for every current and future sound of the category.
    virtual void SetCategoryVolume(std::string_view category, float volume) = 0;
    /// Starts one more instance of the clip; false when it cannot be started.
    virtual bool Play(const std::string& id) = 0;
    virtual bool IsPlaying(const std::string& id) const = 0;
    virtual void Stop(const std::string& id) = 0;
    virtual void StopAll() = 0;
};

}  // namespace engine::audio
