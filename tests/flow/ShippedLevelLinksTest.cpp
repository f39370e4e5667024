// The level's links to the rest of the game. The level host on a shipped level: the level
// manager speaks for the level's end, and a boss level's manager, once beside it, takes
// its place there (the door asks it whether to take the ball, its panel sounds and ball
// skins are used), while the revive stays the level manager's. The captives the level
// counts. The music player: the level manager stops the boss music everywhere but in the
// boss levels.
#include <vector>

#include "ShippedLevel.h"
#include "bosses/BossLevelManager.h"
#include "core/Captive.h"
#include "core/LevelHost.h"
#include "core/MusicPlayer.h"
#include "core/PlayerBilgiler.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/CircleCollider.h"
#include "flow/LevelComplete.h"
#include "flow/LevelManager.h"
#include "player/Player.h"

namespace {

// Stands in for the boss level manager: it opens the exit itself and keeps its own sounds
// and skins, so the test can see which host the door asked.
class BossHostStandIn : public eng::Behaviour, public LevelHost {
    ROLLIVAN_COMPONENT(BossHostStandIn)
public:
    bool HostsBossLevel() const override { return true; }
    bool ExitTakesBall() const override { return true; }
    const std::vector<eng::AssetPath>& BallTemplates() const override {
        ++skinsAsked;
        return skins;
    }
    void PlayPanelSlide(PanelSlide slide) override { slides.push_back(slide); }

