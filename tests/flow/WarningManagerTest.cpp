// The warning banner: its timeline, dropped messages, and surviving the caller.
#include "FlowWorld.h"
#include "core/WarningManager.h"
#include "engine/data/SceneManager.h"
#include "engine/ui/Text.h"

using eng::SceneObject;

namespace {

// Builds a banner by hand, without a shipped scene, so each case can read its position, text and
// timer directly. The timings below count from the call that asks for a message.
class WarningTest : public FlowWorld {
protected:
    // The panel starts hidden and inactive, so a later active state can only come from a message.
    // Both references are set before the first frame runs, because the banner starts in that
    // frame.
    void SetUp() override {
        FlowWorld::SetUp();
        SceneObject* root = scene().CreateObject("WarningManager");
        ui = scene().CreateObject("WarningUI", &root->transform());
        ui->transform().setLocalPosition({0, WarningManager::kHiddenY, 0});
        ui->SetActive(false);
        text = ui->AddComponent<eng::Text>();
        banner = root->AddComponent<WarningManager>();
        banner->WarningUI = ui;
        banner->WarningTxt = text;
        Frames(1);  // the banner starts
    }
    float y() const { return ui->transform().localPosition().y; }
    WarningManager* banner = nullptr;
    SceneObject* ui = nullptr;
    eng::Text* text = nullptr;
};

TEST_F(WarningTest, MessageTimelineDropsAtTenthShowsForItsTimeAndHidesAfterSlideOut) {
    // Later waits are computed from this start, so a step that runs slightly long does not push
    // the following checkpoints off.
    double t0 = eng::Time::time();
    banner->EkranaUyariBas("Insufficient coin!", 0.8f);
    EXPECT_TRUE(banner->isWarningActive);
    EXPECT_TRUE(ui->activeSelf());
    EXPECT_EQ(text->text, "Insufficient coin!");

    RunFor(0.08);
    EXPECT_FLOAT_EQ(y(), WarningManager::kHiddenY) << "the drop waits 0.1 s";
    RunFor(0.06);
    EXPECT_LT(y(), WarningManager::kHiddenY) << "dropping by 0.14 s";
    RunFor(0.7 - (eng::Time::time() - t0));
    EXPECT_FLOAT_EQ(y(), WarningManager::kShownY);
    // The two checks sit on either side of 0.9 s, the 0.1 s delay plus the 0.8 s message time. The
    // timer holds the requested time until then and drops to zero as the slide-out begins.
    RunFor(0.88 - (eng::Time::time() - t0));
    EXPECT_FLOAT_EQ(banner->timer, 0.8f) << "still showing at 0.88 s";
    RunFor(0.94 - (eng::Time::time() - t0));
    EXPECT_EQ(banner->timer, 0) << "sliding out by 0.94 s";
    EXPECT_TRUE(banner->isWarningActive);
    RunFor(1.47 - (eng::Time::time() - t0));
    EXPECT_TRUE(ui->activeSelf());
    RunFor(1.54 - (eng::Time::time() - t0));
    EXPECT_FALSE(ui->activeSelf()) << "hidden at 1.5 s";
    EXPECT_FALSE(banner->isWarningActive);
}

TEST_F(WarningTest, MessagesWhileBusyAreDroppedNotQueued) {
    banner->EkranaUyariBas("Insufficient coin!", 0.8f);
    banner->EkranaUyariBas("Rewarded video is not complete.", 1.5f);  // same frame
    EXPECT_EQ(text->text, "Insufficient coin!");
    RunFor(0.5);
    // The static entry point is refused just like a direct call while a message is up.
    WarningManager::Show("Your reward is 2500 Coin added.", 1.5f);
    EXPECT_EQ(text->text, "Insufficient coin!");
    // This makes 1.7 s in total, past the 1.5 s a 0.8 s message takes from start to finish.
    RunFor(1.2);
    EXPECT_FALSE(banner->isWarningActive);
    // Nothing was queued: the banner stays hidden afterwards.
    RunFor(1.0);
    EXPECT_FALSE(ui->activeSelf());
    banner->EkranaUyariBas("Rewarded video is not complete.", 1.5f);
    EXPECT_EQ(text->text, "Rewarded video is not complete.");
}

TEST_F(WarningTest, PauseFreezesTheWaitButNotTheSlideOut) {
    banner->EkranaUyariBas("Insufficient coin!", 0.8f);
    eng::Time::setTimeScale(0);
    Frames(120);
    EXPECT_FLOAT_EQ(y(), WarningManager::kHiddenY) << "the drop waits in game time";
    eng::Time::setTimeScale(1);
    // Game time stood still during the pause, so the full 0.9 s is still to run; 0.93 s ends just
    // inside the slide-out.
    RunFor(0.93);
    EXPECT_EQ(banner->timer, 0);
    eng::Time::setTimeScale(0);
    Frames(45);  // the slide-out runs on real time
    EXPECT_FALSE(banner->isWarningActive);
    EXPECT_FALSE(ui->activeSelf());
}

TEST_F(WarningTest, ASceneChangeMidMessageCannotLeaveTheBannerStuck) {
    // The message is asked for from the shop, which goes away with its scene; the
    // banner survives the load and finishes the message on its own.
    banner->EkranaUyariBas("Insufficient coin!", 0.8f);
    // The message is fully under way here, with 1.2 s of its 1.5 s left when the scene goes.
    RunFor(0.3);
    scene().UnloadNonSurviving();
    ASSERT_EQ(WarningManager::warning, banner);
    RunFor(1.4);
    EXPECT_FALSE(banner->isWarningActive);
    EXPECT_FALSE(ui->activeSelf());
}

TEST_F(WarningTest, ACopyInALaterSceneRemovesItself) {
    SceneObject* other = scene().CreateObject("WarningManager");
    // A Ref tests false once its object is destroyed, where a raw pointer would dangle.
    eng::Ref<WarningManager> copy = other->AddComponent<WarningManager>();
    Frames(2);
    EXPECT_EQ(WarningManager::warning, banner);
    EXPECT_FALSE(copy) << "the copy is gone";
}

}  // namespace
