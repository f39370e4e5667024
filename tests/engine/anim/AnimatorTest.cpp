// Animators: curves, transitions on bools and triggers, exit times, cross-fades,
// events once per pass, paused and unscaled time, keyed pieces and bad files.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/TestWorld.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/internal/AnimatorPieces.h"
#include "engine/data/Assets.h"
#include "engine/physics/CircleCollider.h"
#include "engine/core/Log.h"
#include "engine/data/Prefabs.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Time.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

const std::string kLamp = std::string(ROLLIVAN_FIXTURE_DIR) + "/anims/lamp.json";

// Counts the animation events it receives, with the frame each came in.
class EventProbe : public Behaviour {
    ROLLIVAN_COMPONENT(EventProbe)
public:
    std::vector<std::pair<std::string, int64_t>> calls;
    bool InvokeMethod(const std::string& name) override {
        if (name != "Tick" && name != "OnEnd" && name != "Ouch") return false;
        calls.push_back({name, Time::frameCount()});
        return true;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& c : calls) n += c.first == name;
        return n;
    }
};
ROLLIVAN_REGISTER(EventProbe)

// Holds a scene-set curve.
class SceneCurveProbe : public Behaviour {
    ROLLIVAN_COMPONENT(SceneCurveProbe)
public:
    AnimationCurve animationCurve;
    static void Reflect(FieldTable<SceneCurveProbe>& t) { t.field("animationCurve", &SceneCurveProbe::animationCurve); }
};
ROLLIVAN_REGISTER(SceneCurveProbe)

// Writes a controller into the test's temp folder and returns its path.
std::string WriteController(const std::string& name, const std::string& text) {
    fs::path dir = fs::temp_directory_path() / "rollivan_anim_test";
    fs::create_directories(dir);
    fs::path file = dir / (name + ".json");
    std::ofstream(file) << text;
    AnimatorController::ClearCache();
    return file.string();
}

class AnimatorTest : public WorldTest {
protected:
    SceneObject* root = nullptr;
    SceneObject* arm = nullptr;
    SceneObject* lid = nullptr;
    SpriteRenderer* bulb = nullptr;
    Animator* anim = nullptr;
    EventProbe* probe = nullptr;
    std::vector<std::string> logged;

    void SetUp() override {
        WorldTest::SetUp();
        SetLogSink([this](const std::string& l) { logged.push_back(l); });
        Time::setTimeScale(1);
    }
    void TearDown() override {
        SetLogSink({});
        Time::setTimeScale(1);
        WorldTest::TearDown();
    }
    // The lamp: an arm holding a bulb sprite, a lid, a collider on the root.
    Animator* MakeLamp(const std::string& controller = kLamp) {
        root = scene().CreateObject("Lamp");
        arm = scene().CreateObject("Arm", &root->transform());
        SceneObject* b = scene().CreateObject("Bulb", &arm->transform());
        bulb = b->AddComponent<SpriteRenderer>();
        bulb->sprite.path = "art/off.svg";
        lid = scene().CreateObject("Lid", &root->transform());
        root->AddComponent<CircleCollider>();
        probe = root->AddComponent<EventProbe>();
        anim = root->AddComponent<Animator>();
        anim->controller.path = controller;
        return anim;
    }
    float ArmX() const { return arm->transform().localPosition().x; }
};

TEST(ClipCurve, SamplesEachInterpolationAndHoldsOutsideItsKeys) {
    auto c = AnimatorController::Parse(R"({
      "clips": {"c": {"curves": [
        {"property": "rotation", "keys": [[1, 0], [3, 10]]},
        {"property": "rotation", "interpolation": "step", "keys": [[1, 0], [3, 10]]},
        {"property": "rotation", "interpolation": "smooth", "keys": [[1, 0], [3, 10]]},
        {"property": "SpriteRenderer.color", "keys": [[0, "#000000"], [2, [1, 1, 1, 1]]]}
      ]}},
      "states": [{"name": "S", "clip": "c"}]})", "inline.json");
    const auto& curves = c->clips[0].curves;
    struct Case { float t, linear, step, smooth; } cases[] = {
        {0, 0, 0, 0}, {1, 0, 0, 0}, {1.5f, 2.5f, 0, 1.5625f}, {2, 5, 0, 5}, {2.5f, 7.5f, 0, 8.4375f}, {3, 10, 10, 10}, {9, 10, 10, 10},
    };
    for (const Case& k : cases) {
        EXPECT_NEAR(curves[0].SampleNumber(k.t), k.linear, 1e-5) << "t=" << k.t;
        EXPECT_NEAR(curves[1].SampleNumber(k.t), k.step, 1e-5) << "t=" << k.t;
        EXPECT_NEAR(curves[2].SampleNumber(k.t), k.smooth, 1e-5) << "t=" << k.t;
    }
    EXPECT_NEAR(curves[3].SampleColor(0.5f).g, 0.25f, 1e-5);
    EXPECT_FLOAT_EQ(c->clips[0].length, 3);  // the last key
}

