#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine::render {

/// Turns the rasterised art (PNG) into ARGB8888 pixels at the size they are drawn. Start-up is what it is
/// for: the pictures the last start drew before its first game frame are decoded again on worker threads
/// while the window opens, and large pictures are kept decoded in the temporary-cache folder, so the
/// next start reads them instead of inflating megabytes of PNG on the main thread. A picture the build also
/// ships at half its size ("name.half.png") is read from that copy when drawn no larger than it.
class PictureLoader final {
public:
    /// The picture at `png`, `width` × `height` (shrunk with filtering when smaller than the file), owned
    /// by the caller; null with `error` set when it cannot be read. Takes a decode started ahead (waiting
    /// for it if need be), else a cached copy, else decodes now.
    static SDL_Surface* Load(const std::filesystem::path& png, int width, int height, std::string* error);

    struct Wanted {
        std::filesystem::path png;
        int width = 0, height = 0;
    };
    /// Starts decoding, on worker threads, the pictures the last start remembered, or on a first start
    /// (nothing remembered yet) the ones given. Once per run.
    static void PrefetchStartupPictures(const std::vector<Wanted>& firstStart = {});
    /// Remembers the pictures loaded so far, in order, for the next start's prefetch.
    static void RememberStartupPictures();
    /// Where the pictures loaded since the last Shutdown came from.
    struct Counts {
        int ahead = 0;    ///< handed over from a worker's decode
        int cached = 0;   ///< read from the kept copy
        int decoded = 0;  ///< decoded when asked for
    };
    static Counts Sources();

    /// Width and height from a PNG's header; false when the file is not a PNG.
    static bool PngSize(const std::filesystem::path& png, int& width, int& height);

    /// Waits for the workers and frees what they decoded that nobody took.
    static void Shutdown();

    /// Where decoded copies and the start-up list live (tests point it at a folder of theirs).
    static std::filesystem::path CacheFolder();
    static void SetCacheFolder(std::filesystem::path folder);
};

}  // namespace engine::render
