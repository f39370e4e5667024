/*
 * Keeps the player's control and sound choices in step between the store, the widgets and the
 * mixer. Start reads the stored values and draws them; after that each handler, reached by name
 * through the two Invoke methods, changes one setting and writes it back. The layout editors share
 * no mode variable: OpenLayout works out from the active panels which set is being edited, and
 * reset and save both depend on that answer. An editor must therefore be open before either of
 * them has an effect.
 */
#include "menus/GameSettings.h"

#include "core/ControlPlaces.h"
#include "core/StoreKeys.h"
#include "engine/core/BoundMethods.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Store.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

ROLLIVAN_REGISTER(GameSettings)

using eng::Store;

namespace {

// Tolerates null because scenes may leave references unset, as the main menu does with the control
// sets.
void Show(eng::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}

void Paint(eng::Text* label, eng::Color c) {
    if (label) label->color = c;
}

}  // namespace

void GameSettings::Reflect(eng::FieldTable<GameSettings>& t) {
    t.FIELD(Buton1)
        .FIELD(Buton2)
        .FIELD(Buton1Tut)
        .FIELD(Buton2Tut)
        .FIELD(Buton1Ana)
        .FIELD(Buton2Ana)
        .FIELD(AudioMix)
        .FIELD(sliderMusic)
        .FIELD(sliderSfx)
        .FIELD(ButtonJoys)
        .FIELD(Butonjoyskontrolicon)
        .FIELD(Butonjoystext)
        .FIELD(ButtonNormal)
        .FIELD(Butonnormalkontrolicon)
        .FIELD(Butonnormaltext)
        .FIELD(aktifcolor)
        .FIELD(pasifcolor)
        .FIELD(OtoAimToggle)
        .FIELD(KontrollerAyarEkrani)
        .FIELD(ButonKontrol)
        .FIELD(JoystikKontrol);
}

bool GameSettings::InvokeMethod(const std::string& name) {
    // Each entry ties the text a caller passes to a method, so changing a string breaks callers
    // that still use the old one. OtoAimToggleDegerDegis is absent because it needs a bool and
    // goes through InvokeMethodWithArgument.
    static constexpr eng::BoundMethod<GameSettings> kBound[] = {
        {"NormalButonAktifEt", &GameSettings::NormalButonAktifEt},
        {"JoyButonAktifEt", &GameSettings::JoyButonAktifEt},
        {"ButonKontrolEkranDuzenle", &GameSettings::ButonKontrolEkranDuzenle},
        {"JoystikKontrolEkranDuzenle", &GameSettings::JoystikKontrolEkranDuzenle},
        {"ButonKonumlariniSifirla", &GameSettings::ButonKonumlariniSifirla},
        {"ButonKonumlariniKaydet", &GameSettings::ButonKonumlariniKaydet},
        {"KontrollerDuzenleEkraniKapat", &GameSettings::KontrollerDuzenleEkraniKapat},
        {"ToggleAutoAim", &GameSettings::ToggleAutoAim},
        {"FetchAutoAim", &GameSettings::FetchAutoAim},
        {"BackgroundMusicVolume", &GameSettings::BackgroundMusicVolume},
        {"SoundEffectVolume", &GameSettings::SoundEffectVolume},
    };
    return eng::CallBound(*this, kBound, name);
}

bool GameSettings::InvokeMethodWithArgument(const std::string& name, const eng::MethodArgument& arg) {
    // Both the name and the argument kind must match; otherwise false is returned and nothing
    // changes.
    if (name != "OtoAimToggleDegerDegis" || arg.kind != eng::MethodArgument::Kind::Bool) return false;
    OtoAimToggleDegerDegis(arg.boolValue);
    return true;
}

// ---- start ----

void GameSettings::Start() {
    Store& s = Store::Get();
    // The default of 1 is written to the store, not just assumed, so later reads such as the one
    // in ToggleAutoAim find auto-aim on.
    if (!s.HasKey(keys::otoaim)) s.SetInt(keys::otoaim, 1);
    // Setting the switch silently keeps this initial draw from running its change handler as if
    // the player had pressed it.
    if (OtoAimToggle) OtoAimToggle->SetIsOnWithoutNotify(s.GetInt(keys::otoaim) == 1);
    // Once the key exists, 1 means buttons and 2 the joystick; with another number the icons,
    // labels and sets stay as the scene has them.
    if (!s.HasKey(keys::Butoncontrol)) {
        DrawChoice(Scheme::Buttons);  // drawn as chosen, nothing stored, the sets as the scene has them
    } else if (int chosen = s.GetInt(keys::Butoncontrol); chosen == 1 || chosen == 2) {
        Scheme scheme = chosen == 1 ? Scheme::Buttons : Scheme::Joystick;
        DrawChoice(scheme);
        ShowControlSet(scheme);
    }
    // The sliders' own handlers put the stored volumes on the mixer.
    if (sliderMusic && sliderSfx) {
        sliderMusic->setValue(s.GetFloat(keys::musicVolume));
        sliderSfx->setValue(s.GetFloat(keys::sfxVolume));
    }
}

// ---- the scheme ----

void GameSettings::NormalButonAktifEt() {
    ShowControlSet(Scheme::Buttons);
    DrawChoice(Scheme::Buttons);
    // The number must match what Start decodes: 1 here, 2 in JoyButonAktifEt.
    Store::Get().SetInt(keys::Butoncontrol, 1);
}

void GameSettings::JoyButonAktifEt() {
    DrawChoice(Scheme::Joystick);
    ShowControlSet(Scheme::Joystick);
    Store::Get().SetInt(keys::Butoncontrol, 2);
}

