/*
 * Tests tweens, sequences and their callbacks on transforms, with a manual clock that advances
 * 1/60 s per tick. Each test creates a tween, runs a counted number of frames and compares the
 * transform with the value worked out for that time, so 15 frames stand for a quarter of a second.
 * Tweens are updated by the runtime's tick, not by the tests, and the handles returned are used to
 * configure, stop or query them. The log, the time scale and the drawing switch are shared state
 * that some tests change or read.
 */
#include "engine/anim/TweenManager.h"
#include "engine/anim/Tweens.h"
#include "engine/core/FrameDrawing.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

using namespace engine;
using namespace engine::anim;

namespace {

class Tweens : public ::testing::Test {
protected:
    Tweens() : runtime(std::make_unique<ManualClock>(1.0 / 60.0)) { Log::ClearRecent(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Tick();
    }
    // The tests count on a new transform standing at zero with a scale of one. The reference
    // belongs to its game object and is of no use once that is destroyed.
    Transform& NewTransform(const char* name = "t") { return GameObject::Create(name)->transform(); }

    Runtime runtime;
};

TEST_F(Tweens, LinearMoveReachesItsEndOnTheLastFrameAndCompletesOnce) {
    Transform& t = NewTransform();
    int completed = 0;
    DOLocalMoveY(t, 3.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Frames(15);
    EXPECT_NEAR(t.localPosition().y, 1.5f, 1e-4f);
    // 29 frames are about 0.483 s, so the tween must still be short of its end and its callback
    // not yet called.
    Frames(14);
    EXPECT_EQ(completed, 0);
    EXPECT_LT(t.localPosition().y, 3.0f);
    Frames(1);  // the 30th frame of 1/60 s ends the 0.5 s tween
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(t.localPosition().y, 3.0f);
    Frames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(Tweens, DefaultEaseIsOutQuadAndOtherAxesAreLeftAlone) {
    Transform& t = NewTransform();
    t.SetLocalPosition({7.0f, 0.0f, 2.0f});
    Tween tween = DOLocalMoveY(t, 1.0f, 1.0f);
    Frames(30);
    EXPECT_NEAR(t.localPosition().y, 0.75f, 1e-3f);  // 1 - (1 - 0.5)^2
    // Moves x from outside while the y tween runs. The tween must combine its new y with the x and
    // z found at each write; a whole position remembered from the start would put x back to 7.
    t.SetLocalPosition({9.0f, t.localPosition().y, 2.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(t.localPosition().x, 9.0f);
    EXPECT_FLOAT_EQ(t.localPosition().z, 2.0f);
    EXPECT_TRUE(tween.IsActive());
}

// Each curve at a quarter of a one-second move, from the closed forms of the classic easing equations
// (Back overshoot 1.70158, Elastic period 0.3, 0.45 for InOut). An InOut curve mirrors itself about the middle.
TEST_F(Tweens, EveryEaseFollowsItsCurve) {
    struct Case {
        Ease ease;
        float atQuarter;
    };
    const Case cases[] = {
        {Ease::Linear, 0.250000f},     {Ease::InSine, 0.076120f},      {Ease::OutSine, 0.382683f},
        {Ease::InOutSine, 0.146447f},  {Ease::InQuad, 0.062500f},      {Ease::OutQuad, 0.437500f},
        {Ease::InOutQuad, 0.125000f},  {Ease::InCubic, 0.015625f},     {Ease::OutCubic, 0.578125f},
        {Ease::InOutCubic, 0.062500f}, {Ease::InQuart, 0.003906f},     {Ease::OutQuart, 0.683594f},
        {Ease::InOutQuart, 0.031250f}, {Ease::InQuint, 0.000977f},     {Ease::OutQuint, 0.762695f},
        {Ease::InOutQuint, 0.015625f}, {Ease::InExpo, 0.005524f},      {Ease::OutExpo, 0.823223f},
        {Ease::InOutExpo, 0.015625f},  {Ease::InCirc, 0.031754f},      {Ease::OutCirc, 0.661438f},
        {Ease::InOutCirc, 0.066987f},  {Ease::InElastic, -0.005524f},  {Ease::OutElastic, 0.911612f},
        {Ease::InOutElastic, 0.011969f}, {Ease::InBack, -0.064137f},   {Ease::OutBack, 0.817410f},
        {Ease::InOutBack, -0.099682f}, {Ease::InBounce, 0.027344f},    {Ease::OutBounce, 0.472656f},
        {Ease::InOutBounce, 0.117188f},
    };
    // For these curves f(1 - t) = 1 - f(t), so the value at three quarters follows from the one in
    // the table: InOutQuad gives 0.125 and then 0.875.
    const std::vector<Ease> mirrored = {Ease::InOutSine,  Ease::InOutQuad,    Ease::InOutCubic, Ease::InOutQuart,
                                        Ease::InOutQuint, Ease::InOutExpo,    Ease::InOutCirc,  Ease::InOutElastic,
                                        Ease::InOutBack,  Ease::InOutBounce};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        Transform& t = NewTransform();
        DOLocalMoveX(t, 1.0f, 1.0f).SetEase(c.ease);
        Frames(15);
        EXPECT_NEAR(t.localPosition().x, c.atQuarter, 2e-4f);
        Frames(30);
        if (std::find(mirrored.begin(), mirrored.end(), c.ease) != mirrored.end()) {
            EXPECT_NEAR(t.localPosition().x, 1.0f - c.atQuarter, 2e-4f);
        }
        Frames(15);
        // The exact end value is required from every curve, including those whose formula only
        // comes close to 1 or swings around it.
        EXPECT_FLOAT_EQ(t.localPosition().x, 1.0f);
    }
}

TEST_F(Tweens, DelayedTweenReadsItsStartValueWhenTheDelayEnds) {
    Transform& t = NewTransform();
    DOLocalMoveX(t, 10.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(20);
    EXPECT_FLOAT_EQ(t.localPosition().x, 0.0f);
    t.SetLocalPosition({6.0f, 0.0f, 0.0f});  // moved during the delay: the tween starts from here
    // These ten frames use up the rest of the delay. The next fifteen are half of the tween, from
    // 6 towards 10, which gives 8; a start value read at creation would give 5.
    Frames(10);
    Frames(15);
    EXPECT_NEAR(t.localPosition().x, 8.0f, 1e-3f);
    Frames(15);
    EXPECT_FLOAT_EQ(t.localPosition().x, 10.0f);
}

TEST_F(Tweens, LoopTypes) {
    struct Case {
        LoopType type;
        float afterOneAndAHalf;  // of three 1 s loops from 0 to 1
        float atEnd;
    };
    for (const Case c : {Case{LoopType::Restart, 0.5f, 1.0f}, Case{LoopType::Yoyo, 0.5f, 1.0f},
                         Case{LoopType::Incremental, 1.5f, 3.0f}}) {
        Transform& t = NewTransform();
        int steps = 0;
        // Incremental adds the distance of each finished loop, so it is at 1.5 halfway through the
        // second and ends at 3. The step callback is called for the last loop too, hence three
        // calls.
        DOLocalMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, c.type).OnStepComplete([&] { ++steps; });
        Frames(90);
        EXPECT_NEAR(t.localPosition().x, c.afterOneAndAHalf, 1e-3f) << static_cast<int>(c.type);
        Frames(90);
        EXPECT_NEAR(t.localPosition().x, c.atEnd, 1e-4f) << static_cast<int>(c.type);
        EXPECT_EQ(steps, 3);
    }
    // A yoyo's second loop runs backwards.
    Transform& y = NewTransform();
    // Restart and Yoyo both stand at 0.5 after one and a half loops, so the table cannot tell them
    // apart. At 1.25 s they differ: a yoyo has come back to 0.75, where a restart would be at
    // 0.25. An even number of loops ends at the start value.
    DOLocalMoveX(y, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Frames(75);
    EXPECT_NEAR(y.localPosition().x, 0.75f, 1e-3f);
    Frames(45);
    EXPECT_NEAR(y.localPosition().x, 0.0f, 1e-4f);
}

TEST_F(Tweens, KillStopsWithoutCompletingAndCompleteJumpsToTheEnd) {
    Transform& a = NewTransform("a");
    Transform& b = NewTransform("b");
    int completedA = 0, completedB = 0;
    DOLocalMoveX(a, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completedA; });
    DOScale(a, 2.0f, 1.0f).OnComplete([&] { ++completedA; });
    DOLocalMoveX(b, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completedB; });
    Frames(30);
    // Both the move and the scale tween of this transform are stopped and counted, and neither
    // calls its OnComplete.
    EXPECT_EQ(DOKill(a), 2);
    const float stoppedAt = a.localPosition().x;
    EXPECT_NEAR(stoppedAt, 0.5f, 1e-3f);
    // With true the tween is first taken to its end: the final value is written and OnComplete is
    // called once, without waiting for a frame.
    EXPECT_EQ(DOKill(b, true), 1);
    EXPECT_FLOAT_EQ(b.localPosition().x, 1.0f);
    EXPECT_EQ(completedB, 1);
    Frames(60);
    EXPECT_EQ(completedA, 0);
    EXPECT_FLOAT_EQ(a.localPosition().x, stoppedAt);
    EXPECT_EQ(completedB, 1);
}

// While frames go undrawn a look tween writes only at its end and before drawings; whenever it is seen or
// read it stands where an ordinary twin tween stands.
TEST_F(Tweens, ALookTweenInUndrawnFramesStandsWhereItsTwinDoesWheneverItIsSeen) {
    FrameDrawing::SetDrawn(false);
    Transform& look = NewTransform("look");
    Transform& twin = NewTransform("twin");
    // Exact equality is intended. Both transforms get the same tweens in the same order and
    // frames, so a value written late must still be the same float.
    const auto same = [&] { return look.localPosition().y == twin.localPosition().y; };
    DOLocalMoveY(look, 3.0f, 0.5f).SetLook();
    DOLocalMoveY(twin, 3.0f, 0.5f);
    Frames(10);
    EXPECT_FALSE(same());  // nothing drawn: its latest values wait
    FrameDrawing::BeforeDraw();
    EXPECT_TRUE(same());
    // Reaches the 30th frame, the end of the 0.5 s, with no further call to BeforeDraw.
    Frames(20);
    EXPECT_FLOAT_EQ(look.localPosition().y, 3.0f);  // finished in its place without a drawing
    EXPECT_TRUE(same());

    Tween killed = DOLocalMoveY(look, 0.0f, 1.0f).SetLook();
    DOLocalMoveY(twin, 0.0f, 1.0f);
    Frames(12);
    // Stopping the look tween has to write the value it was holding back; otherwise the transform
    // would stay where it was last written while the twin stands twelve frames further on.
    killed.Kill();
    DOKill(twin);
    EXPECT_TRUE(same());  // stopped where it stood

    DOLocalMoveY(look, 5.0f, 1.0f).SetLook();
    DOLocalMoveY(twin, 5.0f, 1.0f);
    Frames(6);
    DOLocalMoveY(look, 1.0f, 1.0f);  // an ordinary tween taking over reads the caught-up place
    DOLocalMoveY(twin, 1.0f, 1.0f);
    Frames(3);
    FrameDrawing::BeforeDraw();
    EXPECT_TRUE(same());
}

TEST_F(Tweens, TweenOnADestroyedTargetEndsQuietly) {
    GameObject* go = GameObject::Create("doomed");
    int completed = 0;
    Tween tween = DOLocalMoveX(go->transform(), 1.0f, 0.5f).OnComplete([&] { ++completed; });
    Sequence seq = Sequence::Create();
    // The nested move has the doomed target, while the callback belongs to the sequence. After the
    // target is gone the sequence keeps its timing and still reaches the callback at 0.2 s.
    seq.Append(DOLocalMoveY(go->transform(), 1.0f, 0.2f)).AppendCallback([&] { ++completed; });
    Frames(5);
    Destroy(go);
    Frames(60);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completed, 1);  // only the sequence's own callback: the sequence itself is not bound
    EXPECT_EQ(Log::Count("Exception"), 0u);
}


TEST_F(Tweens, SequenceReadsEachStartWhenReachedAndRunsJoinsAndCallbacksOnTime) {
    // The boss bar's bounce: to -51 in 0.05 s, then -45 in 0.1 s, then -48 in 0.05 s.
    Transform& bar = NewTransform("bar");
    Transform& other = NewTransform("other");
    bar.SetLocalPosition({0.0f, -48.0f, 0.0f});
    std::vector<double> calls;
    int completed = 0;
    Sequence seq = Sequence::Create();
    seq.Append(DOLocalMoveY(bar, -51.0f, 0.05f).SetEase(Ease::Linear))
        .Append(DOLocalMoveY(bar, -45.0f, 0.1f).SetEase(Ease::Linear))
        .Join(DOLocalMoveX(other, 1.0f, 0.1f).SetEase(Ease::Linear))
        .Append(DOLocalMoveY(bar, -48.0f, 0.05f).SetEase(Ease::Linear))
        .AppendInterval(0.1f)
        .AppendCallback([&] { calls.push_back(Time::time); });
    seq.OnComplete([&] { ++completed; });
    // The appended parts add up to 0.05 + 0.1 + 0.05 + 0.1 = 0.3 s. The joined tween starts
    // together with the part appended before it and has the same length, so it adds nothing.
    EXPECT_FLOAT_EQ(seq.Duration(), 0.3f);
    Frames(3);  // 0.05 s
    EXPECT_NEAR(bar.localPosition().y, -51.0f, 1e-3f);
    Frames(3);  // 0.1 s: halfway from -51 to -45, and the joined tween halfway too
    // This value shows when the start is read: had the second move taken its start of -48 at
    // creation, it would stand at -46.5 here.
    EXPECT_NEAR(bar.localPosition().y, -48.0f, 1e-3f);
    EXPECT_NEAR(other.localPosition().x, 0.5f, 1e-3f);
    Frames(6);  // 0.2 s
    EXPECT_NEAR(bar.localPosition().y, -48.0f, 1e-3f);
    EXPECT_TRUE(calls.empty());
    // 17 frames are about 0.283 s, still inside the closing interval, so neither the callback nor
    // the completion may have happened.
    Frames(5);
    EXPECT_EQ(completed, 0);
    Frames(1);  // 0.3 s
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0], 0.3, 1e-4);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(Tweens, LongFrameRunsEveryStepOfASequenceInOrder) {
    Transform& t = NewTransform();
    std::vector<float> seen;
    Sequence seq = Sequence::Create();
    seq.Append(DOLocalMoveX(t, 1.0f, 0.1f).OnComplete([&] { seen.push_back(t.localPosition().x); }))
        .Append(DOLocalMoveX(t, 5.0f, 0.1f).OnComplete([&] { seen.push_back(t.localPosition().x); }));
    // The fixture passes a ManualClock to the runtime, which makes the cast valid. One frame of
    // 0.3 s is longer than both 0.1 s parts together.
    static_cast<ManualClock&>(runtime.clock()).SetStep(0.3);
    Frames(1);
    // Each part must write its end value before its own callback and before the next part begins.
    // Jumping straight to the final pose would record 5 twice.
    EXPECT_EQ(seen, (std::vector<float>{1.0f, 5.0f}));
}

TEST_F(Tweens, RestartingSequenceReplaysFromItsStart) {
    Transform& t = NewTransform();
    int steps = 0;
    Sequence seq = Sequence::Create();
    seq.Append(DOLocalMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] { ++steps; });
    seq.SetLoops(2);
    Frames(30);
    EXPECT_EQ(steps, 1);
    Frames(15);
    // A quarter of a second into the second loop the move is again halfway from 0 to 1. Reading
    // the start anew would find 1, and the transform would not move at all.
    EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-3f);
    Frames(15);
    EXPECT_EQ(steps, 2);
    EXPECT_FLOAT_EQ(t.localPosition().x, 1.0f);
}

