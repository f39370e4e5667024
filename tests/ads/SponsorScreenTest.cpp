// The desktop's sponsor screen on the video sandbox: it holds the game still, counts down
// in real time, pays only at the end and closes itself after; its close button works at
// once and pays nothing; the pause menu stays shut meanwhile.
#include "AdsWorld.h"
#include "ads/AdSettings.h"
#include "ads/SponsorScreen.h"
#include "core/AppSystems.h"
#include "core/WarningManager.h"
#include "engine/audio/AudioMixer.h"
#include "core/StoreKeys.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Store.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/LevelManager.h"
#include "flow/PauseMenu.h"

namespace {

struct Keys : eng::InputFeed {};

class SponsorRun : public AdsWorld {
protected:
    static void SetUpTestSuite() {
        static bool installed = false;
        static GameWindow window;
        if (!installed) installed = InstallSystems(true, 320, 180, false, window);
        ASSERT_TRUE(installed);
    }
    void TearDown() override {
        eng::Input::ReleaseAll(&keys);
        AdsWorld::TearDown();
    }
    // The sandbox level with its first video loaded, and a revive video asked for.
    SponsorScreen* OpenScreen() {
        eng::SceneManager::LoadSceneFileNow(ROLLIVAN_ASSET_DIR "/levels/sandbox_ads.tmj", -1);
        Frames(1);
        EXPECT_TRUE(AdsManager::instance && LevelManager::level);
        RunRealtime(2);
        AdsManager::OdulluReklamiGoster(RewardNumber(RewardKind::Revive));
        return eng::FindObjectOfType<SponsorScreen>();
    }
    Keys keys;
};

TEST_F(SponsorRun, TheCountdownPaysAtItsEndWhileTheGameIsHeldAndTheScreenThenClosesItself) {
    const ads::AdSettings& settings = ads::AdSettings::Get();
    eng::AudioMixer().SetFloat("musicVol", -6);  // the player's music setting
    eng::Ref<SponsorScreen> screen = OpenScreen();
    ASSERT_TRUE(screen) << "the video opens the sponsor screen";
    EXPECT_EQ(eng::Time::timeScale(), 0) << "the game beneath is held";
    EXPECT_EQ(eng::AudioMixer::GroupGain(eng::AudioGroup::Music), 0) << "and its music silenced";
    float musicDb = 0;
    eng::AudioMixer().GetFloat("musicVol", musicDb);
    EXPECT_EQ(musicDb, -6) << "the player's setting is not touched";
    EXPECT_EQ(screen->CountdownTxt->text, "Reward in " + std::to_string(int(settings.videoSeconds)));
    RunRealtime(settings.videoSeconds - 0.1);
    EXPECT_FALSE(AdsManager::isVideoComplete) << "nothing before the end";
    EXPECT_EQ(screen->CountdownTxt->text, "Reward in 1");
    EXPECT_GT(screen->CountdownBar->fillAmount, 0.95f);
    RunRealtime(0.2);
    EXPECT_TRUE(AdsManager::isVideoComplete);
    EXPECT_EQ(Count("earned"), 1);
    EXPECT_EQ(Count("notGranted"), 0) << "the level's flag was down: the revive is granted";
    EXPECT_EQ(screen->CountdownTxt->text, "Reward earned!");
    EXPECT_EQ(eng::Time::timeScale(), 0) << "still on screen";
    RunRealtime(settings.closeAfterRewardSeconds + 0.1);
    EXPECT_FALSE(screen) << "closed by itself";
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_NEAR(eng::AudioMixer::GroupGain(eng::AudioGroup::Music), eng::AudioMixer::DecibelsToGain(-6), 1e-5)
        << "the music comes back at the player's volume";
    eng::AudioMixer::ResetAll();
    EXPECT_EQ(Count("closed"), 1);
}

TEST_F(SponsorRun, TheCloseButtonWorksAtOncePaysNothingAndTheLevelSaysSo) {
    eng::Ref<SponsorScreen> screen = OpenScreen();
    ASSERT_TRUE(screen);
    RunRealtime(0.5);
    EXPECT_EQ(eng::AudioMixer::GroupGain(eng::AudioGroup::Music), 0);
    // Escape while the video plays: no pause menu, which the video's end would undo.
    auto* pause = eng::FindObjectOfType<PauseMenu>();
    ASSERT_TRUE(pause);
    eng::Input::TapKey(&keys, eng::KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(pause->isPaused);
    screen->gameObject()->transform().Find("CloseButton")->gameObject()->GetComponent<eng::Button>()->Press();
    Frames(1);
    EXPECT_FALSE(screen);
    EXPECT_EQ(eng::Time::timeScale(), 1) << "the game runs again";
    EXPECT_EQ(eng::AudioMixer::GroupGain(eng::AudioGroup::Music), 1) << "with its music";
    EXPECT_FALSE(AdsManager::isVideoComplete);
    for (RewardKind k : kRewardKinds) EXPECT_EQ(Odul(k), 0);
    EXPECT_EQ(Count("closedUnearned"), 1);
    Frames(10);
    EXPECT_EQ(WarningManager::warning->WarningTxt->text, "Rewarded video is not complete.");
}

// The trailer rolls the player's own ball: the selected skin's pieces, its detail shown
// only for a skin that has one, the trailer's happy face kept.
TEST_F(SponsorRun, TheTrailerRollsTheSelectedBall) {
    struct Case { int id; const char* body; const char* detail; };
    const Case cases[] = {
        {0, "art/balls/pellino/pellino_body.svg", nullptr},
        {3, "art/balls/ladybug/ladybug_body.svg", nullptr},
        {1, "art/balls/tennis/tennis_body.svg", "art/balls/tennis/tennis_detail.svg"},
        {99, "art/balls/pellino/pellino_body.svg", nullptr},  // an unknown id: the first skin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        eng::Store::Get().SetInt(keys::selectedball, c.id);
        eng::Ref<SponsorScreen> screen = OpenScreen();
        ASSERT_TRUE(screen);
        eng::Transform& ball = screen->TrailerBall->transform();
        auto piece = [&](const char* name) { return ball.Find(name)->gameObject(); };
        EXPECT_EQ(piece("Body")->GetComponent<eng::Image>()->sprite.path, c.body);
        EXPECT_EQ(piece("Detail")->activeSelf(), c.detail != nullptr);
        if (c.detail) EXPECT_EQ(piece("Detail")->GetComponent<eng::Image>()->sprite.path, c.detail);
        EXPECT_EQ(piece("Eyes")->GetComponent<eng::Image>()->sprite.path, "art/balls/pellino/pellino_eyes_happy.svg");
        screen->Close();
        Frames(1);
    }
}

}  // namespace
