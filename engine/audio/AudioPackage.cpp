/*
 * Turns a folder of sound recipes into playable clips and owns the one current package that plays
 * them. Opening loads the data, renders or reads back the samples and opens a sound device, with
 * the heavy parts able to run on worker threads. Their results wait in futures until a call on the
 * package finds both finished and moves them in, so its maps and backend change only on the
 * calling thread. Until then a silent backend stands in, volumes are remembered for the real
 * device, and looping clips asked for are queued.
 */
#include "engine/audio/AudioPackage.h"

#include "engine/audio/AudioData.h"
#include "engine/audio/ClipCache.h"
#include "engine/audio/NullBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <utility>

namespace engine::audio {
namespace {

// A function-local static is built at first use, so the slot works whatever the order of static
// initialisation. A package still open at program end is destroyed with it.
std::unique_ptr<AudioPackage>& CurrentSlot() {
    static std::unique_ptr<AudioPackage> current;
    return current;
}

double SecondsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// A clip known by its id, settings and length, before (or without) its samples.
std::shared_ptr<AudioClip> SilentClip(const AudioData::Clip& c) {
    auto clip = std::make_shared<AudioClip>();
    clip->id = c.id;
    clip->category = c.category;
    clip->loop = c.loop;
    clip->maxInstances = c.maxInstances;
    // With no samples set, Duration() falls back to this length, which comes from the recipe
    // without rendering it.
    clip->length = Synth::Length(c.recipe);
    return clip;
}

struct Rendered {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    int synthesised = 0, fromCache = 0;
    double seconds = 0.0;
};

// Reads what it can from the cache, synthesises the rest in one batch, then builds the clips in
// the order of the table. It touches no package state, which lets it run on a worker.
Rendered RenderClips(const AudioData& data, const AudioPackage::Options& options) {
    const auto t0 = std::chrono::steady_clock::now();
    const int rate = Synth::kSampleRate;
    std::optional<ClipCache> cache;
    if (options.useCache)
        cache.emplace(options.cacheFolder.empty() ? Paths::TemporaryCachePath() / "audio" : options.cacheFolder);

    Rendered out;
    if (!options.render) {
        // Nothing will be heard: the clips need only their lengths, for what asks whether they play.
        for (const auto& c : data.clips) {
            out.clips.push_back(SilentClip(c));
        }
        out.seconds = SecondsSince(t0);
        return out;
    }
    std::vector<std::vector<std::int16_t>> samples(data.clips.size());
    // Indices into data.clips that the cache could not serve. With five clips where 1 and 3 miss,
    // this is {1, 3}, and rendered[1] further down belongs to samples[3].
    std::vector<std::size_t> missing;
    for (std::size_t i = 0; i < data.clips.size(); ++i) {
        if (cache) {
            if (auto hit = cache->Load(data.clips[i].id, data.clips[i].hash, rate)) {
                samples[i] = std::move(*hit);
                ++out.fromCache;
                continue;
            }
        }
        missing.push_back(i);
    }
    std::vector<const SoundRecipe*> recipes;
    for (auto i : missing) recipes.push_back(&data.clips[i].recipe);
    auto rendered = Synth::RenderAll(recipes, rate, options.threads);
    for (std::size_t k = 0; k < missing.size(); ++k) {
        const auto& clip = data.clips[missing[k]];
        // Stored before the move below, which empties the buffer. A failed store costs only a new
        // synthesis next time; the clip itself is still used.
        if (cache && !cache->Store(clip.id, clip.hash, rate, rendered[k]))
            Log::Warning(fmt::format("audio: cannot cache \"{}\" in {}", clip.id, cache->FileOf(clip.id).string()));
        samples[missing[k]] = std::move(rendered[k]);
        ++out.synthesised;
    }
    for (std::size_t i = 0; i < data.clips.size(); ++i) {
        auto clip = std::make_shared<AudioClip>();
        clip->id = data.clips[i].id;
        clip->category = data.clips[i].category;
        clip->loop = data.clips[i].loop;
        clip->maxInstances = data.clips[i].maxInstances;
        clip->sampleRate = rate;
        clip->samples = std::move(samples[i]);
        out.clips.push_back(std::move(clip));
    }
    out.seconds = SecondsSince(t0);
    return out;
}

}  // namespace

// The browser's sound lives on the page's thread, where its device opens at once (and plays from the
// first touch, as browsers allow); elsewhere the device's probe is slow enough for a worker.
#if BRANNOCH_WEB
constexpr bool kDeviceOnWorker = false;
#else
constexpr bool kDeviceOnWorker = true;
#endif

AudioPackage& AudioPackage::Open() { return Open(Options{}); }

/// Clips still rendering on a worker thread, with what the log line needs when they arrive.
struct AudioPackage::Loading {
    std::future<Rendered> future;                        // invalid while the rendering is held
    std::future<std::unique_ptr<AudioBackend>> device;  // invalid when the device is opened already or never
    std::function<std::future<Rendered>()> held;         // starts the rendering
    std::chrono::steady_clock::time_point started;
    int failed = 0;

