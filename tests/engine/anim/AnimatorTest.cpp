/*
 * Plays the knockback controller from the assets folder on a body in 0.01 s frames, and feeds
 * faulty controller texts to the parser. The fixture builds the runtime first, then the body and
 * its animator; tests set the "KnockBack" flag, tick, and read the transform back. The body rests
 * away from the origin and mirrored in x, so a clip that wrote absolute values instead of moving
 * around the rest pose would show at once.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;
using namespace engine::anim;

namespace {

// Reports a failed load with EXPECT and still returns the null pointer, because the ASSERT macros
// cannot be used in a function that returns a value.
std::shared_ptr<const AnimatorController> KnockBack() {
    std::string error;
    auto c = AnimatorController::LoadFile(std::filesystem::path(BRANNOCH_SOURCE_DIR) / "assets" / "anim" / "knockback.json",
                                          &error);
    EXPECT_TRUE(c) << error;
    return c;
}

class AnimatorFixture : public ::testing::Test {
protected:
    AnimatorFixture() : runtime(std::make_unique<ManualClock>(0.01)) {
        body = GameObject::Create("Body");
        body->transform().SetLocalPosition({3.0f, 1.0f, 0.0f});
        body->transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
        animator = body->AddComponent<Animator>(KnockBack());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Tick();
    }
    Runtime runtime;
    GameObject* body = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorFixture, KnockBackPlaysItsClipOnceAroundTheRestPoseAndConsumesTheFlag) {
    Frames(3);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(body->transform().localPosition(), Vector3(3.0f, 1.0f, 0.0f));

    animator->SetBool("KnockBack", true);
    Frames(1);
    EXPECT_EQ(animator->currentState(), "KnockBack");
    EXPECT_FALSE(animator->GetBool("KnockBack"));  // consumed on entry
    Frames(7);                                      // 0.07 s into the clip: the farthest point
    // The frame that entered the state left the clip at time zero, so the seven later frames give
    // 0.07 s. The values are relative to the rest pose: x stands 0.22 beyond 3.
    EXPECT_NEAR(body->transform().localPosition().x, 3.22f, 1e-3f);
    EXPECT_NEAR(body->transform().localScale().x, -0.9f, 1e-3f);  // the facing flip is kept
    EXPECT_NEAR(body->transform().localRotation(), -8.0f, 1e-2f);

    // A second hit during the reaction starts it again.
    animator->SetBool("KnockBack", true);
    Frames(1);
    EXPECT_NEAR(animator->normalizedTime(), 0.0f, 1e-5f);
    // The restart put the clip back to zero, so 32 frames make 0.32 s. The exact comparisons below
    // hold only if the rest values themselves are written back; summed offsets would leave
    // rounding errors.
    Frames(32);  // the 0.3 s clip has ended
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(body->transform().localPosition(), Vector3(3.0f, 1.0f, 0.0f));
    EXPECT_EQ(body->transform().localScale(), Vector3(-1.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(body->transform().localRotation(), 0.0f);

    // Others may move the object while it idles.
    body->transform().SetLocalPosition({9.0f, 0.0f, 0.0f});
    // An idle state that kept writing the remembered rest pose would pull x back to 3 here.
    Frames(5);
    EXPECT_FLOAT_EQ(body->transform().localPosition().x, 9.0f);
}

TEST_F(AnimatorFixture, DeactivationPutsTheObjectBackAtRestAndUnknownNamesAreLoggedOnce) {
    animator->SetBool("KnockBack", true);
    Frames(5);
    // Four frames into the clip the body is displaced. No tick follows, so the rest pose must be
    // restored within the deactivation itself.
    body->SetActive(false);
    EXPECT_EQ(body->transform().localPosition(), Vector3(3.0f, 1.0f, 0.0f));
    Log::ClearRecent();
    // The lower-case b makes this an unknown name, as parameter names are case-sensitive. The
    // second call must add no log entry, and the value set is not stored.
    animator->SetBool("Knockback", true);
    animator->SetBool("Knockback", true);
    EXPECT_EQ(Log::Count("no parameter 'Knockback'"), 1u);
    EXPECT_FALSE(animator->GetBool("Knockback"));
}

TEST(AnimatorControllerData, FaultsNameTheFileAndTheMember) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"clips": {"a": {}}, "states": []})", "states: needs at least one state"},
        {R"({"clips": {"a": {}}, "states": [{"name": "S", "clip": "b"}]})", "states[0].clip: 'b' is not a clip"},
        {R"({"clips": {"a": {"curves": {"z": [{"time": 0, "value": 1}]}}}, "states": [{"name": "S", "clip": "a"}]})",
         "clips.a.curves.z: 'z' is not a channel"},
        {R"({"parameters": {"Hit": 0}, "clips": {"a": {}}, "states": [{"name": "S", "clip": "a"}]})",
         "parameters.Hit: must be true or false"},
        {R"({"clips": {"a": {}}, "states": [{"name": "S", "clip": "a", "onEnter": {"Hit": false}}]})",
         "states[0].onEnter.Hit: 'Hit' is not a parameter"},
        {R"({"clips": {"a": {}}, "states": [{"name": "S", "clip": "a"}], "transitions": [{"from": "S", "to": "T", "exitTime": 1}]})",
         "transitions[0].to: 'T' is not a state"},
        {R"({"clips": {"a": {}}, "states": [{"name": "S", "clip": "a"}], "transitions": [{"from": "S", "to": "S"}]})",
         "transitions[0]: needs a \"when\" or an \"exitTime\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AnimatorController::Parse(c.text, "anim/bad.json", &error), nullptr) << c.expected;
        // The file label, a colon and the member path must stand directly together. Parse takes
        // the text itself, so the label is no file that has to exist.
        EXPECT_NE(error.find(std::string("anim/bad.json: ") + c.expected), std::string::npos) << error;
    }
}

}  // namespace
