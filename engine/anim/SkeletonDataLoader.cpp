// Reading skeleton files: everything is checked, and the first fault names the file and the member.
#include "engine/anim/JsonAssetCache.h"
#include "engine/anim/JsonFields.h"
#include "engine/anim/SkeletonData.h"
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

// Turns the optional "curve" member of a key into a CurveType, with linear standing in when the
// member is left out. An unknown word records a fault and still returns Linear. That value is only
// a placeholder, because Parse gives back null once a fault is recorded.
CurveType ReadCurve(JsonFields& f, const json& key, const std::string& path) {
    const std::string curve = f.String(key, "curve", path, false, false, "linear");
    if (curve == "linear") return CurveType::Linear;
    if (curve == "stepped") return CurveType::Stepped;
    if (curve == "smooth") return CurveType::Smooth;
    f.Fail(JsonFields::Join(path, "curve"), fmt::format("'{}' is not a curve (linear, stepped or smooth)", curve));
    return CurveType::Linear;
}

// Reads the key list at `array`, checking each is an object with a time in order; `each` reads the rest.
template <class Key, class Each>
std::vector<Key> ReadKeys(JsonFields& f, const json& array, const std::string& path, float& duration, Each each) {
    // On a fault the list comes back empty or part filled. Callers needn't tell these apart from a
    // full list, since they test f.ok() before going on and Parse drops the whole skeleton.
    std::vector<Key> keys;
    if (!array.is_array()) {
        f.Fail(path, "must be a list of keys");
        return keys;
    }
    // A timeline that is written must hold a key, while one left out of the file simply stays an
    // empty vector. An empty list is therefore a fault and not another way to say "no timeline".
    if (array.empty()) f.Fail(path, "needs at least one key");
    float last = 0.0f;
    for (std::size_t i = 0; i < array.size() && f.ok(); ++i) {
        const std::string keyPath = JsonFields::Index(path, i);
        const json& k = array[i];
        if (!k.is_object()) {
            f.Fail(keyPath, "must be an object");
            break;
        }
        Key key;
        key.time = f.RequiredFloat(k, "time", keyPath);
        if (key.time < 0.0f) f.Fail(JsonFields::Join(keyPath, "time"), "must not be negative");
        // Equal times pass and only a step backwards fails: 0, 0.5, 0.5, 1 is accepted, 0.5
        // followed by 0.4 is not. The first key has no predecessor and may start later than 0.
        if (i > 0 && key.time < last) f.Fail(JsonFields::Join(keyPath, "time"), "keys must be in time order");
        last = key.time;
        // `duration` refers to the animation's own field, so every timeline read for it raises the
        // same maximum. If a rotate list ends at 0.8 and a color list at 1.2, the animation lasts
        // 1.2 seconds.
        duration = std::max(duration, key.time);
        // The callback runs with the time already set and may record a fault of its own. The key
        // is still appended then, but the loop condition stops before the next one.
        each(k, keyPath, key);
        keys.push_back(std::move(key));
    }
    return keys;
}