// A scene-set curve read from data, as the reward wheel's spin uses one.
// A looping clip's time within its pass is carried on from frame to frame instead of
// divided out every frame: it must stay the exact remainder, pass after pass, for frame
// steps large and small, lengths that binary fractions cannot hold, and jumps back.
TEST(ClipPassTime, StaysTheExactRemainderOverLongRuns) {
    std::mt19937 rng(7);
    for (double length : {0.7, 1.6, 1.0 / 3, 0.001, 5.0}) {
        SCOPED_TRACE(length);
        anim::PassTime pass;
        double time = 0;
        std::uniform_real_distribution<double> step(0, length * 0.5);
        for (int i = 0; i < 200000; ++i) {
            if (i % 997 == 0) time *= 0.75;                          // now and then back a quarter
            else if (i % 991 == 0) time = 1e-9 * double(i % 7 + 1);  // or back to the start
            else time += double(float(step(rng))) * (i % 991 == 1 ? 1e4 : 1);  // a long frame after it
            ASSERT_EQ(pass.Of(time, length), std::fmod(time, length)) << "at " << time;
        }
    }
}

TEST(SceneCurve, ReadsFromSceneDataAndEvaluatesHermiteSegments) {
    Engine::Get().ResetWorld();
    SceneObject* o = Scene::Current().CreateObject("Wheel");
    Component* c = o->AddComponentByName("SceneCurveProbe");
    ASSERT_NE(c, nullptr);
    loader::ApplyFields(*c, nlohmann::json::parse(R"({"animationCurve": {"keys": [
        {"time": 0, "value": 0, "outTangent": 2}, {"time": 1, "value": 1}]}})"),
        [](const std::string&) { return nullptr; }, "test");
    const AnimationCurve& curve = static_cast<SceneCurveProbe*>(c)->animationCurve;
    ASSERT_EQ(curve.keys.size(), 2u);
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 1);
    // Leaves at slope 2 and arrives flat: an ease-out, ahead of the straight line.
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.75f, 1e-5);
    EXPECT_NEAR(curve.Evaluate(0.01f), 0.02f, 1e-3);
    EXPECT_NEAR(AnimationCurve::Linear(0, 0, 2, 4).Evaluate(0.5f), 1, 1e-5);
    EXPECT_NEAR(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f, 1e-5);
    Engine::Get().ResetWorld();
}

