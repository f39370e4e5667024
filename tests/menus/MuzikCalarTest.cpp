// The music player: one for the run, menu music by default, boss music on request, and
// back to the menu music only when the boss music was playing.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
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
