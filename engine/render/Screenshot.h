#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>

namespace engine::render {

class Renderer;

/// Frames saved as PNG files and compared with reference images.
class Screenshot final {
public:
    /// Writes what `renderer` has drawn so far (call before presenting). False on failure (logged).
    static bool SavePng(Renderer& renderer, const std::filesystem::path& file);

    struct Difference {
        int width = 0, height = 0;
        bool sizeMatches = false;
        int maxChannelDelta = 0;
        /// Pixels where some channel differs by more than the tolerance.
        long pixelsOver = 0;
        double fractionOver() const { return width > 0 && height > 0 ? double(pixelsOver) / (double(width) * height) : 1.0; }
    };
    /// Compares two surfaces channel by channel.
    static Difference Compare(SDL_Surface* a, SDL_Surface* b, int tolerance);
    /// Loads a PNG as ARGB8888; nullptr when unreadable.
    static std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> LoadPng(const std::filesystem::path& file);
};

}  // namespace engine::render
