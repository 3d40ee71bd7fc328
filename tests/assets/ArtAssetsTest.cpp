// Checks the art and skeleton files as shipped: every picture was rasterised, every slice and skeleton
// names pictures that exist, and every skeleton's bones, slots and timelines refer to each other correctly.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The pictures and skeletons are read from the source tree, while the PNG files are looked for in
// the build tree, so the pictures must have been built before these tests run.
const fs::path kArt = fs::path(BRANNOCH_SOURCE_DIR) / "assets" / "art";
const fs::path kSkeletons = fs::path(BRANNOCH_SOURCE_DIR) / "assets" / "skeletons";
const fs::path kBuiltArt = fs::path(BRANNOCH_BINARY_DIR) / "art";

// Collects the ids by which the other data names a picture: the path below the art folder without
// its extension. "assets/art/ui/panel.svg" gives "ui/panel".
std::set<std::string> ArtIds() {
    std::set<std::string> ids;
    for (const auto& entry : fs::recursive_directory_iterator(kArt)) {
        if (entry.is_regular_file() && entry.path().extension() == ".svg") {
            fs::path rel = fs::relative(entry.path(), kArt);
            rel.replace_extension();
            // The generic form has forward slashes on each platform, which is how the JSON files
            // write their ids.
            ids.insert(rel.generic_string());
        }
    }
    return ids;
}

json Load(const fs::path& file) {
    std::ifstream in(file);
    // Parsing without exceptions turns a missing or malformed file into a discarded value, so a
    // caller has to test is_discarded or is_object before using the result.
    return json::parse(in, nullptr, false);
}

// Width and height from a PNG's header chunk, or nothing when the file is not a PNG.
std::optional<std::pair<int, int>> PngSize(const fs::path& file) {
    // Binary mode matters: the signature contains line-end bytes that text mode may translate.
    std::ifstream in(file, std::ios::binary);
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for width and height.
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(kSignature.begin(), kSignature.end(), head.begin())) return std::nullopt;
    // PNG stores its numbers with the highest byte first, so the bytes 0, 0, 2, 0 mean 512. Each
    // byte is widened to 32 unsigned bits before the shift, so the top one cannot overflow a
    // signed int.
    auto be32 = [&](int at) {
        return int(std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 |
                   std::uint32_t(head[at + 2]) << 8 | std::uint32_t(head[at + 3]));
    };
    return std::pair{be32(16), be32(20)};
}

// A missing key passes, since these fields are optional; only a value of another type is a fault.
bool IsNumber(const json& o, const char* key) { return !o.contains(key) || o[key].is_number(); }