// Appends bones one at a time, so the lookups in `data` see just the bones read so far. That one
// fact gives both the duplicate check and the rule that a parent stands before its children, which
// lets a single forward pass over the bones meet each parent first.
void ReadBones(JsonFields& f, const json& root, SkeletonData& data) {
    const json* bones = f.Array(root, "bones", "", true);
    if (!bones) return;
    if (bones->empty()) f.Fail("bones", "needs at least one bone");
    for (std::size_t i = 0; i < bones->size() && f.ok(); ++i) {
        const std::string path = JsonFields::Index("bones", i);
        const json& b = (*bones)[i];
        if (!b.is_object()) {
            f.Fail(path, "must be an object");
            return;
        }
        BoneData bone;
        // The index equals the position in data.bones; slots and timelines refer to bones by this
        // number, so the list must not be reordered later.
        bone.index = static_cast<int>(i);
        bone.name = f.String(b, "name", path, true);
        // Tested only while no fault is recorded, so a name that could not be read isn't reported
        // as empty as well.
        if (f.ok() && bone.name.empty()) f.Fail(JsonFields::Join(path, "name"), "must not be empty");
        if (f.ok() && data.FindBone(bone.name))
            f.Fail(JsonFields::Join(path, "name"), fmt::format("'{}' is defined twice", bone.name));
        // A missing or null parent reads as an empty string, and the bone then keeps the default
        // parent of BoneData.
        const std::string parent = f.String(b, "parent", path, false, true);
        if (!parent.empty()) {
            // With "root" then "arm" (parent "root"), arm gets parent 0. In the opposite order the
            // lookup gives a negative index and the file is refused. A bone naming itself fails
            // too, because it is appended only at the end of this pass.
            bone.parent = data.FindBoneIndex(parent);
            if (bone.parent < 0)
                f.Fail(JsonFields::Join(path, "parent"),
                       fmt::format("'{}' is not a bone defined before '{}'", parent, bone.name));
        }
        bone.x = f.Float(b, "x", path, 0.0f);
        bone.y = f.Float(b, "y", path, 0.0f);
        bone.rotation = f.Float(b, "rotation", path, 0.0f);
        // Scale falls back to 1 and not 0, so a bone that gives no scale keeps its size.
        bone.scaleX = f.Float(b, "scaleX", path, 1.0f);
        bone.scaleY = f.Float(b, "scaleY", path, 1.0f);
        data.bones.push_back(std::move(bone));
    }
}

// Needs the bones in place, since each slot's bone name is resolved to an index here. The order in
// the file becomes the slot index and so the draw order, back to front. Unlike bones, an empty
// list is accepted.
void ReadSlots(JsonFields& f, const json& root, SkeletonData& data) {
    const json* slots = f.Array(root, "slots", "", true);
    if (!slots) return;
    for (std::size_t i = 0; i < slots->size() && f.ok(); ++i) {
        const std::string path = JsonFields::Index("slots", i);
        const json& s = (*slots)[i];
        if (!s.is_object()) {
            f.Fail(path, "must be an object");
            return;
        }
        SlotData slot;
        slot.index = static_cast<int>(i);
        slot.name = f.String(s, "name", path, true);
        if (f.ok() && slot.name.empty()) f.Fail(JsonFields::Join(path, "name"), "must not be empty");
        if (f.ok() && data.FindSlot(slot.name))
            f.Fail(JsonFields::Join(path, "name"), fmt::format("'{}' is defined twice", slot.name));
        const std::string bone = f.String(s, "bone", path, true);
        slot.bone = data.FindBoneIndex(bone);
        if (f.ok() && slot.bone < 0) f.Fail(JsonFields::Join(path, "bone"), fmt::format("'{}' is not a bone", bone));
        // Kept as a bare name for now: the skins that define attachments are read later, and the
        // end of ReadSkins checks it against them.
        slot.attachment = f.String(s, "attachment", path, false, true);
        slot.color = f.ColorHex(s, "color", path, Color::white());
        data.slots.push_back(std::move(slot));
    }
}

