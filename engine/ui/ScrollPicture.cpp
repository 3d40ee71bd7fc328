#include "engine/ui/ScrollPicture.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CachedGroup.h"
#include "engine/ui/CachedPixels.h"
#include "engine/ui/RectTransform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

using cached::Mix;

// Viewports the picture reaches past the view along the scroll: ahead, where the cells come from, and
// behind.
constexpr float kAhead = 2.0f;
constexpr float kBehind = 0.5f;
constexpr int kMaxPixels = 4096;  // a side of the picture, in output pixels
// Pictures made in a window of frames before the list counts as changing all the time, and for how long
// it is then drawn as usual.
constexpr int kBusyWindow = 30;
constexpr int kBusyRebuilds = 8;
constexpr int kPauseFrames = 120;
// Standing still this long, the picture is let go.
constexpr int kKeepFrames = 120;

std::vector<ScrollPicture*>& LivePictures() {
    static std::vector<ScrollPicture*> pictures;
    return pictures;
}

render::RectF Union(const render::RectF& a, const render::RectF& b) {
    if (a.IsEmpty()) return b;
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

bool Inside(const render::RectF& inner, const render::RectF& outer) {
    return inner.IsEmpty() ||
           (inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() && inner.yMax() <= outer.yMax());
}

bool Overlaps(const render::RectF& a, const render::RectF& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

render::RectF Moved(const render::RectF& r, Vector2 by) { return {r.x + by.x, r.y + by.y, r.w, r.h}; }

// A cell's rectangle on screen; false when it has none to go by (not laid out yet).
bool CellBounds(const GameObject& cell, const Matrix2D& contentToScreen, render::RectF& out) {
    const RectTransform* rt = RectTransform::Of(cell);
    if (!rt) return false;
    const UiRect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return false;
    out = cached::ScreenBounds(contentToScreen * cell.transform().localMatrix(), r);
    return true;
}

// Takes drawing down into `list`, unclipped, and puts the renderer back as it was, however the walk ends.
class Taking {
public:
    Taking(render::Renderer& renderer, render::DrawList* list)
        : _renderer(renderer), _outer(renderer.recording()), _clips(renderer.SwapClips({})) {
        _renderer.Record(list);
    }
    ~Taking() {
        _renderer.Record(_outer);
        _renderer.SwapClips(std::move(_clips));
    }
    Taking(const Taking&) = delete;
    Taking& operator=(const Taking&) = delete;

private:
    render::Renderer& _renderer;
    render::DrawList* _outer;
    std::vector<render::RectF> _clips;
};

// Puts SDL's own clip back as it was: taking cells down and drawing into the picture set it, while a cached
// group taking the frame down relies on it staying as it was when the group began.
class KeepSdlClip {
public:
    explicit KeepSdlClip(SDL_Renderer* renderer) : _renderer(renderer), _enabled(SDL_RenderIsClipEnabled(renderer)) {
        SDL_RenderGetClipRect(renderer, &_rect);
    }
    ~KeepSdlClip() { SDL_RenderSetClipRect(_renderer, _enabled ? &_rect : nullptr); }
    KeepSdlClip(const KeepSdlClip&) = delete;
    KeepSdlClip& operator=(const KeepSdlClip&) = delete;

private:
    SDL_Renderer* _renderer;
    bool _enabled;
    SDL_Rect _rect{};
};

}  // namespace

ScrollPicture::ScrollPicture() {
    LivePictures().push_back(this);
    render::Renderer::AddTeardownHook(&ScrollPicture::DropAll);
}

ScrollPicture::~ScrollPicture() {
    Drop();
    auto& live = LivePictures();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void ScrollPicture::DropAll() {
    for (ScrollPicture* p : LivePictures()) p->Drop();
}

void ScrollPicture::Drop() {
    if (_texture) SDL_DestroyTexture(_texture);
    _texture = nullptr;
    _pixels = {};
    _cells.clear();
    _built = false;
    _owner = nullptr;
}

Matrix2D ScrollPicture::Snapped(const Matrix2D& view, const Matrix2D& parentToWorld, const Matrix2D& toWorld,
                                Vector2 anchoredPosition, float pixelScale) {
    const float s = pixelScale > 0 ? pixelScale : 1.0f;
    const Vector2 moved = (view * parentToWorld).ApplyVector(anchoredPosition);
    // A tenth of a pixel on: corners on halves, quarters and eighths of output pixels round as they did,
    // and no longer on the float noise of the matrices, which would move a row or a text a pixel one way on
    // one frame and the other way on the next.
    const float nudge = 0.1f / s;
    const Vector2 snapped{std::round(moved.x * s) / s + nudge, std::round(moved.y * s) / s + nudge};
    const Vector2 shift = view.Inverse().ApplyVector(snapped - moved);
    Matrix2D out = toWorld;
    out.tx += shift.x;
    out.ty += shift.y;
    return out;
}

float ScrollPicture::Reach(float view, float pixelScale, bool scrolls, float heading) {
    if (!scrolls) return 0.0f;
    const float room = std::max(0.0f, kMaxPixels / pixelScale - view);
    const float ahead = kAhead * view, behind = kBehind * view;
    const float wanted = heading > 0 ? ahead : heading < 0 ? behind : (ahead + behind) / 2;
    return std::min(wanted, room * wanted / (ahead + behind));
}

std::uint64_t ScrollPicture::Signature(const GameObject& content) {
    std::uint64_t h = content.children().size();
    for (const auto& child : content.children())
        if (child->activeSelf()) h = Mix(h, child->GetInstanceID());
    return h;
}

std::uint64_t ScrollPicture::Record(GameObject& cell, const Matrix2D& view, const Matrix2D& contentToWorld,
                                    const DrawCell& drawCell) {
    const int firstCommand = _list.commandCount();
    drawCell(cell, view, contentToWorld);
    std::uint64_t h = cell.GetInstanceID();
    for (const render::DrawList::Unit& u : _list.units()) {
        if (u.first < firstCommand || u.count == 0) continue;
        h = Mix(Mix(h, u.id), u.hash);
        _raster = _raster || u.raster;
    }
    return h;
}

bool ScrollPicture::Draw(render::Renderer& renderer, GameObject& content, const Matrix2D& view,
                         const Matrix2D& contentToWorld, bool vertical, bool horizontal, const DrawCell& drawCell) {
    ++_frame;
    _stats = {};
    if (renderer.sdl() != _owner || renderer.pixelScale() != _ownerScale) {
        Drop();
        _owner = renderer.sdl();
        _ownerScale = renderer.pixelScale();
    }
    const Matrix2D toScreen = view * contentToWorld;
    // Scrolled, not carried: a panel sliding in with its list is no reason for a picture.
    // Whole output pixels: an elastic end creeping on by a hair each frame draws the same.
    const RectTransform* rt = RectTransform::Of(content);
    const Vector2 scrolled = rt ? rt->anchoredPosition() : Vector2{};
    const float k = renderer.pixelScale() > 0 ? renderer.pixelScale() : 1.0f;
    const Vector2 pixels{std::round(scrolled.x * k), std::round(scrolled.y * k)};
    if (_frame > 1 && pixels != _lastScrolled) {
        _moved = _frame;
        // The cells come into view from the side away from which the content moves on the screen.
        const Vector2 step{toScreen.tx - _lastAt.x, toScreen.ty - _lastAt.y};
        if (std::fabs(step.x) * k >= 0.5f) _heading.x = step.x < 0 ? 1.0f : -1.0f;
        if (std::fabs(step.y) * k >= 0.5f) _heading.y = step.y < 0 ? 1.0f : -1.0f;
    }
    _lastScrolled = pixels;
    _lastAt = {toScreen.tx, toScreen.ty};
    if (_frame - _moved >= kStillFrames) {
        if (_frame - _moved >= kKeepFrames && _texture) Drop();
        return false;
    }
    if (CachedGroup::DrawingAllDirectly() || _frame < _pausedUntil || !renderer.HasClip()) return false;
    if (_frame - _windowStart >= kBusyWindow) {
        _windowStart = _frame;
        _rebuilds = 0;
    }
    const render::RectF clip = renderer.CurrentClip();
    KeepSdlClip keep(renderer.sdl());
    if (!Fits(renderer, content, view, contentToWorld, clip, drawCell)) {
        if (!Build(renderer, content, view, contentToWorld, clip, vertical, horizontal, drawCell)) return false;
        _stats.rebuilt = true;
        if (++_rebuilds >= kBusyRebuilds) _pausedUntil = _frame + kPauseFrames;  // changing all the time
    }
    const float s = renderer.pixelScale() > 0 ? renderer.pixelScale() : 1.0f;
    const Vector2 moved{std::round((toScreen.tx - _toScreen.tx) * s) / s, std::round((toScreen.ty - _toScreen.ty) * s) / s};
    Show(renderer, moved);
    _stats.used = true;
    return true;
}

bool ScrollPicture::Fits(render::Renderer& renderer, GameObject& content, const Matrix2D& view,
                         const Matrix2D& contentToWorld, const render::RectF& clip, const DrawCell& drawCell) {
    if (!_built) return false;
    const Matrix2D toScreen = view * contentToWorld;
    constexpr float kSame = 1e-4f;
    if (std::fabs(toScreen.a - _toScreen.a) > kSame || std::fabs(toScreen.b - _toScreen.b) > kSame ||
        std::fabs(toScreen.c - _toScreen.c) > kSame || std::fabs(toScreen.d - _toScreen.d) > kSame)
        return false;
    // Moved by whole output pixels only: anything else (the panel itself sliding) is a new picture.
    const float s = renderer.pixelScale() > 0 ? renderer.pixelScale() : 1.0f;
    const float dx = (toScreen.tx - _toScreen.tx) * s, dy = (toScreen.ty - _toScreen.ty) * s;
    if (std::fabs(dx - std::round(dx)) > 0.01f || std::fabs(dy - std::round(dy)) > 0.01f) return false;
    const int px = static_cast<int>(std::lround(dx)), py = static_cast<int>(std::lround(dy));
    const render::RectF shown = Moved(clip, {-static_cast<float>(px) / s, -static_cast<float>(py) / s});
    if (!Inside(shown.Intersect(_reach), _band)) return false;  // cells beyond the picture come into view
    if (Signature(content) != _signature) return false;         // cells added, removed, shown or hidden
    // Taken down where they are, hashed as if where the picture was made: any corner that now rounds
    // another way, as much as any change, makes it again.
    _list.Clear(renderer.pixelScale());
    _list.SetHashShift(px, py);
    Taking taking(renderer, &_list);
    for (const Cell& cell : _cells) {
        if (!Overlaps(cell.bounds, shown)) continue;
        GameObject* o = cell.object.get();
        if (!o || o->transform().parent() != &content.transform()) return false;
        ++_stats.checked;
        if (Record(*o, view, contentToWorld, drawCell) != cell.hash) return false;
    }
    return true;
}

bool ScrollPicture::Build(render::Renderer& renderer, GameObject& content, const Matrix2D& view,
                          const Matrix2D& contentToWorld, const render::RectF& clip, bool vertical, bool horizontal,
                          const DrawCell& drawCell) {
    _built = false;
    _cells.clear();
    _raster = false;
    _toScreen = view * contentToWorld;
    _signature = Signature(content);
    const float s = renderer.pixelScale() > 0 ? renderer.pixelScale() : 1.0f;
    const float before = Reach(clip.w, s, horizontal, -_heading.x), after = Reach(clip.w, s, horizontal, _heading.x);
    const float above = Reach(clip.h, s, vertical, -_heading.y), below = Reach(clip.h, s, vertical, _heading.y);
    const render::RectF band{clip.x - before, clip.y - above, clip.w + before + after, clip.h + above + below};
    _reach = {};
    _list.Clear(renderer.pixelScale());
    {
        Taking taking(renderer, &_list);
        for (const auto& child : content.children()) {
            if (!child->activeSelf()) continue;
            render::RectF b;
            if (!CellBounds(*child, _toScreen, b)) {  // not laid out: nothing to go by yet
                _pausedUntil = _frame + kStillFrames;
                return false;
            }
            _reach = Union(_reach, b);
            if (Overlaps(b, band)) _cells.push_back({Ref<GameObject>(child.get()), b, Record(*child, view, contentToWorld, drawCell)});
        }
    }
    if (_raster) {
        _pausedUntil = _frame + 30 * kPauseFrames;  // its cells need the screen itself
        return false;
    }
    // Out to whole output pixels, so the picture lands 1:1 on the screen's pixel grid.
    const render::RectF area = band.Intersect(_reach);
    const float x0 = std::floor(area.x * s) / s, y0 = std::floor(area.y * s) / s;
    _band = {x0, y0, std::ceil(area.xMax() * s) / s - x0, std::ceil(area.yMax() * s) / s - y0};
    if (!Rasterise(renderer)) {
        _pausedUntil = _frame + 30 * kPauseFrames;  // a renderer that cannot draw into textures
        return false;
    }
    ++_version;
    _built = true;
    return true;
}

bool ScrollPicture::Rasterise(render::Renderer& renderer) {
    const float s = renderer.pixelScale() > 0 ? renderer.pixelScale() : 1.0f;
    const int w = static_cast<int>(std::lround(_band.w * s)), h = static_cast<int>(std::lround(_band.h * s));
    if (w <= 0 || h <= 0) {  // nothing to show
        _width = _height = 0;
        return true;
    }
    if (!cached::FitTarget(renderer.sdl(), _texture, _width, _height, w, h)) return false;
    // The last picture's buffer when the size is the same: a fresh one of some megabytes costs its pages.
    std::vector<Uint32>& pixels = _pixels;
    pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    render::DrawList* outer = renderer.recording();
    renderer.Record(nullptr);
    const bool drawn =
        cached::ReplayInto(renderer, _texture, _list, 0, _list.commandCount(), {-_band.x, -_band.y}, pixels, w);
    renderer.Record(outer);
    if (!drawn) return false;
    if (renderer.surface()) return true;  // blended straight onto the surface
    _opaque = cached::Unpremultiply(pixels);
    SDL_UpdateTexture(_texture, nullptr, pixels.data(), w * 4);
    return true;
}

void ScrollPicture::Show(render::Renderer& renderer, Vector2 moved) {
    if (_width <= 0 || _height <= 0) return;
    const Vector2 at{_band.x + moved.x, _band.y + moved.y};
    render::DrawList* list = renderer.recording();
    if (renderer.surface()) {
        const render::RectF clip = renderer.CurrentClip();
        if (list)
            list->AddPremultiplied(_pixels.data(), _width, _height, _width, at, _version,
                                   renderer.HasClip() ? &clip : nullptr);
        else
            renderer.BlendPremultiplied(_pixels.data(), _width, _height, _width, at);
        return;
    }
    if (list) list->HashValue(_version);  // drawn again in place: the same texture, other pixels
    const SDL_FRect src{0, 0, static_cast<float>(_width), static_cast<float>(_height)};
    const SDL_FRect dst{at.x, at.y, _band.w, _band.h};
    renderer.Copy(_texture, src, dst, SDL_Color{255, 255, 255, 255}, _opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND,
                  false, false);
}

}  // namespace engine::ui
