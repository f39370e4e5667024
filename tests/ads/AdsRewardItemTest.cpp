// The in-level reward pickups of the video sandbox, played in this process: the ball rolls
// into one, the video's outcome is chosen, and the pickup grants, says so, shrinks and goes,
// or stays.
#include "AdsWorld.h"
#include "ads/AdsRewardItem.h"
#include "core/AppSystems.h"
#include "core/PlayerBilgiler.h"
#include "core/WarningManager.h"
#include "engine/data/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "flow/LevelManager.h"
#include "player/Player.h"
#include "player/PlayerHealth.h"

namespace {

struct Pad : eng::InputFeed {};

class PickupRun : public AdsWorld {
protected:
    static void SetUpTestSuite() {
        static bool installed = false;
        static GameWindow window;
        if (!installed) installed = InstallSystems(true, 320, 180, false, window);
        ASSERT_TRUE(installed);
    }
    void SetUp() override {
        AdsWorld::SetUp();
        eng::Store::Get().SetInt(keys::HealthCount, 3);
        eng::Store::Get().SetInt(keys::Coins, 100);
    }
    void TearDown() override {
        eng::Input::ReleaseAll(&pad);
        AdsWorld::TearDown();
    }
    void LoadSandbox(ads::VideoOutcome outcome) {
        ads::LocalAdNetwork::SetOutcome(outcome);
        eng::SceneManager::LoadSceneFileNow(ROLLIVAN_ASSET_DIR "/levels/sandbox_ads.tmj", -1);
        Frames(1);
        ASSERT_TRUE(Player::player && LevelManager::level && AdsManager::instance && WarningManager::warning);
        for (AdsRewardItem* p : eng::FindObjectsOfType<AdsRewardItem>()) (p->isRewardHealth ? health : coin) = p;
        ASSERT_TRUE(health && coin);
        RunRealtime(2);  // the first video has loaded
    }
    // Rolls right until the pickup asks for its video.
    void RollInto(AdsRewardItem* pickup) {
        int id = pickup->odulID;
        eng::Input::SetAxis(&pad, "Horizontal", 1);
        for (int i = 0; i < 600 && AdsManager::OyunIciOdulID != id; ++i) Frames(1);
        eng::Input::SetAxis(&pad, "Horizontal", 0);
        ASSERT_EQ(AdsManager::OyunIciOdulID, id);
        ASSERT_EQ(AdsManager::OdulTuru, RewardNumber(RewardKind::LevelPickup));
    }
    // Frames until the pickup has granted (its trigger goes off); false if it never does.
    bool UntilGranted(AdsRewardItem* pickup) {
        auto* collider = pickup->GetComponent<eng::Collider>();
        for (int i = 0; i < 120 && collider->enabled(); ++i) Frames(1);
        return !collider->enabled();
    }
    std::string Banner() const { return WarningManager::warning->WarningTxt->text; }
    Pad pad;
    eng::Ref<AdsRewardItem> health, coin;
};

TEST_F(PickupRun, AnEarnedVideoGrantsTheHealthOnceSaysSoAndTheShrunkPickupGoes) {
    LoadSandbox(ads::VideoOutcome::Earn);
    const int before = eng::Store::Get().GetInt(keys::HealthCount);
    RollInto(health.get());
    ASSERT_TRUE(UntilGranted(health.get())) << "the check runs every 50 frames";
    const int amount = health->randomValue;
    EXPECT_GE(amount, 2);
    EXPECT_LE(amount, 5);
    EXPECT_EQ(eng::Store::Get().GetInt(keys::HealthCount), before + amount);
    EXPECT_EQ(Banner(), "Congratulations! Your reward is +" + std::to_string(amount) + " Health added.");
    for (RewardKind k : kRewardKinds) EXPECT_EQ(Odul(k), 0);
    EXPECT_GE(health->odulID, 3000) << "it answers no later request";
    eng::Ref<eng::SceneObject> object = health->gameObject();
    RunRealtime(2.0);
    ASSERT_TRUE(object);
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 1) << "the shrink waits 2.05 s";
    RunRealtime(0.5);
    ASSERT_TRUE(object);
    EXPECT_LT(object->transform().localScale().x, 0.9f) << "shrinking";
    RunRealtime(0.4);
    EXPECT_FALSE(object) << "gone once it has shrunk";
    EXPECT_EQ(eng::Store::Get().GetInt(keys::HealthCount), before + amount) << "granted once";
}

TEST_F(PickupRun, TheCoinPickupPaysItsBannerWithTwoSpacesAndTheOtherPickupIgnoresItsVideo) {
    LoadSandbox(ads::VideoOutcome::Earn);
    // The ball passes the health pickup with its video closed unearned...
    ads::LocalAdNetwork::SetOutcome(ads::VideoOutcome::Close);
    RollInto(health.get());
    Player::player->GetComponent<eng::Rigidbody>()->setVelocity({0, 0});  // stop short of the coin pickup
    Frames(60);
    EXPECT_EQ(health->odulID, 1) << "an unearned video leaves the pickup waiting";
    EXPECT_EQ(Banner(), "Rewarded video is not complete.");
    EXPECT_TRUE(health->GetComponent<eng::Collider>()->enabled());
    // ...then earns the coin pickup's video: only the coin pickup answers it.
    RunRealtime(2);
    ads::LocalAdNetwork::SetOutcome(ads::VideoOutcome::Earn);
    const int healthBefore = eng::Store::Get().GetInt(keys::HealthCount);
    RollInto(coin.get());
    ASSERT_TRUE(UntilGranted(coin.get()));
    const int amount = coin->randomValue;
    EXPECT_GE(amount, 2500);
    EXPECT_LE(amount, 9999);
    EXPECT_EQ(eng::Store::Get().GetInt(keys::Coins), 100 + amount);
    EXPECT_EQ(Banner(), "Congratulations! Your reward is  +" + std::to_string(amount) + " Coin added.");
    EXPECT_EQ(health->odulID, 1);
    EXPECT_TRUE(health->GetComponent<eng::Collider>()->enabled());
    EXPECT_EQ(eng::Store::Get().GetInt(keys::HealthCount), healthBefore);
}

TEST_F(PickupRun, APendingPickupRewardIsAnsweredOnlyByThePickupWhoseIdTheRequestCarried) {
    LoadSandbox(ads::VideoOutcome::Earn);
    // A kind-6 reward pending for pickup 1: the coin pickup (2) never takes it.
    AdsManager::OyunIciOdulID = health->odulID;
    eng::Store::Get().SetInt(keys::Odul(RewardKind::LevelPickup), 1);
    eng::Ref<eng::SceneObject> healthObject = health->gameObject();
    Frames(60);
    EXPECT_EQ(coin->odulID, 2);
    EXPECT_EQ(eng::Store::Get().GetInt(keys::Coins), 100);
    EXPECT_GE(health->odulID, 3000);
}

}  // namespace
