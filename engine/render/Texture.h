#pragma once

#include <filesystem>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine::render {

/// A picture from the rasterised art. Its size is in reference pixels (the 1080-wide canvas the art is drawn
/// for); the pixels are read and uploaded only when it is first drawn, scaled to the output, so headless runs
/// that never draw never decode a PNG.
class Texture final {
public:
    /// Reads only the PNG header; nullptr when the file is missing or not a PNG.
    static std::unique_ptr<Texture> FromFile(std::filesystem::path path, std::string name);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    const std::string& name() const { return _name; }
    float width() const { return static_cast<float>(_width); }
    float height() const { return static_cast<float>(_height); }

    /// The GPU texture for `renderer` with at most `pixelScale` output pixels per reference pixel (re-made
    /// when either changes). nullptr when the pixels cannot be read (logged once).
    SDL_Texture* Acquire(SDL_Renderer* renderer, float pixelScale, bool keepPixels = false);
    /// The uploaded pixels (ARGB8888) when Acquire kept them (software targets draw rotated parts from them).
    SDL_Surface* pixels() const { return _pixels; }
    /// Every pixel is fully opaque (known once uploaded): it may be drawn without blending.
    bool opaque() const { return _opaque; }
    /// Every pixel of the part (u0, v0)–(u1, v1) (0..1 from the top-left), and of the pixels around it that
    /// filtering may reach, is fully opaque (known once uploaded; large pictures answer only for the whole).
    bool IsOpaquePart(float u0, float v0, float u1, float v1) const;
    /// Drops the uploaded texture (the renderer is going away).
    void Release();

private:
    void MeasureOpacity(const SDL_Surface* argb);

    Texture(std::filesystem::path path, std::string name, int width, int height);

    std::filesystem::path _path;
    std::string _name;
    int _width = 0;
    int _height = 0;
    SDL_Texture* _texture = nullptr;
    SDL_Surface* _pixels = nullptr;
    SDL_Renderer* _owner = nullptr;
    float _uploadedScale = 0.0f;
    bool _failed = false;
    bool _opaque = false;
    // Counts of see-through pixels above and left of each corner ((w + 1) × (h + 1)), for parts of pictures
    // that are not opaque as a whole.
    std::vector<std::uint32_t> _seeThrough;
    int _seeThroughW = 0, _seeThroughH = 0;
};

}  // namespace engine::render
