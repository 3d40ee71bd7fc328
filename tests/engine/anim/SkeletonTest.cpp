/*
 * Tests skeleton data, poses and animation playback on a small arm defined as JSON text, then the
 * skeletons in the assets folder and the component that plays them on the frame clock. The pose
 * tests share one path: the text is parsed to data, an animation state advances its time and
 * applies it to a skeleton, and world transforms are computed last. Expected numbers are worked
 * out from the arm's keys, so editing a key there changes what many tests must expect. The fault
 * tests also search that text for exact fragments.
 */
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>
#include <fstream>

#include <unistd.h>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::anim;

namespace {

// A small arm: root → shoulder (rotated by "swing") → hand one unit along the shoulder's y.
constexpr const char* kArm = R"({
  "name": "arm",
  "bones": [
    {"name": "root"},
    {"name": "shoulder", "parent": "root", "x": 0, "y": 2, "rotation": 10},
    {"name": "hand", "parent": "shoulder", "x": 0, "y": 1, "scaleX": 2}
  ],
  "slots": [
    {"name": "body", "bone": "shoulder", "attachment": "body", "color": "FFFFFFFF"},
    {"name": "weapon", "bone": "hand", "attachment": "sword_01", "color": "FF000080"}
  ],
  "skins": {"default": {
    "body": {"body": {"image": "hero/body", "width": 1, "height": 2}},
    "weapon": {"sword_01": {"image": "hero/sword_01", "x": 0.5, "width": 2, "height": 0.5, "rotation": 90},
               "sword_02": {"image": "hero/sword_02", "width": 2, "height": 0.5}}
  }},
  "animations": {
    "swing": {
      "bones": {"shoulder": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 80}],
                             "translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}, {"time": 0.5, "x": 1, "y": 0}],
                             "scale": [{"time": 0, "x": 1, "y": 1, "curve": "smooth"}, {"time": 1, "x": 3, "y": 1}]}},
      "slots": {"weapon": {"attachment": [{"time": 0.5, "name": "sword_02"}, {"time": 0.8, "name": null}],
                           "color": [{"time": 0, "color": "FFFFFFFF"}, {"time": 1, "color": "00000000"}]}},
      "events": [{"time": 0, "name": "begin"}, {"time": 0.35, "name": "hit", "int": 3}]
    },
    "idle": {"bones": {"hand": {"rotate": [{"time": 0, "angle": 0}, {"time": 2, "angle": 20}]}}}
  }
})";

std::shared_ptr<const SkeletonData> Arm() {
    std::string error;
    auto data = SkeletonData::Parse(kArm, "skeletons/arm.json", &error);
    EXPECT_TRUE(data) << error;
    return data;
}

// Poses a fresh skeleton with the state at `time` seconds of `animation`.
struct Posed {
    explicit Posed(std::shared_ptr<const SkeletonData> d) : data(std::move(d)), skeleton(data), state(data) {}
    // The argument is a step added to the state's time, not a position: At(0.25) followed by
    // At(0.3) poses the arm at 0.55 s. Apply writes the local bone and slot values, so the world
    // transforms have to be updated after it or they would still show the previous pose.
    void At(float seconds) {
        state.Update(seconds);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
    }
    // Must stay the first member. Members are initialised in the order of declaration, and the
    // skeleton and the state are both built from this pointer after the constructor's argument has
    // been moved into it.
    std::shared_ptr<const SkeletonData> data;
    Skeleton skeleton;
    AnimationState state;
};

