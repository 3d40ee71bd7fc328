/*
 * Loads pictures as surfaces, with one path shared by worker threads and direct calls: a Key of
 * path and size goes through Produce, which tries the disk copy and then Decode.
 * PrefetchStartupPictures queues jobs and starts threads on them; Load takes over a matching job's
 * result, or runs Produce itself when there is none or it came out null. A single process-wide
 * State links the calls, and its mutex is also taken inside CacheFolder. RememberStartupPictures
 * has to run before Shutdown, which empties the list it writes.
 */
#include "engine/render/PictureLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/io/AtomicFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <tuple>
#include <vector>

namespace engine::render {
namespace {

namespace fs = std::filesystem;

// Only pictures this large are worth keeping decoded (a full-screen background: ≈ 60 ms to inflate); icons
// decode in a fraction of a millisecond.
constexpr std::int64_t kCachedFromPixels = 512 * 512;
constexpr int kMaxSide = 16384;
constexpr std::size_t kMaxRemembered = 256;
// Eight bytes with no terminating zero, so it is copied and compared by size, not as a string. A
// new layout of header or rows needs a new value, so that older files miss.
constexpr char kMagic[8] = {'B', 'R', 'N', 'P', 'I', 'X', '0', '1'};
constexpr const char* kListFile = "startup-pictures.txt";

// The size is part of the identity: one PNG asked for at two sizes makes two jobs, two list
// entries and two cache files.
struct Key {
    std::string path;
    int width = 0, height = 0;
    bool operator<(const Key& o) const { return std::tie(path, width, height) < std::tie(o.path, o.width, o.height); }
};

/// What tells the cached copy's source from a newer file.
struct CacheHeader {
    // Written and read as raw memory in the machine's own byte order: 8 + 8 + 8 + 4 + 4 = 32
    // bytes, then the pixel rows.
    char magic[8];
    std::uint64_t sourceSize;
    std::int64_t sourceTime;
    std::int32_t width, height;
};

struct Job {
    Key key;
    std::promise<SDL_Surface*> promise;
    // Must stay declared after the promise, because members are initialised in declaration order
    // and this one is made from it.
    std::shared_future<SDL_Surface*> result = promise.get_future().share();
    // Set once Load has claimed the result: the surface then belongs to Load's caller, and
    // Shutdown leaves it alone.
    bool taken = false;
};

struct State {
    std::mutex mutex;
    fs::path cacheFolder;  // empty: the temporary-cache folder's
    std::vector<std::unique_ptr<Job>> jobs;
    std::atomic<std::size_t> nextJob{0};
    std::vector<std::thread> workers;
    bool prefetched = false;
    std::vector<Key> loaded;  // in order, for the next start's list
    std::set<Key> loadedKeys;
    PictureLoader::Counts counts;
};

// Built on first use. A thread still joinable when this static is destroyed would end the program,
// so Shutdown must run before exit once workers were started.
State& S() {
    static State state;
    return state;
}

bool SourceStamp(const fs::path& png, std::uint64_t& size, std::int64_t& time) {
    std::error_code ec;
    size = fs::file_size(png, ec);
    if (ec) return false;
    const auto written = fs::last_write_time(png, ec);
    if (ec) return false;
    // Raw ticks of the file clock, good only for an equality test against a stamp taken the same
    // way.
    time = written.time_since_epoch().count();
    return true;
}

fs::path CacheFileOf(const Key& key) {
    return PictureLoader::CacheFolder() /
           fmt::format("{:016x}-{}x{}.argb", std::hash<std::string>{}(key.path), key.width, key.height);
}

SDL_Surface* ReadCached(const Key& key) {
    CacheHeader want{};
    if (!SourceStamp(key.path, want.sourceSize, want.sourceTime)) return nullptr;
    std::ifstream in(CacheFileOf(key), std::ios::binary);
    CacheHeader have{};
    if (!in.read(reinterpret_cast<char*>(&have), sizeof have)) return nullptr;
    // A stale, torn or foreign file simply misses.
    if (std::memcmp(have.magic, kMagic, sizeof kMagic) != 0 || have.sourceSize != want.sourceSize ||
        have.sourceTime != want.sourceTime || have.width != key.width || have.height != key.height)
        return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    const std::size_t row = static_cast<std::size_t>(key.width) * 4;
    bool whole = true;
    for (int y = 0; y < key.height && whole; ++y)
        whole = static_cast<bool>(in.read(static_cast<char*>(surface->pixels) + y * surface->pitch, static_cast<std::streamsize>(row)));
    // The file must end exactly after the last row; a short file and one with extra bytes both
    // count as a miss.
    if (!whole || in.peek() != std::char_traits<char>::eof()) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

void WriteCached(const Key& key, const SDL_Surface* surface) {
    CacheHeader header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    if (!SourceStamp(key.path, header.sourceSize, header.sourceTime)) return;
    header.width = key.width;
    header.height = key.height;
    // Rows are stored without padding, while the surface's pitch may be wider, hence the copy row
    // by row. A 1080 × 1920 picture gives 4320 bytes a row.
    const std::size_t row = static_cast<std::size_t>(key.width) * 4;
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.reserve(sizeof header + row * static_cast<std::size_t>(key.height));
    for (int y = 0; y < key.height; ++y) bytes.append(static_cast<const char*>(surface->pixels) + y * surface->pitch, row);
    // A copy, not a record: no flush to disk, but never half a file either.
    io::WriteFileReplacing(CacheFileOf(key), bytes);
}

/// The half-size copy when it covers the size asked for: a quarter of the pixels to inflate.
fs::path SourceFor(const Key& key) {
    // "menu.png" becomes "menu.half.png". A half copy of 540 × 960 serves a request for 500 × 900
    // but not one for 600 × 900, as both sides must cover it.
    fs::path half(key.path);
    half.replace_extension(".half.png");
    int w = 0, h = 0;
    if (PictureLoader::PngSize(half, w, h) && w >= key.width && h >= key.height) return half;
    return key.path;
}

SDL_Surface* Decode(const Key& key, std::string* error) {
    SDL_Surface* loaded = IMG_Load(SourceFor(key).c_str());
    if (!loaded) {
        if (error) *error = IMG_GetError();
        return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // Shrinking here, with filtering, keeps edges smooth on renderers that sample nearest (software).
    if (key.width != argb->w || key.height != argb->h) {
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (scaled && SDL_SoftStretchLinear(argb, nullptr, scaled, nullptr) == 0) {
            SDL_FreeSurface(argb);
            argb = scaled;
        } else if (scaled) {
            // When scaling fails the picture is returned at its decoded size, which is why Produce
            // compares the sizes before it writes a cached copy.
            SDL_FreeSurface(scaled);
        }
    }
    return argb;
}

// Goes by area, not by side: 1024 × 256 is exactly 262144 pixels and counts as large. The cast
// widens the product before it can overflow.
bool Large(const Key& key) { return static_cast<std::int64_t>(key.width) * key.height >= kCachedFromPixels; }

/// Cached or decoded; large pictures decoded now are kept for the next start.
SDL_Surface* Produce(const Key& key, std::string* error, bool* fromCache) {
    if (Large(key))
        if (SDL_Surface* cached = ReadCached(key)) {
            if (fromCache) *fromCache = true;
            return cached;
        }
    SDL_Surface* decoded = Decode(key, error);
    if (decoded && Large(key) && decoded->w == key.width && decoded->h == key.height) WriteCached(key, decoded);
    return decoded;
}

void Work() {
    State& s = S();
    // The atomic counter gives each index to one worker. It runs past the end as they stop: with 3
    // jobs and 2 workers it finishes at 5.
    for (std::size_t i = s.nextJob.fetch_add(1); i < s.jobs.size(); i = s.nextJob.fetch_add(1)) {
        Job& job = *s.jobs[i];
        // A failed decode sets null too, so a waiting Load wakes up. The error text is dropped
        // here; Load gets it by trying again.
        job.promise.set_value(Produce(job.key, nullptr, nullptr));
    }
}

std::vector<Key> ReadList(const fs::path& file) {
    std::vector<Key> keys;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line) && keys.size() < kMaxRemembered) {
        std::istringstream fields(line);
        Key key;
        if (!(fields >> key.width >> key.height) || key.width < 1 || key.height < 1 || key.width > kMaxSide ||
            key.height > kMaxSide)
            continue;
        // The path comes last and takes the rest of the line, so it may contain spaces. A line
        // with sizes but no path leaves it empty and is skipped.
        fields >> std::ws;
        std::getline(fields, key.path);
        if (!key.path.empty()) keys.push_back(std::move(key));
    }
    return keys;
}

}  // namespace

bool PictureLoader::PngSize(const fs::path& png, int& width, int& height) {
    std::ifstream in(png, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(head, kSignature, sizeof kSignature) != 0) return false;
    // PNG stores numbers with the high byte first: 00 00 04 38 is 1080. The width sits at byte 16
    // and the height at 20, after the signature and the first chunk's length and type.
    auto be32 = [&](int at) {
        return static_cast<int>(std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 |
                                std::uint32_t(head[at + 2]) << 8 | std::uint32_t(head[at + 3]));
    };
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0;
}

// Takes the state's mutex, which is not recursive: calling this with the lock held would deadlock.
fs::path PictureLoader::CacheFolder() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.cacheFolder.empty() ? Paths::TemporaryCachePath() / "pictures" : s.cacheFolder;
}

