// The boss level's flow on the shipped arena (level 14): the ball held through the panel
// and the entrance, the boss music, the two power-ups, the exit that waits for the boss
// and its coins, and the door sound heard once.
#include <chrono>
#include <cmath>
#include <thread>

#include "ads/LocalAdNetwork.h"
#include "bosses/BossLevelManager.h"
#include "bosses/LevelBoss.h"
#include "core/PlayerBilgiler.h"
#include "engine/core/Log.h"
#include "core/StoreKeys.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "flow/CoinScript.h"
#include "flow/LevelManager.h"
#include "core/WarningManager.h"
#include "engine/ui/Text.h"
#include "flow/ShippedLevel.h"
#include "menus/MuzikCalar.h"
#include "player/Player.h"

namespace {

class BossArena : public ShippedLevel {
protected:
    void TearDown() override {
        ads::LocalAdNetwork::SetOutcome(ads::VideoOutcome::Screen);
        ShippedLevel::TearDown();
    }
    void SetUp() override {
        ShippedLevel::SetUp();
        Load(14);
        manager = BossLevelManager::bosslevel;
        frog = eng::FindObjectOfType<LevelBoss>();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(frog, nullptr);
    }
    eng::SceneObject* StartButton() { return At("BossLevelManager/BoostersCanvas/BoostersScreen/Start"); }
    float BallX() { return Player::player->transform()->position().x; }
    // Presses START once the panel is in.
    void StartButtonAfterPanel() {
        ASSERT_TRUE(FramesUntil([&] { return eng::Time::time() > 1.3; }, 2));
        Tap(StartButton());
    }
    // ... and waits for the frog to have scaled in.
    void StartFight() {
        StartButtonAfterPanel();
        ASSERT_TRUE(FramesUntil([&] { return frog->FightBegun(); }, 4));
    }
    // How many door sounds play now; a rise from one frame to the next is a new one.
    int DoorSoundsPlaying() {
        int n = 0;
        for (const auto& p : eng::AudioSystem::Get().Playing())
            if (p.clip == "audio/door_open.wav") ++n;
        return n;
    }
    // Frames for `seconds` of wall-clock time, for what runs on real time (the ad network).
    void WallClock(double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }
    void GrantOnCheck(RewardKind kind) {
        eng::Store::Get().SetInt(keys::Odul(kind), 1);
        manager->isOdul = true;
        Frames(2);
    }
    BossLevelManager* manager = nullptr;
    LevelBoss* frog = nullptr;
};

}  // namespace

// The arena is built left of the map's origin: the forest backdrop still spans it from wall
// to wall (it once covered only the map's own columns, leaving a bare sky behind the fight).
TEST_F(BossArena, TheBackdropSpansTheArenaBuiltLeftOfTheOrigin) {
    eng::SceneObject* back = At("Background");
    ASSERT_NE(back, nullptr);
    float left = 1e9f, right = -1e9f;
    for (eng::Transform* piece : back->transform().children()) {
        auto* sr = piece->gameObject()->GetComponent<eng::SpriteRenderer>();
        ASSERT_NE(sr, nullptr);
        float x = piece->position().x;
        left = std::min(left, x - sr->size.x / 2);
        right = std::max(right, x + sr->size.x / 2);
    }
    EXPECT_LE(left, -29.5f);  // the camera's left boundary
    EXPECT_GE(right, -6.5f);  // and its right one
}