void GameSettings::DrawChoice(Scheme s) {
    bool buttons = s == Scheme::Buttons;
    Show(Butonnormalkontrolicon.get(), buttons);
    Show(Butonjoyskontrolicon.get(), !buttons);
    Paint(Butonnormaltext.get(), buttons ? aktifcolor : pasifcolor);
    Paint(Butonjoystext.get(), buttons ? pasifcolor : aktifcolor);
}

void GameSettings::ShowControlSet(Scheme s) {
    Show(ButtonNormal.get(), s == Scheme::Buttons);
    Show(ButtonJoys.get(), s == Scheme::Joystick);
}

// ---- the layout editors ----

namespace {

// With no parent to move to, the whole list stays where it is; null entries are skipped one by
// one.
void MoveUnder(const std::vector<eng::Ref<eng::RectTransform>>& controls, eng::SceneObject* parent) {
    if (!parent) return;
    for (const auto& c : controls)
        if (c) c->gameObject()->transform().SetParent(&parent->transform());
}

}  // namespace

// Opening one editor hides the other's panel, which is what lets OpenLayout name a single set. The
// controls are moved under Buton2Ana before the screen is shown.
void GameSettings::ButonKontrolEkranDuzenle() {
    MoveUnder(Buton2, Buton2Ana.get());
    Show(KontrollerAyarEkrani.get(), true);
    Show(JoystikKontrol.get(), false);
    Show(ButonKontrol.get(), true);
}

void GameSettings::JoystikKontrolEkranDuzenle() {
    MoveUnder(Buton1, Buton1Ana.get());
    Show(KontrollerAyarEkrani.get(), true);
    Show(ButonKontrol.get(), false);
    Show(JoystikKontrol.get(), true);
}

// Only hides the panels; positions are not stored here, so they must already have been saved while
// the editor was open.
void GameSettings::KontrollerDuzenleEkraniKapat() {
    Show(KontrollerAyarEkrani.get(), false);
    Show(ButonKontrol.get(), false);
    Show(JoystikKontrol.get(), false);
}

int GameSettings::OpenLayout() const {
    // Tests activeInHierarchy, so a panel under an inactive parent counts as closed even if its
    // own flag is on.
    if (JoystikKontrol && JoystikKontrol->activeInHierarchy()) return 1;
    if (ButonKontrol && ButonKontrol->activeInHierarchy()) return 2;
    return 0;
}

// The open editor's own controls go back to their defaults: the joystick editor resets
// the joystick set, the button editor the button set.
void GameSettings::ButonKonumlariniSifirla() {
    int layout = OpenLayout();
    if (!layout) return;
    const auto& controls = layout == 1 ? Buton1 : Buton2;
    const auto& defaults = layout == 1 ? Buton1Tut : Buton2Tut;
    // An anchored position is relative to the parent, so the controls return to their editor
    // parent before they take over the markers' numbers.
    MoveUnder(controls, (layout == 1 ? Buton1Ana : Buton2Ana).get());
    // Stops at the shorter list: with five controls and four markers, the fifth control stays
    // where it is, and StoreLayout still saves its current position.
    for (size_t i = 0; i < controls.size() && i < defaults.size(); ++i)
        if (controls[i] && defaults[i]) controls[i]->setAnchoredPosition(defaults[i]->anchoredPosition());
    StoreLayout(layout);
}

void GameSettings::ButonKonumlariniKaydet() {
    // With no editor open OpenLayout gives 0 and the store is left untouched.
    if (int layout = OpenLayout()) StoreLayout(layout);
}

void GameSettings::StoreLayout(int layout) {
    Store& s = Store::Get();
    const auto& controls = layout == 1 ? Buton1 : Buton2;
    for (size_t i = 0; i < controls.size(); ++i) {
        // A null entry is skipped without shifting the others: if entry 1 is missing, entry 2 is
        // still stored under index 2 and the old keys for 1 remain.
        if (!controls[i]) continue;
        eng::Vec2 p = controls::CanvasPosition(*controls[i]);
        int n = int(i);
        s.SetFloat(layout == 1 ? keys::Buton1x(n) : keys::Buton2x(n), p.x);
        s.SetFloat(layout == 1 ? keys::Buton1y(n) : keys::Buton2y(n), p.y);
    }
    s.Save();  // on disk at once: a layout must survive the game being closed from the editor
}

// ---- auto-aim and volumes ----

void GameSettings::ToggleAutoAim() {
    Store& s = Store::Get();
    // Only 1 counts as on, so 1 becomes 0 and anything else becomes 1. The OtoAimToggle widget is
    // not redrawn here.
    s.SetInt(keys::otoaim, s.GetInt(keys::otoaim) == 1 ? 0 : 1);
}

void GameSettings::OtoAimToggleDegerDegis(bool value) { Store::Get().SetInt(keys::otoaim, value ? 1 : 0); }

void GameSettings::BackgroundMusicVolume() {
    if (!sliderMusic) return;
    // The slider's value goes unconverted to both mixer and store, so Start can put the stored
    // number straight back on the slider.
    AudioMix.SetFloat("musicVol", sliderMusic->value);
    Store::Get().SetFloat(keys::musicVolume, sliderMusic->value);
}

void GameSettings::SoundEffectVolume() {
    if (!sliderSfx) return;
    Store::Get().SetFloat(keys::sfxVolume, sliderSfx->value);
    AudioMix.SetFloat("sfxVol", sliderSfx->value);
}
