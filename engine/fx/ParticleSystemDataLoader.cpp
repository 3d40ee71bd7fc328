// Reading effect files: everything is checked, and the first fault names the file and the member.
#include "engine/anim/JsonAssetCache.h"
#include "engine/anim/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/fx/ParticleSystemData.h"
#include "engine/io/AtomicFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace engine::fx {
namespace {

using anim::detail::JsonFields;
using nlohmann::json;
using Data = ParticleSystemData;

// Bounds both the buffer that each system allocates up front and the size of a single burst.
constexpr int kMaxParticles = 2000;
// The root is depth 0 and a system at depth 4 may not have children, so at most five levels nest.
// This also bounds the recursion in ReadSystem.
constexpr int kMaxDepth = 4;

// Samples a list of {"time", <value>} keys into an evenly spaced table (piecewise linear).
template <class T, class ReadValue, class Lerp>
void ReadCurve(JsonFields& f, const json& object, std::string_view key, std::string_view path,
               std::array<T, Data::kCurveSamples>& out, T fallback, ReadValue readValue, Lerp lerp) {
    // Without a key list the table stays at the fallback for the whole life: factor 1 for size,
    // white for colour, neither of which changes the particle.
    out.fill(fallback);
    const json* keys = f.Array(object, key, path, false);
    if (!keys) return;
    const std::string curvePath = JsonFields::Join(path, key);
    if (keys->empty()) {
        f.Fail(curvePath, "needs at least one key");
        return;
    }
    std::vector<std::pair<float, T>> points;
    for (std::size_t i = 0; i < keys->size() && f.ok(); ++i) {
        const std::string p = JsonFields::Index(curvePath, i);
        const json& k = (*keys)[i];
        if (!k.is_object()) {
            f.Fail(p, "must be an object");
            return;
        }
        const float t = f.RequiredFloat(k, "time", p);
        if (f.ok() && (t < 0.0f || t > 1.0f)) f.Fail(JsonFields::Join(p, "time"), "must be within 0..1 (share of the life)");
        // Equal times are allowed and make a jump. With values 1 and 0 both at time 0.5, sample 15
        // (t = 0.484) still reads the first and sample 16 (t = 0.516) the second, so the change
        // takes one sample gap.
        if (f.ok() && !points.empty() && t < points.back().first)
            f.Fail(JsonFields::Join(p, "time"), "keys must be in time order");
        points.emplace_back(t, readValue(k, p));
    }
    // Past this point there is at least one key and the times are in order, which front(), back()
    // and the search below rely on.
    if (!f.ok()) return;
    for (int s = 0; s < Data::kCurveSamples; ++s) {
        // Dividing by 31 puts the first sample at exactly 0 and the last at exactly 1, the same
        // spacing that Sample assumes when it reads the table.
        const float t = static_cast<float>(s) / static_cast<float>(Data::kCurveSamples - 1);
        // Before the first key and after the last one the nearest key's value holds; nothing is
        // extrapolated.
        if (t <= points.front().first) {
            out[static_cast<std::size_t>(s)] = points.front().second;
            continue;
        }
        if (t >= points.back().first) {
            out[static_cast<std::size_t>(s)] = points.back().second;
            continue;
        }
        // The search needs no bounds check, because t is below the last key's time here. It stops
        // at the first key at or after t, so t lies between a and b.
        std::size_t j = 1;
        while (points[j].first < t) ++j;
        const auto& a = points[j - 1];
        const auto& b = points[j];
        const float span = b.first - a.first;
        // With keys 1 at time 0 and 0 at time 1, sample 10 has t = 10/31, about 0.32, and stores
        // about 0.68.
        out[static_cast<std::size_t>(s)] = lerp(a.second, b.second, span > 0.0f ? (t - a.first) / span : 1.0f);
    }
}

// Accepts one colour, which sets both ends so that every particle gets the same, or a pair to pick
// between. When the member is absent, the definition's defaults stay.
void ReadColorRange(JsonFields& f, const json& object, std::string_view path, Color& min, Color& max) {
    const json* v = f.Find(object, "color");
    if (!v) return;
    const std::string p = JsonFields::Join(path, "color");
    if (v->is_string()) {
        if (!JsonFields::ParseHexColor(v->get<std::string>(), min)) f.Fail(p, "must be a colour \"RRGGBB\" or \"RRGGBBAA\"");
        max = min;
        return;
    }
    if (v->is_array() && v->size() == 2 && (*v)[0].is_string() && (*v)[1].is_string() &&
        JsonFields::ParseHexColor((*v)[0].get<std::string>(), min) &&
        JsonFields::ParseHexColor((*v)[1].get<std::string>(), max))
        return;
    f.Fail(p, "must be a colour or a pair of colours");
}

// Reads one system and, by recursion, its children. It does not return null: after a fault the
// result may be half filled, and the error kept in f tells Parse to discard it. Checks on values
// test f.ok() first, so they do not judge a value whose reading already failed.
std::shared_ptr<Data> ReadSystem(JsonFields& f, const json& s, const std::string& path, int depth) {
    auto d = std::make_shared<Data>();
    if (!s.is_object()) {
        f.Fail(path, "must be an object");
        return d;
    }
    d->name = f.String(s, "name", path, false);
    d->duration = f.Float(s, "duration", path, 1.0f);
    // Step relies on this: with a duration of 0 a looping system would restart its cycle without
    // using up any time and never leave its loop.
    if (f.ok() && d->duration <= 0.0f) f.Fail(JsonFields::Join(path, "duration"), "must be above 0");
    d->looping = f.Bool(s, "looping", path, false);
    d->playOnAwake = f.Bool(s, "playOnAwake", path, true);
    // A negative delay is read as 0 instead of being reported as a fault.
    d->startDelay = std::max(0.0f, f.Float(s, "startDelay", path, 0.0f));
    d->maxParticles = f.Int(s, "maxParticles", path, 50);
    // At least one slot and at most the cap, since the particle system allocates this many as soon
    // as it gets the definition.
    if (f.ok() && (d->maxParticles < 1 || d->maxParticles > kMaxParticles))
        f.Fail(JsonFields::Join(path, "maxParticles"), fmt::format("must be within 1..{}", kMaxParticles));

    const std::string space = f.String(s, "simulationSpace", path, false, false, "world");
    if (space == "world") d->space = Data::Space::World;
    else if (space == "local") d->space = Data::Space::Local;
    else f.Fail(JsonFields::Join(path, "simulationSpace"), fmt::format("'{}' is not world or local", space));
    const std::string stop = f.String(s, "stopAction", path, false, false, "none");
    if (stop == "none") d->stopAction = Data::StopAction::None;
    else if (stop == "disable") d->stopAction = Data::StopAction::Disable;
    else if (stop == "destroy") d->stopAction = Data::StopAction::Destroy;
    else f.Fail(JsonFields::Join(path, "stopAction"), fmt::format("'{}' is not none, disable or destroy", stop));

    // The one member of a system that must be present, apart from those inside bursts and curve
    // keys; the others have defaults.
    d->image = f.String(s, "image", path, true);
    if (f.ok() && d->image.empty()) f.Fail(JsonFields::Join(path, "image"), "must not be empty");
    d->sortingLayer = f.String(s, "sortingLayer", path, false, false, "Effect");
    d->sortingOrder = f.Int(s, "order", path, 0);

    // Without this object the rate stays 0 and there are no bursts, so the system itself emits
    // nothing. That suits a root that only holds children.
    if (const json* emission = f.Object(s, "emission", path, false)) {
        const std::string ep = JsonFields::Join(path, "emission");
        d->rate = f.Float(*emission, "rate", ep, 0.0f);
        if (f.ok() && d->rate < 0.0f) f.Fail(JsonFields::Join(ep, "rate"), "must not be negative");
        if (const json* bursts = f.Array(*emission, "bursts", ep, false)) {
            const std::string bp = JsonFields::Join(ep, "bursts");
            for (std::size_t i = 0; i < bursts->size() && f.ok(); ++i) {
                const std::string p = JsonFields::Index(bp, i);
                const json& b = (*bursts)[i];
                if (!b.is_object()) {
                    f.Fail(p, "must be an object");
                    break;
                }
                Data::Burst burst;
                burst.time = f.Float(b, "time", p, 0.0f);
                float lo = 1.0f, hi = 1.0f;
                // Checked by hand, because the range would otherwise keep its starting values of 1
                // and 1 unnoticed.
                if (!f.Find(b, "count")) f.Fail(JsonFields::Join(p, "count"), "is missing");
                f.Range(b, "count", p, lo, hi);
                if (f.ok() && (lo < 0.0f || hi > static_cast<float>(kMaxParticles)))
                    f.Fail(JsonFields::Join(p, "count"), fmt::format("must be within 0..{}", kMaxParticles));
                if (!f.ok()) break;  // the counts may be anything, even beyond an int
                // Fractions are cut off, so a count of 2.7 becomes 2. Converting a float that does
                // not fit an int is undefined, hence the range check first.
                burst.minCount = static_cast<int>(lo);
                burst.maxCount = static_cast<int>(hi);
                burst.cycles = f.Int(b, "cycles", p, 1);
                if (f.ok() && burst.cycles < 1) f.Fail(JsonFields::Join(p, "cycles"), "must be at least 1");
                // Repeats are spaced from the burst's time: time 0.2, cycles 3 and interval 0.1
                // fire at 0.2, 0.3 and 0.4. With interval 0 they all fire together. Repeats that
                // fall after the duration are not reached.
                burst.interval = f.Float(b, "interval", p, 0.0f);
                // The emission clock starts at 0, so a burst at a negative time would never fire.
                if (f.ok() && (burst.time < 0.0f || burst.interval < 0.0f)) f.Fail(p, "times must not be negative");
                d->bursts.push_back(burst);
            }
        }
    }

    f.Range(s, "lifetime", path, d->lifetimeMin, d->lifetimeMax);
    // Drawing divides a particle's age by its life, so a life of 0 must not get through.
    if (f.ok() && d->lifetimeMin <= 0.0f) f.Fail(JsonFields::Join(path, "lifetime"), "must be above 0");
    f.Range(s, "speed", path, d->speedMin, d->speedMax);
    f.Range(s, "size", path, d->sizeMin, d->sizeMax);
    if (f.ok() && d->sizeMin < 0.0f) f.Fail(JsonFields::Join(path, "size"), "must not be negative");
    f.Range(s, "rotation", path, d->rotationMin, d->rotationMax);
    f.Range(s, "spin", path, d->spinMin, d->spinMax);
    ReadColorRange(f, s, path, d->colorMin, d->colorMax);

    // Both curves use the same reader and differ in the member that holds a key's value and in how
    // two values are blended.
    ReadCurve<float>(
        f, s, "sizeOverLife", path, d->sizeOverLife, 1.0f,
        [&](const json& k, const std::string& p) { return f.RequiredFloat(k, "value", p); },
        [](float a, float b, float t) { return a + (b - a) * t; });
    ReadCurve<Color>(
        f, s, "colorOverLife", path, d->colorOverLife, Color::white(),
        [&](const json& k, const std::string& p) {
            // The colour reader takes a default, so a key without a colour would pass as white if
            // it were not reported here.
            if (!f.Find(k, "color")) f.Fail(JsonFields::Join(p, "color"), "is missing");
            return f.ColorHex(k, "color", p, Color::white());
        },
        [](Color a, Color b, float t) {
            return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
        });

    d->gravity = f.Float(s, "gravity", path, 0.0f);
    // Negative drag would speed particles up; it is raised to 0, and so is negative stretch.
    d->drag = std::max(0.0f, f.Float(s, "drag", path, 0.0f));
    d->stretch = std::max(0.0f, f.Float(s, "stretch", path, 0.0f));
    // Must come after stretch, which decides the default: stretch has an effect only on aligned
    // particles, so giving one turns alignment on unless the file says otherwise.
    d->alignToVelocity = f.Bool(s, "alignToVelocity", path, d->stretch > 0.0f);

    // Without a shape the defaults give a single point that emits in all directions.
    if (const json* shape = f.Object(s, "shape", path, false)) {
        const std::string sp = JsonFields::Join(path, "shape");
        const std::string type = f.String(*shape, "type", sp, false, false, "point");
        if (type == "point") d->shape = Data::Shape::Point;
        else if (type == "circle") d->shape = Data::Shape::Circle;
        else if (type == "cone") d->shape = Data::Shape::Cone;
        else f.Fail(JsonFields::Join(sp, "type"), fmt::format("'{}' is not point, circle or cone", type));
        // Every field is read whatever the type, but Emit uses only what fits: a point ignores
        // radius, a circle ignores angle and direction, and arc and edge matter to the circle
        // alone.
        d->radius = std::max(0.0f, f.Float(*shape, "radius", sp, 0.0f));
        // The default depends on the shape, so the type has to be read first. The angle is half
        // the spread: 25 makes a cone 50 degrees wide, and 180 covers the full turn.
        d->angle = std::clamp(f.Float(*shape, "angle", sp, d->shape == Data::Shape::Cone ? 25.0f : 180.0f), 0.0f, 180.0f);
        d->direction = f.Float(*shape, "direction", sp, 90.0f);
        d->arc = std::clamp(f.Float(*shape, "arc", sp, 360.0f), 0.0f, 360.0f);
        d->edge = f.Bool(*shape, "edge", sp, false);
    }

    if (const json* children = f.Array(s, "children", path, false)) {
        const std::string cp = JsonFields::Join(path, "children");
        // An empty list is accepted at any depth. Once the fault is set, the loop below does not
        // start, so the recursion stops here.
        if (depth >= kMaxDepth && !children->empty()) f.Fail(cp, "nests too deep");
        for (std::size_t i = 0; i < children->size() && f.ok(); ++i) {
            const std::string p = JsonFields::Index(cp, i);
            const json& c = (*children)[i];
            Data::Child child;
            // An unnamed child is called by its place in the list, counted from 0: child0, child1
            // and so on.
            child.name = f.String(c, "name", p, false, false, fmt::format("child{}", i));
            // Where the child's object sits under its parent (apart from the particles' own fields).
            if (const json* at = f.Object(c, "placement", p, false)) {
                const std::string ap = JsonFields::Join(p, "placement");
                child.x = f.Float(*at, "x", ap, 0.0f);
                child.y = f.Float(*at, "y", ap, 0.0f);
                child.rotation = f.Float(*at, "rotation", ap, 0.0f);
                child.scale = f.Float(*at, "scale", ap, 1.0f);
            }
            // The child's entry is itself a full system definition; name and placement sit in the
            // same object as its particle fields.
            auto data = ReadSystem(f, c, p, depth + 1);
            // Children play with their parent; on their own they would start twice.
            if (!f.Find(c, "playOnAwake")) data->playOnAwake = false;
            // From here on the child is held as const, so any change to it, such as the
            // playOnAwake default, has to be made before this.
            child.data = std::move(data);
            d->children.push_back(std::move(child));
        }
    }
    return d;
}

// Built on first use and shared by Find and ClearCache, with LoadFile as the way to read an entry.
anim::JsonAssetCache<Data>& Cache() {
    static anim::JsonAssetCache<Data> cache("fx", "an effect id", "Effect", &Data::LoadFile);
    return cache;
}

}  // namespace