// Rolling right does nothing from 0.25 s after the start until the frog has scaled in.
TEST_F(BossArena, BallHeldFromTheQuarterSecondUntilTheBossHasScaledIn) {
    FramesUntil([&] { return eng::Time::time() >= 0.27; }, 1);
    Hold(eng::KeyCode::RightArrow, true);
    float x = BallX();
    ASSERT_TRUE(FramesUntil([&] { return eng::Time::time() > 1.3; }, 2));
    EXPECT_NEAR(BallX(), x, 0.01f) << "held while the panel is up";
    Tap(StartButton());
    while (!frog->FightBegun()) {
        EXPECT_NEAR(BallX(), x, 0.01f) << "held during the entrance, at " << eng::Time::time();
        Frames(1);
        if (eng::Time::time() > 6) break;
    }
    ASSERT_TRUE(frog->FightBegun());
    EXPECT_NEAR(frog->transform()->localScale().y, 1.1f, 0.01f) << "scaled in before the fight";
    EXPECT_FALSE(PlayerHealth::playerHealth->isDamage);
    Frames(30);
    EXPECT_GT(BallX(), x + 0.5f) << "free to roll once the frog has scaled in";
}

// The boss music starts 0.3 s after the level, and the level manager hides its star bar.
TEST_F(BossArena, BossMusicAndNoStarBar) {
    auto* music = MuzikCalar::instance;
    ASSERT_NE(music, nullptr);
    FramesUntil([&] { return eng::Time::time() >= 0.27; }, 1);
    EXPECT_FALSE(music->BossLevelMuz->isPlaying());
    FramesUntil([&] { return eng::Time::time() >= 0.34; }, 1);
    EXPECT_TRUE(music->BossLevelMuz->isPlaying());
    EXPECT_FALSE(LevelManager::level->normalLevel);
    ASSERT_TRUE(LevelManager::level->StarBarSlider);
    EXPECT_FALSE(LevelManager::level->StarBarSlider->gameObject()->activeInHierarchy());
}

// Two earned videos, one power-up each check: 6 hits for the ball, 2 a hit for the frog.
TEST_F(BossArena, BothPowerUpsGrantedOnTheirOwnChecks) {
    Frames(20);
    eng::Store::Get().SetInt(keys::Odul(RewardKind::BossDoubleDamage), 1);
    GrantOnCheck(RewardKind::BossDoubleHealth);
    EXPECT_EQ(PlayerHealth::playerHealth->currentHealth, 6);
    EXPECT_TRUE(manager->SelectIconHealth->enabled());
    EXPECT_FALSE(manager->SelectIconDamage->enabled()) << "one reward a check";
    EXPECT_EQ(frog->takeBossDamageValue, 1);
    manager->isOdul = true;  // the second video
    Frames(2);
    EXPECT_TRUE(manager->SelectIconDamage->enabled());
    StartFight();
    EXPECT_EQ(frog->takeBossDamageValue, 2) << "still doubled once the fight has begun";
    EXPECT_EQ(eng::Store::Get().GetInt(keys::Odul(RewardKind::BossDoubleHealth)), 0);
    EXPECT_EQ(eng::Store::Get().GetInt(keys::Odul(RewardKind::BossDoubleDamage)), 0);
}

// The exit opens on a multiple of 200 frames only once no boss is left and at most 3
// coins lie in the arena; its door sounds once however often the check repeats.
TEST_F(BossArena, ExitWaitsForTheBossAndTheCoins) {
    eng::SceneObject* coins = manager->Coins.get();
    ASSERT_NE(coins, nullptr);
    int total = coins->transform().childCount();
    ASSERT_GT(total, 3);
    // The boss stands there: collecting every coin does not open the exit.
    coins->SetActive(true);
    for (auto* coin : eng::FindObjectsOfType<CoinScript>()) eng::Destroy(coin->gameObject());
    Frames(420);
    EXPECT_FALSE(manager->ExitOpen()) << "a boss is left";

    // With the boss gone but coins left, it stays shut.
    Load(14);
    manager = BossLevelManager::bosslevel;
    frog = eng::FindObjectOfType<LevelBoss>();
    eng::Destroy(frog->gameObject());
    Frames(420);
    EXPECT_FALSE(manager->ExitOpen()) << "more than 3 coins are left";

    // Leave 3: it opens at the next multiple of 200, with one door sound.
    coins = manager->Coins.get();
    coins->SetActive(true);
    Frames(1);
    auto left = eng::FindObjectsOfType<CoinScript>();
    for (size_t i = 3; i < left.size(); ++i) eng::Destroy(left[i]->gameObject());
    Frames(1);
    int sounds = 0, playing = DoorSoundsPlaying();
    int64_t openedAt = -1;
    for (int i = 0; i < 700; ++i) {
        Frames(1);
        int now = DoorSoundsPlaying();
        sounds += std::max(0, now - playing);
        playing = now;
        if (openedAt < 0 && manager->ExitOpen()) openedAt = eng::Time::frameCount();
    }
    ASSERT_GE(openedAt, 0);
    EXPECT_EQ(openedAt % 200, 0);
    EXPECT_EQ(sounds, 1) << "the check repeated three times";
    auto* door = manager->LevelFinishParticle->transform().parent()->gameObject();
    EXPECT_TRUE(door->GetComponent<eng::Collider>()->enabled());
}

