// The pause menu: switches kept in the store and applied to the mixer, and the
// open/close toggle that runs its slide on real time while the game is frozen.
#include <gtest/gtest.h>

#include "core/StoreKeys.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/input/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Store.h"
#include "engine/core/Time.h"
#include "flow/PauseMenu.h"

using eng::Store;

namespace {
// Drives a hand-built pause menu through Escape presses and switch calls, then checks the store,
// the mixer, the icons and the time scale. Build makes the canvas, panel and three switch images,
// and Frame advances the engine by a sixtieth of a second of real time. Store, mixer, input and
// time scale are shared by the whole process, so SetUp and TearDown reset them around each test.
// The feed type adds nothing of its own; its instance only identifies the source of the key taps.
struct Keyboard : eng::InputFeed {};
}  // namespace

class PauseMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store::Open("");
        eng::AudioMixer::ResetAll();
        eng::Input::Clear();
        eng::Engine::Get().ResetWorld();
    }
    void TearDown() override {
        eng::Engine::Get().ResetWorld();
        eng::Input::Clear();
        // A test may end with the game paused, and a time scale of 0 would freeze whatever test
        // runs next.
        eng::Time::setTimeScale(1);
    }
    PauseMenu* Build() {
        auto& scene = eng::Scene::Current();
        canvas = scene.CreateObject("PauseCanvas");
        panel = scene.CreateObject("Panel");
        panel->transform().SetParent(&canvas->transform(), false);
        panel->transform().setLocalPosition({0, PauseMenu::kClosedY, 0});
        canvas->SetActive(false);
        auto* o = scene.CreateObject("PauseMenu");
        // The object stays inactive until its references and lists are filled, so the menu does
        // not start up half wired.
        o->SetActive(false);
        auto* m = o->AddComponent<PauseMenu>();
        m->pauseMenuCanvas = canvas;
        m->PauseMenuTransform = panel;
        // The three lists are matched by index: entry i holds one switch's image, its on icon and
        // its off icon. Index 2 is the music switch.
        for (int i = 0; i < 3; ++i) {
            images[i] = scene.CreateObject("Switch" + std::to_string(i))->AddComponent<eng::Image>();
            m->SettingsImage.emplace_back(images[i]);
            m->SettingsAIcon.push_back({"on" + std::to_string(i) + ".svg"});
            m->SettingsPIcon.push_back({"off" + std::to_string(i) + ".svg"});
        }
        o->SetActive(true);
        return m;
    }
    void Frame() { eng::Engine::Get().Frame(1.0 / 60.0); }
    void PressEscape() {
        eng::Input::TapKey(&keys, eng::KeyCode::Escape);
        // The first latch makes the tap visible to the coming frame; the second moves past it, so
        // later frames do not toggle the menu again.
        eng::Input::LatchFrame();
        Frame();
        eng::Input::LatchFrame();
    }
    float MixerDb(const char* name) {
        // If GetFloat writes nothing, 123 comes back, which cannot be mistaken for an expected
        // level such as 0 or -80.
        float db = 123;
        eng::AudioMixer().GetFloat(name, db);
        return db;
    }
    Keyboard keys;
    eng::SceneObject *canvas = nullptr, *panel = nullptr;
    eng::Image* images[3] = {};
};

TEST_F(PauseMenuTest, FreshStoreTurnsVibrationOnAndLeavesTheMixerAlone) {
    // A level that is neither on (0) nor off (-80) exposes any write the menu makes at start-up.
    eng::AudioMixer().SetFloat("musicVol", -12);
    Build();
    Frame();
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(Store::Get().GetInt(keys::vibrateOnOff, -1), 1);
    EXPECT_FALSE(Store::Get().HasKey(keys::MusicOnOff));
    EXPECT_FALSE(Store::Get().HasKey(keys::SoundOnOff));
    EXPECT_FLOAT_EQ(MixerDb("musicVol"), -12);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(images[i]->sprite.path, "on" + std::to_string(i) + ".svg");
}

TEST_F(PauseMenuTest, StoredSwitchesApplyToTheNextScenesMenuAndFlipBack) {
    PauseMenu* m = Build();
    Frame();
    m->MusicOpenClose();
    m->SoundOpenClose();
    EXPECT_FLOAT_EQ(MixerDb("musicVol"), -80);
    EXPECT_EQ(Store::Get().GetInt(keys::MusicOnOff), 0);
    EXPECT_EQ(images[2]->sprite.path, "off2.svg");

    // A restarted level: the mixer was reset, the new menu applies the stored switches.
    eng::Engine::Get().ResetWorld();
    // The store is left open here, so it alone carries the switches over. Build also replaces the
    // image pointers, since the old objects went with the world.
    eng::AudioMixer::ResetAll();
    m = Build();
    Frame();
    EXPECT_FLOAT_EQ(MixerDb("musicVol"), -80);
    EXPECT_FLOAT_EQ(MixerDb("sfxVol"), -80);
    EXPECT_FALSE(m->MusicOnOff);
    m->MusicOpenClose();
    EXPECT_FLOAT_EQ(MixerDb("musicVol"), 0);
    EXPECT_EQ(images[2]->sprite.path, "on2.svg");
}

TEST_F(PauseMenuTest, EscapeFreezesTheGameAndTheSlideRunsOnRealTime) {
    PauseMenu* m = Build();
    Frame();
    PressEscape();
    EXPECT_TRUE(m->isPaused);
    EXPECT_EQ(eng::Time::timeScale(), 0);
    EXPECT_TRUE(canvas->activeSelf());
    // Sixty frames are one second of real time. Game time stands still, so a slide driven by it
    // would never reach kOpenY.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(panel->transform().localPosition().y, PauseMenu::kOpenY, 0.5);

    // Closing: still paused during the slide-out, resumed once it ends.
    PressEscape();
    // isPaused drops as soon as closing starts, while the time scale stays 0 until the panel is
    // out. The slide-out is still running after 31 frames, about 0.52 s, and over by 71, about
    // 1.18 s, counting the frame of the key press.
    EXPECT_FALSE(m->isPaused);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(eng::Time::timeScale(), 0);
    EXPECT_TRUE(canvas->activeSelf());
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FALSE(canvas->activeSelf());
}

TEST_F(PauseMenuTest, ToggleDuringTheSlideOutKeepsTheGamePaused) {
    PauseMenu* m = Build();
    Frame();
    PressEscape();
    for (int i = 0; i < 60; ++i) Frame();
    PressEscape();  // starts closing
    for (int i = 0; i < 20; ++i) Frame();
    PressEscape();  // reopens before the slide-out ends
    // Ninety frames run well past the point where the interrupted slide-out would have ended. If
    // its ending still took effect, it would resume time and hide the canvas under a reopened
    // menu.
    for (int i = 0; i < 90; ++i) Frame();
    EXPECT_TRUE(m->isPaused);
    EXPECT_EQ(eng::Time::timeScale(), 0);
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_NEAR(panel->transform().localPosition().y, PauseMenu::kOpenY, 0.5);
}
