// The level-flow templates load, and their panels are laid out as the code expects.
#include "FlowWorld.h"
#include "flow/LevelComplete.h"
#include "flow/LevelManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "objects/SwitchBlock.h"

using eng::Prefabs;
using eng::SceneObject;

namespace {

class TemplatesTest : public FlowWorld {};

TEST_F(TemplatesTest, EveryFlowTemplateLoads) {
    const char* files[] = {"prefabs/flow/LevelManager.json", "prefabs/flow/ExitDoor.json", "prefabs/flow/Coin.json",
                           "prefabs/flow/CoinPopup.json",    "prefabs/flow/CoinSparkle.json", "prefabs/flow/StarPickup.json",
                           "prefabs/flow/StarSparkle.json",  "prefabs/ui/LoadingScreen.json", "prefabs/ui/WarningBanner.json",
                           "prefabs/ui/CollectCoinIcon.json"};
    for (const char* f : files) {
        std::string error;
        EXPECT_TRUE(Prefabs::Get(f, &error)) << f << ": " << error;
    }
}

TEST_F(TemplatesTest, PanelsHoldTheBallAnchorsWhereTheCodeLooks) {
    SceneObject* manager = scene().Instantiate("prefabs/flow/LevelManager.json", {0, 0, 0});
    SceneObject* door = scene().Instantiate("prefabs/flow/ExitDoor.json", {0, 0, 0});
    ASSERT_TRUE(manager && door);
    auto* lm = manager->GetComponent<LevelManager>();
    auto* lc = door->GetComponent<LevelComplete>();
    ASSERT_TRUE(lm && lc);
    // Revive: the first child of the canvas's first child; failure: the fifth child of the
    // first child of the panel's second child; completion: the tenth one there.
    EXPECT_EQ(lm->ReviveFailedScreenCanvas->transform().GetChild(0)->GetChild(0)->gameObject()->name, "BallAnchor");
    EXPECT_EQ(lm->FailedScreenTransform->transform().GetChild(1)->GetChild(0)->GetChild(4)->gameObject()->name, "BallAnchor");
    EXPECT_EQ(lc->CompletePanelTransform->transform().GetChild(1)->GetChild(0)->GetChild(9)->gameObject()->name, "BallAnchor");
    EXPECT_EQ(lc->Stars.size(), 3u);
    for (auto& s : lc->Stars) EXPECT_TRUE(s);
    EXPECT_TRUE(lm->ReviveTimerBarImage && lm->StarBarSlider && lm->collectStarTxt && lm->TahtaLvlTxt);
    EXPECT_TRUE(lc->CoinTXT && lc->Glowing && lc->CoinParent && lc->CoinInstantLocation);
}

}  // namespace
