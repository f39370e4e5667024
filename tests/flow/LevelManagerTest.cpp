// The level manager: exit opening, captions, star bar, the revive and failure panels,
// the panel balls and the reward checks.
#include "FlowWorld.h"
#include "core/PlayerBilgiler.h"
#include "core/StoreKeys.h"
#include "core/WarningManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/LevelComplete.h"
#include "flow/LevelManager.h"
#include "flow/LoadingScreen.h"
#include "flow/PanelBall.h"
#include "flow/SayLevelTxt.h"
#include "flow/StarScript.h"

using eng::SceneObject;
using eng::Store;

namespace {

// Runs the level manager against a hand-built level and checks when the exit opens, what the
// captions and the star bar show, and how the revive and failure panels follow each other. Build
// wires the manager to simple objects; tests then change the star count, the captives or the
// ball's position and let frames pass, since the manager picks up such changes as it updates.
// PanelTest adds the panels on top of Build. The reward tests go through the store: they set a
// key, raise isOdul and look at the result two frames later.
class LevelTest : public FlowWorld {
protected:
    // A level of `stars` star pickups, the door at the origin and a stand-in ball.
    void Build(int stars, int buildIndex = 3) {
        scene().buildIndex = buildIndex;
        info = scene().CreateObject("PlayerBilgiler")->AddComponent<PlayerBilgiler>();
        // The manager is never told how many stars there are; it has to count these pickups, so
        // they exist before its first frame.
        for (int i = 0; i < stars; ++i) scene().CreateObject("Star")->AddComponent<StarScript>();
        door = scene().CreateObject("ExitDoor")->AddComponent<LevelComplete>();
        ball = scene().CreateObject("Ball");
        ball->tag = "Player";
        ball->transform().setPosition(eng::Vec3{100, 0, 0});  // far from the door until placed
        SceneObject* root = scene().CreateObject("LevelManager");
        caption = scene().CreateObject("Caption")->AddComponent<eng::Text>();
        starText = scene().CreateObject("StarCounter")->AddComponent<eng::Text>();
        bar = scene().CreateObject("StarBar")->AddComponent<eng::Slider>();
        lm = root->AddComponent<LevelManager>();
        // The references are filled in before the first frame runs. KapiTransform is left out on
        // purpose of the test below, which expects the manager to find the door itself.
        lm->PlayerTransform = ball;
        lm->TahtaLvlTxt = caption;
        lm->collectStarTxt = starText;
        lm->StarBarSlider = bar;
        Frames(1);
    }
    void BallAt(float x) { ball->transform().setPosition(eng::Vec3{x, 0, 0}); }

