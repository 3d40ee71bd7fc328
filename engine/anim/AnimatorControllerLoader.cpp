// Reading animator files: everything is checked, and the first fault names the file and the member.
#include "engine/anim/AnimatorController.h"
#include "engine/anim/JsonAssetCache.h"
#include "engine/anim/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/io/AtomicFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace engine::anim {
namespace {

using detail::JsonFields;
using nlohmann::json;
using Controller = AnimatorController;

// The order matches Controller::Channel, because Parse uses a name's position here as its index
// into Clip::curves: "rotation" is at 2, the value of Channel::Rotation.
constexpr std::array<std::string_view, Controller::kChannelCount> kChannels = {"x", "y", "rotation", "scaleX",
                                                                               "scaleY"};

// An absent "curve" reads as linear. An unknown one is recorded as a failure and Linear is
// returned only as a placeholder, since Parse gives null once a failure is recorded.
CurveType ReadCurve(JsonFields& f, const json& key, const std::string& path) {
    const std::string curve = f.String(key, "curve", path, false, false, "linear");
    if (curve == "linear") return CurveType::Linear;
    if (curve == "stepped") return CurveType::Stepped;
    if (curve == "smooth") return CurveType::Smooth;
    f.Fail(JsonFields::Join(path, "curve"), fmt::format("'{}' is not a curve (linear, stepped or smooth)", curve));
    return CurveType::Linear;
}

// {"Name": true, …} → parameter settings, every name known.
template <class Item>
std::vector<Item> ReadFlags(JsonFields& f, const json& object, std::string_view key, const std::string& path,
                            const Controller& c) {
    std::vector<Item> out;
    const json* flags = f.Object(object, key, path, false);
    if (!flags) return out;
    const std::string p = JsonFields::Join(path, key);
    for (const auto& [name, value] : flags->items()) {
        // Names resolve against the parameters already in c, so Parse has to read "parameters"
        // before anything that calls this.
        const int parameter = c.FindParameter(name);
        if (parameter < 0) f.Fail(JsonFields::Join(p, name), fmt::format("'{}' is not a parameter", name));
        else if (!value.is_boolean()) f.Fail(JsonFields::Join(p, name), "must be true or false");
        // Leaving here keeps a -1 index out of the list and keeps get<bool>() from throwing on a
        // value that is not a boolean.
        if (!f.ok()) return out;
        // Condition and Assignment both declare the parameter index first and the bool second, so
        // the same braces fill either.
        out.push_back({parameter, value.template get<bool>()});
    }
    return out;
}

// Turns a state name into its index in c.states. "*" becomes -1 only where allowAny is set, so
// "from" can mean any state but "to" has to name one.
int StateIndex(JsonFields& f, const json& t, std::string_view key, const std::string& path, const Controller& c,
               bool allowAny) {
    const std::string name = f.String(t, key, path, true);
    if (!f.ok()) return 0;
    if (allowAny && name == "*") return -1;
    const int i = c.FindState(name);
    if (i < 0) f.Fail(JsonFields::Join(path, key), fmt::format("'{}' is not a state", name));
    // An unknown name gives 0 rather than -1, which would read as "any state" in Transition::from.
    return std::max(i, 0);
}

// Built on first use and shared by Find and ClearCache. A miss in the cache runs LoadFile, which
// goes on to Parse.
JsonAssetCache<Controller>& Cache() {
    static JsonAssetCache<Controller> cache("anim", "an animator id", "Animator", &Controller::LoadFile);
    return cache;
}

}  // namespace

// The match is exact and case-sensitive. The index also fits defaults, which Parse fills in step
// with parameters.
int AnimatorController::FindParameter(std::string_view parameter) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i] == parameter) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view state) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