// Every fault of one skeleton, as readable lines; empty when the skeleton is sound.
std::vector<std::string> SkeletonProblems(const json& s, const std::set<std::string>& artIds) {
    std::vector<std::string> out;
    // Ends at once, because the value() calls below throw on anything that is not an object.
    if (!s.is_object()) return {"not a JSON object"};
    if (!s.contains("name") || !s["name"].is_string()) out.push_back("no name");
    // Filled while the list is walked, so it holds just the bones seen so far. A parent must
    // therefore come before its child, which also rules out cycles and a bone that is its own
    // parent.
    std::set<std::string> bones;
    for (const auto& b : s.value("bones", json::array())) {
        std::string name = b.value("name", "");
        if (name.empty()) out.push_back("bone without a name");
        if (b.contains("parent") && !bones.count(b["parent"].get<std::string>()))
            out.push_back("bone " + name + ": parent " + b["parent"].get<std::string>() + " not listed before it");
        // The first bone may lack a parent and becomes the root; a later one without a parent is a
        // second root.
        if (!b.contains("parent") && !bones.empty()) out.push_back("bone " + name + ": second root");
        for (const char* key : {"x", "y", "rotation", "scaleX", "scaleY", "length"})
            if (!IsNumber(b, key)) out.push_back("bone " + name + ": " + key + " is not a number");
        if (!bones.insert(name).second) out.push_back("bone " + name + " listed twice");
    }
    if (bones.empty()) out.push_back("no bones");

    std::map<std::string, std::set<std::string>> slotAttachments;  // slot -> attachment names in the skin
    std::set<std::string> slots;
    for (const auto& sl : s.value("slots", json::array())) {
        std::string name = sl.value("name", "");
        if (!slots.insert(name).second) out.push_back("slot " + name + " listed twice");
        if (!bones.count(sl.value("bone", ""))) out.push_back("slot " + name + ": unknown bone " + sl.value("bone", ""));
        // Eight characters are two hex digits for each of the four channels; the length alone is
        // checked, not the digits.
        if (sl.contains("color") && sl["color"].get<std::string>().size() != 8)
            out.push_back("slot " + name + ": colour is not RRGGBBAA");
        // The bare look-up creates an empty set, so a slot without attachments is present in the
        // map too.
        slotAttachments[name];
    }
    // Kept in a named copy because items() merely refers to its object: looping over items() of
    // the temporary that value() returns would dangle before C++23. The animations and timelines
    // below are held in the same way.
    const json skins = s.value("skins", json::object());
    if (!skins.contains("default")) out.push_back("no default skin");
    for (const auto& [skinName, skin] : skins.items()) {
        for (const auto& [slotName, attachments] : skin.items()) {
            if (!slots.count(slotName)) {
                out.push_back("skin " + skinName + ": unknown slot " + slotName);
                // The attachments of an unknown slot are not examined, so one wrong slot name
                // gives one line and not a string of others.
                continue;
            }
            for (const auto& [attName, att] : attachments.items()) {
                // Names are gathered from all skins together, so an attachment found in any one of
                // them satisfies the later checks.
                slotAttachments[slotName].insert(attName);
                // Without an image field the attachment's own name serves as the picture id.
                std::string image = att.value("image", attName);
                if (!artIds.count(image)) out.push_back("attachment " + attName + ": no picture " + image);
                for (const char* key : {"x", "y", "rotation", "width", "height", "scaleX", "scaleY"})
                    if (!IsNumber(att, key)) out.push_back("attachment " + attName + ": " + key + " is not a number");
                // IsNumber lets a missing width or height through, but here it counts as 0 and is
                // reported: both are required and must be above zero.
                if (att.value("width", 0.0) <= 0 || att.value("height", 0.0) <= 0)
                    out.push_back("attachment " + attName + ": no size");
            }
        }
    }
    // A second pass over the slots, since their attachments are known only once the skins have
    // been read.
    for (const auto& sl : s.value("slots", json::array())) {
        // A missing or null attachment is allowed and means that the slot starts empty.
        if (sl.contains("attachment") && !sl["attachment"].is_null() &&
            !slotAttachments[sl.value("name", "")].count(sl["attachment"].get<std::string>()))
            out.push_back("slot " + sl.value("name", "") + ": setup attachment not in the skin");
    }

    static const std::set<std::string> kCurves{"linear", "stepped", "smooth"};
    // Checks what all timelines share (times and curve names), plus the number fields that are
    // named for each kind. The where text leads each message, such as "idle/leg/rotate".
    auto checkKeys = [&](const std::string& where, const json& keys, const std::vector<const char*>& fields) {
        double last = -1;
        for (const auto& k : keys) {
            double t = k.value("time", -1.0);
            // Times start at 0 or later and may repeat but not go back: 0.5 followed by 0.2 is
            // reported. A missing time reads as -1 and fails the first test.
            if (t < 0 || t < last) out.push_back(where + ": times missing or out of order");
            last = t;
            if (k.contains("curve") && !kCurves.count(k["curve"].get<std::string>()))
                out.push_back(where + ": unknown curve " + k["curve"].get<std::string>());
            for (const char* f : fields)
                if (!IsNumber(k, f)) out.push_back(where + ": " + f + " is not a number");
        }
    };
    const json animations = s.value("animations", json::object());
    for (const auto& [animName, anim] : animations.items()) {
        const json boneTimelines = anim.value("bones", json::object());
        for (const auto& [boneName, timelines] : boneTimelines.items()) {
            // The timelines of an unknown bone are still checked, as their keys do not depend on
            // the bone.
            if (!bones.count(boneName)) out.push_back(animName + ": unknown bone " + boneName);
            checkKeys(animName + "/" + boneName + "/rotate", timelines.value("rotate", json::array()), {"angle"});
            checkKeys(animName + "/" + boneName + "/translate", timelines.value("translate", json::array()), {"x", "y"});
            checkKeys(animName + "/" + boneName + "/scale", timelines.value("scale", json::array()), {"x", "y"});
        }
        const json slotTimelines = anim.value("slots", json::object());
        for (const auto& [slotName, timelines] : slotTimelines.items()) {
            if (!slots.count(slotName)) {
                out.push_back(animName + ": unknown slot " + slotName);
                // Stops here because the attachment check below needs the slot's own set of names.
                continue;
            }
            // A null name is a valid key that shows no attachment, so it is not looked up.
            for (const auto& k : timelines.value("attachment", json::array()))
                if (!k["name"].is_null() && !slotAttachments[slotName].count(k["name"].get<std::string>()))
                    out.push_back(animName + ": slot " + slotName + " has no attachment " + k["name"].get<std::string>());
            // With no fields listed, just the times and curves are checked.
            checkKeys(animName + "/" + slotName + "/attachment", timelines.value("attachment", json::array()), {});
            checkKeys(animName + "/" + slotName + "/color", timelines.value("color", json::array()), {});
        }
        checkKeys(animName + "/events", anim.value("events", json::array()), {});
    }
    return out;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    // Each line begins with a line break, so the list starts below the message it is appended to;
    // an empty list adds nothing.
    for (const auto& l : lines) s += "\n  " + l;
    return s;
}