    PlayerBilgiler* info = nullptr;
    LevelComplete* door = nullptr;
    LevelManager* lm = nullptr;
    SceneObject* ball = nullptr;
    eng::Text* caption = nullptr;
    eng::Text* starText = nullptr;
    eng::Slider* bar = nullptr;
};

TEST_F(LevelTest, ExitOpensOnlyWithAllStarsNoCaptivesAndTheBallNear) {
    struct Case { int stars, collected, captives; float distance; bool opens; const char* what; };
    // The door is at the origin, so the ball's x is its distance: 8.0 still opens and 8.01 does
    // not. The last row shows that 0 of 0 stars counts as all collected.
    const Case cases[] = {
        {2, 1, 0, 1.0f, false, "a star missing"},
        {2, 2, 0, 8.0f, true, "all stars, at 8.0"},
        {2, 2, 0, 8.01f, false, "all stars, at 8.01"},
        {2, 2, 1, 1.0f, false, "a captive left"},
        {0, 0, 0, 3.0f, true, "a level without stars"},
    };
    for (const Case& c : cases) {
        eng::Engine::Get().ResetWorld();
        Build(c.stars);
        EXPECT_EQ(lm->CollectStarsValue, c.stars) << c.what;
        info->bolumdetoplananstar = c.collected;
        lm->captiveBall = c.captives;
        BallAt(c.distance);
        Frames(2);
        EXPECT_EQ(lm->isOkeyIslemler, c.opens) << c.what;
        EXPECT_EQ(lm->KapiTransform.get(), door->gameObject()) << "the door is found when not set";
    }
}

TEST_F(LevelTest, TheLastCaptiveFreedOpensTheExit) {
    Build(0);
    // Set after Build and lowered directly, with no call to the manager, so the exit can open only
    // because the count is looked at again in later frames. The ball waits at 2, well within
    // reach, so the captives are the one thing holding the exit.
    lm->captiveBall = 2;
    BallAt(2);
    Frames(3);
    EXPECT_FALSE(lm->isOkeyIslemler);
    lm->captiveBall -= 1;
    Frames(2);
    EXPECT_FALSE(lm->isOkeyIslemler);
    lm->captiveBall -= 1;
    Frames(2);
    EXPECT_TRUE(lm->isOkeyIslemler);
}

TEST_F(LevelTest, StarCounterAndBarFollowTheCollectedStars) {
    Build(2);
    // Far enough away to keep the exit shut, which separates the two flags: isOpenDoor needs the
    // stars alone, isOkeyIslemler the ball as well.
    BallAt(50);
    EXPECT_EQ(starText->text, "0 / 2");
    info->bolumdetoplananstar = 1;
    // The bar gets 4 s and a tolerance to settle on 1 / 2 = 0.5, while the text is expected within
    // a single frame further down.
    RunFor(4);
    EXPECT_EQ(starText->text, "1 / 2");
    EXPECT_NEAR(bar->value, 0.5f, 0.01f);
    EXPECT_FALSE(lm->isOpenDoor);
    info->bolumdetoplananstar = 2;
    Frames(1);
    EXPECT_EQ(starText->text, "2 / 2");
    EXPECT_TRUE(lm->isOpenDoor);
    EXPECT_FALSE(lm->isOkeyIslemler) << "the ball is still far away";
}

TEST_F(LevelTest, ALevelWithoutStarsShowsAFullBar) {
    Build(0);
    RunFor(4);
    // Collected over total would be 0 / 0 here, and a NaN fails this check, so the empty level
    // needs a value of its own.
    EXPECT_NEAR(bar->value, 1.0f, 0.01f);
}

TEST_F(LevelTest, CaptionsNameBonusAndBossLevels) {
    struct Case { int index; const char* signboard; const char* label; };
    // The signboard and the label agree on 20 and 21 but not on 27, where the signboard keeps the
    // number and just the label says BOSS.
    const Case cases[] = {{20, "LEVEL BONUS", "LEVEL BONUS"}, {21, "LEVEL 21", "LEVEL 21"}, {27, "LEVEL 27", "LEVEL BOSS"}};
    for (const Case& c : cases) {
        eng::Engine::Get().ResetWorld();
        Build(0, c.index);
        SceneObject* o = scene().CreateObject("Caption");
        auto* text = o->AddComponent<eng::Text>();
        o->AddComponent<SayLevelTxt>();
        Frames(1);
        EXPECT_EQ(caption->text, c.signboard);
        EXPECT_EQ(text->text, c.label);
    }
}

TEST_F(LevelTest, NextLevelGoesOnOnlyFromTheLevelReachedAndNeverPastTheLast) {
    struct Case { int level, reached, expectScene; const char* what; };
    const Case cases[] = {
        {2, 3, 3, "the next level loads"},
        {2, 1, 2, "a level beyond the one reached does not go on"},
        {3, 3, 3, "the last level has no next one (home is the pause menu's, absent here)"},
    };
    for (const Case& c : cases) {
        eng::Engine::Get().ResetWorld();
        // Gives scene indexes 0 to 3, with the menu at 0, so level 3 is the last one.
        UseLevels(3);
        Build(0, c.level);
        scene().CreateObject("LoadingScreen")->AddComponent<LoadingScreen>();
        Frames(1);
        // Written to the player record after the first frame, so a value read from the store at
        // the start cannot replace it.
        info->currentLevel = c.reached;
        lm->SiradakiLeveliAc();
        RunFor(3.5);
        // After a load, lm and info may belong to a world that is gone, so nothing but the scene
        // is read here; scene() asks for the current one on each call.
        EXPECT_EQ(scene().buildIndex, c.expectScene) << c.what;
    }
}

// The revive and failure panels, with the real ball skin on them.
class PanelTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        Build(0);
        BallAt(100);
        lm->Balls = {eng::AssetPath{"prefabs/balls/Pellino.json"}};
        canvas = scene().CreateObject("ReviveFailedCanvas");
        // The code finds the balls' anchors by child index, so the order of creation matters from
        // here on. The revive panel must be the canvas's first child and its BallAnchor the first
        // child of that.
        revive = scene().CreateObject("RevivePanel", &canvas->transform());
        scene().CreateObject("BallAnchor", &revive->transform());
        timerBar = scene().CreateObject("TimerBar", &revive->transform())->AddComponent<eng::Image>();
        failed = scene().CreateObject("FailedPanel", &canvas->transform());
        // Takes index 0 so that Body becomes the second child. The failure anchor is then child 1,
        // child 0, child 4 of the panel, which is why Holder needs five anchors.
        scene().CreateObject("Caption", &failed->transform());
        SceneObject* body = scene().CreateObject("Body", &failed->transform());
        SceneObject* holder = scene().CreateObject("Holder", &body->transform());
        for (int i = 0; i < 5; ++i) scene().CreateObject("Anchor" + std::to_string(i), &holder->transform());
        // Both panels start away from their resting heights of about -200, so a test that finds
        // them there knows they have moved.
        revive->transform().setLocalPosition({0, 1200, 0});
        failed->transform().setLocalPosition({0, 1600, 0});
        // Hidden at first, so an active canvas later shows that the manager opened it.
        canvas->SetActive(false);
        lm->ReviveFailedScreenCanvas = canvas;
        lm->ReviveScreenTransform = revive;
        lm->FailedScreenTransform = failed;
        lm->ReviveTimerBarImage = timerBar;
    }
    int PanelBalls() { return int(eng::FindObjectsOfType<PanelBall>().size()); }
    SceneObject* canvas = nullptr;
    SceneObject* revive = nullptr;
    SceneObject* failed = nullptr;
    eng::Image* timerBar = nullptr;
};

