/*
 * Draws a subtree while keeping its quiet parts in textures. Draw records the walk into _list, and
 * IsSteady judges each unit by its hash and by how many frames it has stayed the same.
 * Neighbouring steady units form a run that DrawRun paints from a texture, made by Rasterise when
 * absent or outdated; other units are replayed between the runs, which keeps the drawing order.
 * Ages are counted in _frame, and textures last only for one renderer and pixel scale. When too
 * much changes or no texture can be made, the walk is drawn directly for some frames.
 */
#include "engine/ui/CachedGroup.h"

#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::ui {
namespace {

// Four doublings of kSettleFrames, the longest wait IsSteady grows to.
constexpr int kMaxSettleFrames = 16 * CachedGroup::kSettleFrames;
// Frames a run's texture is kept while it is not drawn (a tab switched off and on keeps it).
constexpr std::int64_t kKeepFrames = 120;
// Frames with most of the subtree changing before it is drawn directly, and for how long.
constexpr int kGiveUpFrames = 60;
constexpr int kDirectFrames = 120;
constexpr int kNoTargetFrames = 3600;

std::vector<CachedGroup*>& LiveGroups() {
    static std::vector<CachedGroup*> groups;
    return groups;
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xFF51AFD7ED558CCDull;
}

render::RectF Union(const render::RectF& a, const render::RectF& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

// Drawn into a transparent texture, colours come out multiplied by their alpha: divided back, the texture
// blends onto the screen through the renderer's own blending as its parts would have one after the other.
// True when every pixel is opaque.
bool Unpremultiply(std::vector<Uint32>& pixels) {
    bool opaque = true;
    for (Uint32& p : pixels) {
        const Uint32 a = p >> 24;
        if (a == 255) continue;
        opaque = false;
        if (a == 0) {
            p = 0;
            continue;
        }
        // Rounded division: alpha 128 and a stored 64 give (64 * 255 + 64) / 128 = 128. The cap
        // stops a channel above its alpha from spilling into the neighbouring bits.
        auto channel = [a](Uint32 c) { return std::min<Uint32>(255, (c * 255 + a / 2) / a); };
        p = (a << 24) | (channel((p >> 16) & 0xFF) << 16) | (channel((p >> 8) & 0xFF) << 8) | channel(p & 0xFF);
    }
    return opaque;
}

}  // namespace

CachedGroup::CachedGroup() {
    LiveGroups().push_back(this);
    render::Renderer::AddTeardownHook(&CachedGroup::DropAllTextures);
}

CachedGroup::~CachedGroup() {
    DropTextures();
    auto& live = LiveGroups();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void CachedGroup::OnDisable() {
    DropTextures();
    // Units have to settle anew after the group is enabled again.
    _units.clear();
}

// Serves as the renderer's teardown hook, because SDL textures must be destroyed before the
// renderer that made them.
void CachedGroup::DropAllTextures() {
    for (CachedGroup* g : LiveGroups()) g->DropTextures();
}

void CachedGroup::DropTextures() {
    for (auto& [id, run] : _runs)
        if (run.texture) SDL_DestroyTexture(run.texture);
    _runs.clear();
    _owner = nullptr;
}

namespace {
bool g_bypass = false;
}  // namespace

void CachedGroup::DrawAllDirectly(bool direct) { g_bypass = direct; }

void CachedGroup::Draw(render::Renderer& renderer, const std::function<void()>& walk) {
    if (g_bypass) {
        walk();
        return;
    }
    // Counts on through direct frames too, so a unit unchanged across them has aged by that time.
    ++_frame;
    _stats = {};
    if (renderer.sdl() != _owner || renderer.pixelScale() != _ownerScale) {
        DropTextures();
        // Set after DropTextures, which clears _owner.
        _owner = renderer.sdl();
        _ownerScale = renderer.pixelScale();
    }
    if (_directFrames > 0) {
        --_directFrames;
        _stats.direct = true;
        walk();
        return;
    }
    _list.Clear(renderer.pixelScale());
    renderer.Record(&_list);
    try {
        walk();
    } catch (...) {
        // Recording must stop on this path too, or the renderer would go on recording into _list
        // after the exception.
        renderer.Record(nullptr);
        throw;
    }
    renderer.Record(nullptr);

    const auto& units = _list.units();
    const int n = static_cast<int>(units.size());
    _changedNow = 0;
    int runStart = -1;
    for (int i = 0; i < n; ++i) {
        const render::DrawList::Unit& unit = units[static_cast<std::size_t>(i)];
        if (IsSteady(unit)) {
            if (runStart < 0) runStart = i;
            continue;
        }
        // An unsteady unit ends the run before it, and that run is painted first because it lies
        // behind.
        if (runStart >= 0) DrawRun(renderer, runStart, i);
        runStart = -1;
        _list.Replay(renderer, unit.first, unit.count);
        ++_stats.live;
    }
    if (runStart >= 0) DrawRun(renderer, runStart, n);
    Forget(_frame - kKeepFrames);

    // Most of it changing frame after frame (the panel sliding in, fading): not worth taking down for a while.
    if (n > 0 && 2 * _changedNow >= n) {
        if (++_busyFrames >= kGiveUpFrames) {
            _busyFrames = 0;
            // The maximum keeps the longer wait that DrawRun may have set in this same frame.
            _directFrames = std::max(_directFrames, kDirectFrames);
        }
    } else {
        _busyFrames = 0;
    }
}

bool CachedGroup::IsSteady(const render::DrawList::Unit& unit) {
    // A unit seen for the first time counts as changed, which starts its wait.
    auto [it, added] = _units.try_emplace(unit.id);
    UnitState& s = it->second;
    if (added || s.hash != unit.hash) {
        // With settle at 10, a change after 3 quiet frames leaves it alone, after 25 doubles it up
        // to the cap, and after 40 resets it to kSettleFrames.
        const std::int64_t quiet = _frame - s.changed;
        // Changed again soon after it had settled: one that changes now and then; it waits longer next time.
        if (!added && quiet >= s.settle && quiet < 4 * s.settle) s.settle = std::min(kMaxSettleFrames, s.settle * 2);
        if (!added && quiet >= 4 * s.settle) s.settle = kSettleFrames;
        s.hash = unit.hash;
        s.changed = _frame;
        ++_changedNow;
    }
    s.seen = _frame;
    return !unit.raster && _frame - s.changed >= s.settle;
}

void CachedGroup::DrawRun(render::Renderer& renderer, int firstUnit, int endUnit) {
    const auto& units = _list.units();
    const render::DrawList::Unit& head = units[static_cast<std::size_t>(firstUnit)];
    const render::DrawList::Unit& tail = units[static_cast<std::size_t>(endUnit - 1)];
    // Spans the commands from the head's first to the tail's last: a head starting at 4 and a tail
    // of 2 starting at 9 give 9 + 2 - 4 = 7.
    const int firstCommand = head.first, count = tail.first + tail.count - head.first;
    if (count < 2) {  // one picture: a texture of it would cost the same to draw
        _list.Replay(renderer, firstCommand, count);
        _stats.live += endUnit - firstUnit;
        return;
    }
    std::uint64_t hash = 0;
    render::RectF area = head.bounds;
    for (int i = firstUnit; i < endUnit; ++i) {
        const render::DrawList::Unit& u = units[static_cast<std::size_t>(i)];
        // Ids and order count as well as content, so swapping two units also makes the texture
        // outdated.
        hash = Mix(Mix(hash, u.id), u.hash);
        area = Union(area, u.bounds);
    }
    area = area.Intersect({0, 0, render::Renderer::kReferenceWidth, render::Renderer::kReferenceHeight});
    if (renderer.HasClip()) area = area.Intersect(renderer.CurrentClip());
    // Out to whole output pixels, so the texture lands 1:1 on the screen's pixel grid.
    const float s = renderer.pixelScale() > 0 ? renderer.pixelScale() : 1.0f;
    // At s = 1.5, a span of 10.3 to 20.1 is 15.45 to 30.15 in output pixels and grows to 15 to 31,
    // 16 pixels wide.
    const float x0 = std::floor(area.x * s) / s, y0 = std::floor(area.y * s) / s;
    const float x1 = std::ceil(area.xMax() * s) / s, y1 = std::ceil(area.yMax() * s) / s;
    area = {x0, y0, x1 - x0, y1 - y0};
    if (area.IsEmpty()) return;  // nothing of it shows

    // Keyed by the run's first unit; when another unit comes to lead, a new entry starts and the
    // old one waits for Forget.
    Run& run = _runs[head.id];
    run.used = _frame;
    const bool same = run.texture && run.hash == hash && run.area.x == area.x && run.area.y == area.y &&
                      run.area.w == area.w && run.area.h == area.h;
    if (!same) {
        if (!Rasterise(renderer, run, area, firstCommand, count)) {
            // A renderer that cannot draw into textures: stop trying for a long while.
            _directFrames = kNoTargetFrames;
            _list.Replay(renderer, firstCommand, count);
            _stats.live += endUnit - firstUnit;
            return;
        }
        run.hash = hash;
        ++_stats.rasterised;
    } else {
        ++_stats.fromCache;
    }
    const SDL_FRect src{0, 0, static_cast<float>(run.width), static_cast<float>(run.height)};
    const SDL_FRect dst{area.x, area.y, area.w, area.h};
    // Software targets blend the stored pixels, still multiplied by alpha; others copy the
    // texture, whose colours Rasterise divided back.
    if (renderer.surface())
        renderer.BlendPremultiplied(run.pixels.data(), run.width, run.height, run.width, {area.x, area.y});
    else
        renderer.Copy(run.texture, src, dst, SDL_Color{255, 255, 255, 255},
                      run.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, false, false);
}

bool CachedGroup::Rasterise(render::Renderer& renderer, Run& run, const render::RectF& area, int firstCommand,
                            int count) {
    const float s = renderer.pixelScale() > 0 ? renderer.pixelScale() : 1.0f;
    const int w = static_cast<int>(std::lround(area.w * s)), h = static_cast<int>(std::lround(area.h * s));
    if (w <= 0 || h <= 0) return false;
    if (!run.texture || run.width != w || run.height != h) {
        if (run.texture) SDL_DestroyTexture(run.texture);
        run.texture = SDL_CreateTexture(renderer.sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        run.width = w;
        run.height = h;
        if (!run.texture) return false;
        SDL_SetTextureScaleMode(run.texture, SDL_ScaleModeNearest);
    }
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    bool read = false;
    const bool drawn = renderer.DrawIntoTexture(run.texture, [&] {
        // The shift brings the area's top-left corner to (0, 0) of the texture.
        _list.Replay(renderer, firstCommand, count, {-area.x, -area.y});
        renderer.Flush();
        // Read while the texture is still the target, since SDL reads back from the current one.
        read = SDL_RenderReadPixels(renderer.sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
    });
    if (!drawn || !read) {
        SDL_DestroyTexture(run.texture);
        // A null texture makes the next DrawRun rasterise again, whatever hash the run holds.
        run.texture = nullptr;
        return false;
    }
    run.area = area;
    if (renderer.surface()) {
        run.pixels = std::move(pixels);  // blended straight onto the surface
        return true;
    }
    run.opaque = Unpremultiply(pixels);
    SDL_UpdateTexture(run.texture, nullptr, pixels.data(), w * 4);
    return true;
}

void CachedGroup::Forget(std::int64_t olderThan) {
    for (auto it = _runs.begin(); it != _runs.end();) {
        // With kKeepFrames at 120, a run last used in frame 80 survives frame 200 and goes in
        // frame 201.
        if (it->second.used >= olderThan) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = _runs.erase(it);
    }
    // Unit states hold no texture, so they are swept only now and then; a forgotten unit starts
    // its wait over.
    if (_frame % kKeepFrames != 0) return;
    for (auto it = _units.begin(); it != _units.end();)
        it = it->second.seen < olderThan ? _units.erase(it) : std::next(it);
}

}  // namespace engine::ui
