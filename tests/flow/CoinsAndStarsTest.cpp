// Coins, the counting label and the star row.
#include "FlowWorld.h"
#include "core/PlayerBilgiler.h"
#include "core/StoreKeys.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Physics.h"
#include "enemies/SnailEnemy.h"
#include "enemies/TurtleEnemy.h"
#include "player/Player.h"
#include "engine/physics/CircleCollider.h"
#include "engine/ui/Text.h"
#include "flow/CoinScript.h"
#include "flow/CoinsAmount.h"
#include "flow/StarsModule.h"
#include "objects/SwitchBlock.h"

using eng::SceneObject;

namespace {

// Puts coins, a counting label and a star row into a small world and reads back their state after
// a known number of frames. The coin tests share a ball at rest at the origin and a coin at x = 3,
// and they hand colliders straight to the coin's trigger method instead of waiting for a physics
// contact. The label and the star row are built from bare objects rather than templates. A frame
// is 1/60 s, so the frame counts below are also times.
class CoinTest : public FlowWorld {
protected:
    void SetUp() override {
        FlowWorld::SetUp();
        // The balance has to be in the store before PlayerBilgiler exists: nothing here writes
        // info->Coins, yet a test expects to read 300 from it.
        eng::Store::Get().SetInt(keys::Coins, 300);
        info = scene().CreateObject("PlayerBilgiler")->AddComponent<PlayerBilgiler>();
        ball = scene().CreateObject("Ball");
        ball->tag = "Player";
        ball->layer = CoinScript::kBallLayer;
        ballCollider = ball->AddComponent<eng::CircleCollider>();
        coinObject = scene().Instantiate("prefabs/flow/Coin.json", {3, 0, 0});
        coin = coinObject->GetComponent<CoinScript>();
        Frames(1);
    }
    // Gives back just the collider, since that is what the trigger method takes. The tag and the
    // layer are what the coin can tell touchers apart by.
    eng::Collider* Toucher(const std::string& tag, int layer) {
        SceneObject* o = scene().CreateObject("Toucher");
        o->tag = tag;
        o->layer = layer;
        return o->AddComponent<eng::CircleCollider>();
    }
    PlayerBilgiler* info = nullptr;
    SceneObject* ball = nullptr;
    eng::Collider* ballCollider = nullptr;
    SceneObject* coinObject = nullptr;
    CoinScript* coin = nullptr;
};

TEST_F(CoinTest, OnlyTheBallOrAVehicleCollectsAndOnlyTheTallyGrows) {
    // A Ref turns false once its object is destroyed, so it can be asked about the coin after
    // pickup, when the plain pointers coinObject and coin no longer may be used.
    eng::Ref<SceneObject> ref = coinObject;
    coin->OnTriggerEnter2D(Toucher("Boxes", 0));
    coin->OnTriggerEnter2D(Toucher("Untagged", 14));
    Frames(1);
    ASSERT_TRUE(ref) << "a box or a rider does not take the coin";
    EXPECT_EQ(info->bolumdetoplanancoin, 0);

    coin->OnTriggerEnter2D(ballCollider);
    coin->OnTriggerEnter2D(ballCollider);  // a second contact in the same step pays nothing more
    Frames(1);
    EXPECT_FALSE(ref) << "collected";
    EXPECT_EQ(info->bolumdetoplanancoin, 50);
    EXPECT_EQ(info->Coins, 300);
    EXPECT_EQ(eng::Store::Get().GetInt(keys::Coins), 300) << "the balance moves only on the completion panel";

    SceneObject* second = scene().Instantiate("prefabs/flow/Coin.json", {5, 0, 0});
    auto* valued = second->GetComponent<CoinScript>();
    // Set before the pickup, so the payout follows the field and not the 50 of the first coin: the
    // tally goes from 50 to 50 + 120 = 170.
    valued->CoinToAdd = 120;
    Frames(1);
    valued->OnTriggerEnter2D(Toucher("Araba", 0));
    EXPECT_EQ(info->bolumdetoplanancoin, 170);
    bool popupSaysValue = false;
    // The popup is found by its text among all labels in the scene, so the test does not depend on
    // how the popup is built.
    for (auto* t : eng::FindObjectsOfType<eng::Text>()) popupSaysValue = popupSaysValue || t->text == "+120";
    EXPECT_TRUE(popupSaysValue);
}

TEST_F(CoinTest, NoProbeRaySeesACoin) {
    // A walker that took a coin for a wall or for ground turned about in front of it.
    int turtle = scene().Instantiate("prefabs/enemies/TurtleEnemy.json", {20, 0, 0})->GetComponent<TurtleEnemy>()->WallLayer;
    int snail = scene().Instantiate("prefabs/enemies/SnailEnemy.json", {30, 0, 0})->GetComponent<SnailEnemy>()->WallLayer;
    SceneObject* pellino = scene().Instantiate("prefabs/balls/Pellino.json", {40, 0, 0});
    int ball = pellino->GetComponent<Player>()->ZeminObjeLayer;
    Frames(1);
    for (int mask : {turtle, snail, ball}) {
        // The first ray runs from x = 0 to 6 and crosses the coin at x = 3 from the side, as a
        // wall probe would. The second drops from y = 2 to -2 through the same coin, as a ground
        // probe would.
        EXPECT_FALSE(eng::Physics::Raycast({0, 0}, {1, 0}, 6, mask)) << mask;
        EXPECT_FALSE(eng::Physics::Raycast({3, 2}, {0, -1}, 4, mask)) << mask;
    }
    EXPECT_TRUE(eng::Physics::Raycast({0, 0}, {1, 0}, 6, ~0)) << "the coin is there for a ray that asks for every layer";
}

TEST_F(CoinTest, EachPickupIsHeardAtAPitchOfItsOwn) {
    eng::AudioSystem::Install(eng::AudioDevice::None);
    std::vector<float> pitches;
    for (int i = 0; i < 6; ++i) {
        // Six coins at x = 5 to 10, two frames apiece, are taken within 0.2 s, so the first sound
        // is still in the playing list when the list is read.
        SceneObject* o = scene().Instantiate("prefabs/flow/Coin.json", {5.0f + i, 0, 0});
        Frames(1);
        o->GetComponent<CoinScript>()->OnTriggerEnter2D(ballCollider);
        Frames(1);
    }
    // The list has to be copied before Shutdown, which ends the audio system that holds it.
    for (const auto& p : eng::AudioSystem::Get().Playing())
        if (p.clip == "audio/coin.wav") pitches.push_back(p.pitch);
    eng::AudioSystem::Shutdown();
    ASSERT_EQ(pitches.size(), 6u) << "the sparkle of every coin rings";
    for (float p : pitches) {
        EXPECT_GE(p, 0.9f);
        EXPECT_LE(p, 1.15f);
    }
    // Lowest against highest fails only if all six pitches are equal; two coins that happen to
    // share a pitch do not break the test.
    EXPECT_NE(*std::min_element(pitches.begin(), pitches.end()), *std::max_element(pitches.begin(), pitches.end()))
        << "a trail of coins does not repeat one note";
}

TEST_F(CoinTest, PopupsOfARunOfCoinsStayApart) {
    // No frame runs after the trigger, so a popup's height can be read as it was placed, before it
    // has had time to move.
    auto collectAt = [&](eng::Vec3 at) {
        SceneObject* o = scene().Instantiate("prefabs/flow/Coin.json", at);
        Frames(1);
        o->GetComponent<CoinScript>()->OnTriggerEnter2D(ballCollider);
    };
    auto popupHeights = [&] {
        std::vector<float> ys;
        // An object queued for destruction can still be in the scene's list, so it is skipped or a
        // popup on its way out would be counted.
        for (auto& o : scene().objects())
            if (o->name == "CoinPopup" && !o->destroyQueued()) ys.push_back(o->transform().position().y);
        // Sorted, so that neighbours in the list are neighbours on screen and two differences
        // cover all three popups.
        std::sort(ys.begin(), ys.end());
        return ys;
    };
    // Three coins in a column, taken within a few frames: three popups, each clear of the next.
    collectAt({8, 0, 0});
    collectAt({8.2f, 0.2f, 0});
    collectAt({7.9f, 0.1f, 0});
    std::vector<float> ys = popupHeights();
    ASSERT_EQ(ys.size(), 3u);
    // The coins lie at heights 0, 0.1 and 0.2, so popups placed right at their coins would be 0.1
    // apart and fail. The bound sits just under half a unit to leave room for float rounding.
    EXPECT_GE(ys[1] - ys[0], 0.49f);
    EXPECT_GE(ys[2] - ys[1], 0.49f);
    // Once they have gone, a coin at the same spot pops up where it is.
    Frames(60);
    collectAt({8, 0, 0});
    ys = popupHeights();
    ASSERT_EQ(ys.size(), 1u);
    EXPECT_FLOAT_EQ(ys[0], 0);
    // A coin further along is not moved by the one showing.
    collectAt({10, 0, 0});
    ys = popupHeights();
    ASSERT_EQ(ys.size(), 2u);
    // ys[1] is the higher of the two, so 0 here means that neither popup was lifted. The coins are
    // 2 units apart, against 0.3 at most in the column above.
    EXPECT_FLOAT_EQ(ys[1], 0);
}

TEST_F(CoinTest, CoinsMoveAndMeasureOnlyInBossLevels) {
    // The magnet alone must do nothing: the position stays exactly 3 and the distance is not even
    // measured until bossActive is set too.
    coin->magnetActive = true;
    Frames(10);
    EXPECT_EQ(coinObject->transform().position().x, 3);
    EXPECT_EQ(coin->dist, 0);

    coin->bossActive = true;  // what a boss level manager in the scene means
    Frames(1);
    EXPECT_LT(coinObject->transform().position().x, 3) << "pulled towards the ball";
    EXPECT_GT(coin->dist, 0);
    Frames(60);
    EXPECT_NEAR(coinObject->transform().position().x, 0, 0.01f);
}

class CounterTest : public FlowWorld {};

TEST_F(CounterTest, CountsUpToItsAmountAndShowsIt) {
    SceneObject* o = scene().CreateObject("Counter");
    auto* label = o->AddComponent<eng::Text>();
    auto* counter = o->AddComponent<CoinsAmount>();
    counter->label = label;
    // The count slows down as it nears the amount: 4 after one frame, 18 after five, 99 after 56
    // and 100 in the next. An even count over 57 frames would show about 9 in the fifth, so these
    // points pin the curve as well as the length.
    counter->amount = 100;
    Frames(1);
    EXPECT_EQ(label->text, "4");
    Frames(4);
    EXPECT_EQ(label->text, "18");
    Frames(51);
    EXPECT_EQ(label->text, "99");
    Frames(1);
    EXPECT_EQ(label->text, "100") << "in the 57th frame";
}

class StarRowTest : public FlowWorld {};

TEST_F(StarRowTest, LightsOnePerSecondAndGlowsWithThree) {
    SceneObject* row = scene().CreateObject("Stars");
    SceneObject* glow = scene().CreateObject("Glow");
    glow->SetActive(false);
    std::vector<SceneObject*> on;
    for (int i = 0; i < 3; ++i) {
        // The module is never handed its slots; they are children of its row, and on[] keeps the
        // same order. The glow stays outside the row so it is not taken for a slot.
        SceneObject* slot = scene().CreateObject("Slot", &row->transform());
        SceneObject* lit = scene().CreateObject("On", &slot->transform());
        lit->SetActive(false);
        slot->AddComponent<SwitchBlock>()->stateOn = lit;
        on.push_back(lit);
    }
    auto* module = row->AddComponent<StarsModule>();
    module->glowing = glow;
    module->Show(3);
    EXPECT_TRUE(on[0]->activeSelf()) << "the first at once";
    EXPECT_FALSE(on[1]->activeSelf());
    // The extra 0.02 s is a little more than one frame, so the second star is not missed by
    // rounding. The third is due 2 s after Show, and the glow comes with it.
    RunFor(1.02);
    EXPECT_TRUE(on[1]->activeSelf());
    EXPECT_FALSE(on[2]->activeSelf());
    EXPECT_FALSE(glow->activeSelf());
    RunFor(1.0);
    EXPECT_TRUE(on[2]->activeSelf());
    EXPECT_TRUE(glow->activeSelf());
    module->Hide();
    for (auto* lit : on) EXPECT_FALSE(lit->activeSelf());
    EXPECT_FALSE(glow->activeSelf());
}

}  // namespace