// Sections are read in the order their names are needed: parameters, clips, states, then
// transitions, which refer to both states and parameters. A recorded failure skips the remaining
// sections, and the caller gets either a complete controller or null.
std::shared_ptr<const Controller> AnimatorController::Parse(std::string_view text, std::string_view fileName,
                                                            std::string* error) {
    JsonFields f{std::string(fileName)};
    const json root = f.Parse(text);
    auto c = std::make_shared<Controller>();
    if (f.ok() && !root.is_object()) f.Fail("", "must be a JSON object");
    if (f.ok()) c->name = f.String(root, "name", "", false);

    if (const json* params = f.ok() ? f.Object(root, "parameters", "", false) : nullptr) {
        for (const auto& [name, value] : params->items()) {
            if (!value.is_boolean()) f.Fail(JsonFields::Join("parameters", name), "must be true or false (its default)");
            if (!f.ok()) break;
            // nlohmann::json walks an object's members sorted by key, so parameter indices follow
            // the names' order, not the order in the file.
            c->parameters.push_back(name);
            c->defaults.push_back(value.get<bool>());
        }
    }

    if (const json* clips = f.ok() ? f.Object(root, "clips", "", true) : nullptr) {
        for (const auto& [name, clipJson] : clips->items()) {
            const std::string path = JsonFields::Join("clips", name);
            if (!clipJson.is_object()) f.Fail(path, "must be an object");
            if (!f.ok()) break;
            Clip clip;
            clip.name = name;
            clip.loop = f.Bool(clipJson, "loop", path, false);
            // Latest key time over all channels of the clip. It is the default duration and the
            // shortest one allowed: with x ending at 0.2 and rotation at 0.35, a missing
            // "duration" becomes 0.35 and a given 0.3 fails.
            float last = 0.0f;
            if (const json* curves = f.Object(clipJson, "curves", path, false)) {
                for (const auto& [channel, keys] : curves->items()) {
                    const std::string cp = JsonFields::Join(JsonFields::Join(path, "curves"), channel);
                    const auto it = std::find(kChannels.begin(), kChannels.end(), channel);
                    if (it == kChannels.end())
                        f.Fail(cp, fmt::format("'{}' is not a channel (x, y, rotation, scaleX, scaleY)", channel));
                    else if (!keys.is_array() || keys.empty())
                        f.Fail(cp, "must be a list of keys");
                    // Has to come before the indexing below: for an unknown channel, it is end()
                    // and would point one past the last curve.
                    if (!f.ok()) break;
                    auto& out = clip.curves[static_cast<std::size_t>(it - kChannels.begin())];
                    for (std::size_t i = 0; i < keys.size() && f.ok(); ++i) {
                        const std::string kp = JsonFields::Index(cp, i);
                        Animation::FloatKey key;
                        key.time = f.RequiredFloat(keys[i], "time", kp);
                        key.value = f.RequiredFloat(keys[i], "value", kp);
                        key.curve = ReadCurve(f, keys[i], kp);
                        // Equal times pass, because only a smaller time is refused: 0, 0.1, 0.1 is
                        // accepted, while 0, 0.2, 0.1 fails at the third key.
                        if (f.ok() && (key.time < 0.0f || (!out.empty() && key.time < out.back().time)))
                            f.Fail(JsonFields::Join(kp, "time"), "keys must be in time order from 0");
                        last = std::max(last, key.time);
                        out.push_back(key);
                    }
                }
            }
            clip.duration = f.Float(clipJson, "duration", path, last);
            if (f.ok() && clip.duration < last)
                f.Fail(JsonFields::Join(path, "duration"), "must not be shorter than its last key");
            c->clips.push_back(std::move(clip));
        }
    }

    // An array rather than an object, so the file's order is kept and its first entry becomes the
    // starting state.
    if (const json* states = f.ok() ? f.Array(root, "states", "", true) : nullptr) {
        if (states->empty()) f.Fail("states", "needs at least one state");
        for (std::size_t i = 0; i < states->size() && f.ok(); ++i) {
            const std::string path = JsonFields::Index("states", i);
            State state;
            state.name = f.String((*states)[i], "name", path, true);
            // The state being read is not in c->states yet, so a hit here is an earlier state of
            // the same name.
            if (f.ok() && c->FindState(state.name) >= 0)
                f.Fail(JsonFields::Join(path, "name"), fmt::format("'{}' is defined twice", state.name));
            const std::string clip = f.String((*states)[i], "clip", path, true);
            // With no match, state.clip keeps its -1 and the check below reports the name.
            for (std::size_t k = 0; k < c->clips.size(); ++k)
                if (c->clips[k].name == clip) state.clip = static_cast<int>(k);
            if (f.ok() && state.clip < 0) f.Fail(JsonFields::Join(path, "clip"), fmt::format("'{}' is not a clip", clip));
            state.onEnter = ReadFlags<Assignment>(f, (*states)[i], "onEnter", path, *c);
            c->states.push_back(std::move(state));
        }
    }

    if (const json* transitions = f.ok() ? f.Array(root, "transitions", "", false) : nullptr) {
        for (std::size_t i = 0; i < transitions->size() && f.ok(); ++i) {
            const std::string path = JsonFields::Index("transitions", i);
            const json& t = (*transitions)[i];
            Transition transition;
            transition.from = StateIndex(f, t, "from", path, *c, true);
            transition.to = StateIndex(f, t, "to", path, *c, false);
            transition.conditions = ReadFlags<Condition>(f, t, "when", path, *c);
            transition.exitTime = f.Float(t, "exitTime", path, -1.0f);
            // A negative exitTime counts as not given, so without conditions nothing would hold
            // the transition back. An exitTime of 0 with no "when" is accepted.
            if (f.ok() && transition.conditions.empty() && transition.exitTime < 0.0f)
                f.Fail(path, "needs a \"when\" or an \"exitTime\"");
            c->transitions.push_back(std::move(transition));
        }
    }

    // Values read after a failure may be placeholders, so the whole controller is dropped here.
    // error is written only in this case.
    if (!f.ok()) {
        if (error) *error = f.error();
        return nullptr;
    }
    return c;
}

std::shared_ptr<const Controller> AnimatorController::LoadFile(const std::filesystem::path& file, std::string* error) {
    std::string shown;
    // Fills shown with the short file name, which Parse then puts in its own messages.
    const auto text = detail::JsonFields::ReadDataFile(file, shown, error);
    if (!text) return nullptr;
    return Parse(*text, shown, error);
}

std::shared_ptr<const Controller> AnimatorController::Find(std::string_view id) { return Cache().Find(id); }

// Controllers still held elsewhere live on through their shared_ptr. The next Find reads the file
// again, including one that failed before.
void AnimatorController::ClearCache() { Cache().Clear(); }

}  // namespace engine::anim
