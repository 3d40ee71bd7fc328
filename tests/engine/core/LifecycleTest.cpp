/*
 * Checks when the engine calls component hooks, how an object tree places its members in the
 * world, and how frame-phase hooks cope with being removed. Probe components append a line to the
 * global g_calls for each hook they get. A test drives the Runtime by hand with Tick, then
 * compares what Take returns with the expected order. Take also empties the list, so a bare Take
 * throws away the set-up calls before the part under test.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Shared by the probes of a test, so calls on different objects land in one sequence and their
// relative order can be compared. It outlives the tests, hence the clearing in Fixture's
// constructor.
std::vector<std::string> g_calls;

// Records every hook it receives, tagged with its label.
class Probe : public Component {
public:
    explicit Probe(std::string label = "p") : _label(std::move(label)) {}
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationFocus(bool f) override { Record(f ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Record("Quit"); }
    int value = 0;

private:
    void Record(const char* hook) { g_calls.push_back(_label + "." + hook); }
    std::string _label;
};

// Two suite names below are aliases of this class, so each of their tests gets a new Runtime and
// an empty call list.
class Fixture : public ::testing::Test {
protected:
    Fixture() : runtime(std::make_unique<ManualClock>(0.02)) { g_calls.clear(); }
    // std::exchange moves the list out and leaves an empty one, so a result holds just the hooks
    // since the previous Take.
    std::vector<std::string> Take() { return std::exchange(g_calls, {}); }
    Runtime runtime;
};

using Lifecycle = Fixture;

// Awake and OnEnable run inside AddComponent, before it returns. Start waits for the next Tick and
// comes ahead of even the first FixedUpdate; the second Tick shows that it is not repeated.
TEST_F(Lifecycle, AwakeAndOnEnableAtOnceStartJustBeforeFirstUpdate) {
    GameObject* go = GameObject::Create("a");
    auto* probe = go->AddComponent<Probe>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    probe->value = 5;  // the creator fills fields before Start sees them
    runtime.Tick();
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
    runtime.Tick();
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.FixedUpdate", "p.Update", "p.LateUpdate"}));
}

// A component added under an inactive parent gets no hook at all, since what counts is the whole
// chain of parents and not the object's own flag. Awake comes once, with the first activation; the
// second activation brings OnEnable alone. Start is still owed then, because no Tick passed while
// the object was active, so it runs in the last one.
TEST_F(Lifecycle, InactiveObjectWakesOnActivationAndDisablesOnDeactivation) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    parent->SetActive(false);
    child->AddComponent<Probe>();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.OnDisable"}));
    runtime.Tick();
    EXPECT_TRUE(Take().empty());  // neither Start nor Update while inactive
    parent->SetActive(true);
    runtime.Tick();
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.OnEnable", "p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
}

// The frame after Destroy still runs in full for the object and its child. At its end the whole
// subtree is disabled first and destroyed second, parent before child in both rounds, so an
// OnDisable can still reach the other objects of the subtree.
TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* go = GameObject::Create("a");
    GameObject* child = GameObject::Create("child", &go->transform());
    auto* probe = go->AddComponent<Probe>("a");
    child->AddComponent<Probe>("c");
    Ref<Probe> ref(probe);
    runtime.Tick();
    // Drops the waking and first-frame calls, leaving the list to the frame that carries out the
    // destruction.
    Take();
    Destroy(go);
    EXPECT_TRUE(ref);  // still usable until the end of the frame
    ref->value = 3;
    EXPECT_EQ(probe->value, 3);
    runtime.Tick();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.FixedUpdate", "c.FixedUpdate", "a.Update", "c.Update",
                                                "a.LateUpdate", "c.LateUpdate", "a.OnDisable", "c.OnDisable",
                                                "a.OnDestroy", "c.OnDestroy"}));
    // The Ref notices the death by itself; the raw probe pointer does not and must not be used
    // from here on.
    EXPECT_FALSE(ref);
    EXPECT_EQ(FindGameObject("a"), nullptr);
    // Reaching through it is a programming error: a debug build stops, a release build logs it once and
    // ends the call.
#ifdef NDEBUG
    EXPECT_THROW(ref->value = 1, MissingReferenceError);
#else
    // EXPECT_DEATH runs the statement in a child process, so the stop does not end the test
    // program.
    EXPECT_DEATH(ref->value = 1, "programming error");
#endif
}

#ifdef NDEBUG
// In a release build a hook that reaches through a dead reference ends there, every frame, and the log
// says so once.
TEST_F(Lifecycle, ADeadReferenceInAHookIsLoggedOnce) {
    struct Holder : Component {
        Ref<Probe> target;
        int reached = 0;
        void Update() override {
            target->value = 1;
            ++reached;
        }
    };
    GameObject* go = GameObject::Create("holder");
    GameObject* other = GameObject::Create("other");
    auto* holder = go->AddComponent<Holder>();
    holder->target = other->AddComponent<Probe>("p");
    Destroy(other);
    // Count looks at recent lines, so older ones are dropped first to make the expected 1 belong
    // to these three frames.
    Log::ClearRecent();
    for (int i = 0; i < 3; ++i) runtime.Tick();
    // Frame one still finds the target alive and counts to 1. In frames two and three the access
    // through target ends the hook before ++reached, so the count stays there.
    EXPECT_EQ(holder->reached, 1);  // the destruction waits for the end of the first frame
    EXPECT_EQ(Log::Count("absent or destroyed"), 1u);
}
#endif

// AddComponent inside an Update wakes the newcomer on the spot, yet it gets neither Update nor
// LateUpdate in that frame, because its Start has not run. The next Tick gives it Start and then a
// complete frame.
TEST_F(Lifecycle, ComponentCreatedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        void Update() override {
            // The pointer doubles as a flag: without the test, each frame would add another probe.
            if (!spawned) spawned = gameObject().AddComponent<Probe>("late");
        }
        Probe* spawned = nullptr;
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    runtime.Tick();
    EXPECT_EQ(Take(), (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    runtime.Tick();
    EXPECT_EQ(Take(), (std::vector<std::string>{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

// A pass visits what can run when the walk reaches it: one shown by an earlier component in the same
// pass runs in it when it stands later in creation order, and from the next frame when it stands earlier.
TEST_F(Lifecycle, ShownDuringAPassRunsInItOnlyWhenItComesLater) {
    struct Shower : Component {
        void Update() override {
            for (GameObject* o : show) o->SetActive(true);
            // Emptied so that the objects are shown in one frame and later SetActive calls of the
            // test are not undone.
            show.clear();
        }
        std::vector<GameObject*> show;
    };
    GameObject* before = GameObject::Create("before");
    before->AddComponent<Probe>("before");
    auto* shower = GameObject::Create("shower")->AddComponent<Shower>();
    GameObject* after = GameObject::Create("after");
    after->AddComponent<Probe>("after");
    runtime.Tick();  // both start, then hide
    before->SetActive(false);
    after->SetActive(false);
    runtime.Tick();
    Take();
    // Creation order is before, shower, after. No FixedUpdate is expected, as both are hidden
    // during that pass. In the Update pass the walk is past "before" when shower shows it, but has
    // yet to reach "after". The LateUpdate pass begins later and finds both.
    shower->show = {before, after};
    runtime.Tick();
    EXPECT_EQ(Take(), (std::vector<std::string>{"before.OnEnable", "after.OnEnable", "after.Update",
                                                "before.LateUpdate", "after.LateUpdate"}));
    after->SetActive(false);
    after->GetComponent<Probe>()->SetEnabled(false);
    after->SetActive(true);  // active again but disabled: no hook runs
    Take();
    runtime.Tick();
    EXPECT_EQ(Take(), (std::vector<std::string>{"before.FixedUpdate", "before.Update", "before.LateUpdate"}));
    // Enabling a component on an active object calls OnEnable at once, outside any frame, so it
    // stands ahead of the frame's own calls.
    after->GetComponent<Probe>()->SetEnabled(true);
    runtime.Tick();
    EXPECT_EQ(Take(), (std::vector<std::string>{"after.OnEnable", "before.FixedUpdate", "after.FixedUpdate",
                                                "before.Update", "after.Update", "before.LateUpdate",
                                                "after.LateUpdate"}));
}

// Hooks are held back while the build function runs: "built" is noted before the first Awake. Then
// the tree wakes object by object, the root getting both its hooks before the child gets its
// first, so a root's Awake can already find the child but not rely on the child's Awake having
// run.
TEST_F(Lifecycle, TemplateWakesAfterItsWholeBuild) {
    PrefabRegistry::Register("Pair", [](GameObject& root) {
        root.AddComponent<Probe>("root");
        GameObject* child = GameObject::Create("child", &root.transform());
        child->AddComponent<Probe>("child");
        g_calls.push_back("built");
    });
    GameObject* made = Instantiate(*PrefabRegistry::Find("Pair"));
    EXPECT_EQ(made->name(), "Pair");
    EXPECT_EQ(Take(), (std::vector<std::string>{"built", "root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(Lifecycle, HookExceptionIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // The thrower is created first, so its Update comes before the probe's in the same pass; the
    // probe's Update and LateUpdate show that the pass was not cut short.
    GameObject::Create("t")->AddComponent<Thrower>();
    GameObject::Create("p")->AddComponent<Probe>();
    Take();
    runtime.Tick();
    EXPECT_TRUE(Log::Contains("boom", LogLevel::Error));
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
}

// LoadSceneNow switches at once, while LoadScene leaves the old scene in place until the end of
// the next Tick. The switch destroys the objects of the old scene except those marked by
// DontDestroyOnLoad, then the builder of the new scene has run by the time Tick returns.
TEST_F(Lifecycle, SceneSwitchKeepsDontDestroyOnLoadObjects) {
    runtime.RegisterScene("One", [](Scene&) {
        GameObject* keep = GameObject::Create("keep");
        keep->AddComponent<Probe>("keep");
        DontDestroyOnLoad(keep);
        GameObject::Create("gone")->AddComponent<Probe>("gone");
    });
    runtime.RegisterScene("Two", [](Scene&) { GameObject::Create("new")->AddComponent<Probe>("new"); });
    runtime.LoadSceneNow("One");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "One");
    Take();
    SceneManager::LoadScene("Two");
    EXPECT_NE(FindGameObject("gone"), nullptr);  // switched at the end of the frame
    runtime.Tick();
    // Looks for single calls and not for a full list, so the test does not depend on how
    // destruction and building are ordered among the ordinary frame calls.
    auto calls = Take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "gone.OnDestroy"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "keep.OnDestroy"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "new.Awake"), calls.end());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
    EXPECT_NE(FindGameObject("keep"), nullptr);
    EXPECT_EQ(FindGameObject("gone"), nullptr);
    EXPECT_NE(FindObjectOfType<Probe>(), nullptr);
}

// Losing focus is told to the active object alone, but quitting is told to the hidden one as well.
// At shutdown the hidden object gets OnDestroy without OnDisable, because it had its OnDisable
// when it was hidden, in the calls thrown away by Take.
TEST_F(Lifecycle, FocusAndQuitReachActiveComponentsThenShutdownDestroys) {
    GameObject::Create("p")->AddComponent<Probe>();
    GameObject* hidden = GameObject::Create("h");
    hidden->AddComponent<Probe>("h");
    hidden->SetActive(false);
    Take();
    runtime.SendApplicationFocus(false);
    runtime.SendApplicationQuit();
    runtime.Shutdown();
    EXPECT_EQ(Take(), (std::vector<std::string>{"p.Blur", "p.Quit", "h.Quit", "p.OnDisable", "p.OnDestroy", "h.OnDestroy"}));
}

using Hierarchy = Fixture;

TEST_F(Hierarchy, ReparentingKeepsOrResetsWorldPlacement) {
    GameObject* a = GameObject::Create("a");
    a->transform().SetLocalPosition({10, 0, 0});
    a->transform().SetLocalScale({2, 2, 1});
    GameObject* b = GameObject::Create("b");
    b->transform().SetLocalPosition({4, 6, 0});

    // With true the world placement stays and the local values are worked out from it: x is (4 -
    // 10) / 2 = -3 and the scale is 1 / 2 = 0.5.
    b->transform().SetParent(&a->transform(), true);
    EXPECT_FLOAT_EQ(b->transform().position().x, 4);
    EXPECT_FLOAT_EQ(b->transform().position().y, 6);
    EXPECT_FLOAT_EQ(b->transform().localPosition().x, -3);
    EXPECT_FLOAT_EQ(b->transform().localScale().x, 0.5f);

    b->transform().SetParent(nullptr, true);
    b->transform().SetLocalPosition({1, 1, 0});
    // With false the local values stay and the world placement follows: x is 10 + 2 * 1 = 12 and y
    // is 0 + 2 * 1 = 2.
    b->transform().SetParent(&a->transform(), false);
    EXPECT_FLOAT_EQ(b->transform().position().x, 12);
    EXPECT_FLOAT_EQ(b->transform().position().y, 2);
    EXPECT_EQ(a->transform().Find("b"), &b->transform());
}

// Local matrices are kept between reads: every change of a local value, and a re-parenting that keeps the
// world placement, shows in the next read.
TEST_F(Hierarchy, WorldPlacementFollowsEveryChangeAfterARead) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->transform().SetLocalPosition({1, 0, 0});
    Transform& p = parent->transform();
    struct Step {
        std::function<void()> change;
        float x, y;
    };
    // The steps build on each other. With the parent at (10, 0), turned by 90 and scaled by 2, the
    // child's local (0, 1) becomes (0, 2), then (-2, 0), which gives the world point (8, 0). After
    // the detaching step the parent's moves no longer reach the child.
    const Step steps[] = {
        {[&] { p.SetLocalPosition({10, 0, 0}); }, 11, 0},
        {[&] { p.SetLocalRotation(90); }, 10, 1},
        {[&] { p.SetLocalScale({2, 2, 1}); }, 10, 2},
        {[&] { child->transform().SetLocalPosition({0, 1, 0}); }, 8, 0},
        {[&] { child->transform().SetParent(nullptr, true); }, 8, 0},
        {[&] { p.SetLocalPosition({0, 0, 0}); }, 8, 0},
    };
    for (const Step& s : steps) {
        (void)child->transform().position();  // read before the change
        s.change();
        EXPECT_NEAR(child->transform().position().x, s.x, 1e-4f);
        EXPECT_NEAR(child->transform().position().y, s.y, 1e-4f);
    }
    // Detaching moved the parent's turn into the child's own rotation.
    EXPECT_NEAR(child->transform().localRotation(), 90, 1e-3f);
}

// The parent's x scale of -1 puts the child's local x of 1 at -1. On detaching, the mirroring is
// kept as a negative scale of the child and not as a half turn, which would look different.
TEST_F(Hierarchy, FlippedParentMirrorsChildren) {
    GameObject* hero = GameObject::Create("hero");
    GameObject* sword = GameObject::Create("sword", &hero->transform());
    sword->transform().SetLocalPosition({1, 0, 0});
    hero->transform().SetLocalScale({-1, 1, 1});
    EXPECT_FLOAT_EQ(sword->transform().position().x, -1);
    sword->transform().SetParent(nullptr, true);
    EXPECT_FLOAT_EQ(sword->transform().localScale().x, -1);
    EXPECT_FLOAT_EQ(sword->transform().localRotation(), 0);
}

}  // namespace

namespace {

TEST(PhaseHooks, AHookRemovingItselfDoesNotSkipTheNext) {
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    std::vector<int> ran;
    engine::Runtime::HookId first = 0;
    // The hook captures this variable by reference, so it has to be declared before the call that
    // fills it; the id is in place by the time Tick runs the hook.
    first = runtime.AddPhaseHook(engine::FramePhase::Tweens, [&] {
        ran.push_back(1);
        runtime.RemovePhaseHook(first);
    });
    runtime.AddPhaseHook(engine::FramePhase::Tweens, [&] { ran.push_back(2); });
    runtime.Tick();
    runtime.Tick();
    // The first Tick runs both hooks even though the first removes itself midway; the second Tick
    // runs just the remaining one.
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 2}));
}

}  // namespace