void PictureLoader::SetCacheFolder(fs::path folder) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.cacheFolder = std::move(folder);
}

SDL_Surface* PictureLoader::Load(const fs::path& png, int width, int height, std::string* error) {
    State& s = S();
    Key key{png.string(), width, height};
    std::shared_future<SDL_Surface*> ahead;
    {
        std::lock_guard lock(s.mutex);
        // Only the first request for a key is listed, which keeps the order of first use. Past the
        // cap, keys still enter the set but not the list.
        if (s.loadedKeys.insert(key).second && s.loaded.size() < kMaxRemembered) s.loaded.push_back(key);
        for (auto& job : s.jobs)
            if (!job->taken && job->key.path == key.path && job->key.width == width && job->key.height == height) {
                job->taken = true;
                ahead = job->result;
                break;
            }
    }
    // Waits with the mutex released: the worker may need it in CacheFolder to finish this very
    // picture.
    if (ahead.valid())
        if (SDL_Surface* surface = ahead.get()) {
            std::lock_guard lock(s.mutex);
            ++s.counts.ahead;
            return surface;
        }
    bool fromCache = false;
    SDL_Surface* surface = Produce(key, error, &fromCache);
    std::lock_guard lock(s.mutex);
    ++(fromCache ? s.counts.cached : s.counts.decoded);
    return surface;
}