TEST(AnimatorControllerFile, BadFilesNameTheFileAndThePlaceAtFault) {
    const std::string states = R"("states": [{"name": "A"}, {"name": "B"}])";
    struct Case { std::string text, expect; } cases[] = {
        {"{ not json", "bad.json: bad JSON"},
        {R"({"states": []})", "bad.json: states"},
        {R"({"states": [{"name": "A", "speed": 1e400}]})", "bad.json: bad JSON"},
        {R"({"states": [{"name": "A", "speed": 1e40}]})", "state 'A'.speed: number out of range"},
        {R"({"states": [{"name": "A", "clip": "nope"}]})", "state 'A': no clip 'nope'"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "state 'A': listed twice"},
        {"{" + states + R"(, "defaultState": "C"})", "defaultState: no state 'C'"},
        {"{" + states + R"(, "transitions": [{"from": "A", "to": "C", "exitTime": 1}]})", "transition 0: no state 'C'"},
        {"{" + states + R"(, "transitions": [{"from": "A", "to": "B"}]})", "transition 0 (A -> B): needs a condition or an exit time"},
        {"{" + states + R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "isX"}]}]})", "no parameter 'isX'"},
        {R"({"parameters": {"t": "trigger"},)" + states +
             R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "t", "equals": true}]}]})",
         "trigger 't' takes no test"},
        {R"({"parameters": {"n": "colour"}, )" + states + "}", "parameter 'n': unknown parameter type"},
        {R"({"clips": {"walk": {"curves": [{"path": "Leg", "property": "wobble", "keys": [[0, 1]]}]}}, )" + states + "}",
         "clip 'walk': curve 0 (Leg wobble): unknown property"},
        {R"({"clips": {"walk": {"curves": [{"property": "rotation", "keys": [[1, 0], [0, 1]]}]}}, )" + states + "}",
         "clip 'walk': curve 0 (. rotation): key 1: keys must be in time order"},
        {R"({"clips": {"walk": {"curves": [{"property": "scale.x", "keys": [[0, "big"]]}]}}, )" + states + "}",
         "clip 'walk': curve 0 (. scale.x): a transform or flag takes numbers"},
        {R"({"clips": {"walk": {"events": [{"time": 0.2}]}}, )" + states + "}", "clip 'walk': event 0: needs"},
        {R"({"clips": {"walk": {"length": 0.1, "events": [{"time": 0.2, "function": "F"}]}}, )" + states + "}",
         "clip 'walk': length"},
    };
    for (const Case& k : cases) {
        try {
            AnimatorController::Parse(k.text, "anims/bad.json");
            ADD_FAILURE() << "accepted: " << k.text;
        } catch (const DataError& e) {
            std::string msg = e.what();
            EXPECT_EQ(msg.rfind("anims/bad.json: ", 0), 0u) << msg;
            EXPECT_NE(msg.find(k.expect), std::string::npos) << "got: " << msg << "\nwanted: " << k.expect;
        }
    }
    EXPECT_THROW(AnimatorController::Load("anims/no_such_controller.json"), DataError);
}

TEST_F(AnimatorTest, BoolTransitionThenExitTimeThenBlendBack) {
    MakeLamp();
    Frames(1);
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_NEAR(ArmX(), 1.0f / 60, 1e-4);  // idle moves the arm 1 unit a second

    anim->SetBool("isOn", true);
    Frames(1);
    EXPECT_TRUE(anim->IsInState("On"));
    EXPECT_FLOAT_EQ(ArmX(), 10);

    // The half-second clip runs out: exit time 1 leads to Done in the frame it ends.
    Frames(29);
    EXPECT_TRUE(anim->IsInState("On"));
    Frames(1);
    EXPECT_TRUE(anim->IsInState("Done"));
    EXPECT_FLOAT_EQ(ArmX(), 0);  // Done keys nothing: the arm is back at rest

    // Back to Idle over 0.25 s.
    anim->SetBool("isOn", false);
    Frames(1);
    EXPECT_TRUE(anim->IsInTransition());
    EXPECT_EQ(anim->nextStateName(), "Idle");
    Frames(15);
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_FALSE(anim->IsInTransition());
}

TEST_F(AnimatorTest, TriggerFiresOneTransitionAndIsUsedUp) {
    MakeLamp();
    Frames(2);
    anim->SetTrigger("hit");
    EXPECT_TRUE(anim->GetBool("hit"));
    Frames(1);
    EXPECT_TRUE(anim->IsInState("Hurt"));
    EXPECT_FALSE(anim->GetBool("hit"));  // consumed
    EXPECT_EQ(probe->Count("Ouch"), 1);
    Frames(12);  // the 0.2 s clip ends and leads back to Idle; no second hurt
    EXPECT_TRUE(anim->IsInState("Idle"));
    Frames(30);
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_EQ(probe->Count("Ouch"), 1);

    // A trigger reset before the animator saw it does nothing.
    anim->SetTrigger("hit");
    anim->ResetTrigger("hit");
    Frames(1);
    EXPECT_TRUE(anim->IsInState("Idle"));
}

TEST_F(AnimatorTest, CrossFadeBlendsFromTheOldPoseToTheNewState) {
    MakeLamp();
    Frames(30);  // idle arm at 0.5
    float from = ArmX();
    EXPECT_NEAR(from, 0.5f, 1e-3);
    anim->CrossFade("On", 0.5f);
    Frames(15);  // halfway through the blend
    EXPECT_TRUE(anim->IsInTransition());
    EXPECT_TRUE(anim->IsInState("Idle"));
    // idle has moved on to 0.75; On holds 10; half of each.
    EXPECT_NEAR(ArmX(), 0.5f * 0.75f + 0.5f * 10, 1e-2);
    Frames(15);
    EXPECT_FALSE(anim->IsInTransition());
    EXPECT_TRUE(anim->IsInState("On"));
    EXPECT_FLOAT_EQ(ArmX(), 10);

    // No blend time: at once, like Play.
    anim->CrossFade("Hurt", 0);
    EXPECT_TRUE(anim->IsInState("Hurt"));
}