TEST_F(PanelTest, ReviveCountdownGivesWayToTheFailurePanelWithoutInput) {
    double t0 = eng::Time::time();
    // Takes times from the start of the test, not from the last check. RunFor can run over by part
    // of a frame, and subtracting the time already passed keeps such overruns from adding up.
    auto at = [&](double s) { RunFor(s - (eng::Time::time() - t0)); };
    lm->RevivePanelAc();
    at(0.5);
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_FALSE(lm->isRevive) << "the countdown starts once the panel is in";
    at(1.0);
    EXPECT_TRUE(lm->isRevive);
    EXPECT_FLOAT_EQ(revive->transform().localPosition().y, -198.5f);
    // This check and the next one enclose the end of the countdown between 4.88 s and 4.98 s, a
    // window of six frames.
    at(4.88);
    EXPECT_TRUE(lm->isRevive);
    EXPECT_GT(timerBar->fillAmount, 0);
    at(4.98);
    EXPECT_FALSE(lm->isRevive) << "about 4.93 s after the panel routine started";
    EXPECT_FLOAT_EQ(timerBar->fillAmount, 1) << "refilled for the next time";
    // The failure panel must not be reported yet: the countdown is over, but the revive panel is
    // still sliding out.
    EXPECT_FALSE(RunReport::Get().failedPanel);
    at(5.8);
    EXPECT_TRUE(RunReport::Get().failedPanel) << "after the revive panel has slid away";
    at(7.0);
    EXPECT_FLOAT_EQ(failed->transform().localPosition().y, -200);
}