void PictureLoader::PrefetchStartupPictures(const std::vector<Wanted>& firstStart) {
    State& s = S();
    // The flag is tested and set without the lock, so calls to this and to Shutdown must not
    // overlap.
    if (s.prefetched) return;
    s.prefetched = true;
    io::RemoveLeftoverTemporaryFiles(CacheFolder());  // copies cut short by a crash
    std::vector<Key> keys = ReadList(CacheFolder() / kListFile);
    if (keys.empty())
        for (const Wanted& w : firstStart)
            if (w.width > 0 && w.height > 0 && w.width <= kMaxSide && w.height <= kMaxSide)
                keys.push_back({w.png.string(), w.width, w.height});
    if (keys.empty()) return;
    IMG_Init(IMG_INIT_PNG);  // once, here: the loader's own start-up is not safe from two threads at once
    // The queue is complete before any thread starts, because workers read the vector without the
    // lock and growing it would move its elements.
    for (Key& key : keys) {
        auto job = std::make_unique<Job>();
        job->key = std::move(key);
        s.jobs.push_back(std::move(job));
    }
    // The core count may be reported as 0, so at least 2 is assumed, giving one worker. With 8
    // cores and 10 jobs, min(4, 7, 10) starts four.
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    const std::size_t count = std::min<std::size_t>({4, cores - 1, s.jobs.size()});
    for (std::size_t i = 0; i < count; ++i) s.workers.emplace_back(Work);
}

void PictureLoader::RememberStartupPictures() {
    State& s = S();
    std::string text;
    {
        std::lock_guard lock(s.mutex);
        for (const Key& key : s.loaded) text += fmt::format("{} {} {}\n", key.width, key.height, key.path);
    }
    // With nothing loaded, the list from an earlier run stays as it is.
    if (text.empty()) return;
    if (!io::WriteFileReplacing(CacheFolder() / kListFile, text))
        Log::Warning("Could not keep the list of the start-up pictures");
}

PictureLoader::Counts PictureLoader::Sources() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.counts;
}

void PictureLoader::Shutdown() {
    State& s = S();
    // Workers finish the whole queue, not just their current job, so after the joins every result
    // below is ready and the jobs can be destroyed.
    for (std::thread& worker : s.workers) worker.join();
    s.workers.clear();
    for (auto& job : s.jobs)
        if (!job->taken)
            if (SDL_Surface* surface = job->result.get()) SDL_FreeSurface(surface);
    s.jobs.clear();
    s.nextJob = 0;
    // Lets a later prefetch start again; the chosen cache folder is kept.
    s.prefetched = false;
    std::lock_guard lock(s.mutex);
    s.loaded.clear();
    s.loadedKeys.clear();
    s.counts = {};
}

}  // namespace engine::render