TEST_F(AnimatorTest, EventFiresInTheFrameItsTimeIsReachedOncePerPass) {
    MakeLamp();
    Frames(29);
    EXPECT_EQ(probe->Count("Tick"), 0);
    Frames(1);  // frame 30: 0.5 s
    ASSERT_EQ(probe->Count("Tick"), 1);
    int64_t firstFrame = probe->calls.back().second;
    Frames(59);
    EXPECT_EQ(probe->Count("Tick"), 1);  // not again until the loop comes round
    Frames(1);
    ASSERT_EQ(probe->Count("Tick"), 2);
    EXPECT_EQ(probe->calls.back().second - firstFrame, 60);

    // A long frame that skips over the event time still fires it, once per pass it crossed.
    anim->Evaluate(2.0f);
    EXPECT_EQ(probe->Count("Tick"), 4);
    anim->Evaluate(0.1f);
    EXPECT_EQ(probe->Count("Tick"), 4);
}

TEST_F(AnimatorTest, PausedGameFreezesScaledAnimatorsButNotUnscaledOnes) {
    MakeLamp();
    SceneObject* other = scene().CreateObject("Clock");
    other->AddComponent<EventProbe>();
    SceneObject* hand = scene().CreateObject("Arm", &other->transform());
    Animator* unscaled = other->AddComponent<Animator>();
    unscaled->controller.path = kLamp;
    unscaled->unscaledTime = true;
    Frames(10);
    float armBefore = ArmX(), handBefore = hand->transform().localPosition().x;

    Time::setTimeScale(0);
    anim->SetBool("isOn", true);  // waits for the game to go on
    Frames(60);
    EXPECT_FLOAT_EQ(ArmX(), armBefore);
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_EQ(probe->Count("Tick"), 0);
    EXPECT_GT(hand->transform().localPosition().x, handBefore);
    EXPECT_EQ(other->GetComponent<EventProbe>()->Count("Tick"), 1);

    Time::setTimeScale(1);
    Frames(1);
    EXPECT_TRUE(anim->IsInState("On"));
}

TEST_F(AnimatorTest, ClipsKeySpriteAlphaActiveAndColliderAndStatesWithoutKeysRestoreThem) {
    MakeLamp();
    auto* collider = root->GetComponent<CircleCollider>();
    Frames(1);
    anim->SetBool("isOn", true);
    Frames(1);
    EXPECT_EQ(bulb->sprite.path, "art/on_a.svg");
    EXPECT_FALSE(lid->activeSelf());
    EXPECT_FALSE(collider->enabled());
    Frames(15);  // 0.25 s into On
    EXPECT_EQ(bulb->sprite.path, "art/on_b.svg");
    EXPECT_NEAR(bulb->color.a, 0.5f, 0.02f);

    Frames(15);  // Done: nothing keyed, so every piece is back as it was built
    ASSERT_TRUE(anim->IsInState("Done"));
    EXPECT_EQ(bulb->sprite.path, "art/off.svg");
    EXPECT_FLOAT_EQ(bulb->color.a, 1);
    EXPECT_TRUE(lid->activeSelf());
    EXPECT_TRUE(collider->enabled());
}

TEST_F(AnimatorTest, CopiesOfATemplateFromDataAnimateOnTheirOwn) {
    nlohmann::json node = nlohmann::json::parse(R"({
      "name": "Lamp",
      "components": [{"type": "CircleCollider"}, {"type": "EventProbe"},
                     {"type": "Animator", "controller": "CONTROLLER", "speed": 1}],
      "children": [
        {"name": "Arm", "children": [{"name": "Bulb", "components": [{"type": "SpriteRenderer", "sprite": "art/off.svg"}]}]},
        {"name": "Lid"}]})");
    node["components"][2]["controller"] = kLamp;
    Assets::AllowFolder fixtures(ROLLIVAN_FIXTURE_DIR);  // the controller lives among the fixtures
    std::unique_ptr<SceneObject> proto = loader::BuildObject(node, "lamp template");
    SceneObject* a = scene().Instantiate(*proto);
    SceneObject* b = scene().Instantiate(*proto);
    Frames(1);
    a->GetComponent<Animator>()->SetBool("isOn", true);
    Frames(1);
    EXPECT_TRUE(a->GetComponent<Animator>()->IsInState("On"));
    EXPECT_TRUE(b->GetComponent<Animator>()->IsInState("Idle"));
    EXPECT_FLOAT_EQ(a->transform().Find("Arm")->localPosition().x, 10);
    EXPECT_NEAR(b->transform().Find("Arm")->localPosition().x, 2.0f / 60, 1e-4);
    EXPECT_FALSE(a->transform().Find("Lid")->gameObject()->activeSelf());
    EXPECT_TRUE(b->transform().Find("Lid")->gameObject()->activeSelf());
    // The template itself is never posed.
    EXPECT_FLOAT_EQ(proto->transform().Find("Arm")->localPosition().x, 0);
}