std::vector<fs::path> SkeletonFiles() {
    std::vector<fs::path> files;
    // A missing folder gives an empty list, where directory_iterator would throw.
    if (!fs::exists(kSkeletons)) return files;
    for (const auto& entry : fs::directory_iterator(kSkeletons))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified; sorting makes failures appear in the same order on each
    // machine.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

TEST(ArtAssets, EveryPictureIsRasterisedToAPng) {
    auto ids = ArtIds();
    // Without this an empty folder would let the loop pass with nothing checked.
    ASSERT_FALSE(ids.empty());
    int halves = 0;
    for (const auto& id : ids) {
        auto size = PngSize(kBuiltArt / (id + ".png"));
        // An assertion and not an expectation, because the size is dereferenced right after it.
        ASSERT_TRUE(size.has_value()) << "not rasterised: " << id;
        EXPECT_GT(size->first, 0) << id;
        EXPECT_GT(size->second, 0) << id;
        // Large ones (the backgrounds) come at half their size too, for small windows to decode quickly.
        const auto half = PngSize(kBuiltArt / (id + ".half.png"));
        // The limit is on the area, not on a side: 1024 by 200 is 204800 pixels and below 262144,
        // so it must have no half copy, while 512 by 512 must have one.
        if (size->first * size->second < 512 * 512) {
            EXPECT_FALSE(half.has_value()) << id;
            continue;
        }
        ASSERT_TRUE(half.has_value()) << "no half-size copy: " << id;
        // The tolerance of one pixel covers odd sizes: a width of 1025 may be halved to 512 or
        // 513, which doubles to 1024 or 1026.
        EXPECT_NEAR(half->first * 2, size->first, 1) << id;
        EXPECT_NEAR(half->second * 2, size->second, 1) << id;
        ++halves;
    }
    // Makes sure the branch for large pictures was really taken at least once.
    EXPECT_GT(halves, 0);
}

TEST(ArtAssets, SlicesNameExistingPicturesAndFitInsideThem) {
    json slices = Load(kArt / "slices.json");
    ASSERT_TRUE(slices.is_object());
    auto ids = ArtIds();
    for (const auto& [id, b] : slices.items()) {
        ASSERT_TRUE(ids.count(id)) << "slice for a missing picture: " << id;
        for (const char* key : {"left", "top", "right", "bottom"})
            ASSERT_TRUE(b.contains(key) && b[key].is_number_integer() && b[key].get<int>() >= 0) << id << " " << key;
        auto size = PngSize(kBuiltArt / (id + ".png"));
        ASSERT_TRUE(size.has_value()) << id;
        // Strictly less leaves at least one pixel between the borders: in a width of 64, 32 and 31
        // fit but 32 and 32 do not.
        EXPECT_LT(b["left"].get<int>() + b["right"].get<int>(), size->first) << id;
        EXPECT_LT(b["top"].get<int>() + b["bottom"].get<int>(), size->second) << id;
    }
    // The screens lean on these being sliceable.
    for (const char* id : {"ui/panel", "ui/frame", "ui/button_gold", "ui/button_gold_pressed", "ui/bar_frame"})
        EXPECT_TRUE(slices.contains(id)) << id;
}

TEST(ArtAssets, UiSetIsComplete) {
    auto ids = ArtIds();
    std::vector<std::string> wanted{"icons/coin", "icons/lock", "icons/alert_dot", "icons/settings",
                                    "icons/tab_upgrade", "icons/tab_equipment", "icons/tab_craft",
                                    "icons/tab_skill", "icons/tab_dungeon", "ui/bar_frame", "ui/bar_fill_xp"};
    // Each grade needs two pictures, a frame and a label, so a new grade has to be added here to
    // be covered.
    for (const char* grade : {"common", "rare", "unique", "legend", "epic"}) {
        wanted.push_back(std::string("ui/grade_") + grade);
        wanted.push_back(std::string("ui/grade_label_") + grade);
    }
    // Both digit sets must be complete, from 0 to 9.
    for (int d = 0; d < 10; ++d) {
        wanted.push_back("digits/normal_" + std::to_string(d));
        wanted.push_back("digits/crit_" + std::to_string(d));
    }
    // Expectations do not stop the test, so one run names all the missing pictures.
    for (const auto& id : wanted) EXPECT_TRUE(ids.count(id)) << "missing " << id;
}

TEST(ArtAssets, SkeletonsAreWellFormed) {
    auto ids = ArtIds();
    for (const auto& file : SkeletonFiles()) {
        json s = Load(file);
        // Tested before the checker runs, so that a syntax error is reported as such and not as a
        // value that is no object.
        ASSERT_FALSE(s.is_discarded()) << file.filename() << " does not parse";
        auto problems = SkeletonProblems(s, ids);
        EXPECT_TRUE(problems.empty()) << file.filename() << Joined(problems);
        EXPECT_EQ(s.value("name", ""), file.stem().string()) << "a skeleton is named like its file";
    }
}

// Feeds the checker a skeleton with one fault of each kind named below, so that a checker that
// stopped reporting would not leave SkeletonsAreWellFormed passing unnoticed.
TEST(ArtAssets, CheckerFindsBrokenReferences) {
    json broken = json::parse(R"({
      "name": "broken",
      "bones": [ {"name":"root"}, {"name":"arm","parent":"hand"}, {"name":"hand","parent":"root"} ],
      "slots": [ {"name":"body","bone":"chest","attachment":"body"} ],
      "skins": { "default": { "body": { "body": {"image":"nowhere/body","width":1,"height":1} } } },
      "animations": { "idle": {
        "bones": { "leg": { "rotate": [ {"time":0.5,"angle":0}, {"time":0.2,"angle":5,"curve":"bouncy"} ] } },
        "slots": { "body": { "attachment": [ {"time":0,"name":"other"} ] } } } }
    })");
    auto problems = SkeletonProblems(broken, ArtIds());
    // Looks for a fragment in any of the lines, so the order of the problems and the text around
    // the fragment may change. Further problems do not fail the test.
    auto has = [&](const std::string& fragment) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(fragment) != std::string::npos; });
    };
    // The bone "hand" does exist, but it is listed after "arm": it is the order that is wrong.
    EXPECT_TRUE(has("parent hand not listed before it"));
    EXPECT_TRUE(has("unknown bone chest"));
    EXPECT_TRUE(has("no picture nowhere/body"));
    EXPECT_TRUE(has("unknown bone leg"));
    EXPECT_TRUE(has("out of order"));
    // The bad curve sits under the unknown bone "leg", which also shows that such timelines are
    // still examined.
    EXPECT_TRUE(has("unknown curve bouncy"));
    // The slot "body" is known and its skin holds just "body", so the look-up of "other" is
    // reached and fails.
    EXPECT_TRUE(has("has no attachment other"));
}