// Builds each skin as one attachment list per slot, which is why the slots must be complete first.
// Skins, slots and attachments are JSON objects, and nlohmann::json walks those in key order, not
// in file order, so no step in the loops may count on "default" having been read.
void ReadSkins(JsonFields& f, const json& root, SkeletonData& data) {
    const json* skins = f.Object(root, "skins", "", true);
    if (!skins) return;
    // The default skin is what attachment lookups fall back to, and the setup attachments and
    // attachment keys are checked against it, so a file without one is refused at once.
    if (!f.Find(*skins, "default")) f.Fail("skins", "needs a \"default\" skin");
    for (const auto& [skinName, skin] : skins->items()) {
        if (!f.ok()) return;
        const std::string skinPath = JsonFields::Join("skins", skinName);
        if (!skin.is_object()) {
            f.Fail(skinPath, "must be an object");
            return;
        }
        // Sized to the slot count up front, so any valid slot index can be used directly. With
        // five slots and a skin that names two, the other three keep empty lists.
        SkeletonData::Skin attachments(data.slots.size());
        for (const auto& [slotName, slot] : skin.items()) {
            const std::string slotPath = JsonFields::Join(skinPath, slotName);
            const int slotIndex = data.FindSlotIndex(slotName);
            if (slotIndex < 0) f.Fail(slotPath, fmt::format("'{}' is not a slot", slotName));
            if (f.ok() && !slot.is_object()) f.Fail(slotPath, "must be an object");
            if (!f.ok()) return;
            for (const auto& [attachmentName, a] : slot.items()) {
                const std::string path = JsonFields::Join(slotPath, attachmentName);
                if (!a.is_object()) {
                    f.Fail(path, "must be an object");
                    return;
                }
                RegionAttachment region;
                region.name = attachmentName;
                region.image = f.String(a, "image", path, true);
                if (f.ok() && region.image.empty()) f.Fail(JsonFields::Join(path, "image"), "must not be empty");
                region.x = f.Float(a, "x", path, 0.0f);
                region.y = f.Float(a, "y", path, 0.0f);
                region.rotation = f.Float(a, "rotation", path, 0.0f);
                region.width = f.RequiredFloat(a, "width", path);
                region.height = f.RequiredFloat(a, "height", path);
                // Zero is refused as well as negative sizes. Both values are tested together, so
                // the fault names the attachment and not one member.
                if (f.ok() && (region.width <= 0.0f || region.height <= 0.0f))
                    f.Fail(path, "width and height must be above 0");
                region.scaleX = f.Float(a, "scaleX", path, 1.0f);
                region.scaleY = f.Float(a, "scaleY", path, 1.0f);
                // Comes after position, rotation, size and scale have all been filled in, so the
                // corners aren't computed from a half-read attachment. A field added to the
                // placement must be read above this call.
                region.ComputeCorners();
                attachments[static_cast<std::size_t>(slotIndex)].push_back(std::move(region));
            }
        }
        data.skins.emplace(skinName, std::move(attachments));
    }
    // The check below needs every skin stored, and after a fault some may be absent, which would
    // blame a slot for an attachment that was merely not reached.
    if (!f.ok()) return;
    // Settles the setup attachments that ReadSlots left as names. Only the default skin counts: an
    // attachment found solely in another skin fails here. A slot with an empty name starts with
    // nothing shown and is passed over.
    for (const SlotData& slot : data.slots)
        if (!slot.attachment.empty() && !data.FindAttachment(slot.index, slot.attachment))
            f.Fail(JsonFields::Join(JsonFields::Index("slots", static_cast<std::size_t>(slot.index)), "attachment"),
                   fmt::format("'{}' is not an attachment of slot '{}' in the default skin", slot.attachment,
                               slot.name));
}

// Adds a BoneTimeline for each bone the animation names; other bones get no entry. A timeline is
// appended only when all its key lists were read without a fault.
void ReadBoneTimelines(JsonFields& f, const json& bones, const std::string& path, const SkeletonData& data,
                       Animation& animation) {
    for (const auto& [boneName, timelines] : bones.items()) {
        const std::string bonePath = JsonFields::Join(path, boneName);
        Animation::BoneTimeline timeline;
        timeline.bone = data.FindBoneIndex(boneName);
        if (timeline.bone < 0) f.Fail(bonePath, fmt::format("'{}' is not a bone", boneName));
        if (f.ok() && !timelines.is_object()) f.Fail(bonePath, "must be an object");
        if (!f.ok()) return;
        for (const auto& [type, keys] : timelines.items()) {
            const std::string keysPath = JsonFields::Join(bonePath, type);
            if (type == "rotate") {
                // ReadKeys calls the lambda before it returns and doesn't keep it, so capturing
                // locals by reference is fine here.
                timeline.rotate = ReadKeys<Animation::FloatKey>(
                    f, keys, keysPath, animation.duration, [&](const json& k, const std::string& p, auto& key) {
                        key.value = f.Float(k, "angle", p, 0.0f);
                        key.curve = ReadCurve(f, k, p);
                    });
            } else if (type == "translate" || type == "scale") {
                // An axis left out must have no effect, which means 1 for a scale and 0 for a
                // move. A key with only x = 2 therefore reads as (2, 1) under "scale" and (2, 0)
                // under "translate".
                const float fallback = type == "scale" ? 1.0f : 0.0f;
                auto read = ReadKeys<Animation::PairKey>(
                    f, keys, keysPath, animation.duration, [&](const json& k, const std::string& p, auto& key) {
                        key.x = f.Float(k, "x", p, fallback);
                        key.y = f.Float(k, "y", p, fallback);
                        key.curve = ReadCurve(f, k, p);
                    });
                (type == "scale" ? timeline.scale : timeline.translate) = std::move(read);
            } else {
                f.Fail(keysPath, fmt::format("'{}' is not a bone timeline (rotate, translate or scale)", type));
            }
            if (!f.ok()) return;
        }
        animation.bones.push_back(std::move(timeline));
    }
}