std::shared_ptr<const Data> ParticleSystemData::Parse(std::string_view text, std::string_view fileName,
                                                      std::string* error) {
    JsonFields f{std::string(fileName)};
    const json root = f.Parse(text);
    std::shared_ptr<Data> data;
    if (f.ok() && !root.is_object()) f.Fail("", "must be a JSON object");
    if (f.ok()) data = ReadSystem(f, root, "", 0);
    // The only place where a fault becomes a null result, so a partly read system never reaches
    // the caller. The message is passed on only if the caller asked for it.
    if (!f.ok()) {
        if (error) *error = f.error();
        return nullptr;
    }
    return data;
}

std::shared_ptr<const Data> ParticleSystemData::LoadFile(const std::filesystem::path& file, std::string* error) {
    std::string shown;
    const auto text = JsonFields::ReadDataFile(file, shown, error);
    if (!text) return nullptr;
    auto data = Parse(*text, shown, error);
    // An effect without a name takes that of its file, so spark.json becomes "spark". Parse hands
    // out a const definition, so the name is set on a copy.
    if (data && data->name.empty()) {
        auto named = std::make_shared<Data>(*data);
        named->name = file.stem().string();
        return named;
    }
    return data;
}

std::shared_ptr<const Data> ParticleSystemData::Find(std::string_view effectId) { return Cache().Find(effectId); }

// Systems share ownership of their definition, so those already built keep theirs.
void ParticleSystemData::ClearCache() { Cache().Clear(); }

}  // namespace engine::fx