namespace {

// Expects a slots array whose entries each have a string name; get throws if a name is of another
// type.
std::set<std::string> SlotNames(const json& s) {
    std::set<std::string> names;
    for (const auto& sl : s["slots"]) names.insert(sl["name"].get<std::string>());
    return names;
}

// Each name is used three ways: as a slot of the hero, as the attachment set up in that slot, and,
// after "item/", as a picture id. The first pair of digits gives the tier, 01 to 05.
const std::vector<std::string> kSwordSlots{
    "Hero_Paladin_Sword_01_01", "Hero_Paladin_Sword_02_01", "Hero_Paladin_Sword_02_02", "Hero_Paladin_Sword_03_01",
    "Hero_Paladin_Sword_03_02", "Hero_Paladin_Sword_03_03", "Hero_Paladin_Sword_04_01", "Hero_Paladin_Sword_04_02",
    "Hero_Paladin_Sword_04_03", "Hero_Paladin_Sword_05_01", "Hero_Paladin_Sword_05_02", "Hero_Paladin_Sword_05_03"};
const std::vector<std::string> kShieldSlots{
    "Hero_Paladin_Shield_01_01", "Hero_Paladin_Shield_01_02", "Hero_Paladin_Shield_02_01",
    "Hero_Paladin_Shield_02_02", "Hero_Paladin_Shield_03_01", "Hero_Paladin_Shield_03_02",
    "Hero_Paladin_Shield_04_01", "Hero_Paladin_Shield_04_02", "Hero_Paladin_Shield_04_03",
    "Hero_Paladin_Shield_05_01", "Hero_Paladin_Shield_05_02", "Hero_Paladin_Shield_05_03"};
// Two glow slots for each of the five tiers, the plain one and its "_B" partner. The tier digit
// taken from a sword picture's name is put into these names.
const std::vector<std::string> kEffectSlots{"ef001",   "ef002",   "ef003",   "ef004",   "ef005",
                                            "ef001_B", "ef002_B", "ef003_B", "ef004_B", "ef005_B"};

}  // namespace

