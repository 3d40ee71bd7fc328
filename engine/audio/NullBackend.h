#pragma once

#include "engine/audio/AudioBackend.h"

#include <functional>
#include <map>
#include <vector>

namespace engine::audio {

/// Silence with the same bookkeeping as a real mixer: a sound "plays" for its clip's length (forever when
/// it loops) on the given clock, so game logic that asks whether a sound is playing behaves alike.
class NullBackend final : public AudioBackend {
public:
    /// `now` gives seconds; by default the engine's real time since start-up.
    explicit NullBackend(std::function<double()> now = {});

    std::string Name() const override { return "silent"; }
    bool IsSilent() const override { return true; }
    void AddClip(std::shared_ptr<const AudioClip> clip) override;
    void SetCategoryVolume(std::string_view category, float volume) override;
    bool Play(const std::string& id) override;
    bool IsPlaying(const std::string& id) const override;
    void Stop(const std::string& id) override;
    void StopAll() override;

    float CategoryVolume(std::string_view category) const;

private:
    struct Instance {
        double start;
        double end;  // infinity for loops
    };
    std::function<double()> _now;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> _clips;
    std::map<std::string, std::vector<Instance>, std::less<>> _playing;
    std::map<std::string, float, std::less<>> _volumes;
};

}  // namespace engine::audio
