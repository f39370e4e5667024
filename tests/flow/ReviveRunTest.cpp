// A revive bought with a video, played in this process on the fall fixture: the ball
// comes back, the panels go, and the panel balls never take the live ball's place.
#include <filesystem>

#include "FlowWorld.h"
#include "core/AppSystems.h"
#include "core/StoreKeys.h"
#include "engine/camera/CameraRig.h"
#include "engine/input/Input.h"
#include "engine/data/SceneManager.h"
#include "flow/LevelManager.h"
#include "player/Player.h"
#include "player/PlayerHealth.h"

namespace {

struct Pad : eng::InputFeed {};

class ReviveRun : public FlowWorld {
protected:
    static void SetUpTestSuite() {
        static bool installed = false;
        static GameWindow window;
        if (!installed) installed = InstallSystems(true, 320, 180, false, window);
        ASSERT_TRUE(installed);
    }
    void TearDown() override {
        eng::Input::ReleaseAll(&pad);
        FlowWorld::TearDown();
    }
    template <class F>
    bool FramesUntil(F pred, int maxFrames) {
        for (int i = 0; i < maxFrames && !pred(); ++i) Frames(1);
        return pred();
    }
    Pad pad;
};

TEST_F(ReviveRun, AVideoReviveWhileTheFailurePanelShowsBringsTheBallBack) {
    eng::SceneManager::LoadSceneFileNow(ROLLIVAN_FIXTURE_DIR "/flow/fall.json", -1);
    Frames(1);
    ASSERT_TRUE(Player::player && PlayerHealth::playerHealth && LevelManager::level);
    Player* live = Player::player;
    LevelManager* lm = LevelManager::level;

    eng::Input::SetAxis(&pad, "Horizontal", 1);  // roll off the end of the ground
    ASSERT_TRUE(FramesUntil([&] { return RunReport::Get().failedPanel; }, 60 * 15));
    eng::Input::SetAxis(&pad, "Horizontal", 0);
    RunFor(1.5);
    ASSERT_TRUE(lm->FailedPlayerTransform);
    EXPECT_EQ(Player::player, live) << "the panel balls never replace the live ball";
    EXPECT_EQ(PlayerHealth::playerHealth, live->GetComponent<PlayerHealth>());

    // The ad service marks the reward and raises the flag.
    eng::Store::Get().SetInt(keys::Odul(RewardKind::Revive), 1);
    lm->isOdul = true;
    RunFor(5);
    EXPECT_EQ(eng::Store::Get().GetInt(keys::Odul(RewardKind::Revive)), 0);
    EXPECT_FALSE(lm->ReviveFailedScreenCanvas->activeSelf());
    EXPECT_GE(PlayerHealth::playerHealth->HealthCount, 1) << "the revive gives a life back";
    EXPECT_NEAR(live->transform()->position().x, 0, 0.5f) << "back at the start";
    auto* rig = eng::CameraRig::Main();
    ASSERT_TRUE(rig);
    EXPECT_TRUE(rig->HasTarget(live->transform())) << "the camera follows the live ball again";
    EXPECT_FALSE(rig->HasTarget(&lm->FailedPlayerTransform->transform()));
}

}  // namespace