TEST(ArtAssets, HeroCarriesEveryEquipmentSlotAndAnimation) {
    json hero = Load(kSkeletons / "hero.json");
    ASSERT_TRUE(hero.is_object());
    auto slots = SlotNames(hero);
    for (const auto& list : {kSwordSlots, kShieldSlots, kEffectSlots})
        for (const auto& name : list) {
            EXPECT_TRUE(slots.count(name)) << "hero has no slot " << name;
            // The equipment look starts from the setup pose and clears all but one: every look is set up.
            for (const auto& sl : hero["slots"]) {
                if (sl["name"] == name) {
                    // The slot's setup attachment must bear the slot's own name. A missing one
                    // reads as null and fails the comparison.
                    EXPECT_EQ(sl.value("attachment", json()), json(name)) << name;
                }
            }
        }
    for (const char* anim : {"idle", "move", "attack", "attack2", "attack3", "attack4", "skill", "death"})
        EXPECT_TRUE(hero["animations"].contains(anim)) << "hero has no animation " << anim;
}

TEST(ArtAssets, EquipmentPicturesNameTheirHeroSlotAndGlow) {
    // An item picture is a five-character prefix and the slot name; its character 25 is the glow tier.
    json hero = Load(kSkeletons / "hero.json");
    auto slots = SlotNames(hero);
    auto ids = ArtIds();
    for (const auto& slot : kSwordSlots) {
        std::string picture = "item/" + slot;
        ASSERT_TRUE(ids.count(picture)) << picture;
        // Cutting five characters removes "item/" and leaves the slot name.
        EXPECT_TRUE(slots.count(picture.substr(5)));
        // In "item/Hero_Paladin_Sword_03_02" character 25, counted from 0, is the 3 of "03", so
        // the slots "ef003" and "ef003_B" must exist. Renaming the pictures would shift this
        // position.
        std::string tier(1, picture.at(25));
        EXPECT_TRUE(slots.count("ef00" + tier)) << picture;
        EXPECT_TRUE(slots.count("ef00" + tier + "_B")) << picture;
    }
    // Shields are checked without a glow tier. "Shield" is one letter longer than "Sword", so
    // character 25 of these names is the leading 0 of the tier.
    for (const auto& slot : kShieldSlots) {
        ASSERT_TRUE(ids.count("item/" + slot)) << slot;
        EXPECT_TRUE(slots.count(("item/" + slot).substr(5)));
    }
}