// The slot counterpart of ReadBoneTimelines. It must run after ReadSkins, because attachment keys
// are resolved to attachments while they are read.
void ReadSlotTimelines(JsonFields& f, const json& slots, const std::string& path, const SkeletonData& data,
                       Animation& animation) {
    for (const auto& item : slots.items()) {
        // Named locals, not a structured binding: the key reaches into the lambdas below.
        const std::string& slotName = item.key();
        const json& timelines = item.value();
        const std::string slotPath = JsonFields::Join(path, slotName);
        Animation::SlotTimeline timeline;
        timeline.slot = data.FindSlotIndex(slotName);
        if (timeline.slot < 0) f.Fail(slotPath, fmt::format("'{}' is not a slot", slotName));
        if (f.ok() && !timelines.is_object()) f.Fail(slotPath, "must be an object");
        if (!f.ok()) return;
        for (const auto& [type, keys] : timelines.items()) {
            const std::string keysPath = JsonFields::Join(slotPath, type);
            if (type == "attachment") {
                timeline.attachment = ReadKeys<Animation::AttachmentKey>(
                    f, keys, keysPath, animation.duration, [&](const json& k, const std::string& p, auto& key) {
                        // The name has to be written even to show nothing, so a forgotten member
                        // isn't taken for a request to hide the slot.
                        if (!f.Find(k, "name")) f.Fail(JsonFields::Join(p, "name"), "is missing (null for none)");
                        key.name = f.String(k, "name", p, false, true);
                        // Null and an empty string both end here. This leaves the lambda only: the
                        // key is still appended, with its attachment untouched, and marks the
                        // moment the slot goes empty.
                        if (key.name.empty()) return;
                        // No skin is passed, so the lookup uses the default one. The result points
                        // into data.skins, so the stored attachments must stay where they are for
                        // as long as the animations are used. Attachment keys read no curve,
                        // unlike the other kinds.
                        key.attachment = data.FindAttachment(timeline.slot, key.name);
                        if (!key.attachment)
                            f.Fail(JsonFields::Join(p, "name"),
                                   fmt::format("'{}' is not an attachment of slot '{}' in the default skin",
                                               key.name, slotName));
                    });
            } else if (type == "color") {
                timeline.color = ReadKeys<Animation::ColorKey>(
                    f, keys, keysPath, animation.duration, [&](const json& k, const std::string& p, auto& key) {
                        // The colour is required here, so the white fallback on the next line only
                        // fills a key that has already failed.
                        if (!f.Find(k, "color")) f.Fail(JsonFields::Join(p, "color"), "is missing");
                        key.color = f.ColorHex(k, "color", p, Color::white());
                        key.curve = ReadCurve(f, k, p);
                    });
            } else {
                f.Fail(keysPath, fmt::format("'{}' is not a slot timeline (attachment or color)", type));
            }
            if (!f.ok()) return;
        }
        animation.slots.push_back(std::move(timeline));
    }
}

