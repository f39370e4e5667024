// The object model, lifecycle, destroy and routine rules the game code relies on.
#include <string>
#include <vector>

#include "engine/TestWorld.h"
#include "engine/data/Assets.h"
#include "engine/data/Prefabs.h"
#include "engine/core/Routine.h"
#include "engine/data/SceneManager.h"

using namespace eng;

namespace {

// Shared by all probes, so the order of calls across objects can be checked as one list. It
// outlives a test, which is why CoreTest clears it in SetUp.
std::vector<std::string> g_log;

// Writes each lifecycle call to g_log as "id:Event". Only the first Update is logged, so the
// expected lists don't depend on how many frames ran; the updates counter has the full number.
class Probe : public Behaviour {
    ROLLIVAN_COMPONENT(Probe)
public:
    std::string id = "p";
    int updates = 0;
    Ref<SceneObject> buddy;
    Ref<Probe> buddyProbe;
    static void Reflect(FieldTable<Probe>& t) {
        // The broken-file test expects "Probe.id" in an error message, so renaming a field here
        // changes what that test sees.
        t.field("id", &Probe::id).field("buddy", &Probe::buddy).field("buddyProbe", &Probe::buddyProbe);
    }
    void Awake() override { g_log.push_back(id + ":Awake"); }
    void OnEnable() override { g_log.push_back(id + ":OnEnable"); }
    void Start() override { g_log.push_back(id + ":Start"); }
    void Update() override { ++updates; if (updates == 1) g_log.push_back(id + ":Update"); }
    void OnDisable() override { g_log.push_back(id + ":OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ":OnDestroy"); }
};
ROLLIVAN_REGISTER(Probe)

class Sequencer : public Behaviour {
    ROLLIVAN_COMPONENT(Sequencer)
public:
    std::vector<std::string> steps;
    // The wait routines each leave a word in steps when they resume, so a test can read both
    // whether and in what order they woke.
    Routine Scaled() { co_await Wait(0.5); steps.push_back("scaled"); }
    Routine Real() { co_await WaitRealtime(0.5); steps.push_back("real"); }
    Routine Frames() { co_await NextFrame(); steps.push_back("next"); }
    Routine End() { co_await EndOfFrame(); steps.push_back("end"); }
    Routine Child() { co_await Wait(0.1); steps.push_back("child"); }
    // The parent resumes only once the child has run to its end, so "child" comes before "parent".
    Routine Parent() { co_await Child(); steps.push_back("parent"); }
    // Never finishes by itself; it ends only when its host is deactivated or destroyed.
    Routine Forever() { for (;;) { co_await NextFrame(); steps.push_back("tick"); } }
    // Waits on a predicate that holds a shared object, written inline as game code does.
    Routine HoldsShared(std::shared_ptr<int> shared) {
        // The lambda's copy of the pointer lives only for the co_await expression. When the next
        // line runs it is gone, and the count is 2: the caller's pointer and this routine's
        // parameter.
        co_await WaitUntil([shared] { return *shared > 0; });
        steps.push_back("held " + std::to_string(shared.use_count()));
    }
    void Update() override { steps.push_back("update"); }
};
ROLLIVAN_REGISTER(Sequencer)

class FixedCounter : public Behaviour {
    ROLLIVAN_COMPONENT(FixedCounter)
public:
    int steps = 0;
    float stepDelta = 0;
    // Keeps the delta seen inside a fixed step, where it should be the step length and not the
    // frame time.
    void FixedUpdate() override { ++steps; stepDelta = Time::deltaTime(); }
};
ROLLIVAN_REGISTER(FixedCounter)

// One per game: a second copy met in a later scene removes itself.
class Keeper : public Behaviour {
    ROLLIVAN_COMPONENT(Keeper)
public:
    // Static, so it still points at the survivor when another scene brings its own copy.
    static inline Keeper* instance = nullptr;
    void Awake() override {
        // A keeper already marked destroyed doesn't count as the holder, so a new one can take
        // over before the old one's OnDestroy runs. A duplicate returns before DontDestroyOnLoad,
        // or it would be carried over as well.
        if (instance && !instance->IsDestroyed() && instance != this) { Destroy(gameObject()); return; }
        instance = this;
        Scene::Current().DontDestroyOnLoad(gameObject());
    }
    // The duplicate gets this call too and must not clear the survivor's pointer.
    void OnDestroy() override { if (instance == this) instance = nullptr; }
};
ROLLIVAN_REGISTER(Keeper)

SceneObject* MakeProbe(const std::string& id, bool active = true) {
    // Built outside the scene and handed over complete, so Awake runs with the real id and active
    // state; otherwise it could log the default "p". The scene owns the result.
    auto obj = std::make_unique<SceneObject>(id);
    obj->SetActive(active);
    auto* p = obj->AddComponent<Probe>();
    p->id = id;
    return Scene::Current().Adopt(std::move(obj), nullptr);
}

}  // namespace

class CoreTest : public WorldTest {
protected:
    void SetUp() override { WorldTest::SetUp(); g_log.clear(); }
};

TEST_F(CoreTest, CreationRunsBeforeFirstActiveWhichRunsOnceBeforeTheFirstUpdate) {
    MakeProbe("a");
    // Both calls happen while the scene adopts the object; Start waits for the first frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    Frames(3);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update"}));
}

TEST_F(CoreTest, InactiveObjectWakesOnFirstActivationAndDisabledBehaviourGetsNoFrames) {
    SceneObject* o = MakeProbe("b", false);
    Frames(2);
    EXPECT_TRUE(g_log.empty());
    auto* p = o->GetComponent<Probe>();
    // Disabled before its first activation, so that Awake can be seen apart from OnEnable and
    // Start, which need an enabled behaviour.
    p->setEnabled(false);
    o->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"b:Awake"}));  // creation runs even when disabled
    Frames(2);
    EXPECT_EQ(p->updates, 0);
    p->setEnabled(true);
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"b:Awake", "b:OnEnable", "b:Start", "b:Update"}));
}