TEST(ArtAssets, MonstersAndBossesCarryTheAnimationsTheGamePlays) {
    int monsters = 0, bosses = 0;
    for (const auto& file : SkeletonFiles()) {
        std::string name = file.stem().string();
        // The hero has other animations and a test of his own.
        if (name == "hero") continue;
        json s = Load(file);
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix.
        bool boss = name.rfind("Monster_Boss_", 0) == 0;
        (boss ? bosses : monsters) += 1;
        // The two kinds differ: bosses need "walk" where monsters need "move", and only monsters
        // need "stun".
        std::vector<const char*> wanted = boss ? std::vector<const char*>{"idle", "walk", "attack", "death"}
                                               : std::vector<const char*>{"idle", "move", "attack", "stun", "death"};
        for (const char* anim : wanted) EXPECT_TRUE(s["animations"].contains(anim)) << name << " lacks " << anim;
        if (boss) {
            bool fxBone = false;
            for (const auto& b : s["bones"]) fxBone |= b["name"] == "FX_Bone";
            EXPECT_TRUE(fxBone) << name << " has no FX_Bone";
        }
    }
    // The minimums also guard against an empty or missing folder, with which the loop above would
    // check nothing.
    EXPECT_GE(monsters, 8) << "two kinds per normal background at least";
    EXPECT_GE(bosses, 4) << "the dragon and the three dungeon bosses";
}

TEST(ArtAssets, DesignerDataNamesExistingPicturesAndSkeletons) {
    const fs::path data = fs::path(BRANNOCH_SOURCE_DIR) / "assets" / "data";
    if (!fs::exists(data)) GTEST_SKIP() << "no designer data yet";
    auto ids = ArtIds();
    std::set<std::string> folders;
    // Keeps the top folder of each id with its slash, so "ui/panel" adds "ui/". The set decides
    // below which strings are meant as pictures.
    for (const auto& id : ids) folders.insert(id.substr(0, id.find('/') + 1));
    std::vector<std::string> missing;
    // A std::function because the lambda calls itself by name, which a plain auto variable does
    // not allow in its own initialiser. The where text is the table's file name and stays the same
    // at each depth.
    std::function<void(const json&, const std::string&)> walk = [&](const json& v, const std::string& where) {
        if (v.is_object()) {
            // Values alone are followed; the keys of an object are not taken for names.
            for (const auto& [k, child] : v.items()) walk(child, where);
        } else if (v.is_array()) {
            for (const auto& child : v) walk(child, where);
        } else if (v.is_string()) {
            const std::string s = v.get<std::string>();
            auto slash = s.find('/');
            // A string counts as a picture id only if it begins with a known art folder, so other
            // texts with a slash are left alone. The flip side is that a misspelt folder is not
            // reported.
            if (slash != std::string::npos && folders.count(s.substr(0, slash + 1)) && !ids.count(s))
                missing.push_back(where + ": picture " + s);
            // Any string that starts with "Monster_" is taken as a skeleton name and needs its own
            // JSON file.
            if (s.rfind("Monster_", 0) == 0 && !fs::exists(kSkeletons / (s + ".json")))
                missing.push_back(where + ": skeleton " + s);
        }
    };
    for (const auto& entry : fs::directory_iterator(data)) {
        if (entry.path().extension() != ".json") continue;
        json table = Load(entry.path());
        ASSERT_FALSE(table.is_discarded()) << entry.path().filename();
        walk(table, entry.path().filename().string());
    }
    // Checked after all tables have been walked, so one failure lists the missing names of all of
    // them.
    EXPECT_TRUE(missing.empty()) << Joined(missing);
}