    // Polls without blocking. A held rendering has no valid future, so this stays false until
    // Start; the valid() tests come first because waiting on an invalid future is undefined.
    bool Ready() const {
        const auto ready = [](const auto& f) { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
        return future.valid() && ready(future) && (!device.valid() || ready(device));
    }
    void Start() {
        // The exchange empties `held`, so a second Start cannot launch the rendering twice.
        if (held) future = std::exchange(held, nullptr)();
    }
    /// What is under way; a rendering still held is not started for it.
    void WaitForStarted() const {
        if (future.valid()) future.wait();
        if (device.valid()) device.wait();
    }
};

// With waiting, the package becomes current only once its clips are in; without, it becomes
// current at once, holding clips that have a length but no samples. Options::render false always
// takes the waiting path, as there is little to wait for.
AudioPackage& AudioPackage::Open(const Options& options) {
    // The previous package goes first, including the wait for its workers, so two never hold a
    // backend at the same time through the slot.
    Close();
    const auto t0 = std::chrono::steady_clock::now();
    const auto folder = options.folder.empty() ? Paths::AssetPath() / "audio" : options.folder;

    auto data = std::make_shared<AudioData>(AudioData::Load(folder));
    for (const auto& e : data->errors) Log::Error("audio: " + e);
    for (const auto& w : data->warnings) Log::Warning("audio: " + w);

    // The clips render on other threads; the device opens on this one, or, without waiting, on one more
    // (its probe alone can take a quarter of a second): the package plays silently until both are done.
    const bool background = options.render && !options.waitForClips;
    // Captures the shared data and a copy of the options, because the worker may outlive this
    // call.
    std::function<std::future<Rendered>()> render = [data, options] {
        return std::async(std::launch::async, [data, options] { return RenderClips(*data, options); });
    };
    std::future<Rendered> rendering;
    // Either the rendering starts here and `render` is left empty, or it stays in `render` and is
    // handed to Loading as `held`.
    if (!background || !options.holdRendering) rendering = std::exchange(render, nullptr)();
    std::unique_ptr<AudioBackend> backend;
    std::future<std::unique_ptr<AudioBackend>> device;
    if (!options.silent && options.render) {
        std::vector<SdlMixerBackend::CategoryChannels> channels;
        for (const auto& c : data->categories) channels.push_back({c.name, c.channels});
        if (background && kDeviceOnWorker)
            device = std::async(std::launch::async,
                                [channels] { return std::unique_ptr<AudioBackend>(SdlMixerBackend::Open(channels)); });
        else
            backend = SdlMixerBackend::Open(channels);
    }
    // Covers silent runs, a device that did not open, and the time while a worker is still opening
    // one.
    if (!backend) backend = std::make_unique<NullBackend>();

    std::vector<std::string> categories;
    for (const auto& c : data->categories) categories.push_back(c.name);
    std::vector<std::shared_ptr<const AudioClip>> clips;
    if (background) {
        // Until the samples arrive, each clip is known by its id, settings and length.
        for (const auto& c : data->clips) {
            clips.push_back(SilentClip(c));
        }
    }
    auto package = std::make_unique<AudioPackage>(categories, std::move(clips), std::move(backend));
    package->_loading = std::make_unique<Loading>(Loading{std::move(rendering), std::move(device), std::move(render), t0,
                                                          static_cast<int>(data->errors.size())});
    if (!background) package->WaitUntilReady();
    CurrentSlot() = std::move(package);
    return *CurrentSlot();
}

void AudioPackage::Update() {
    if (_loading && _loading->Ready()) TakeRendered();
}

// Start comes first: TakeRendered needs a valid future, which a held rendering does not have yet.
void AudioPackage::WaitUntilReady() {
    if (!_loading) return;
    _loading->Start();
    _loading->WaitForStarted();
    TakeRendered();
}

void AudioPackage::StartRendering() {
    if (_loading) _loading->Start();
}

// Runs once per package, when loading ends. The order matters: the device replaces the backend
// before clips are added, and clips are added before the queued plays start.
void AudioPackage::TakeRendered() {
    Rendered rendered = _loading->future.get();
    _stats.synthesised = rendered.synthesised;
    _stats.fromCache = rendered.fromCache;
    _stats.synthSeconds = rendered.seconds;
    _stats.failed = _loading->failed;
    // Counted from the start of Open to this takeover, so a background run includes any time held
    // and the wait for the next Update.
    _stats.seconds = SecondsSince(_loading->started);
    if (_loading->device.valid()) {
        if (auto device = _loading->device.get()) {
            for (const auto& [category, volume] : _volumes) device->SetCategoryVolume(category, volume);
            _backend = std::move(device);
        }
    }
    _loading.reset();
    for (auto& clip : rendered.clips) {
        // Rendered clips carry no length, so one with empty samples is dropped here; clips of an
        // unrendered run pass by their length.
        if (clip->samples.empty() && clip->length <= 0.0) continue;
        _backend->AddClip(clip);
        std::string id = clip->id;
        _clips[id] = std::move(clip);
    }
    for (const auto& id : std::exchange(_pendingPlays, {})) _backend->Play(id);
    Log::Info(fmt::format("audio: {} clips ready in {:.0f} ms ({} synthesised, {} from the cache; sound: {})",
                          _clips.size(), _stats.seconds * 1000.0, rendered.synthesised, rendered.fromCache,
                          _backend->Name()));
}

// The package must not be null, since the slot is dereferenced for the return value.
AudioPackage& AudioPackage::Install(std::unique_ptr<AudioPackage> package) {
    Close();
    CurrentSlot() = std::move(package);
    return *CurrentSlot();
}

AudioPackage* AudioPackage::Current() { return CurrentSlot().get(); }

void AudioPackage::Close() { CurrentSlot().reset(); }

// The backend must not be null. The names given here are the only categories SetVolume will
// accept, and each starts at full volume.
AudioPackage::AudioPackage(const std::vector<std::string>& categories, std::vector<std::shared_ptr<const AudioClip>> clips,
                           std::unique_ptr<AudioBackend> backend)
    : _backend(std::move(backend)) {
    for (const auto& c : categories) {
        _volumes[c] = 1.0f;
        _backend->SetCategoryVolume(c, 1.0f);
    }
    for (auto& clip : clips) {
        if (clip->samples.empty() && clip->length <= 0.0) continue;
        _backend->AddClip(clip);
        std::string id = clip->id;
        _clips[id] = std::move(clip);
    }
}

// A rendering still held is dropped without ever starting.
AudioPackage::~AudioPackage() {
    // A background render still reads the audio data: let it finish before anything goes away.
    if (_loading) _loading->WaitForStarted();
    if (_backend) _backend->StopAll();
}

bool AudioPackage::HasClip(std::string_view id) const { return _clips.find(id) != _clips.end(); }

// The caller shares ownership, so a clip obtained during loading stays valid, still without
// samples, after the rendered one takes its place.
std::shared_ptr<const AudioClip> AudioPackage::FindClip(std::string_view id) const {
    auto it = _clips.find(id);
    return it == _clips.end() ? nullptr : it->second;
}

std::vector<std::string> AudioPackage::ClipIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, clip] : _clips) ids.push_back(id);
    return ids;
}