TEST_F(CoreTest, DestroyTakesEffectAtTheEndOfTheFrameAndAfterAScaledDelay) {
    SceneObject* o = MakeProbe("c");
    // A Ref turns false once its object is gone, so it can be tested after the destroy where the
    // raw pointer could not.
    Ref<SceneObject> ref(o);
    Destroy(o);
    EXPECT_TRUE(ref);  // still there until the frame ends
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(g_log.back(), "c:OnDestroy");

    Ref<SceneObject> later(MakeProbe("d"));
    Destroy(later.get(), 0.5f);
    // 0.5 s is 30 frames of 1/60 s: after 29 the object still stands, and the 30th removes it.
    Frames(29);
    EXPECT_TRUE(later);
    Frames(1);
    EXPECT_FALSE(later);

    Ref<SceneObject> frozen(MakeProbe("e"));
    Destroy(frozen.get(), 0.1f);
    Time::setTimeScale(0);
    // Half a second of real time, far more than the 0.1 s delay, but no scaled time at all.
    Frames(30);
    EXPECT_TRUE(frozen);  // a delayed destroy counts scaled time
    Time::setTimeScale(1);
    // 0.1 s is 6 frames; the seventh leaves room for rounding.
    Frames(7);
    EXPECT_FALSE(frozen);
}

TEST_F(CoreTest, InstantiateCopiesChildrenAndPointsInnerReferencesAtTheCopies) {
    SceneObject* root = MakeProbe("root");
    SceneObject* child = scene().CreateObject("kid", &root->transform());
    auto* kidProbe = child->AddComponent<Probe>();
    auto* rootProbe = root->GetComponent<Probe>();
    // These two point inside the copied tree, one at an object and one at a component, and must
    // end up at the copy's own child. A copy still pointing at the original's child would act on
    // the wrong object.
    rootProbe->buddy = child;
    rootProbe->buddyProbe = kidProbe;
    SceneObject* outside = MakeProbe("outside");
    kidProbe->buddy = outside;

    SceneObject* copy = scene().Instantiate(*root, Vec3{5, 2, 0}, 90);
    auto* cp = copy->GetComponent<Probe>();
    ASSERT_EQ(copy->transform().childCount(), 1);
    SceneObject* copyKid = copy->transform().GetChild(0)->gameObject();
    EXPECT_EQ(cp->buddy.get(), copyKid);
    EXPECT_EQ(cp->buddyProbe.get(), copyKid->GetComponent<Probe>());
    EXPECT_EQ(copyKid->GetComponent<Probe>()->buddy.get(), outside);  // outside refs stay
    EXPECT_FLOAT_EQ(copy->transform().position().x, 5);
    EXPECT_FLOAT_EQ(copy->transform().rotation(), 90);
}

