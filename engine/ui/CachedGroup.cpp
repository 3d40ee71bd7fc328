#include "engine/ui/CachedGroup.h"

#include "engine/render/Renderer.h"
#include "engine/ui/CachedPixels.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::ui {
namespace {

using cached::Mix;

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

render::RectF Union(const render::RectF& a, const render::RectF& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

// The pixels of a width × height texture, and one more all round (a picture cut by the run's edge still
// covers the edge pixels), that the union of `cover` (output pixels) covers whole: 1, else 0.
std::vector<std::uint8_t> CoveredWhole(const std::vector<render::RectF>& cover, int width, int height) {
    const int gw = width + 2, gh = height + 2;
    const auto w = static_cast<std::size_t>(gw);
    std::vector<std::uint8_t> whole(w * static_cast<std::size_t>(gh), 0);
    std::vector<float> cuts;
    std::vector<std::pair<float, float>> spans;
    std::vector<int> hits(w);
    for (int gy = 0; gy < gh; ++gy) {
        const float top = static_cast<float>(gy - 1), bottom = top + 1.0f;
        // The row in slabs between the rectangles' edges; a pixel is covered whole when every slab covers it.
        cuts.assign({top, bottom});
        for (const render::RectF& r : cover) {
            if (r.y > top && r.y < bottom) cuts.push_back(r.y);
            if (r.yMax() > top && r.yMax() < bottom) cuts.push_back(r.yMax());
        }
        std::sort(cuts.begin(), cuts.end());
        std::fill(hits.begin(), hits.end(), 0);
        int slabs = 0;
        for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
            const float y0 = cuts[c], y1 = cuts[c + 1];
            if (y1 - y0 < 1e-4f) continue;
            ++slabs;
            spans.clear();
            for (const render::RectF& r : cover)
                if (r.y <= y0 + 1e-4f && r.yMax() >= y1 - 1e-4f) spans.emplace_back(r.x, r.xMax());
            std::sort(spans.begin(), spans.end());
            for (std::size_t i = 0; i < spans.size();) {
                const float a = spans[i].first;
                float b = spans[i].second;
                for (++i; i < spans.size() && spans[i].first <= b + 1e-3f; ++i) b = std::max(b, spans[i].second);
                // Clamped before the conversion: a picture far wider than the run must not overflow an int.
                const float lo = -1.0f, hi = static_cast<float>(width + 1);
                const int x0 = static_cast<int>(std::ceil(std::clamp(a - 1e-3f, lo, hi)));
                const int x1 = static_cast<int>(std::floor(std::clamp(b + 1e-3f, lo, hi)));
                for (int x = x0; x < x1; ++x) ++hits[static_cast<std::size_t>(x + 1)];
            }
        }
        for (std::size_t x = 0; x < w; ++x) whole[static_cast<std::size_t>(gy) * w + x] = slabs > 0 && hits[x] == slabs ? 1 : 0;
    }
    return whole;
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
bool CachedGroup::DrawingAllDirectly() { return g_bypass; }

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
        hash = Mix(Mix(hash, u.id), u.hash);
        area = Union(area, u.bounds);
    }
    area = area.Intersect({0, 0, render::Renderer::kReferenceWidth, render::Renderer::kReferenceHeight});
    if (renderer.HasClip()) area = area.Intersect(renderer.CurrentClip());
    // Out to whole output pixels, so the texture lands 1:1 on the screen's pixel grid. An edge a hair past a
    // pixel (the float noise of a canvas riding the camera) stays on it: the run would otherwise change size
    // from frame to frame and be drawn into its texture again each time.
    const float s = renderer.pixelScale() > 0 ? renderer.pixelScale() : 1.0f;
    constexpr float kHair = 1.0f / 64;
    const float x0 = std::floor(area.x * s + kHair) / s, y0 = std::floor(area.y * s + kHair) / s;
    const float x1 = std::ceil(area.xMax() * s - kHair) / s, y1 = std::ceil(area.yMax() * s - kHair) / s;
    area = {x0, y0, x1 - x0, y1 - y0};
    if (area.IsEmpty()) return;  // nothing of it shows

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
    if (renderer.surface())
        renderer.BlendPremultiplied(run.pixels.data(), run.width, run.height, run.width, {area.x, area.y}, &run.spans);
    else
        CopyRun(renderer, run);
}

