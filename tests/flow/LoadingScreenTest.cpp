// The loading transition: covered load with held activation, dropped requests,
// resumed time and the single surviving instance.
#include "FlowWorld.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/data/SceneManager.h"
#include "flow/LoadingScreen.h"

using eng::SceneObject;

namespace {

// Runs cover-and-load transitions on a hand-built loading screen and checks them against the
// clock. SetUp parks two hidden panels on opposite sides, wires them to a LoadingScreen and gives
// the scene index 0, so a changed buildIndex shows that a load took effect. The tests then request
// scenes, step frames and read the panels, isLoading and the scene index. The screen has to
// outlive the load, because the same pointers are read after the scene has changed.
class LoadingTest : public FlowWorld {
protected:
    void SetUp() override {
        FlowWorld::SetUp();
        UseLevels(3);
        SceneObject* root = scene().CreateObject("LoadingScreen");
        right = scene().CreateObject("LoadingBGSag", &root->transform());
        left = scene().CreateObject("LoadingBGSol", &root->transform());
        right->transform().setLocalPosition({LoadingScreen::kOpenX, 0, 0});
        left->transform().setLocalPosition({-LoadingScreen::kOpenX, 0, 0});
        right->SetActive(false);
        left->SetActive(false);
        screen = root->AddComponent<LoadingScreen>();
        screen->LoadingBGSag = right;
        screen->LoadingBGSol = left;
        screen->LoadingImageSag = right->AddComponent<eng::Image>();
        screen->LoadingImageSol = left->AddComponent<eng::Image>();
        // These two durations fix the times checked below: closed at 1.2 s, covered for 1 s until
        // 2.2 s, then 1 s of parting, which ends at 3.2 s.
        screen->AcilisTime = 1.2f;
        screen->KapanisTime = 1;
        scene().buildIndex = 0;
        Frames(1);
    }
    float rightX() const { return right->transform().localPosition().x; }
    LoadingScreen* screen = nullptr;
    SceneObject* right = nullptr;
    SceneObject* left = nullptr;
};

// The load request's line is a developer's: off in a normal run, there when asked for.
TEST_F(LoadingTest, TheLoadRequestLineIsADebugLineOffByDefault) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local vector, so it has to be replaced before the test
    // returns.
    eng::SetLogSink([&](const std::string& line) { lines.push_back(line); });
    bool was = eng::DebugLogOn();
    eng::SetDebugLog(false);
    screen->LoadScene(2);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(lines.empty()) << lines.front();
    RunFor(3);
    eng::SetDebugLog(true);
    screen->LoadScene(1);
    eng::SetDebugLog(was);
    eng::SetLogSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "debug: loada girdi");
}

TEST_F(LoadingTest, CoversLoadsBehindThePanelsAndUncovers) {
    double t0 = eng::Time::time();
    // Runs up to an absolute moment after the request, so rounding in one step does not add to the
    // next. The moments must be given in rising order.
    auto at = [&](double s) { RunFor(s - (eng::Time::time() - t0)); };
    screen->LoadScene(2);
    EXPECT_TRUE(screen->isLoading);
    EXPECT_TRUE(right->activeSelf());
    EXPECT_TRUE(screen->LoadingImageSag->raycastTarget);

    // A margin of 0.02 s on either side of 1.2 s is just over one frame at 60 frames a second, so
    // the checks bracket the moment the panels meet.
    at(1.18);
    EXPECT_EQ(scene().buildIndex, 0);
    EXPECT_GT(rightX(), -LoadingScreen::kClosedX) << "panels still closing";
    at(1.22);
    EXPECT_FLOAT_EQ(rightX(), -LoadingScreen::kClosedX) << "met at 1.2 s";
    EXPECT_EQ(scene().buildIndex, 0) << "covered, the new scene waits for activation";
    at(1.32);
    EXPECT_EQ(scene().buildIndex, 2) << "activation allowed at 1.25 s";
    EXPECT_TRUE(screen->isLoading);
    EXPECT_EQ(LoadingScreen::loading, screen) << "the loading screen survives the load";
    at(2.18);
    EXPECT_FLOAT_EQ(rightX(), -LoadingScreen::kClosedX) << "still covered until 2.2 s";
    at(2.3);
    EXPECT_GT(rightX(), -LoadingScreen::kClosedX) << "parting after 2.2 s";
    at(3.15);
    EXPECT_TRUE(screen->isLoading);
    at(3.3);
    EXPECT_FALSE(screen->isLoading) << "free at 3.2 s";
    EXPECT_FALSE(right->activeSelf());
    EXPECT_FALSE(screen->LoadingImageSag->raycastTarget);
}

TEST_F(LoadingTest, RequestsDuringATransitionAreDropped) {
    screen->LoadScene(1);
    Frames(3);
    screen->LoadScene(3);  // a second press of a level button
    // By now the first request has activated its scene but the panels still cover it; the longer
    // wait below would reveal a second request that had been queued instead of dropped.
    RunFor(1.6);
    EXPECT_EQ(scene().buildIndex, 1);
    RunFor(3);
    EXPECT_EQ(scene().buildIndex, 1);
    EXPECT_FALSE(screen->isLoading);
    screen->LoadScene(3);  // once idle, a request goes through
    RunFor(3.5);
    EXPECT_EQ(scene().buildIndex, 3);
}

TEST_F(LoadingTest, LoadingWhilePausedResumesTime) {
    eng::Time::setTimeScale(0);
    screen->LoadScene(1);
    EXPECT_EQ(eng::Time::timeScale(), 1);
    RunFor(3.5);
    EXPECT_EQ(scene().buildIndex, 1);
}

TEST_F(LoadingTest, AShortSlideInStillActivatesOnceTheLoadExists) {
    // The panels meet long before there is a load to activate, so the transition has to wait for
    // it rather than skip the activation.
    screen->AcilisTime = 0.3f;  // shorter than the load's 1.12 s start
    screen->LoadScene(2);
    RunFor(3.5);
    EXPECT_EQ(scene().buildIndex, 2);
    EXPECT_FALSE(screen->isLoading);
}

TEST_F(LoadingTest, AMissingSceneUncoversAgain) {
    // UseLevels(3) provides no scene 9. The old scene has to stay, and the screen must still
    // become idle, or it would refuse later requests.
    screen->LoadScene(9);
    RunFor(3.5);
    EXPECT_EQ(scene().buildIndex, 0);
    EXPECT_FALSE(screen->isLoading);
}

TEST_F(LoadingTest, ACopyInALaterSceneRemovesItself) {
    SceneObject* other = scene().CreateObject("LoadingScreen");
    // A Ref turns false once its object is destroyed, where a raw pointer would dangle and could
    // not be tested.
    eng::Ref<LoadingScreen> copy = other->AddComponent<LoadingScreen>();
    Frames(2);
    EXPECT_EQ(LoadingScreen::loading, screen);
    EXPECT_FALSE(copy) << "the copy is gone";
    EXPECT_EQ(eng::Time::targetFrameRate(), 60);
}

}  // namespace