TEST_F(CoreTest, SearchesSeeActiveObjectsOnlyAndChildSearchCanIncludeInactive) {
    SceneObject* a = MakeProbe("a");
    a->tag = "Player";
    SceneObject* hidden = MakeProbe("h", false);
    hidden->tag = "Player";
    // The parent is active, so the child is left out of the searches because of its own inactive
    // state.
    hidden->transform().SetParent(&a->transform());
    EXPECT_EQ(scene().FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(scene().FindObjectsOfType<Probe>().size(), 1u);
    a->GetComponent<Probe>()->setEnabled(false);
    EXPECT_EQ(scene().FindObjectOfType<Probe>(), a->GetComponent<Probe>());  // disabled still found
    std::vector<Probe*> all = a->GetComponentsInChildren<Probe>(true);
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(a->GetComponentsInChildren<Probe>(false).size(), 1u);
}

TEST_F(CoreTest, WorldPositionFollowsParentAndSetParentCanKeepIt) {
    SceneObject* p = scene().CreateObject("p");
    SceneObject* c = scene().CreateObject("c");
    p->transform().setPosition(Vec3{10, 0, 0});
    p->transform().setRotation(90);
    c->transform().setPosition(Vec3{11, 0, 0});
    // Keeping the world position turns the world offset (1, 0) into a local one: undoing the
    // parent's 90 degrees gives (0, -1).
    c->transform().SetParent(&p->transform(), true);
    EXPECT_NEAR(c->transform().position().x, 11, 1e-5);
    EXPECT_NEAR(c->transform().position().y, 0, 1e-5);
    // Without keeping it, the local (0, -1) is taken over as the world position, so y jumps from 0
    // to -1.
    c->transform().SetParent(nullptr, false);
    EXPECT_NEAR(c->transform().position().y, -1, 1e-5);  // local values kept
}

TEST_F(CoreTest, RoutinesWaitScaledRealNextFrameAndEndOfFrame) {
    auto* s = scene().CreateObject("s")->AddComponent<Sequencer>();
    Frames(1);
    // Drops the "update" entry of the frame just run, so the list holds only what follows.
    s->steps.clear();
    s->StartRoutine(s->Scaled());
    s->StartRoutine(s->Real());
    Time::setTimeScale(0);
    // 31 frames are about 0.517 s, just past the 0.5 s wait.
    Frames(31);
    auto has = [&](const char* w) { return std::find(s->steps.begin(), s->steps.end(), w) != s->steps.end(); };
    EXPECT_TRUE(has("real"));     // real time runs on while paused
    EXPECT_FALSE(has("scaled"));  // scaled waits are frozen
    Time::setTimeScale(1);
    // The paused frames gave the scaled wait no progress, so it needs its full 0.5 s from here.
    Frames(31);
    EXPECT_TRUE(has("scaled"));

    s->steps.clear();
    // Started before the next-frame routine but expected after it: the phase of the frame decides
    // the order, not the order of starting.
    s->StartRoutine(s->End());
    s->StartRoutine(s->Frames());
    Frames(1);
    // Started between frames: both resume in the coming frame, end-of-frame after the updates.
    EXPECT_EQ(s->steps, (std::vector<std::string>{"update", "next", "end"}));
    s->steps.clear();
    s->StartRoutine(s->Frames());  // started inside no frame phase, so again the coming frame
    Frames(1);
    EXPECT_EQ(s->steps, (std::vector<std::string>{"update", "next"}));
}

TEST_F(CoreTest, RoutineAwaitsAChildAndStopsWithItsHost) {
    SceneObject* o = scene().CreateObject("s");
    auto* s = o->AddComponent<Sequencer>();
    s->StartRoutine(s->Parent());
    // 7 frames are about 0.117 s, enough for the child's 0.1 s wait and for the parent to go on
    // after it.
    Frames(7);
    EXPECT_EQ(std::count(s->steps.begin(), s->steps.end(), "child"), 1);
    EXPECT_EQ(std::count(s->steps.begin(), s->steps.end(), "parent"), 1);

    s->StartRoutine(s->Forever());
    Frames(2);
    s->setEnabled(false);  // a disabled behaviour's routines keep running
    // Counts only "tick", since steps also holds the entries that Update added while the behaviour
    // was enabled.
    size_t ticks = std::count(s->steps.begin(), s->steps.end(), "tick");
    Frames(2);
    EXPECT_GT(std::count(s->steps.begin(), s->steps.end(), "tick"), long(ticks));
    o->SetActive(false);   // deactivation stops them for good
    // Activated again on purpose: the unchanged count then shows that the routine was ended, not
    // just held while the object was inactive.
    o->SetActive(true);
    ticks = std::count(s->steps.begin(), s->steps.end(), "tick");
    Frames(3);
    EXPECT_EQ(std::count(s->steps.begin(), s->steps.end(), "tick"), long(ticks));

    s->StartRoutine(s->Forever());
    Destroy(o);
    // The destroy takes effect at the end of this frame, and the host's endless routine must go
    // with it.
    Frames(1);
    // Counts the routines of the whole scheduler, not just this host's, so a routine left by any
    // other object would show here too.
    EXPECT_EQ(RoutineScheduler::Get().Count(), 0u);
}

// A compiler that destroys the temporaries of a co_await expression twice (GCC 12) frees
// what the predicate captured while others still hold it.
TEST_F(CoreTest, TemporariesInAWaitAreDestroyedOnce) {
    auto* s = scene().CreateObject("s")->AddComponent<Sequencer>();
    auto shared = std::make_shared<int>(0);
    s->StartRoutine(s->HoldsShared(shared));
    // The value is still 0, so the routine stays suspended with the predicate and its captured
    // pointer alive.
    Frames(1);
    *shared = 1;
    Frames(1);
    // "held 2" appears only if the predicate's copy was released exactly once: a copy not released
    // would give 3, and one released twice would give less than 2.
    ASSERT_EQ(std::count(s->steps.begin(), s->steps.end(), "held 2"), 1);  // ours and the routine's
    Frames(1);
    // The finished routine has given up its parameter as well, leaving only the test's own
    // pointer.
    EXPECT_EQ(shared.use_count(), 1);
}

TEST_F(CoreTest, FixedStepsFollowScaledTime) {
    auto* c = scene().CreateObject("c")->AddComponent<FixedCounter>();
    Frames(60);
    // One step more or less is allowed because 1/60 s frames don't divide evenly into 0.02 s
    // steps.
    EXPECT_NEAR(c->steps, 50, 1);  // 0.02 s steps across one second
    Time::setTimeScale(0);
    int before = c->steps;
    Frames(30);
    EXPECT_EQ(c->steps, before);
    // Left from the last step before the pause: inside FixedUpdate deltaTime is the fixed step,
    // not 1/60 s.
    EXPECT_FLOAT_EQ(c->stepDelta, 0.02f);
}

TEST_F(CoreTest, SceneLoadWaitsForActivationAndKeepsSurvivors) {
    // Puts a living Keeper in place under build index 0, so the second load of the same file
    // brings a duplicate.
    SceneManager::LoadSceneFileNow(std::string(ROLLIVAN_FIXTURE_DIR) + "/scenes/survivor.json", 0);
    ASSERT_EQ(scene().FindObjectsOfType<Keeper>().size(), 1u);
    Keeper* first = scene().FindObjectOfType<Keeper>();
    auto op = SceneManager::LoadSceneFileAsync(std::string(ROLLIVAN_FIXTURE_DIR) + "/scenes/survivor.json", 3);
    // Set before any frame runs, so the load has no chance to activate first.
    op->allowSceneActivation = false;
    Frames(5);
    // A load that is held back stops at 0.9. Its scene is not the current one yet, so the build
    // index is still 0.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(scene().buildIndex, 0);
    op->allowSceneActivation = true;
    Frames(2);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(scene().buildIndex, 3);
    // The survivor lives on; the new scene's copy removed itself.
    auto keepers = scene().FindObjectsOfType<Keeper>();
    // The duplicate asked for its own destruction in Awake, which takes effect at the end of a
    // frame; by now only one may be left.
    ASSERT_EQ(keepers.size(), 1u);
    // Compared by address, as a single keeper could also be the new copy with the old one lost.
    EXPECT_EQ(keepers[0], first);
    // An ordinary object of the file is present, so the new scene was filled and did not merely
    // keep the survivor.
    EXPECT_TRUE(scene().Find("Plain"));
}

TEST_F(CoreTest, BrokenFilesNameTheFileObjectAndField) {
    struct Case { const char* file; const char* expect; };
    // Each file has one kind of mistake, paired with the part of the message that tells an author
    // where to look.
    const Case cases[] = {
        {"bad/unknown_field.json", "Probe: unknown field 'nope'"},
        {"bad/wrong_type.json", "Probe.id: expected a string"},
        {"bad/unknown_class.json", "unknown component class 'Nobody'"},
        {"bad/not_json.json", "bad JSON"},
        {"bad/missing_ref.json", "missing object 'Ghost'"},
        {"bad/generated_by_not_text.json", "generatedBy: expected a string"},
    };
    for (const Case& c : cases) {
        std::string path = std::string(ROLLIVAN_FIXTURE_DIR) + "/" + c.file;
        try {
            loader::LoadObjectFile(path);
            // Reached only if nothing was thrown. It records a failure without leaving the loop,
            // so the other files are still checked.
            ADD_FAILURE() << c.file << " loaded";
        } catch (const DataError& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find(c.file), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.expect), std::string::npos) << msg;
        }
    }
}