TEST_F(AnimatorTest, LoopingExitTimeCountsOnEachPass) {
    std::string path = WriteController("blink", R"({
      "parameters": {"sleepy": "bool"},
      "clips": {"open": {"loop": true, "length": 1, "curves": [{"property": "rotation", "keys": [[0, 0], [1, 90]]}]}},
      "states": [{"name": "Open", "clip": "open"}, {"name": "Shut"}],
      "transitions": [{"from": "Open", "to": "Shut", "exitTime": 0.5, "conditions": [{"param": "sleepy"}]}]})");
    MakeLamp(path);
    Frames(36);  // 0.6 s: past this pass's exit point
    anim->SetBool("sleepy", true);
    Frames(53);  // 1.483 s
    EXPECT_TRUE(anim->IsInState("Open"));
    Frames(1);  // 1.5 s: the next pass reaches 0.5
    EXPECT_TRUE(anim->IsInState("Shut"));
}

TEST_F(AnimatorTest, AnyStateTransitionsRankByOrderInsteadOfTakingTurns) {
    std::string path = WriteController("faces", R"({
      "parameters": {"happy": "bool", "sad": "bool"},
      "states": [{"name": "Neutral"}, {"name": "Happy"}, {"name": "Sad"}],
      "transitions": [
        {"from": "Any", "to": "Happy", "conditions": [{"param": "happy"}]},
        {"from": "Any", "to": "Sad", "conditions": [{"param": "sad"}]},
        {"from": "Happy", "to": "Neutral", "conditions": [{"param": "happy", "equals": false}]},
        {"from": "Sad", "to": "Neutral", "conditions": [{"param": "sad", "equals": false}]}]})");
    MakeLamp(path);
    anim->SetBool("sad", true);
    Frames(1);
    EXPECT_TRUE(anim->IsInState("Sad"));
    anim->SetBool("happy", true);  // the earlier transition takes over, and keeps it
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        EXPECT_TRUE(anim->IsInState("Happy")) << "frame " << i;
    }
    anim->SetBool("happy", false);  // the later one comes through once the earlier lets go
    Frames(1);
    EXPECT_TRUE(anim->IsInState("Sad"));
    Frames(3);
    EXPECT_TRUE(anim->IsInState("Sad"));
}

TEST_F(AnimatorTest, ReEnabledAnimatorStartsOverAndSpeedScalesTime) {
    MakeLamp();
    anim->speed = 2;
    Frames(15);
    EXPECT_NEAR(ArmX(), 0.5f, 1e-3);
    anim->SetFloat("power", 0.5f);  // the state's speed parameter halves it again
    Frames(20);
    EXPECT_NEAR(ArmX(), 0.5f + 20.0f / 60, 1e-3);

    anim->SetBool("isOn", true);
    Frames(1);
    ASSERT_TRUE(anim->IsInState("On"));
    // Rebind puts the pieces back before it takes their rest values again.
    anim->Rebind();
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_TRUE(lid->activeSelf());
    EXPECT_EQ(bulb->sprite.path, "art/off.svg");
    anim->SetBool("isOn", true);
    Frames(1);
    ASSERT_TRUE(anim->IsInState("On"));
    root->SetActive(false);
    Frames(1);
    root->SetActive(true);
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_FALSE(anim->GetBool("isOn"));
}

