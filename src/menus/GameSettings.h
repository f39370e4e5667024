// The settings screen: the choice between the arrow buttons and the joystick for the
// on-screen controls, the two layout editors where the player drags those controls and
// resets them, auto-aim, and the music and effect volumes (sliders in decibels on the
// mixer's "musicVol" and "sfxVol").
//
// Layout lists: `Buton1` holds the joystick set's controls and `Buton2` the button set's,
// index-aligned with their default markers `Buton1Tut` / `Buton2Tut`. Each editor works on
// its own set: the joystick editor arranges and resets `Buton1`, the button editor `Buton2`.
// Positions are kept as canvas positions (reference units from the canvas centre), so a
// layout holds whatever the window's size; the level's HudControlLayout reads them back.
//
// In a level scene the screen also shows the chosen control set when it starts; in the
// main menu the control sets are unset and only the icons, labels and the store change.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/MethodArgument.h"
#include "engine/core/Object.h"

namespace eng { class RectTransform; class Slider; class Text; class Toggle; }

class GameSettings : public eng::Behaviour, public eng::MethodArgumentReceiver {
    ROLLIVAN_COMPONENT(GameSettings)
public:
    std::vector<eng::Ref<eng::RectTransform>> Buton1;
    std::vector<eng::Ref<eng::RectTransform>> Buton2;
    std::vector<eng::Ref<eng::RectTransform>> Buton1Tut;
    std::vector<eng::Ref<eng::RectTransform>> Buton2Tut;
    eng::Ref<eng::SceneObject> Buton1Ana;
    eng::Ref<eng::SceneObject> Buton2Ana;
    eng::AudioMixer AudioMix;
    eng::Ref<eng::Slider> sliderMusic;
    eng::Ref<eng::Slider> sliderSfx;
    eng::Ref<eng::SceneObject> ButtonJoys;
    eng::Ref<eng::SceneObject> Butonjoyskontrolicon;
    eng::Ref<eng::Text> Butonjoystext;
    eng::Ref<eng::SceneObject> ButtonNormal;
    eng::Ref<eng::SceneObject> Butonnormalkontrolicon;
    eng::Ref<eng::Text> Butonnormaltext;
    eng::Color aktifcolor{1, 1, 1, 1};
    eng::Color pasifcolor{0.6f, 0.6f, 0.6f, 1};
    // The auto-aim switch: it shows the stored "otoaim" when the screen starts.
    eng::Ref<eng::Toggle> OtoAimToggle;
    eng::Ref<eng::SceneObject> KontrollerAyarEkrani;
    eng::Ref<eng::SceneObject> ButonKontrol;
    eng::Ref<eng::SceneObject> JoystikKontrol;

    static void Reflect(eng::FieldTable<GameSettings>& t);
    void Start() override;
    bool InvokeMethod(const std::string& name) override;
    bool InvokeMethodWithArgument(const std::string& name, const eng::MethodArgument& arg) override;

    void NormalButonAktifEt();
    void JoyButonAktifEt();
    void ButonKontrolEkranDuzenle();
    void JoystikKontrolEkranDuzenle();
    void ButonKonumlariniSifirla();
    // Stores where the open editor's controls stand now (a drag in the editor ended).
    void ButonKonumlariniKaydet();
    void KontrollerDuzenleEkraniKapat();
    void ToggleAutoAim();
    void OtoAimToggleDegerDegis(bool value);
    void FetchAutoAim() {}
    void BackgroundMusicVolume();
    void SoundEffectVolume();

private:
    enum class Scheme { Buttons, Joystick };
    // The icons and label colours of a chosen scheme; nothing else.
    void DrawChoice(Scheme s);
    // Shows one control set and hides the other (each only when set in the scene).
    void ShowControlSet(Scheme s);
    // The editor whose panel is open: 1 the joystick set (Buton1), 2 the button set (Buton2), 0 none.
    int OpenLayout() const;
    void StoreLayout(int layout);
};