void CachedGroup::CopyRun(render::Renderer& renderer, const Run& run) const {
    const float s = renderer.pixelScale() > 0 ? renderer.pixelScale() : 1.0f;
    const SDL_Color white{255, 255, 255, 255};
    auto copy = [&](const render::PixelRect& p, SDL_BlendMode blend) {
        const SDL_FRect src{static_cast<float>(p.x0), static_cast<float>(p.y0), static_cast<float>(p.x1 - p.x0),
                            static_cast<float>(p.y1 - p.y0)};
        const SDL_FRect dst{run.area.x + src.x / s, run.area.y + src.y / s, src.w / s, src.h / s};
        renderer.Copy(run.texture, src, dst, white, blend, false, false);
    };
    const render::PixelRect whole{0, 0, run.width, run.height};
    if (run.opaque || run.solid.empty()) {
        copy(whole, run.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return;
    }
    // The solid parts copied, the rest blended.
    render::PixelRegion rest(whole);
    for (const render::PixelRect& p : run.solid) {
        copy(p, SDL_BLENDMODE_NONE);
        rest.Subtract(p);
    }
    for (const render::PixelRect& p : rest.rects()) copy(p, SDL_BLENDMODE_BLEND);
}

void CachedGroup::MendAlpha(std::vector<std::uint32_t>& pixels, int width, int height, const render::RectF& area,
                            int firstCommand, int count) const {
    // Drawn into the texture, an opaque picture gives alpha 255, but the software blitter's blend of what
    // goes on top (a caption, an icon) rounds it down a step each time (255 → 254 → 253): the band would
    // let the world through by a shade and could hide nothing. Where opaque pictures lie, exact compositing
    // keeps full alpha whatever blends over them, so it is put back there: on the pixels their union covers
    // whole, a pixel in from its edges, as the occluders the canvas finds for the same pictures are.
    const std::vector<render::RectF> cover = _list.OpaqueCover(firstCommand, count, {-area.x, -area.y});
    if (cover.empty()) return;
    const std::vector<std::uint8_t> whole = CoveredWhole(cover, width, height);
    const auto gw = static_cast<std::size_t>(width) + 2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool inside = true;
            for (int dy = 0; dy <= 2 && inside; ++dy)
                for (int dx = 0; dx <= 2 && inside; ++dx)
                    inside = whole[static_cast<std::size_t>(y + dy) * gw + static_cast<std::size_t>(x + dx)] != 0;
            if (inside) pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] |= 0xFF000000u;
        }
}

bool CachedGroup::Rasterise(render::Renderer& renderer, Run& run, const render::RectF& area, int firstCommand,
                            int count) {
    const float s = renderer.pixelScale() > 0 ? renderer.pixelScale() : 1.0f;
    const int w = static_cast<int>(std::lround(area.w * s)), h = static_cast<int>(std::lround(area.h * s));
    if (w <= 0 || h <= 0) return false;
    if (!cached::FitTarget(renderer.sdl(), run.texture, run.width, run.height, w, h)) return false;
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    if (!cached::ReplayInto(renderer, run.texture, _list, firstCommand, count, {-area.x, -area.y}, pixels, w))
        return false;
    run.area = area;
    MendAlpha(pixels, w, h, area, firstCommand, count);
    run.spans = render::AlphaSpans::Of(pixels.data(), w, h, w);
    if (renderer.surface()) {
        run.pixels = std::move(pixels);  // blended straight onto the surface
        return true;
    }
    run.opaque = run.spans.allOpaque();
    run.solid = run.opaque ? std::vector<render::PixelRect>{} : run.spans.OpaqueRects();
    cached::Unpremultiply(pixels);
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
