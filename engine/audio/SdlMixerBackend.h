#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct Mix_Chunk;

namespace engine::audio {

/// Sound through SDL_mixer. Each category owns its own range of mixer channels, because the mixer has no
/// group volume: a category's volume is set on each of its channels. Looping clips loop sample-exactly.
class SdlMixerBackend final : public AudioBackend {
public:
    struct CategoryChannels {
        std::string name;
        int channels;
    };

    static constexpr int kSampleRate = 44100;
    /// Stopping fades out over this long: a sound cut mid-wave clicks.
    static constexpr int kStopFadeMs = 40;

    /// Opens the sound device; when there is none, the dummy driver (time passes, nothing is heard).
    /// Null when not even that opens, or another mixer backend is open.
    static std::unique_ptr<SdlMixerBackend> Open(const std::vector<CategoryChannels>& categories,
                                                 bool dummyFallback = true);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    std::string Name() const override;
    bool IsSilent() const override;
    void AddClip(std::shared_ptr<const AudioClip> clip) override;
    void SetCategoryVolume(std::string_view category, float volume) override;
    bool Play(const std::string& id) override;
    bool IsPlaying(const std::string& id) const override;
    void Stop(const std::string& id) override;
    void StopAll() override;

    /// The mixer channel range of a category (tests, diagnostics): first channel and count.
    std::pair<int, int> ChannelsOf(std::string_view category) const;
    std::string DriverName() const { return _driver; }

private:
    SdlMixerBackend() = default;

    struct Loaded {
        std::shared_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
        int first = 0, count = 0;  // the category's channels
    };
    struct Channel {
        std::string id;  // empty once stopped (it may still be fading out)
        std::uint64_t serial = 0;
    };
    struct Range {
        int first, count;
    };

    int PickChannel(const Loaded& loaded, const std::string& id);

    std::string _driver;
    int _frequency = 0, _channelsOut = 0;
    std::uint16_t _format = 0;
    std::map<std::string, Range, std::less<>> _ranges;
    std::map<std::string, Loaded, std::less<>> _loaded;
    std::vector<Channel> _channels;
    std::uint64_t _serial = 0;
};

}  // namespace engine::audio
