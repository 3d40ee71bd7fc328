#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

/// The audio package the game's sound facade sits on: clips by id, volume categories ("BGM", "SFX"),
/// play, is-playing, stop and stop all. Unknown ids and categories are logged once and do nothing.
class AudioPackage final {
public:
    struct Options {
        std::filesystem::path folder;      ///< the audio data; empty = the asset folder's "audio"
        bool silent = false;               ///< no sound device at all (headless runs)
        bool render = true;                ///< false: silent clips keep only their length (nothing is heard)
        bool useCache = true;              ///< keep rendered clips in the temporary-cache folder
        std::filesystem::path cacheFolder; ///< empty = the temporary-cache folder's "audio"
        int threads = 0;                   ///< synthesis workers; 0 = one per core
        /// false: Open returns at once; the clips render and the sound device opens in the background, and
        /// until both are done the package is silent: music asked for meanwhile starts as soon as they
        /// are, effects asked for meanwhile are skipped.
        bool waitForClips = true;
        /// With waitForClips false: the clips start rendering only at StartRendering, so that the work
        /// (and its memory traffic) stays out of the way of the first frames.
        bool holdRendering = false;
    };

    struct Stats {
        double seconds = 0.0;       ///< the whole of Open: load, synthesis, device
        double synthSeconds = 0.0;  ///< loading the data and rendering or reading every clip
        int synthesised = 0;
        int fromCache = 0;
        int failed = 0;             ///< clips whose recipe did not load (they stay silent)
    };

    /// Loads the audio data, synthesises every clip (or reads it from the cache) and opens the sound
    /// device, then becomes the current package. Never fails: without a device it plays silently,
    /// and a bad recipe leaves only its own clip silent; both are logged.
    static AudioPackage& Open(const Options& options);
    static AudioPackage& Open();
    /// Makes a package built by hand the current one (tests, tools), replacing any open one.
    static AudioPackage& Install(std::unique_ptr<AudioPackage> package);
    /// The open package, or null.
    static AudioPackage* Current();
    static void Close();

    AudioPackage(const std::vector<std::string>& categories, std::vector<std::shared_ptr<const AudioClip>> clips,
                 std::unique_ptr<AudioBackend> backend);
    ~AudioPackage();
    AudioPackage(const AudioPackage&) = delete;
    AudioPackage& operator=(const AudioPackage&) = delete;

    bool HasClip(std::string_view id) const;
    std::shared_ptr<const AudioClip> FindClip(std::string_view id) const;
    std::vector<std::string> ClipIds() const;
    std::vector<std::string> Categories() const;

    /// 0..1; a value outside is clamped, and one that is not a number reads as silence.
    void SetVolume(std::string_view category, float volume);
    float GetVolume(std::string_view category) const;

    bool Play(std::string_view id);
    bool IsPlaying(std::string_view id) const;
    void Stop(std::string_view id);
    void StopAll();

    AudioBackend& backend() { return *_backend; }
    const Stats& stats() const { return _stats; }

    /// True once every clip has its samples and the device is open (always, unless opened without waiting).
    bool Ready() const { return !_loading; }
    /// Takes the clips rendered and the device opened in the background, if they are done. Called once per frame, and by
    /// every operation, so nothing waits for it.
    void Update();
    /// Blocks until the background rendering is done (tools, tests, shutdown); starts it if it was held.
    void WaitUntilReady();
    /// Starts the rendering held back by Options::holdRendering; does nothing otherwise.
    void StartRendering();

    struct Loading;

private:
    bool Known(std::string_view id) const;
    void TakeRendered();

    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> _clips;
    std::map<std::string, float, std::less<>> _volumes;
    std::unique_ptr<AudioBackend> _backend;
    Stats _stats;
    mutable std::set<std::string, std::less<>> _reported;
    std::unique_ptr<Loading> _loading;
    std::set<std::string, std::less<>> _pendingPlays;  // loops asked for before their samples arrived
};

}  // namespace engine::audio