TEST_F(PanelTest, PanelBallsAreDecorationAndReusedOnASecondDeath) {
    lm->RevivePanelAc();
    RunFor(1);
    ASSERT_TRUE(lm->RevivePlayerTransform);
    // Kept to compare with after the second death: the same address means that the ball was shown
    // again and not created anew.
    SceneObject* shown = lm->RevivePlayerTransform.get();
    EXPECT_EQ(shown->transform().parent(), &revive->transform());
    EXPECT_NE(shown->tag, "Player");
    // A panel ball with these parts could be steered, hurt or pushed like the live one, so only
    // its looks may remain, which the animator check below confirms.
    EXPECT_FALSE(shown->GetComponentByName("Player"));
    EXPECT_FALSE(shown->GetComponentByName("PlayerHealth"));
    EXPECT_FALSE(shown->GetComponentByName("Rigidbody"));
    EXPECT_FALSE(shown->GetComponentByName("CircleCollider"));
    EXPECT_TRUE(shown->GetComponentByName("PlayerAnimatorManager") || shown->GetComponentByName("Animator"));
    EXPECT_EQ(scene().FindWithTag("Player"), ball) << "the live ball is still the one found by its tag";

    RunFor(6);  // the failure panel follows
    ASSERT_TRUE(lm->FailedPlayerTransform);
    EXPECT_EQ(PanelBalls(), 2);

    // A second death with no lives: the same two balls are shown again.
    lm->FailedPanelKapat();
    // The second run lasts 7 s so that both panels come up again. The count of 2 afterwards covers
    // the failure ball, whose address is not compared.
    lm->RevivePanelAc();
    RunFor(7);
    EXPECT_EQ(lm->RevivePlayerTransform.get(), shown);
    EXPECT_EQ(PanelBalls(), 2);
}

TEST_F(PanelTest, AReviveRewardClosesBothPanelsAndClearsTheKeys) {
    lm->RevivePanelAc();
    RunFor(6.5);  // the failure panel is showing
    ASSERT_TRUE(failed->activeInHierarchy());
    Store::Get().SetInt(keys::Odul(RewardKind::Revive), 1);
    // Both keys are set although the revive is the one acted on; a skip key left behind would be
    // paid out at a later check.
    Store::Get().SetInt(keys::Odul(RewardKind::SkipLevel), 1);
    lm->isOdul = true;
    Frames(2);
    EXPECT_EQ(Store::Get().GetInt(keys::Odul(RewardKind::Revive)), 0);
    EXPECT_EQ(Store::Get().GetInt(keys::Odul(RewardKind::SkipLevel)), 0);
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_FALSE(lm->isRevive);
}

TEST_F(PanelTest, ASkipRewardSkipsFromTheHighestLevelReached) {
    UseLevels(5);
    // The scene is level 3 but the level reached is 2, so the two rules give different answers: 2
    // + 1 = 3 is expected, while counting from the scene would store 4.
    info->currentLevel = 2;
    Store::Get().SetInt(keys::Odul(RewardKind::SkipLevel), 1);
    lm->isOdul = true;
    Frames(2);
    EXPECT_EQ(Store::Get().GetInt(keys::Odul(RewardKind::SkipLevel)), 0);
    EXPECT_EQ(Store::Get().GetInt(keys::currentLevel), 3);
}

TEST_F(PanelTest, AVideoWithoutAnAdServiceShowsItIsNotComplete) {
    SceneObject* bannerRoot = scene().CreateObject("WarningManager");
    SceneObject* ui = scene().CreateObject("WarningUI", &bannerRoot->transform());
    auto* text = ui->AddComponent<eng::Text>();
    auto* banner = bannerRoot->AddComponent<WarningManager>();
    banner->WarningUI = ui;
    banner->WarningTxt = text;
    Frames(1);
    // No ad service is set up in this world, so the request cannot succeed. The player has to be
    // told through the banner, and the reward key must stay at 0 or a revive would be given
    // without a video.
    lm->ReviveIcinReklamGoster();
    Frames(2);
    EXPECT_TRUE(banner->isWarningActive);
    EXPECT_EQ(text->text, "Rewarded video is not complete.");
    EXPECT_EQ(Store::Get().GetInt(keys::Odul(RewardKind::Revive)), 0);
}

}  // namespace
