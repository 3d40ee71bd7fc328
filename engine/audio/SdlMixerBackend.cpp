/*
 * Plays clips through SDL_mixer, whose device and channels belong to the whole process, so one
 * backend exists at a time. Open gets a device, or the dummy driver, and deals each category a
 * consecutive block of mixer channels. AddClip turns samples into a chunk tied to its category's
 * block; Play lets PickChannel choose a channel there and records the clip id with a rising
 * serial. `_channels` mirrors the mixer's channels index by index and says who owns each, while
 * Mix_Playing says whether it still sounds. Categories are fixed by Open, so clips naming another
 * one are refused.
 */
#include "engine/audio/SdlMixerBackend.h"

#include "engine/audio/AlsaMessages.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace engine::audio {
namespace {

bool g_open = false;
/// What the console tells a player when the game goes on without sound.
constexpr const char* kSilentWarning = "No sound device: playing silently.";

// On success the caller owes both Mix_CloseAudio and SDL_QuitSubSystem. If only the mixer fails,
// the subsystem is shut down again so that a retry can start with another driver.
bool TryOpen() {
    AlsaMessages::Silence();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // 1024 frames are about 23 ms at 44100 Hz. This format is a request; Open reads back what the
    // device granted.
    if (Mix_OpenAudio(SdlMixerBackend::kSampleRate, AUDIO_S16SYS, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

/// A RIFF/WAVE image of a clip, for the mixer to convert when the device format differs.
std::vector<std::uint8_t> WavImage(const AudioClip& clip) {
    // Sizes follow from this: 100 stereo frames give 400 data bytes, a 444-byte image and a RIFF
    // size field of 436.
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * sizeof(std::int16_t));
    std::vector<std::uint8_t> out(44 + dataBytes);
    // Bytes are written low first by shifting, because WAV is little-endian whatever the host is.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    auto put16 = [&](std::size_t at, std::uint16_t v) {
        out[at] = static_cast<std::uint8_t>(v);
        out[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    std::memcpy(out.data(), "RIFF", 4);
    put32(4, 36 + dataBytes);
    std::memcpy(out.data() + 8, "WAVEfmt ", 8);
    // A 16-byte format block, then format 1, which is plain PCM.
    put32(16, 16);
    put16(20, 1);
    put16(22, AudioClip::kChannels);
    put32(24, static_cast<std::uint32_t>(clip.sampleRate));
    put32(28, static_cast<std::uint32_t>(clip.sampleRate * AudioClip::kChannels * 2));
    put16(32, AudioClip::kChannels * 2);
    put16(34, 16);
    std::memcpy(out.data() + 36, "data", 4);
    put32(40, dataBytes);
    for (std::size_t i = 0; i < clip.samples.size(); ++i) put16(44 + 2 * i, static_cast<std::uint16_t>(clip.samples[i]));
    return out;
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(const std::vector<CategoryChannels>& categories,
                                                       bool dummyFallback) {
    if (g_open) {
        Log::Error("audio: the mixer is already open");
        return nullptr;
    }
    bool saidSilent = false;
    if (!TryOpen()) {
        saidSilent = true;
        // Copied at once, since later SDL calls may overwrite the error buffer.
        std::string why = SDL_GetError();
        Log::Info(fmt::format("audio: no sound device ({})", why));
        if (!dummyFallback) {
            Log::Warning("No sound device.");
            return nullptr;
        }
        Log::Warning(kSilentWarning);
        // Override priority beats an SDL_AUDIODRIVER set in the environment. The hint is reset
        // right after the attempt so that a later Open looks for real devices again.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        bool opened = TryOpen();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!opened) {
            Log::Warning(fmt::format("audio: the silent driver does not open either ({})", SDL_GetError()));
            return nullptr;
        }
    }
    std::unique_ptr<SdlMixerBackend> b(new SdlMixerBackend());
    g_open = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    b->_driver = driver ? driver : "?";
    // SDL may settle on its silent driver by itself when no device answers: that is a missing device too.
    const char* asked = SDL_getenv("SDL_AUDIODRIVER");
    // No warning when the environment asked for the dummy driver, nor a second one after the
    // fallback above.
    if (!saidSilent && b->_driver == "dummy" && !(asked && std::string_view(asked) == "dummy"))
        Log::Warning(kSilentWarning);
    Mix_QuerySpec(&b->_frequency, &b->_format, &b->_channelsOut);

    int total = 0;
    for (const auto& c : categories) {
        // Channel counts 8, 0 and 2 give the ranges 0-7, 8 and 9-10: at least one channel each, so
        // PickChannel has something to return.
        b->_ranges[c.name] = {total, std::max(1, c.channels)};
        total += std::max(1, c.channels);
    }
    Mix_AllocateChannels(total);
    // Nothing here plays on "any free channel"; reserving all keeps the mixer from doing so either.
    Mix_ReserveChannels(total);
    b->_channels.assign(static_cast<std::size_t>(total), {});
    return b;
}

// Channels halt before their chunks go, and chunks go before `_loaded` releases the clips whose
// samples they may point into. The last two calls undo TryOpen in reverse.
SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltChannel(-1);
    for (auto& [id, loaded] : _loaded) Mix_FreeChunk(loaded.chunk);
    _loaded.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

std::string SdlMixerBackend::Name() const { return fmt::format("sdl-mixer ({})", _driver); }

bool SdlMixerBackend::IsSilent() const { return _driver == "dummy"; }

// Adding an id again replaces its clip. Samples that match the device are used in place; others
// are converted by the mixer.
void SdlMixerBackend::AddClip(std::shared_ptr<const AudioClip> clip) {
    auto range = _ranges.find(clip->category);
    if (range == _ranges.end()) {
        Log::Error(fmt::format("audio: clip \"{}\" has no channels for category \"{}\"", clip->id, clip->category));
        return;
    }
    Mix_Chunk* chunk = nullptr;
    if (clip->samples.empty()) return;  // known by its length only, until its samples arrive
    if (_frequency == clip->sampleRate && _format == AUDIO_S16SYS && _channelsOut == AudioClip::kChannels) {
        // Same format as the device: play the clip's own samples, no copy.
        auto* bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip->samples.data()));
        // The chunk keeps this pointer, so the clip held in `_loaded` has to outlive it.
        chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(clip->samples.size() * sizeof(std::int16_t)));
    } else {
        auto wav = WavImage(*clip);
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
    if (!chunk) {
        Log::Error(fmt::format("audio: clip \"{}\" does not load into the mixer ({})", clip->id, SDL_GetError()));
        return;
    }
    std::string id = clip->id;
    if (auto old = _loaded.find(id); old != _loaded.end()) {
        // Stop clears the channel records; Mix_FreeChunk then halts what is still fading, so the
        // old clip can be released below.
        Stop(id);
        Mix_FreeChunk(old->second.chunk);
    }
    _loaded[id] = {std::move(clip), chunk, range->second.first, range->second.count};
}

void SdlMixerBackend::SetCategoryVolume(std::string_view category, float volume) {
    auto range = _ranges.find(category);
    if (range == _ranges.end()) return;
    // Half volume becomes 64 of 128.
    const int v = static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    for (int ch = range->second.first; ch < range->second.first + range->second.count; ++ch) Mix_Volume(ch, v);
}

// Choice in order: the oldest instance of this clip once maxInstances is reached, a free channel,
// the oldest one fading out, the oldest of all. With a limit of 2 and two copies playing, the
// older is replaced even if a channel is free.
int SdlMixerBackend::PickChannel(const Loaded& loaded, const std::string& id) {
    int same = 0, oldestSame = -1, freeCh = -1, oldestStopped = -1, oldest = -1;
    for (int ch = loaded.first; ch < loaded.first + loaded.count; ++ch) {
        const Channel& c = _channels[static_cast<std::size_t>(ch)];
        const bool playing = Mix_Playing(ch) != 0;
        if (!playing) {
            if (freeCh < 0) freeCh = ch;
            continue;
        }
        auto older = [&](int other) { return other < 0 || c.serial < _channels[static_cast<std::size_t>(other)].serial; };
        if (c.id == id) {
            ++same;
            if (older(oldestSame)) oldestSame = ch;
        } else if (c.id.empty()) {
            if (older(oldestStopped)) oldestStopped = ch;
        }
        if (older(oldest)) oldest = ch;
    }
    if (same >= loaded.clip->maxInstances && oldestSame >= 0) return oldestSame;
    if (freeCh >= 0) return freeCh;
    if (oldestStopped >= 0) return oldestStopped;
    return oldest;
}

bool SdlMixerBackend::Play(const std::string& id) {
    auto it = _loaded.find(id);
    if (it == _loaded.end()) return false;
    const int ch = PickChannel(it->second, id);
    if (ch < 0) return false;
    if (Mix_Playing(ch)) Mix_HaltChannel(ch);
    if (Mix_PlayChannel(ch, it->second.chunk, it->second.clip->loop ? -1 : 0) < 0) {
        Log::Warning(fmt::format("audio: \"{}\" does not play ({})", id, Mix_GetError()));
        return false;
    }
    // Recorded only after the mixer accepted the chunk.
    _channels[static_cast<std::size_t>(ch)] = {id, ++_serial};
    return true;
}

// Both tests are needed: an id stays recorded after its clip ends, and a stopped channel still
// plays during its fade.
bool SdlMixerBackend::IsPlaying(const std::string& id) const {
    for (std::size_t ch = 0; ch < _channels.size(); ++ch)
        if (_channels[ch].id == id && Mix_Playing(static_cast<int>(ch))) return true;
    return false;
}

void SdlMixerBackend::Stop(const std::string& id) {
    for (std::size_t ch = 0; ch < _channels.size(); ++ch) {
        if (_channels[ch].id != id) continue;
        // Cleared before the fade, so IsPlaying is false at once and PickChannel may reuse the
        // channel.
        _channels[ch].id.clear();
        Mix_FadeOutChannel(static_cast<int>(ch), kStopFadeMs);
    }
}

void SdlMixerBackend::StopAll() {
    for (std::size_t ch = 0; ch < _channels.size(); ++ch) {
        if (_channels[ch].id.empty()) continue;
        _channels[ch].id.clear();
        Mix_FadeOutChannel(static_cast<int>(ch), kStopFadeMs);
    }
}

std::pair<int, int> SdlMixerBackend::ChannelsOf(std::string_view category) const {
    auto it = _ranges.find(category);
    return it == _ranges.end() ? std::pair{0, 0} : std::pair{it->second.first, it->second.count};
}

}  // namespace engine::audio