    std::vector<eng::AssetPath> skins;
    mutable int skinsAsked = 0;
    std::vector<PanelSlide> slides;
};
const eng::TypeInfo& BossHostStandIn::StaticType() {
    static const eng::TypeInfo& info = eng::MakeTypeInfo<BossHostStandIn>("BossHostStandIn");
    return info;
}

class LevelHostTest : public ShippedLevel {
protected:
    void SetUp() override {
        ShippedLevel::SetUp();
        Load(1);
        door = eng::FindObjectOfType<LevelComplete>();
        ASSERT_TRUE(door && LevelManager::level && Player::player && PlayerBilgiler::playerbilgisi);
        ASSERT_GT(LevelManager::level->CollectStarsValue, 0) << "level 1 has stars to collect";
    }
    void BallEntersDoor() { door->OnTriggerEnter2D(Player::player->Coll.get()); }
    LevelComplete* door = nullptr;
};

TEST_F(LevelHostTest, TheLevelManagerHostsANormalLevelsEndAndTheDoorWaitsForTheStars) {
    EXPECT_EQ(LevelHost::Current(), static_cast<LevelHost*>(LevelManager::level));
    EXPECT_FALSE(LevelHost::BossLevelInScene());
    BallEntersDoor();
    EXPECT_FALSE(door->islemOkey) << "stars are missing";
    PlayerBilgiler::playerbilgisi->bolumdetoplananstar = LevelManager::level->CollectStarsValue;
    BallEntersDoor();
    EXPECT_TRUE(door->islemOkey);
}

TEST_F(LevelHostTest, ABossLevelsManagerSpeaksForTheEndButTheReviveStaysTheLevelManagers) {
    auto* boss = scene().CreateObject("BossLevelManager")->AddComponent<BossHostStandIn>();
    boss->skins = LevelManager::level->Balls;
    EXPECT_EQ(LevelHost::Current(), static_cast<LevelHost*>(boss));
    EXPECT_TRUE(LevelHost::BossLevelInScene());
    EXPECT_EQ(ReviveHost::InScene(), static_cast<ReviveHost*>(LevelManager::level));
    LevelManager::level->LevelTurKontrol();
    EXPECT_FALSE(LevelManager::level->normalLevel) << "the boss level's manager runs the exit";

    BallEntersDoor();
    EXPECT_TRUE(door->islemOkey) << "a boss level's door asks for no stars";
    // The ball's finishing roll opens the panel.
    ASSERT_TRUE(FramesUntil([&] { return bool(door->CanvasPlayer); }, 20));
    EXPECT_TRUE(door->PanelShowing());
    EXPECT_GT(boss->skinsAsked, 0) << "the panel's ball comes from the boss level's skins";
    door->CompletePanelKapat();
    EXPECT_EQ(boss->slides, (std::vector<PanelSlide>{PanelSlide::In, PanelSlide::Out}));
}

// Counts the level manager's requests to stop the boss music.
class MusicSpy : public eng::Behaviour, public MusicPlayer {
    ROLLIVAN_COMPONENT(MusicSpy)
public:
    void BossMuzikAciksaKapat() override { ++stops; }
    void BossLevelMuzikAyari(bool) override {}
    int stops = 0;
};
const eng::TypeInfo& MusicSpy::StaticType() {
    static const eng::TypeInfo& info = eng::MakeTypeInfo<MusicSpy>("MusicSpy");
    return info;
}

class BossMusicRule : public FlowWorld {};

TEST_F(BossMusicRule, EveryLevelButTheBossLevelsStopsTheBossMusic) {
    struct Case { int level; bool keeps; };
    const Case cases[] = {{1, false}, {13, false}, {14, true}, {20, false}, {27, true}, {40, true}, {41, false}, {80, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        eng::Engine::Get().ResetWorld();
        scene().buildIndex = c.level;
        auto* music = scene().CreateObject("MuzikCalar")->AddComponent<MusicSpy>();
        scene().CreateObject("LevelManager")->AddComponent<LevelManager>();
        Frames(1);
        EXPECT_EQ(music->stops, c.keeps ? 0 : 1);
    }
}

// Stands in for a caged captive ball.
class CaptiveStandIn : public eng::Behaviour, public Captive {
    ROLLIVAN_COMPONENT(CaptiveStandIn)
};
const eng::TypeInfo& CaptiveStandIn::StaticType() {
    static const eng::TypeInfo& info = eng::MakeTypeInfo<CaptiveStandIn>("CaptiveStandIn");
    return info;
}

class CaptiveCount : public FlowWorld {};

TEST_F(CaptiveCount, TheLevelCountsItsCaptivesAndTheExitWaitsForThem) {
    scene().buildIndex = 3;
    scene().CreateObject("PlayerBilgiler")->AddComponent<PlayerBilgiler>();
    for (int i = 0; i < 2; ++i) scene().CreateObject("Cage")->AddComponent<CaptiveStandIn>();
    auto* lm = scene().CreateObject("LevelManager")->AddComponent<LevelManager>();
    Frames(1);
    EXPECT_EQ(lm->captiveBall, 2);
    EXPECT_FALSE(lm->ExitTakesBall()) << "a level without stars still waits for its captives";
    lm->captiveBall = 0;  // both freed
    EXPECT_TRUE(lm->ExitTakesBall());
}

// A boss level's completion panel takes the selected ball from the boss manager's skins:
// every shipped boss level's manager lists the skins its level manager lists, in id order.
class ShippedBossSkins : public ShippedLevel {};

TEST_F(ShippedBossSkins, EveryBossLevelsManagerListsEverySkin) {
    for (int n : {14, 27, 40}) {
        SCOPED_TRACE(n);
        eng::SceneManager::LoadSceneFileNow(ROLLIVAN_ASSET_DIR "/levels/level" + std::to_string(n) + ".tmj", n);
        Frames(1);
        ASSERT_TRUE(BossLevelManager::bosslevel && LevelManager::level);
        auto paths = [](const std::vector<eng::AssetPath>& list) {
            std::vector<std::string> out;
            for (const eng::AssetPath& p : list) out.push_back(p.path);
            return out;
        };
        EXPECT_EQ(paths(BossLevelManager::bosslevel->Balls), paths(LevelManager::level->Balls));
        EXPECT_EQ(BossLevelManager::bosslevel->Balls.size(), 12u) << "the shop's twelve skins";
    }
}

}  // namespace