// The frog dies: its coins show, the magnet pulls them all to the ball, and the exit
// opens once the frog has been removed.
TEST_F(BossArena, DeadBosssCoinsFlyToTheBallAndTheExitOpens) {
    StartFight();
    frog->currentHealth = 0;
    int before = PlayerBilgiler::playerbilgisi->bolumdetoplanancoin;
    ASSERT_TRUE(FramesUntil([&] { return manager->ExitOpen(); }, 12));
    EXPECT_EQ(eng::FindObjectOfType<LevelBoss>(), nullptr);
    EXPECT_GE(PlayerBilgiler::playerbilgisi->bolumdetoplanancoin - before, 50 * 11);
    EXPECT_FALSE(manager->magnet) << "the magnet ran once";
}

// The panel's WATCH buttons go through the game's ad service: watched videos grant both
// power-ups, closed ones grant nothing and the player is told.
TEST_F(BossArena, PanelVideosThroughTheAdService) {
    for (auto outcome : {ads::VideoOutcome::Earn, ads::VideoOutcome::Close}) {
        ads::LocalAdNetwork::SetOutcome(outcome);
        Load(14);
        manager = BossLevelManager::bosslevel;
        frog = eng::FindObjectOfType<LevelBoss>();
        ASSERT_TRUE(FramesUntil([&] { return eng::Time::time() > 1.3; }, 2));
        bool earn = outcome == ads::VideoOutcome::Earn;
        // The local network loads a video in 1.5 s of real time, and loads the next after one is shown.
        Tap(At("BossLevelManager/BoostersCanvas/BoostersScreen/HealthCard/Watch"));
        WallClock(2);
        Tap(At("BossLevelManager/BoostersCanvas/BoostersScreen/DamageCard/Watch"));
        WallClock(2);
        EXPECT_EQ(PlayerHealth::playerHealth->currentHealth, earn ? 6 : 3);
        EXPECT_EQ(frog->takeBossDamageValue, earn ? 2 : 1);
        EXPECT_EQ(manager->SelectIconHealth->enabled(), earn);
        EXPECT_EQ(manager->SelectIconDamage->enabled(), earn);
        if (!earn) {
            ASSERT_TRUE(WarningManager::warning && WarningManager::warning->WarningTxt);
            EXPECT_EQ(WarningManager::warning->WarningTxt->text, "Rewarded video is not complete.");
        }
    }
}

// A boss object that carries no boss is a scene error: named in the log, and the fight
// never starts (the frog is not scaled in).
TEST_F(BossArena, BossObjectWithoutABossIsReported) {
    eng::SceneObject* notBoss = eng::Scene::Current().CreateObject("Scenery");
    manager->BossCharacter = notBoss;
    std::vector<std::string> lines;
    eng::SetLogSink([&](const std::string& line) { lines.push_back(line); });
    StartButtonAfterPanel();
    RunFor(3);
    eng::SetLogSink({});
    bool named = false;
    for (const auto& l : lines) named = named || l.find("BossCharacter 'Scenery' carries no boss") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_FALSE(frog->FightBegun());
}
