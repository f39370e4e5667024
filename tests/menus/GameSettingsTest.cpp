// The settings screen of the main menu as it ships: the scheme choice, the layout editors
// and their reset, the volumes, and its play by keys; plus the slider step buttons and the
// control sets of a scene that has them.
#include <SDL.h>

#include <filesystem>

#include "flow/ShippedLevel.h"
#include "core/ControlPlaces.h"
#include "core/StoreKeys.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/Canvas.h"
#include "flow/HudControlLayout.h"
#include "engine/input/DraggableControl.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menus/GameSettings.h"
#include "menus/MenuFocus.h"
#include "menus/SliderButtons.h"
#include "menus/SliderManager.h"

namespace {

using Entries = std::vector<std::pair<std::string, eng::Store::Value>>;

class SettingsScreen : public ShippedLevel {
protected:
    void SetUp() override {
        ShippedLevel::SetUp();
        eng::AudioMixer::ResetAll();
    }
    void TearDown() override {
        eng::AudioMixer::ResetAll();
        ShippedLevel::TearDown();
    }
    GameSettings* Settings() { return eng::FindObjectOfType<GameSettings>(); }
    eng::SceneObject* Card(const std::string& path) { return At("Canvas/Settings/Panel/Card/" + path); }
    // The menu as a player meets it: the buttons' entrance, then a tap on the settings button.
    void OpenMenuSettings() {
        Load(0);
        RealFor(2);
        Tap(At("Canvas/SettingsButton"));
        RealFor(0.5);
        ASSERT_TRUE(Card("Close") && Card("Close")->activeInHierarchy());
    }
    bool Shown(const std::string& path) {
        eng::SceneObject* o = Card(path);
        return o && o->activeInHierarchy();
    }
    eng::Color LabelColour(const std::string& choice) {
        return Card(choice + "/Label")->GetComponent<eng::Text>()->color;
    }
    // A finger down and up on an element, as the device reports it (through the input system).
    void TouchScreen(eng::SceneObject* element) {
        eng::Vec2 c[4];
        element->GetComponent<eng::RectTransform>()->GetScreenCorners(c);
        eng::Vec2 size = eng::UISystem::Get().screenSize();
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.fingerId = 3;
        e.tfinger.x = (c[0].x + c[2].x) * 0.5f / size.x;
        e.tfinger.y = (c[0].y + c[2].y) * 0.5f / size.y;
        SDL_PushEvent(&e);
        e.type = SDL_FINGERUP;
        SDL_PushEvent(&e);
        Frames(1);
        RealFor(0.5);
    }
    float MixerDb(const char* name) {
        float db = 1;
        eng::AudioMixer().GetFloat(name, db);
        return db;
    }
};

bool SameColour(eng::Color a, eng::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST_F(SettingsScreen, AFreshStoreTurnsAutoAimOnAndDrawsTheButtonsChosenStoringNoChoice) {
    Load(0);
    GameSettings* s = Settings();
    ASSERT_NE(s, nullptr);
    eng::Store& store = eng::Store::Get();
    EXPECT_EQ(store.GetInt(keys::otoaim, -1), 1);
    EXPECT_FALSE(store.HasKey(keys::Butoncontrol));
    EXPECT_TRUE(s->Butonnormalkontrolicon->activeSelf());
    EXPECT_FALSE(s->Butonjoyskontrolicon->activeSelf());
    EXPECT_TRUE(SameColour(s->Butonnormaltext->color, s->aktifcolor));
    EXPECT_TRUE(SameColour(s->Butonjoystext->color, s->pasifcolor));
}

TEST_F(SettingsScreen, ChoosingASchemeInTheMenuChangesOnlyTheIconsLabelsAndTheStoredValue) {
    OpenMenuSettings();
    GameSettings* s = Settings();
    EXPECT_FALSE(s->ButtonJoys || s->ButtonNormal) << "the menu has no control sets";
    Entries before = eng::Store::Get().Entries();
    Tap(Card("JoystickChoice"));
    EXPECT_TRUE(Card("JoystickChoice")->GetComponent<eng::Animator>()->IsInState("ButtonPressed"))
        << "the choice plays its press";
    EXPECT_TRUE(Shown("JoystickChoice/Check"));
    EXPECT_FALSE(Shown("ButtonsChoice/Check"));
    EXPECT_TRUE(SameColour(LabelColour("JoystickChoice"), s->aktifcolor));
    EXPECT_TRUE(SameColour(LabelColour("ButtonsChoice"), s->pasifcolor));
    Entries after = eng::Store::Get().Entries();
    std::erase_if(after, [](auto& kv) { return kv.first == keys::Butoncontrol; });
    EXPECT_EQ(after, before) << "nothing else is written";
    EXPECT_EQ(eng::Store::Get().GetInt(keys::Butoncontrol), 2);
    Tap(Card("ButtonsChoice"));
    EXPECT_EQ(eng::Store::Get().GetInt(keys::Butoncontrol), 1);
    EXPECT_TRUE(Shown("ButtonsChoice/Check"));
}

TEST_F(SettingsScreen, AResetWithNoEditorOpenWritesNothing) {
    std::string file = (std::filesystem::temp_directory_path() / "rollivan-settings-reset.db").string();
    std::filesystem::remove(file);
    eng::Store::Open(file);
    OpenMenuSettings();
    Entries before = eng::Store::Get().Entries();
    long commits = eng::Store::Get().commits();
    Settings()->ButonKonumlariniSifirla();
    EXPECT_EQ(eng::Store::Get().Entries(), before);
    EXPECT_EQ(eng::Store::Get().commits(), commits);
    eng::Store::Open("");
    std::filesystem::remove(file);
}

// Each editor resets its own set: the joystick editor the joystick's controls (Buton1),
// never the hidden button set.
TEST_F(SettingsScreen, TheResetPutsTheOpenEditorsControlsBackAndStoresThem) {
    OpenMenuSettings();
    GameSettings* s = Settings();
    ASSERT_EQ(s->Buton1.size(), s->Buton1Tut.size());
    Tap(Card("EditJoystick"));
    eng::RectTransform* stick = s->Buton1[0].get();
    eng::RectTransform* left = s->Buton2[0].get();
    stick->setAnchoredPosition({700, 500});
    left->setAnchoredPosition({600, 400});
    Tap(At("Canvas/Settings/Editor/Reset"));
    EXPECT_EQ(stick->anchoredPosition(), s->Buton1Tut[0]->anchoredPosition());
    EXPECT_EQ(left->anchoredPosition(), (eng::Vec2{600, 400})) << "the button set is not this editor's";
    eng::Store& store = eng::Store::Get();
    for (int i = 0; i < int(s->Buton1.size()); ++i) {
        EXPECT_TRUE(store.HasKey(keys::Buton1x(i)) && store.HasKey(keys::Buton1y(i))) << i;
    }
    EXPECT_FALSE(store.HasKey(keys::Buton2x(0)));
    // The default stick sits 250 right of and 240 above the lower left corner of the canvas.
    EXPECT_NEAR(store.GetFloat(keys::Buton1x(0)), -960 + 250, 0.01);
    EXPECT_NEAR(store.GetFloat(keys::Buton1y(0)), -540 + 240, 0.01);
}

TEST_F(SettingsScreen, TheVolumesReachTheMixerAndComeBackFromTheStore) {
    OpenMenuSettings();
    for (int i = 0; i < 20; ++i) Tap(Card("MusicDown"));  // steps of 5 dB down to the end
    EXPECT_FLOAT_EQ(MixerDb("musicVol"), eng::AudioMixer::kSilentDb);
    EXPECT_FLOAT_EQ(eng::Store::Get().GetFloat(keys::musicVolume), -80);
    Tap(Card("EffectsDown"));
    EXPECT_FLOAT_EQ(MixerDb("sfxVol"), -5);
    eng::AudioMixer::ResetAll();
    Load(0);  // back to the menu: the stored volumes are applied before the screen is opened
    EXPECT_FLOAT_EQ(MixerDb("musicVol"), -80);
    EXPECT_FLOAT_EQ(MixerDb("sfxVol"), -5);
    EXPECT_FLOAT_EQ(Card("MusicSlider")->GetComponent<eng::Slider>()->value, -80);
}

TEST_F(SettingsScreen, KeysMoveTheFocusPressWidgetsAndCarryEditorControls) {
    OpenMenuSettings();
    auto* focus = eng::FindObjectOfType<MenuFocus>();
    ASSERT_NE(focus, nullptr);
    eng::SceneObject* mark = At("Canvas/Settings/FocusMark");
    eng::Input::SetKeysInUse(true);
    TapKey(eng::KeyCode::DownArrow);  // the first press shows the focus
    ASSERT_NE(focus->focused(), nullptr);
    EXPECT_EQ(focus->focused()->gameObject(), Card("ButtonsChoice"));
    EXPECT_TRUE(mark->activeSelf());
    TapKey(eng::KeyCode::DownArrow);
    EXPECT_EQ(focus->focused()->gameObject(), Card("JoystickChoice"));
    TapKey(eng::KeyCode::Return);
    EXPECT_EQ(eng::Store::Get().GetInt(keys::Butoncontrol), 2);
    TapKey(eng::KeyCode::RightArrow);
    EXPECT_EQ(focus->focused()->gameObject(), Card("EditJoystick"));
    TapKey(eng::KeyCode::Space);  // the gamepad's A
    ASSERT_TRUE(At("Canvas/Settings/Editor/JoystickLayout")->activeInHierarchy());

    // In the editor: a press picks the focused control up, arrows nudge it, a press puts it down.
    TapKey(eng::KeyCode::DownArrow);
    for (int i = 0; i < 6 && !dynamic_cast<eng::DraggableControl*>(focus->focused()); ++i) TapKey(eng::KeyCode::DownArrow);
    ASSERT_TRUE(dynamic_cast<eng::DraggableControl*>(focus->focused()));
    auto* control = focus->focused()->GetComponent<eng::RectTransform>();
    eng::Vec2 start = control->anchoredPosition();
    TapKey(eng::KeyCode::Return);
    EXPECT_TRUE(focus->carrying());
    TapKey(eng::KeyCode::RightArrow);
    TapKey(eng::KeyCode::UpArrow);
    EXPECT_NEAR(control->anchoredPosition().x, start.x + focus->nudgeStep, 1e-3);
    EXPECT_NEAR(control->anchoredPosition().y, start.y + focus->nudgeStep, 1e-3);
    EXPECT_TRUE(eng::Store::Get().HasKey(keys::Buton1x(0))) << "a nudge is stored like a drag";
    TapKey(eng::KeyCode::Return);
    EXPECT_FALSE(focus->carrying());

    // Escape (the gamepad's B) backs out: the editor first, then the screen.
    TapKey(eng::KeyCode::Escape);
    EXPECT_FALSE(At("Canvas/Settings/Editor")->activeInHierarchy());
    TapKey(eng::KeyCode::Escape);
    RealFor(0.5);
    EXPECT_FALSE(At("Canvas/Settings/Panel")->activeInHierarchy());

    TapKey(eng::KeyCode::DownArrow);
    EXPECT_TRUE(mark->activeSelf()) << "the focus is back on the menu's own buttons";
    TouchScreen(At("Canvas/SettingsButton"));  // a finger on the screen: the focus frame goes
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_TRUE(Card("Close")->activeInHierarchy()) << "and the touch opened the settings";
}

// ---- without the menu: the step buttons and a scene with control sets ----

class SettingsParts : public FlowWorld {};

TEST_F(SettingsParts, StepButtonsStopAtTheSliderEnds) {
    struct Case { float start; bool up; float expected; };
    const Case cases[] = {{0.95f, true, 1.0f}, {0.05f, false, 0.0f}, {0.5f, true, 0.6f}, {0.5f, false, 0.4f}};
    for (const Case& c : cases) {
        eng::SceneObject* o = scene().CreateObject("Slider");
        auto* slider = o->AddComponent<eng::Slider>();
        auto* steps = o->AddComponent<SliderButtons>();
        int changes = 0;
        slider->onValueChanged.AddListener([&](float) { ++changes; });
        slider->SetValueWithoutNotify(c.start);
        c.up ? steps->Increase() : steps->Decrease();
        EXPECT_FLOAT_EQ(slider->value, c.expected) << c.start << (c.up ? " up" : " down");
        EXPECT_EQ(changes, 1) << "the slider's handler runs";
    }
    eng::SceneObject* o = scene().CreateObject("Managed");
    auto* slider = o->AddComponent<eng::Slider>();
    auto* manager = o->AddComponent<SliderManager>();
    Frames(1);
    slider->SetValueWithoutNotify(0.97f);
    manager->AddValue();
    EXPECT_FLOAT_EQ(slider->value, 1.0f) << "the slider clamps the fixed step";
}

TEST_F(SettingsParts, InALevelTheChosenSetShowsAndAFreshStoreLeavesTheSetsAsTheSceneHasThem) {
    struct Case { int stored; bool normalShown, joysShown; };
    const Case cases[] = {{0, true, true}, {1, true, false}, {2, false, true}, {7, true, true}};
    for (const Case& c : cases) {
        eng::Engine::Get().ResetWorld();
        eng::Store::Open("");
        if (c.stored) eng::Store::Get().SetInt(keys::Butoncontrol, c.stored);
        eng::SceneObject* normal = scene().CreateObject("Buttons");
        eng::SceneObject* joys = scene().CreateObject("Joystick");
        auto* s = scene().CreateObject("Settings")->AddComponent<GameSettings>();
        s->ButtonNormal = normal;
        s->ButtonJoys = joys;
        Frames(1);
        EXPECT_EQ(normal->activeSelf(), c.normalShown) << "Butoncontrol " << c.stored;
        EXPECT_EQ(joys->activeSelf(), c.joysShown) << "Butoncontrol " << c.stored;
        EXPECT_EQ(eng::Store::Get().HasKey(keys::Butoncontrol), c.stored != 0);
    }
}

}  // namespace

namespace {

// The level's controls stand at the editor's stored places; a place off the canvas (a
// damaged save) is pulled back onto it, and a control with no place keeps the scene's.
TEST_F(SettingsScreen, ALevelPutsItsControlsAtTheStoredPlacesKeptOnTheCanvas) {
    eng::Store& s = eng::Store::Get();
    s.SetFloat(keys::Buton2x(2), 300);
    s.SetFloat(keys::Buton2y(2), -100);
    s.SetFloat(keys::Buton2x(0), -1e9f);
    s.SetFloat(keys::Buton2y(0), 5e8f);
    s.SetFloat(keys::Buton2x(1), 123);  // no y: not a place
    Load(1);
    auto* layout = eng::FindObjectOfType<HudControlLayout>();
    ASSERT_TRUE(layout && layout->ButtonControls.size() == 3);
    auto at = [&](int i) { return controls::CanvasPosition(*layout->ButtonControls[i]); };
    EXPECT_NEAR(at(2).x, 300, 0.01);
    EXPECT_NEAR(at(2).y, -100, 0.01);
    eng::Vec2 half = layout->ButtonControls[0]->canvas()->size() * 0.5f;
    EXPECT_NEAR(at(0).x, -half.x, 0.01);
    EXPECT_NEAR(at(0).y, half.y, 0.01);
    EXPECT_NEAR(at(1).x, -960 + 370, 0.01) << "the right button keeps the scene's place";
}

}  // namespace

namespace {

// The pause menu's music and sound switches turn the sound back on at the volume the
// settings keep, not at full.
TEST_F(SettingsScreen, SwitchesTurnTheSoundOnAtTheStoredVolume) {
    eng::Store& s = eng::Store::Get();
    s.SetInt(keys::MusicOnOff, 1);
    s.SetInt(keys::SoundOnOff, 1);
    s.SetFloat(keys::musicVolume, -20);
    s.SetFloat(keys::sfxVolume, -35);
    Load(1);
    EXPECT_FLOAT_EQ(MixerDb("musicVol"), -20);
    EXPECT_FLOAT_EQ(MixerDb("sfxVol"), -35);
}

}  // namespace