TEST_F(AnimatorTest, FaultsAreReportedOnceAndNeverStopTheGame) {
    // An event no behaviour answers.
    std::string path = WriteController("deaf", R"({
      "clips": {"c": {"loop": true, "length": 0.1, "events": [{"time": 0.05, "function": "Nobody"}]}},
      "states": [{"name": "S", "clip": "c"}]})");
    MakeLamp(path);
    anim->SetBool("isMissing", true);
    anim->CrossFade("NoSuchState", 0.2f);
    Frames(30);
    int events = 0, params = 0, states = 0;
    for (auto& l : logged) {
        events += l.find("'Nobody'") != std::string::npos;
        params += l.find("'isMissing'") != std::string::npos;
        states += l.find("'NoSuchState'") != std::string::npos;
    }
    EXPECT_EQ(events, 1);
    EXPECT_EQ(params, 1);
    EXPECT_EQ(states, 1);
    EXPECT_TRUE(anim->IsInState("S"));

    // An unreadable controller: one error naming it; the animator does nothing.
    std::string broken = WriteController("broken", R"({"states": [{"name": "A", "clip": "gone"}]})");
    SceneObject* o = scene().CreateObject("Broken");
    auto* a = o->AddComponent<Animator>();
    a->controller.path = broken;
    a->SetBool("x", true);
    Frames(2);
    EXPECT_EQ(a->controllerData(), nullptr);
    EXPECT_EQ(a->currentStateName(), "");
    bool named = false;
    for (auto& l : logged) named |= l.find("broken.json: state 'A': no clip 'gone'") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST(ShippedAnimators, EveryControllerLoads) {
    fs::path dir = fs::path(Assets::Root()) / "anims";
    if (!fs::exists(dir)) GTEST_SKIP() << "no animators shipped yet";
    int n = 0;
    for (auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() != ".json") continue;
        ++n;
        std::string rel = "anims/" + e.path().filename().string();
        EXPECT_NO_THROW(AnimatorController::Load(rel)) << rel;
    }
    if (n == 0) GTEST_SKIP() << "no animators shipped yet";
}

// Every template and scene object with an animator has the pieces, components and fields its clips key.
TEST(ShippedAnimators, TemplatesHaveThePiecesTheirClipsKey) {
    fs::path dir = fs::path(Assets::Root()) / "prefabs";
    std::vector<std::string> problems;
    int animators = 0;
    std::function<void(const SceneObject&)> visit = [&](const SceneObject& o) {
        for (Animator* a : o.GetComponents<Animator>()) {
            if (a->controller.empty()) continue;
            ++animators;
            const AnimatorController* c = a->controllerData();
            if (!c) { problems.push_back(o.name + ": cannot load " + a->controller.path); continue; }
            for (auto& p : FindMissingPieces(o, *c)) problems.push_back(p);
        }
        for (Transform* ch : o.transform().children()) visit(*ch->gameObject());
    };
    for (auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.path().extension() != ".json") continue;
        std::string rel = fs::relative(e.path(), Assets::Root()).string();
        if (const SceneObject* proto = Prefabs::Get(rel)) visit(*proto);
    }
    // Scenes too (an unreadable one is its own test's business).
    for (auto& e : fs::directory_iterator(fs::path(Assets::Root()) / "scenes")) {
        if (e.path().extension() != ".json") continue;
        try {
            ScenePrototype scene = loader::LoadSceneFile(fs::relative(e.path(), Assets::Root()).string());
            for (auto& root : scene.roots) visit(*root);
        } catch (const DataError&) {
        }
    }
    RecordProperty("animators", animators);
    if (animators == 0) GTEST_SKIP() << "no template has an animator yet";
    for (auto& p : problems) ADD_FAILURE() << p;
}

// The check itself: a template missing a keyed piece or component is named.
TEST_F(AnimatorTest, MissingPiecesAreListedByClipAndPath) {
    SceneObject* o = scene().CreateObject("Lamp");
    scene().CreateObject("Arm", &o->transform());
    auto c = AnimatorController::Load(kLamp);
    std::vector<std::string> missing = FindMissingPieces(*o, *c);
    auto has = [&](const std::string& s) {
        return std::any_of(missing.begin(), missing.end(), [&](auto& m) { return m.find(s) != std::string::npos; });
    };
    EXPECT_TRUE(has("clip 'on' keys sprite of 'Arm/Bulb' on 'Lamp': no such piece"));
    EXPECT_TRUE(has("keys active of 'Lid' on 'Lamp': no such piece"));
    EXPECT_TRUE(has("keys collider of 'Lamp' on 'Lamp': the piece has no Collider"));
    EXPECT_FALSE(has("'Arm' on"));  // the arm is there
}

}  // namespace