TEST_F(Tweens, YoyoSequenceRunsBackThroughStepsOnTheSameValue) {
    Transform& t = NewTransform();
    Sequence seq = Sequence::Create();
    seq.Append(DOLocalMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear)).Append(DOLocalMoveX(t, 3.0f, 0.5f).SetEase(Ease::Linear));
    seq.SetLoops(3, LoopType::Yoyo);
    Frames(45);  // 0.75 s: in the second step
    // Here 0.25 s of the second part are done, half of the way from 1 to 3.
    EXPECT_NEAR(t.localPosition().x, 2.0f, 1e-3f);
    Frames(30);  // 1.25 s: on the way back, in the second step again
    // Playing backwards mirrors the time within the one-second loop, so 1.25 s counts as 0.75 s
    // and 1.75 s as 0.25 s. Both parts write x, and the value must come from the part that the
    // mirrored time falls in.
    EXPECT_NEAR(t.localPosition().x, 2.0f, 1e-3f);
    Frames(30);  // 1.75 s: back in the first step
    EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-3f);
    Frames(75);  // 3 s: forward again, to the very end
    EXPECT_FLOAT_EQ(t.localPosition().x, 3.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(Tweens, PunchScaleSwingsAroundTheStartAndSettlesOnIt) {
    // The panels' open punch: (0.1, 0.1, 0.1), 0.25 s, vibrato 10, elasticity 1.
    Transform& panel = NewTransform("panel");
    int completed = 0;
    DOPunchScale(panel, {0.1f, 0.1f, 0.1f}, 0.25f, 10, 1.0f).OnComplete([&] { ++completed; });
    float highest = 1.0f;
    for (int i = 0; i < 15; ++i) {
        Frames(1);
        highest = std::max(highest, panel.localScale().x);
        // The swing must not go beyond the start plus the punch. The tolerance only covers float
        // rounding.
        EXPECT_LE(panel.localScale().x, 1.1f + 1e-5f);
    }
    // The peak is seen only at whole frames and can fall between two of them, so this check is
    // looser than the upper limit.
    EXPECT_NEAR(highest, 1.1f, 0.01f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(panel.localScale(), Vector3::one());

    struct Case {
        float elasticity;
        bool dipsBelowStart;
    };
    for (const Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
        Transform& t = NewTransform();
        DOPunchPosition(t, {0.0f, 1.0f, 0.0f}, 1.0f, 10, c.elasticity);
        float lowest = 0.0f;
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            lowest = std::min(lowest, t.localPosition().y);
        }
        // With elasticity 1 the value swings to the other side of the start; with 0 it stays on
        // the side of the punch. The limit of -0.1 leaves room for a slight dip without counting
        // it as a swing.
        EXPECT_EQ(lowest < -0.1f, c.dipsBelowStart) << c.elasticity;
        EXPECT_GE(lowest, -1.0f);
        EXPECT_FLOAT_EQ(t.localPosition().y, 0.0f);
    }
}

TEST_F(Tweens, TimeScaleFreezesScaledTweensButNotIndependentOnes) {
    Transform& scaled = NewTransform("scaled");
    Transform& independent = NewTransform("independent");
    DOLocalMoveX(scaled, 1.0f, 0.5f).SetEase(Ease::Linear);
    DOLocalMoveX(independent, 1.0f, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
    Time::timeScale = 0.0f;
    // At time scale 0 the scaled tween receives no time. The one with SetUpdate(true) runs on
    // unscaled time and is halfway after 0.25 s.
    Frames(15);
    EXPECT_FLOAT_EQ(scaled.localPosition().x, 0.0f);
    EXPECT_NEAR(independent.localPosition().x, 0.5f, 1e-3f);
    Time::timeScale = 2.0f;
    // Eight frames at double speed are 16/60 s of scaled time, which is 8/15 of the 0.5 s tween.
    Frames(8);
    EXPECT_NEAR(scaled.localPosition().x, 8.0f / 15.0f, 1e-3f);
    // The time scale is static, so it is put back to normal speed before the test ends.
    Time::timeScale = 1.0f;
}

TEST_F(Tweens, CallbacksRunOnTheFrameAndNewTweensStartNextFrame) {
    Transform& t = NewTransform();
    Tween second;
    DOLocalMoveX(t, 1.0f, 0.1f).OnComplete([&] {
        second = DOLocalMoveY(t, 1.0f, 0.1f).SetEase(Ease::Linear);
        EXPECT_FLOAT_EQ(t.localPosition().x, 1.0f);  // the end value is written before OnComplete
    });
    // The sixth frame ends the first tween, and the second is created inside that frame's update.
    // It must not move yet; three more frames are 0.05 s, half of its length.
    Frames(6);
    ASSERT_TRUE(second.IsActive());
    EXPECT_FLOAT_EQ(t.localPosition().y, 0.0f);
    Frames(3);
    EXPECT_NEAR(t.localPosition().y, 0.5f, 1e-3f);
}

TEST_F(Tweens, ThrowingCallbackEndsOnlyItsTweenWithALoggedError) {
    Transform& a = NewTransform("a");
    Transform& b = NewTransform("b");
    Tween bad = DOLocalMoveX(a, 1.0f, 1.0f).OnUpdate([] { throw std::runtime_error("boom"); });
    Tween good = DOLocalMoveX(b, 1.0f, 0.5f);
    // The exception is thrown inside the tick. It must be caught there for the failing tween
    // alone, so that the other one still gets all 30 frames and reaches its end.
    Frames(30);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(Log::Contains("boom", LogLevel::Error));
    EXPECT_FLOAT_EQ(b.localPosition().x, 1.0f);
    EXPECT_TRUE(good.IsComplete());
}

TEST_F(Tweens, HandlesOfFinishedTweensAreSafeAndInert) {
    Transform& t = NewTransform();
    Tween tween = DOLocalMoveX(t, 1.0f, 0.1f);
    Frames(10);
    EXPECT_FALSE(tween);
    // The tween ended after six frames, so every call in the chain must do nothing and still
    // return a usable handle. Kill(true) in particular must not write an end value or complete it
    // again.
    tween.SetEase(Ease::InBack).SetLoops(3).Kill(true);
    // A default handle refers to no tween at all and has to accept the same calls.
    Tween empty;
    empty.SetDelay(1.0f).OnComplete([] {}).Kill();
    EXPECT_FALSE(empty.IsActive());
    EXPECT_FLOAT_EQ(t.localPosition().x, 1.0f);
}

}  // namespace