// Runs last because it resolves names against bones, slots and skins. The section is optional, and
// a skeleton without it loads with no animations. Names come from the keys of a JSON object, so no
// two animations can share one.
void ReadAnimations(JsonFields& f, const json& root, SkeletonData& data) {
    const json* animations = f.Object(root, "animations", "", false);
    if (!animations) return;
    for (const auto& [name, a] : animations->items()) {
        if (!f.ok()) return;
        const std::string path = JsonFields::Join("animations", name);
        if (!a.is_object()) {
            f.Fail(path, "must be an object");
            return;
        }
        Animation animation;
        animation.name = name;
        if (const json* bones = f.Object(a, "bones", path, false))
            ReadBoneTimelines(f, *bones, JsonFields::Join(path, "bones"), data, animation);
        if (!f.ok()) return;
        if (const json* slots = f.Object(a, "slots", path, false))
            ReadSlotTimelines(f, *slots, JsonFields::Join(path, "slots"), data, animation);
        if (!f.ok()) return;
        if (const json* events = f.Array(a, "events", path, false)) {
            const std::string eventsPath = JsonFields::Join(path, "events");
            for (std::size_t i = 0; i < events->size() && f.ok(); ++i) {
                const std::string p = JsonFields::Index(eventsPath, i);
                const json& e = (*events)[i];
                if (!e.is_object()) {
                    f.Fail(p, "must be an object");
                    break;
                }
                Animation::Event event;
                event.time = f.RequiredFloat(e, "time", p);
                if (event.time < 0.0f) f.Fail(JsonFields::Join(p, "time"), "must not be negative");
                event.name = f.String(e, "name", p, true);
                event.intValue = f.Int(e, "int", p, 0);
                event.floatValue = f.Float(e, "float", p, 0.0f);
                event.stringValue = f.String(e, "string", p, false);
                // Events count towards the length too: with the last key at 1.0 and an event at
                // 1.2, the animation lasts 1.2 seconds.
                animation.duration = std::max(animation.duration, event.time);
                animation.events.push_back(std::move(event));
            }
            // Events, unlike keys, may be written in any order. The stable sort keeps file order
            // among equal times: a at 0.5, b at 0.2 and c at 0.5 become b, a, c.
            std::stable_sort(animation.events.begin(), animation.events.end(),
                             [](const auto& x, const auto& y) { return x.time < y.time; });
        }
        data.animations.push_back(std::move(animation));
    }
}

// The cache is built on first use, which avoids depending on the initialisation order of globals.
// Find and ClearCache both go through it; Parse and LoadFile do not touch it when called directly.
JsonAssetCache<SkeletonData>& TheCache() {
    static JsonAssetCache<SkeletonData> cache("skeletons", "a skeleton name", "Skeleton", &SkeletonData::LoadFile);
    return cache;
}

}  // namespace

// Runs the readers in dependency order with one JsonFields collecting the fault: slots need bones,
// skins need slots, and animations need all three. Each stage is skipped after a fault, so later
// ones can rely on what earlier ones stored. `error` is written only on failure and may be null.
std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view text, std::string_view fileName,
                                                        std::string* error) {
    JsonFields f{std::string(fileName)};
    const json root = f.Parse(text);
    auto data = std::make_shared<SkeletonData>();
    if (f.ok() && !root.is_object()) f.Fail("", "must be a JSON object");
    if (f.ok()) data->name = f.String(root, "name", "", true);
    if (f.ok()) ReadBones(f, root, *data);
    if (f.ok()) ReadSlots(f, root, *data);
    if (f.ok()) ReadSkins(f, root, *data);
    if (f.ok()) ReadAnimations(f, root, *data);
    if (!f.ok()) {
        if (error) *error = f.error();
        return nullptr;
    }
    // The object was filled through a non-const pointer and becomes const on return, so everything
    // that shares it sees finished data.
    return data;
}

// Reads the file anew on each call. `shown` receives the name to use for the file in messages and
// is handed to Parse, so read and parse faults name it alike.
std::shared_ptr<const SkeletonData> SkeletonData::LoadFile(const std::filesystem::path& file, std::string* error) {
    std::string shown;
    const auto text = detail::JsonFields::ReadDataFile(file, shown, error);
    if (!text) return nullptr;
    return Parse(*text, shown, error);
}

std::shared_ptr<const SkeletonData> SkeletonData::Find(std::string_view skeletonName) {
    return TheCache().Find(skeletonName);
}

// Skeletons still held by a caller stay alive through their shared_ptr; a later Find may then give
// a different object for the same name.
void SkeletonData::ClearCache() { TheCache().Clear(); }

}  // namespace engine::anim