std::vector<std::string> AudioPackage::Categories() const {
    std::vector<std::string> names;
    for (const auto& [name, volume] : _volumes) names.push_back(name);
    return names;
}

void AudioPackage::SetVolume(std::string_view category, float volume) {
    auto it = _volumes.find(category);
    if (it == _volumes.end()) {
        // Clip ids share this set, so the prefix keeps a category and a clip of the same name from
        // hiding each other's report.
        if (_reported.insert("category:" + std::string(category)).second)
            Log::Error(fmt::format("audio: no category \"{}\"", category));
        return;
    }
    // NaN is tested apart because clamp would pass it through: 1.7 becomes 1, -0.2 becomes 0, NaN
    // becomes 0.
    it->second = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    _backend->SetCategoryVolume(category, it->second);
}

float AudioPackage::GetVolume(std::string_view category) const {
    auto it = _volumes.find(category);
    return it == _volumes.end() ? 0.0f : it->second;
}

bool AudioPackage::Known(std::string_view id) const {
    if (HasClip(id)) return true;
    if (_reported.insert(std::string(id)).second) Log::Error(fmt::format("audio: no clip \"{}\"", id));
    return false;
}

// Updates first, so finished work is used even before the frame's own Update. True may also mean
// queued: a loop asked for twice during loading is held once and starts once.
bool AudioPackage::Play(std::string_view id) {
    Update();
    if (!Known(id)) return false;
    if (_loading) {
        // Music waits for its samples; an effect would come too late to mean anything.
        if (!FindClip(id)->loop) return false;
        _pendingPlays.emplace(id);
        return true;
    }
    return _backend->Play(std::string(id));
}

bool AudioPackage::IsPlaying(std::string_view id) const {
    const_cast<AudioPackage*>(this)->Update();
    // Queued music counts as playing, so a caller that checks first does not ask for it again.
    if (_pendingPlays.contains(id)) return true;
    return HasClip(id) && _backend->IsPlaying(std::string(id));
}

void AudioPackage::Stop(std::string_view id) {
    Update();
    // Without this, music stopped during loading would start once its samples arrive.
    if (auto it = _pendingPlays.find(id); it != _pendingPlays.end()) _pendingPlays.erase(it);
    if (HasClip(id)) _backend->Stop(std::string(id));
}

void AudioPackage::StopAll() {
    Update();
    _pendingPlays.clear();
    _backend->StopAll();
}

}  // namespace engine::audio
