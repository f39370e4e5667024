// The music player: one for the run, menu music by default, boss music on request, and
// back to the menu music only when the boss music was playing.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "menus/MuzikCalar.h"

class MuzikCalarTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Engine::Get().ResetWorld(); }
    void TearDown() override { eng::Engine::Get().ResetWorld(); }
    MuzikCalar* Player(eng::AudioSource** menu, eng::AudioSource** boss) {
        auto& scene = eng::Scene::Current();
        auto* o = scene.CreateObject("MuzikCalar");
        o->SetActive(false);
        auto* m = o->AddComponent<MuzikCalar>();
        for (auto [name, clip, out] : {std::tuple{"MenuMusic", "audio/music_menu.wav", menu},
                                       std::tuple{"BossMusic", "audio/music_boss.wav", boss}}) {
            auto* child = scene.CreateObject(name);
            child->transform().SetParent(&o->transform(), false);
            auto* source = child->AddComponent<eng::AudioSource>();
            source->clip.path = clip;
            source->loop = true;
            *out = source;
        }
        m->AnaMenuMuz = *menu;
        m->BossLevelMuz = *boss;
        o->SetActive(true);
        eng::Engine::Get().Frame(1.0 / 60.0);
        return m;
    }
};

TEST_F(MuzikCalarTest, SwitchesBetweenMenuAndBossMusic) {
    eng::AudioSource *menu = nullptr, *boss = nullptr;
    MuzikCalar* m = Player(&menu, &boss);
    EXPECT_EQ(MuzikCalar::instance, m);
    EXPECT_TRUE(menu->isPlaying());
    EXPECT_FALSE(boss->isPlaying());

    m->BossMuzikAciksaKapat();  // back from a normal level: nothing changes
    EXPECT_TRUE(menu->isPlaying());

    m->BossLevelMuzikAyari(true);
    EXPECT_FALSE(menu->isPlaying());
    EXPECT_TRUE(boss->isPlaying());

    m->BossMuzikAciksaKapat();  // back from a boss level: the menu music returns
    EXPECT_TRUE(menu->isPlaying());
    EXPECT_FALSE(boss->isPlaying());
}

TEST_F(MuzikCalarTest, ACopyInALaterSceneRemovesItself) {
    eng::AudioSource *menu = nullptr, *boss = nullptr, *menu2 = nullptr, *boss2 = nullptr;
    MuzikCalar* first = Player(&menu, &boss);
    Player(&menu2, &boss2);
    eng::Engine::Get().Frame(1.0 / 60.0);
    EXPECT_EQ(MuzikCalar::instance, first);
    EXPECT_EQ(eng::Scene::Current().FindObjectsOfType<MuzikCalar>().size(), 1u);
    EXPECT_TRUE(menu->isPlaying());
}

// The shipped music player, carried from scene to scene as the game does.
TEST_F(MuzikCalarTest, EachSceneCrossFadesToTheMusicItsMapNames) {
    eng::AudioSystem::Install(eng::AudioDevice::None);
    auto& scene = eng::Scene::Current();
    auto frames = [](int n) {
        for (int i = 0; i < n; ++i) eng::Engine::Get().Frame(1.0 / 60.0);
    };
    scene.properties = {{"music", "audio/music_menu.wav"}};
    scene.Instantiate("prefabs/menus/MuzikCalar.json", {0, 0, 0});
    frames(1);
    MuzikCalar* m = MuzikCalar::instance;
    ASSERT_NE(m, nullptr);
    eng::AudioSource *menu = m->AnaMenuMuz.get(), *level = m->LevelMuz.get();
    ASSERT_TRUE(menu && level && m->BossLevelMuz);
    const float full = 0.5f;  // the shipped loops play at half volume, under the effects
    EXPECT_TRUE(menu->isPlaying());
    frames(90);
    EXPECT_FLOAT_EQ(menu->volume, full);

    // A level: its map's music fades in while the menu's fades out, then the menu's stops.
    scene.UnloadNonSurviving();
    scene.properties = {{"music", "audio/music_level.wav"}};
    scene.Instantiate("prefabs/menus/MuzikCalar.json", {0, 0, 0});  // the level's copy
    frames(1);
    EXPECT_EQ(MuzikCalar::instance, m);
    EXPECT_EQ(level->clip.path, "audio/music_level.wav");
    EXPECT_TRUE(level->isPlaying());
    frames(30);
    EXPECT_TRUE(menu->isPlaying());
    EXPECT_GT(menu->volume, 0.2f * full);
    EXPECT_LT(menu->volume, 0.8f * full);
    EXPECT_NEAR(menu->volume + level->volume, full, 0.05f * full);
    frames(60);
    EXPECT_FALSE(menu->isPlaying());
    EXPECT_FLOAT_EQ(level->volume, full);

    // The next level of the same world: the loop goes on where it was.
    double played = 0;
    for (auto& p : eng::AudioSystem::Get().Playing())
        if (p.clip == "audio/music_level.wav") played = p.time;
    scene.UnloadNonSurviving();
    scene.Instantiate("prefabs/menus/MuzikCalar.json", {0, 0, 0});
    frames(1);
    ASSERT_GT(played, 1.0);
    for (auto& p : eng::AudioSystem::Get().Playing())
        if (p.clip == "audio/music_level.wav") EXPECT_GT(p.time, played);
    EXPECT_FLOAT_EQ(level->volume, full);

    // Back in the menu: the menu music returns.
    scene.UnloadNonSurviving();
    scene.properties = {{"music", "audio/music_menu.wav"}};
    scene.Instantiate("prefabs/menus/MuzikCalar.json", {0, 0, 0});
    frames(90);
    EXPECT_TRUE(menu->isPlaying());
    EXPECT_FALSE(level->isPlaying());

    // Once the boss flow has started the boss music, a scene change leaves it to the flow.
    m->BossLevelMuzikAyari(true);
    scene.Instantiate("prefabs/menus/MuzikCalar.json", {0, 0, 0});
    frames(90);
    EXPECT_TRUE(m->BossLevelMuz->isPlaying());
    EXPECT_FALSE(menu->isPlaying());
    eng::AudioSystem::Shutdown();
}