TEST(Skeleton, SetupPoseComposesBonesAndAttachmentsThroughTheirParents) {
    Skeleton s(Arm());
    const Bone& hand = *s.FindBone("hand");
    // The shoulder at (0, 2) turned 10° counter-clockwise; the hand one unit up the shoulder.
    EXPECT_NEAR(hand.WorldX(), -std::sin(10.0f * 3.14159265f / 180.0f), 1e-5f);
    // The hand's offset (0, 1) turned by 10° is (-0.174, 0.985), and adding the shoulder's (0, 2)
    // gives about (-0.174, 2.985). The hand has no rotation of its own, so its world rotation is
    // the shoulder's.
    EXPECT_NEAR(hand.WorldY(), 2.0f + std::cos(10.0f * 3.14159265f / 180.0f), 1e-5f);
    EXPECT_NEAR(hand.WorldRotation(), 10.0f, 1e-4f);
    const Slot& weapon = *s.FindSlot("weapon");
    ASSERT_NE(weapon.attachment(), nullptr);
    EXPECT_EQ(weapon.attachment()->name, "sword_01");
    // Colours are written as RRGGBBAA, so "FF000080" has alpha 0x80, which is 128 of 255.
    EXPECT_NEAR(weapon.color.a, 128.0f / 255.0f, 1e-6f);
    // The sword's corners: offset 0.5 along x, turned 90°: its 2-unit length runs along y.
    const auto& c = weapon.attachment()->corners;
    // Corner 0 starts at (-1, -0.25), half the size to the lower left. A 90° turn maps (x, y) to
    // (-y, x), giving (0.25, -1), and the offset then adds 0.5 to x. Corner 2 goes from (1, 0.25)
    // to (-0.25, 1) and ends at (0.25, 1). Rotating after the offset would give other numbers.
    EXPECT_NEAR(c[0].x, 0.75f, 1e-5f);
    EXPECT_NEAR(c[0].y, -1.0f, 1e-5f);
    EXPECT_NEAR(c[2].x, 0.25f, 1e-5f);
    EXPECT_NEAR(c[2].y, 1.0f, 1e-5f);
    EXPECT_EQ(s.FindBone("nope"), nullptr);
    EXPECT_EQ(s.FindSlot("nope"), nullptr);
}

TEST(Skeleton, PoseAtSetTimesFollowsKeysAndCurves) {
    struct Case {
        float time;
        float rotation, x, scaleX;
    };
    // rotate linear 0→80 over 1 s on top of the setup 10°; translate stepped (0 until 0.5 s, then 1);
    // scale smooth (smoothstep) 1→3 times the setup 1.
    for (const Case c : {Case{0.0f, 10.0f, 0.0f, 1.0f}, Case{0.25f, 30.0f, 0.0f, 1.3125f},
                         Case{0.5f, 50.0f, 1.0f, 2.0f}, Case{0.75f, 70.0f, 1.0f, 2.6875f},
                         Case{1.0f, 90.0f, 1.0f, 3.0f}}) {
        // A fresh skeleton and state for each case, so every time is reached in a single step from
        // zero and nothing carries over. At 0.25 s smoothstep gives 0.0625 * 2.5 = 0.15625, hence
        // a scale of 1 + 2 * 0.15625 = 1.3125. At exactly 0.5 s the stepped curve already has its
        // new value.
        Posed p(Arm());
        p.state.SetAnimation(0, "swing", false);
        p.At(c.time);
        const Bone& shoulder = *p.skeleton.FindBone("shoulder");
        EXPECT_NEAR(shoulder.rotation, c.rotation, 1e-3f) << c.time;
        EXPECT_NEAR(shoulder.x, c.x, 1e-5f) << c.time;
        EXPECT_NEAR(shoulder.scaleX, c.scaleX, 1e-4f) << c.time;
        EXPECT_NEAR(shoulder.y, 2.0f, 1e-6f);  // translate offsets the setup position
    }
}

