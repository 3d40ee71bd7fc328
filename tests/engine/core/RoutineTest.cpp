/*
 * Checks coroutines that components own and the Runtime resumes while it ticks. Host offers one
 * small routine per kind of wait, and these append frame numbers or marker values to a shared
 * list. The tests start them, advance a manual clock frame by frame and compare that list, along
 * with the scheduler's count of live routines. Further tests use destructors and heap-held locals
 * to show when a coroutine's frame is freed.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace engine;

namespace {

// Owns routines for the tests; records the frame each step resumed in.
class Host : public Component {
public:
    // Entries are mostly frame numbers, but some routines push fixed markers such as 100 or 201 to
    // show order, and Fixed pushes its physics step count.
    std::vector<std::int64_t> steps;
    bool flag = false;
    int fixedSeen = 0;

    void FixedUpdate() override { ++fixedSeen; }

    Routine Seconds(float s) {
        steps.push_back(Time::frameCount);
        co_await WaitForSeconds(s);
        steps.push_back(Time::frameCount);
    }
    Routine Realtime(float s) {
        co_await WaitForSecondsRealtime(s);
        steps.push_back(Time::frameCount);
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            steps.push_back(Time::frameCount);
        }
    }
    Routine Fixed() {
        co_await WaitForFixedUpdate();
        steps.push_back(fixedSeen);
    }
    Routine Until() {
        // The predicate captures the component and is run again in later frames, so the component
        // has to outlive the wait. Ending routines together with their owner ensures this.
        co_await WaitUntil([this] { return flag; });
        steps.push_back(Time::frameCount);
    }
    Routine While() {
        co_await WaitWhile([this] { return !flag; });
        steps.push_back(Time::frameCount);
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            steps.push_back(Time::frameCount);
        }
    }
    Routine Child() {
        steps.push_back(100);
        co_await WaitForSeconds(0.05f);
        steps.push_back(101);
    }
    Routine Parent() {
        // Awaiting a routine starts it at once and suspends the caller until it finishes. A child
        // that never suspends lets the caller go straight on.
        co_await Child();
        steps.push_back(Time::frameCount);
    }
    Routine InstantChild() {
        steps.push_back(200);
        co_return;
    }
    Routine ParentOfInstant() {
        co_await InstantChild();
        steps.push_back(201);
    }
    Routine StopsItself() {
        steps.push_back(1);
        // Stopping does not cut off the code that is running now. The body carries on to its next
        // co_await and is not resumed from there.
        StopAllCoroutines();
        co_await NextFrame();
        steps.push_back(2);  // never reached
    }
    Routine DestroysOwner() {
        co_await NextFrame();
        // Destruction waits for the end of the frame, so the push into the member list below still
        // reaches a live object.
        Destroy(&gameObject());
        steps.push_back(Time::frameCount);
        co_await NextFrame();
        steps.push_back(-1);  // never reached
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    }
};

// The Runtime is built before the body runs, as creating the host needs it. Frames last 0.01 s, so
// a wait's length in hundredths of a second is its length in frames.
class Routines : public ::testing::Test {
protected:
    Routines() : runtime(std::make_unique<ManualClock>(0.01)) {
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Tick();
    }
    Runtime runtime;
    Host* host;
};

struct SecondsCase {
    float seconds;
    std::int64_t resumeFrame;  // with 0.01 s frames, started before frame 1
};

class RoutineSeconds : public Routines, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(RoutineSeconds, ResumesInTheFrameItsTimeIsReached) {
    host->StartCoroutine(host->Seconds(GetParam().seconds));
    ASSERT_EQ(host->steps.size(), 1u);  // the first step ran inside the start call
    EXPECT_EQ(host->steps[0], 0);
    Frames(20);
    ASSERT_EQ(host->steps.size(), 2u);
    EXPECT_EQ(host->steps[1], GetParam().resumeFrame);
}

// A wait ends in the first frame whose time reaches it: 0.011 s is past frame 1 (0.01) and ends in
// frame 2 (0.02). Zero seconds still waits for the next frame. Case names come from the resume
// frame and must be unique, so no two rows may share one.
INSTANTIATE_TEST_SUITE_P(Table, RoutineSeconds,
                         ::testing::Values(SecondsCase{0.0f, 1}, SecondsCase{0.011f, 2}, SecondsCase{0.05f, 5},
                                           SecondsCase{0.055f, 6}, SecondsCase{0.1f, 10}),
                         [](const auto& tc) { return "resumes_at_frame_" + std::to_string(tc.param.resumeFrame); });

TEST_F(Routines, ScaledAndRealTimeWaitsDiffer) {
    // At half speed a frame adds 0.005 s of scaled time, so 0.05 s takes 10 frames, against 5 in
    // real time. Entry 0 is the push that Seconds makes before it waits.
    Time::timeScale = 0.5f;
    host->StartCoroutine(host->Seconds(0.05f));
    host->StartCoroutine(host->Realtime(0.05f));
    Frames(12);
    ASSERT_EQ(host->steps.size(), 3u);
    EXPECT_EQ(host->steps[1], 5);   // real time
    EXPECT_EQ(host->steps[2], 10);  // scaled time runs at half speed
}

TEST_F(Routines, NextFrameAndPredicates) {
    host->StartCoroutine(host->Frames(3));
    Frames(3);
    EXPECT_EQ(host->steps, (std::vector<std::int64_t>{1, 2, 3}));
    host->steps.clear();
    host->StartCoroutine(host->Until());
    host->StartCoroutine(host->While());
    // Frames 4 and 5 find both predicates unmet. The flag is set between frames, so both routines
    // go on in frame 6.
    Frames(2);
    EXPECT_TRUE(host->steps.empty());
    host->flag = true;
    Frames(1);
    EXPECT_EQ(host->steps, (std::vector<std::int64_t>{6, 6}));
}

TEST_F(Routines, WaitForFixedUpdateResumesAfterEachPhysicsStep) {
    // 0.01 s frames and 0.02 s physics steps: a step every other frame.
    host->StartCoroutine(host->Fixed());
    Frames(1);
    EXPECT_TRUE(host->steps.empty());
    Frames(1);
    ASSERT_EQ(host->steps.size(), 1u);
    // The value is the step count, not a frame. A 1 means that FixedUpdate had already run when
    // the routine resumed; a 0 would mean it came first.
    EXPECT_EQ(host->steps[0], 1);  // after the step's FixedUpdate
}

TEST_F(Routines, StopByHandleNameAndAll) {
    RoutineHandle a = host->StartCoroutine(host->Forever(), "A");
    host->StartCoroutine(host->Forever(), "B");
    host->StartCoroutine(host->Forever(), "B");
    EXPECT_EQ(runtime.Scheduler().Count(), 3u);
    // Stopping by name ends every routine started under it, so both "B" go and the count drops
    // from 3 to 1.
    host->StopCoroutine("B");
    EXPECT_EQ(runtime.Scheduler().Count(), 1u);
    EXPECT_TRUE(a.IsRunning());
    host->StopCoroutine(a);
    EXPECT_FALSE(a.IsRunning());
    host->StartCoroutine(host->Forever());
    host->StopAllCoroutines();
    EXPECT_EQ(runtime.Scheduler().Count(), 0u);
    Frames(2);
    EXPECT_TRUE(host->steps.empty());
}

TEST_F(Routines, DeactivatingOrDestroyingTheOwnerEndsItsRoutines) {
    RoutineHandle h = host->StartCoroutine(host->Forever());
    Frames(1);
    // Deactivation ends the routine at once, without a Tick, and activating the object again does
    // not bring it back. A new one has to be started.
    host->gameObject().SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(runtime.Scheduler().Count(), 0u);
    host->gameObject().SetActive(true);
    EXPECT_FALSE(host->StartCoroutine(host->Forever()).IsRunning() == false);
    Destroy(&host->gameObject());
    Frames(1);
    EXPECT_EQ(runtime.Scheduler().Count(), 0u);
}

TEST_F(Routines, StartOnInactiveObjectIsRefused) {
    host->gameObject().SetActive(false);
    // A refused start still returns a handle, which reports that it is not running, so callers
    // need no separate check.
    RoutineHandle h = host->StartCoroutine(host->Forever(), "X");
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(Log::Contains("couldn't be started"));
}

TEST_F(Routines, NestedRoutineResumesItsCallerInTheSamePass) {
    host->StartCoroutine(host->Parent());
    EXPECT_EQ(host->steps, (std::vector<std::int64_t>{100}));
    // The child's 0.05 s end in frame 5, where it pushes 101. The caller then resumes in that same
    // frame and pushes 5, not 6.
    Frames(5);
    EXPECT_EQ(host->steps, (std::vector<std::int64_t>{100, 101, 5}));
    host->steps.clear();
    host->StartCoroutine(host->ParentOfInstant());
    // Nothing in this chain suspends, so both routines finish inside StartCoroutine and leave
    // nothing in the scheduler.
    EXPECT_EQ(host->steps, (std::vector<std::int64_t>{200, 201}));
    EXPECT_EQ(runtime.Scheduler().Count(), 0u);
}

TEST_F(Routines, StoppingTheCallerStopsTheChild) {
    RoutineHandle h = host->StartCoroutine(host->Parent(), "P");
    // The awaited child counts as a routine of its own. It does not carry the name "P", yet it
    // ends with its caller; otherwise 101 would appear within the ten frames.
    EXPECT_EQ(runtime.Scheduler().Count(), 2u);
    host->StopCoroutine("P");
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(runtime.Scheduler().Count(), 0u);
    Frames(10);
    EXPECT_EQ(host->steps, (std::vector<std::int64_t>{100}));
}

TEST_F(Routines, RoutineMayStopItselfOrDestroyItsOwner) {
    host->StartCoroutine(host->StopsItself());
    Frames(2);
    EXPECT_EQ(host->steps, (std::vector<std::int64_t>{1}));
    host->steps.clear();
    Ref<Host> ref(host);
    host->StartCoroutine(host->DestroysOwner());
    Frames(3);
    // The plain host pointer dangles by now, so only the Ref can be asked whether the component
    // still exists.
    EXPECT_FALSE(ref);
    EXPECT_EQ(runtime.Scheduler().Count(), 0u);
}

TEST_F(Routines, ExceptionEndsOnlyThatRoutine) {
    host->StartCoroutine(host->Throws(), "Throws");
    // Started second, so it is resumed after the failing routine in frame 1 and would miss that
    // frame if the exception ended the pass.
    host->StartCoroutine(host->Frames(2));
    Frames(2);
    EXPECT_TRUE(Log::Contains("routine 'Throws' of", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("routine failed", LogLevel::Error));
    EXPECT_EQ(host->steps, (std::vector<std::int64_t>{1, 2}));
}

TEST_F(Routines, RoutinesStartedDuringAPassJoinTheNextOne) {
    struct Starter : Component {
        Routine Outer(Host* host) {
            co_await NextFrame();
            host->StartCoroutine(host->Frames(1));
        }
    };
    auto* s = host->gameObject().AddComponent<Starter>();
    s->StartCoroutine(s->Outer(host));
    Frames(1);
    EXPECT_TRUE(host->steps.empty());  // started in frame 1's pass: its NextFrame is frame 2
    Frames(1);
    EXPECT_EQ(host->steps, (std::vector<std::int64_t>{2}));
}

}  // namespace

namespace {

// Predicates reach frame-local state through pointers (see WaitUntil): the state outlives every wait.
class SharedStateHost : public Component {
public:
    // Reaches 1 after the first wait, and 2 only if the locals are intact after the second.
    int done = 0;
    Routine Run() {
        auto shared = std::make_shared<int>(0);
        // At 64 characters the text exceeds the inline buffer of common string implementations and
        // lives on the heap, so a frame that was copied or freed too early would more likely show.
        std::string label(64, 'x');
        co_await WaitUntil([s = shared.get()] { return *s == 0; });
        ++done;
        *shared = 1;
        co_await WaitWhile([s = shared.get(), l = &label] { return *s == 0 || l->empty(); });
        // A use count of 1 shows that no extra owner of the shared value was left behind by the
        // waits.
        done += shared.use_count() == 1 && label.size() == 64 ? 1 : 0;
    }
};

TEST(RoutineState, FrameLocalsSurviveWaitsAndAreFreedOnce) {
    Runtime runtime(std::make_unique<ManualClock>());
    auto* host = GameObject::Create("h")->AddComponent<SharedStateHost>();
    host->StartCoroutine(host->Run());
    for (int i = 0; i < 3; ++i) runtime.Tick();
    EXPECT_EQ(host->done, 2);
}

}  // namespace

namespace {

// Sets its flag when the routine's frame is freed.
struct FrameGuard {
    bool* freed;
    ~FrameGuard() { *freed = true; }
};

class GuardedHost : public Component {
public:
    Routine Forever(bool* freed) {
        // The loop never ends, so this local is destroyed only when the suspended coroutine frame
        // itself is. That makes the flag a direct sign of the frame being freed.
        FrameGuard guard{freed};
        for (;;) co_await NextFrame();
    }
};

TEST(RoutineFrames, OwnerDeactivationAndDestructionFreeTheFrame) {
    Runtime runtime(std::make_unique<ManualClock>());
    auto* host = GameObject::Create("h")->AddComponent<GuardedHost>();
    bool freedByDeactivation = false, freedByDestroy = false, freedByStop = false;
    host->StartCoroutine(host->Forever(&freedByDeactivation));
    runtime.Tick();
    host->gameObject().SetActive(false);
    EXPECT_TRUE(freedByDeactivation);
    host->gameObject().SetActive(true);
    RoutineHandle h = host->StartCoroutine(host->Forever(&freedByStop));
    host->StopCoroutine(h);
    EXPECT_TRUE(freedByStop);
    host->StartCoroutine(host->Forever(&freedByDestroy));
    Destroy(&host->gameObject());
    EXPECT_FALSE(freedByDestroy);  // the object lives until the end of the frame
    runtime.Tick();
    EXPECT_TRUE(freedByDestroy);
}

}  // namespace