TEST(Skeleton, LoopingWrapsTimeAndANonLoopingEntryHoldsItsEnd) {
    Posed looping(Arm());
    looping.state.SetAnimation(0, "swing", true);
    // 1.25 s wraps to 0.25 s of the one-second loop: 10° from the setup plus 20° from the key
    // curve.
    looping.At(1.25f);
    EXPECT_NEAR(looping.skeleton.FindBone("shoulder")->rotation, 30.0f, 1e-3f);

    Posed once(Arm());
    TrackEntry* e = once.state.SetAnimation(0, "swing", false);
    once.At(0.9f);
    EXPECT_FALSE(e->IsComplete());
    // The steps add up to 1.5 s, past the end. The animation time is held at 1.0 and the pose
    // stays on the last key, 10° + 80°.
    once.At(0.6f);
    EXPECT_TRUE(e->IsComplete());
    EXPECT_NEAR(once.skeleton.FindBone("shoulder")->rotation, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(e->AnimationTime(), 1.0f);
}

TEST(Skeleton, AttachmentAndColourTimelinesSwitchSlotsAndLeaveThemOnChange) {
    Posed p(Arm());
    p.state.SetAnimation(0, "swing", false);
    const Slot& weapon = *p.skeleton.FindSlot("weapon");
    p.At(0.25f);
    EXPECT_EQ(weapon.attachment()->name, "sword_01");  // before the first key: as it was
    // The colour runs linearly from opaque white to all zeros, so a quarter of the way each
    // channel is at 0.75.
    EXPECT_NEAR(weapon.color.r, 0.75f, 1e-5f);
    // The steps accumulate to 0.55 s and then 0.85 s, which lie just past the keys at 0.5 s
    // (another sword) and 0.8 s (a null name, which empties the slot).
    p.At(0.3f);
    EXPECT_EQ(weapon.attachment()->name, "sword_02");
    p.At(0.3f);
    EXPECT_EQ(weapon.attachment(), nullptr);

    // Another animation puts back what "swing" keyed; the setup pose does the same for everything.
    p.state.SetAnimation(0, "idle", true);
    // A step of zero still applies the pose. "idle" has no slot timelines, so the sword and its
    // half-transparent colour can only come back by resetting what "swing" had changed.
    p.At(0.0f);
    ASSERT_NE(weapon.attachment(), nullptr);
    EXPECT_EQ(weapon.attachment()->name, "sword_01");
    EXPECT_NEAR(weapon.color.a, 128.0f / 255.0f, 1e-6f);

    EXPECT_TRUE(p.skeleton.SetAttachment("weapon", "sword_02"));
    // An empty name empties the slot and counts as success. An unknown attachment or an unknown
    // slot returns false and leaves the slot as it was, which is why "sword_02" is still there
    // afterwards.
    EXPECT_TRUE(p.skeleton.SetAttachment("body", ""));
    EXPECT_FALSE(p.skeleton.SetAttachment("weapon", "sword_99"));
    EXPECT_FALSE(p.skeleton.SetAttachment("shield", "sword_01"));
    EXPECT_EQ(weapon.attachment()->name, "sword_02");
    EXPECT_EQ(p.skeleton.FindSlot("body")->attachment(), nullptr);
    p.skeleton.SetToSetupPose();
    EXPECT_EQ(weapon.attachment()->name, "sword_01");
    EXPECT_EQ(p.skeleton.FindSlot("body")->attachment()->name, "body");
}

TEST(Skeleton, EventsAndCompletionsFireOncePerCrossingAndListenersMayChangeTheAnimation) {
    Posed p(Arm());
    std::vector<std::string> seen;
    p.state.Event = [&](TrackEntry& e, const Animation::Event& ev) {
        // The integer is appended only when it is not zero, so the event with "int": 3 is recorded
        // as "swing:hit3" and "begin" has no suffix.
        seen.push_back(e.name() + ":" + ev.name + (ev.intValue ? std::to_string(ev.intValue) : ""));
    };
    p.state.Complete = [&](TrackEntry& e) { seen.push_back(e.name() + ":complete"); };
    p.state.SetAnimation(0, "swing", true);
    // The first step must already report the event keyed at time zero, although the playback
    // starts on it and does not pass over it. The next step ends at 0.4 s and crosses the hit at
    // 0.35 s.
    p.At(0.1f);
    p.At(0.3f);
    p.At(0.7f);  // 1.1 s: a loop ends, and "begin" at 1.0 fires again
    EXPECT_EQ(seen, (std::vector<std::string>{"swing:begin", "swing:hit3", "swing:complete", "swing:begin"}));

    // Death then idle: a Complete listener replaces the entry that is completing.
    seen.clear();
    TrackEntry* death = p.state.SetAnimation(0, "swing", false);
    // This runs while the state is still handling the old entry, which must stay usable until its
    // callbacks are done. The state's own Complete listener is called for "swing" too, and records
    // its name, in the same update.
    death->Complete = [&](TrackEntry&) { p.state.SetAnimation(0, "idle", true); };
    p.At(1.5f);
    ASSERT_NE(p.state.GetCurrent(0), nullptr);
    EXPECT_EQ(p.state.GetCurrent(0)->name(), "idle");
    EXPECT_EQ(seen.back(), "swing:complete");
}

TEST(Skeleton, TimeScalesMultiply) {
    Posed p(Arm());
    TrackEntry* e = p.state.SetAnimation(0, "swing", true);
    e->timeScale = 2.0f;
    p.state.timeScale = 0.5f;
    // The step is multiplied by both scales: 0.5 * 2 * 0.5 = 0.5 s. After the state's scale
    // changes, the next step adds 0.05 * 2 * 2 = 0.2 s to reach 0.7 s; time already played is not
    // rescaled.
    p.At(0.5f);
    EXPECT_NEAR(e->trackTime, 0.5f, 1e-6f);
    p.state.timeScale = 2.0f;
    p.At(0.05f);
    EXPECT_NEAR(e->AnimationTime(), 0.7f, 1e-5f);
}

TEST(Skeleton, UnknownAnimationIsLoggedAndKeepsTheCurrentOne) {
    Log::ClearRecent();
    Posed p(Arm());
    p.state.SetAnimation(0, "idle", true);
    EXPECT_EQ(p.state.SetAnimation(0, "attack9", true), nullptr);
    // The animation exists, but a track other than 0 is refused here with a null result.
    EXPECT_EQ(p.state.SetAnimation(1, "idle", true), nullptr);
    EXPECT_TRUE(Log::Contains("no animation 'attack9'", LogLevel::Error));
    EXPECT_EQ(p.state.GetCurrent(0)->name(), "idle");
}

TEST(Skeleton, CrossFadeBlendsTheBonesOverTheMix) {
    Posed p(Arm());
    p.state.defaultMix = 0.2f;
    p.state.SetAnimation(0, "swing", false);
    p.At(1.0f);  // shoulder at 90°
    p.state.SetAnimation(0, "idle", true);
    // The fade has run for half of its 0.2 s, so the shoulder is midway between 90° and 10°.
    // Another 0.1 s finishes it, and nothing of "swing" remains in the pose.
    p.At(0.1f);  // idle leaves the shoulder at its setup 10°: halfway there
    EXPECT_NEAR(p.skeleton.FindBone("shoulder")->rotation, 50.0f, 1e-3f);
    p.At(0.1f);
    EXPECT_NEAR(p.skeleton.FindBone("shoulder")->rotation, 10.0f, 1e-3f);
}

TEST(Skeleton, QueuedAnimationStartsWhenTheCurrentCompletes) {
    Posed p(Arm());
    p.state.SetAnimation(0, "swing", false);
    p.state.AddAnimation(0, "idle", true);
    p.At(0.9f);
    EXPECT_EQ(p.state.GetCurrent(0)->name(), "swing");
    // 1.1 s in total is 0.1 s past the end of "swing". That remainder is passed on to the queued
    // entry, so the change costs no time whatever the frame length.
    p.At(0.2f);
    EXPECT_EQ(p.state.GetCurrent(0)->name(), "idle");
    EXPECT_NEAR(p.state.GetCurrent(0)->trackTime, 0.1f, 1e-5f);
}

TEST(SkeletonData, FaultsNameTheFileAndTheMember) {
    // One damaged variant of the arm: the first occurrence of find is replaced, and expected is a
    // part of the error that must result. Each fragment has to match the arm's text character for
    // character, spacing included.
    struct Case {
        const char* find;
        const char* replace;
        const char* expected;
    };
    const Case cases[] = {
        {R"("parent": "shoulder")", R"("parent": "elbow")", "bones[2].parent: 'elbow' is not a bone defined before 'hand'"},
        {R"({"name": "root"},)", R"({"name": "root"}, {"name": "root"},)", "bones[1].name: 'root' is defined twice"},
        {R"("bone": "hand")", R"("bone": "foot")", "slots[1].bone: 'foot' is not a bone"},
        {R"("attachment": "sword_01")", R"("attachment": "sword_09")", "slots[1].attachment: 'sword_09' is not an attachment"},
        {R"("color": "FF000080")", R"("color": "red")", "slots[1].color: must be a colour"},
        {R"("width": 1, "height": 2)", R"("width": 1)", "skins.default.body.body.height: is missing"},
        {R"("image": "hero/body", )", "", "skins.default.body.body.image: is missing"},
        {R"({"time": 1, "angle": 80})", R"({"time": -1, "angle": 80})", "animations.swing.bones.shoulder.rotate[1].time"},
        {R"({"time": 1, "angle": 80})", R"({"time": 1, "angle": "80"})", "rotate[1].angle: must be a number"},
        {R"("curve": "smooth")", R"("curve": "bezier")", "scale[0].curve: 'bezier' is not a curve"},
        {R"("shoulder": {"rotate")", R"("elbow": {"rotate")", "animations.swing.bones.elbow: 'elbow' is not a bone"},
        {R"("name": null)", R"("name": "axe")", "attachment[1].name: 'axe' is not an attachment of slot 'weapon'"},
        {R"("translate": [)", R"("shear": [)", "'shear' is not a bone timeline"},
        {R"("events": [{"time": 0, "name": "begin"},)", R"("events": [{"time": 0},)", "events[0].name: is missing"},
        {R"("skins": {"default": {)", R"("skins": {"extra": {)", "skins: needs a \"default\" skin"},
        {R"("name": "arm",)", R"("name": "arm",,)", "skeletons/arm.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        std::string text = kArm;
        const auto at = text.find(c.find);
        // Stops with the name of the fragment when an edit of the arm's text has made it
        // disappear. Otherwise the replacement at npos would throw std::out_of_range and give no
        // hint of the case.
        ASSERT_NE(at, std::string::npos) << c.find;
        text.replace(at, std::string(c.find).size(), c.replace);
        std::string error;
        EXPECT_EQ(SkeletonData::Parse(text, "skeletons/arm.json", &error), nullptr) << c.expected;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // rfind with position 0 can match only at the very start, so this demands that the message
        // begins with the file name.
        EXPECT_EQ(error.rfind("skeletons/arm.json: ", 0), 0u) << error;
    }
    std::string error;
    // Valid JSON whose top level is an array gets its own message, apart from the syntax error
    // tested above.
    EXPECT_EQ(SkeletonData::Parse("[1, 2]", "skeletons/x.json", &error), nullptr);
    EXPECT_NE(error.find("must be a JSON object"), std::string::npos);
}

TEST(SkeletonData, EveryShippedSkeletonLoadsWithTheAnimationsTheCharactersPlay) {
    const std::filesystem::path folder = std::filesystem::path(BRANNOCH_SOURCE_DIR) / "assets" / "skeletons";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        ++count;
        std::string error;
        auto data = SkeletonData::LoadFile(entry.path(), &error);
        ASSERT_TRUE(data) << error;
        const bool hero = entry.path().stem() == "hero";
        // The hero needs the attack chain, a skill and a death. Every other file is held to the
        // shorter list with a stun, so a new skeleton in the folder must have those names to pass.
        const std::vector<std::string> names =
            hero ? std::vector<std::string>{"idle", "move", "attack", "attack2", "attack3", "attack4", "skill", "death"}
                 : std::vector<std::string>{"idle", "move", "attack", "stun", "death"};
        for (const auto& n : names)
            EXPECT_NE(data->FindAnimation(n), nullptr) << entry.path().filename() << " lacks " << n;
        for (const Animation& a : data->animations) EXPECT_GT(a.duration, 0.0f) << a.name;
    }
    // Keeps the test from passing on an empty folder, where the loop would check nothing.
    EXPECT_GT(count, 1);
}

TEST(SkeletonAnimationComponent, PlaysOnTheFrameClockAndPosesChangesMadeLateInTheFrame) {
    Runtime runtime(std::make_unique<ManualClock>(0.1));
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto root = std::filesystem::temp_directory_path() / ("brannoch_skeleton_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "skeletons");
    { std::ofstream(root / "skeletons" / "arm.json") << kArm; }
    Paths::SetAssetPath(root);
    // The cache is emptied after the path changes, so "arm" is read from the temporary folder and
    // not taken from data loaded earlier.
    SkeletonData::ClearCache();

    GameObject* go = GameObject::Create("arm");
    auto* anim = go->AddComponent<SkeletonAnimation>("arm", "swing", true);
    ASSERT_TRUE(anim->valid());
    go->transform().SetLocalPosition({5.0f, 0.0f, 0.0f});
    // Five frames of 0.1 s reach 0.5 s: 10° + 40° of rotation, and the stepped offset of 1 that
    // starts with the key at that time. Added to the object's x of 5, it puts the bone at 6.
    for (int i = 0; i < 5; ++i) runtime.Tick();
    EXPECT_NEAR(anim->skeleton().FindBone("shoulder")->rotation, 50.0f, 1e-3f);
    EXPECT_NEAR(anim->BoneWorldPosition(*anim->skeleton().FindBone("shoulder")).x, 6.0f, 1e-4f);
    anim->timeScale = 0.0f;
    runtime.Tick();
    EXPECT_NEAR(anim->skeleton().FindBone("shoulder")->rotation, 50.0f, 1e-3f);

    // With no such file the component is still created, but invalid. Its skeleton can be queried
    // and finds nothing, and the tick below must get through with it in the scene.
    auto* missing = GameObject::Create("ghost")->AddComponent<SkeletonAnimation>("ghost", "idle");
    EXPECT_FALSE(missing->valid());
    EXPECT_TRUE(Log::Contains("skeletons/ghost.json", LogLevel::Error));
    EXPECT_EQ(missing->skeleton().FindSlot("body"), nullptr);
    runtime.Tick();

    // The asset path and the cache are global, so both are reset before the folder goes; later
    // tests must not look for or reuse the temporary arm.
    Paths::Reset();
    SkeletonData::ClearCache();
    std::filesystem::remove_all(root);
}

}  // namespace
