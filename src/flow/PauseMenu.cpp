#include "flow/PauseMenu.h"

#include "core/StoreKeys.h"
#include "core/StoredValues.h"
#include "engine/core/BoundMethods.h"
#include "engine/ui/Image.h"
#include "engine/input/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Store.h"
#include "engine/core/Time.h"
#include "engine/core/TransformTweens.h"
#include "flow/LevelComplete.h"
#include "flow/LoadingScreen.h"
#include "player/Player.h"
#include "player/VibrateManager.h"

ROLLIVAN_REGISTER(PauseMenu)

using eng::Store;

namespace {
constexpr float kOffDb = eng::AudioMixer::kSilentDb;
}  // namespace

void PauseMenu::Reflect(eng::FieldTable<PauseMenu>& t) {
    t.FIELD(isPaused)
        .FIELD(pauseMenuCanvas)
        .FIELD(PauseMenuTransform)
        .FIELD(SettingsImage)
        .FIELD(SettingsAIcon)
        .FIELD(SettingsPIcon)
        .FIELD(MusicOnOff)
        .FIELD(SoundOnOff)
        .FIELD(VibrateOnOff)
        .FIELD(FastTransation1)
        .FIELD(FastTransation2);
}

void PauseMenu::Start() {
    eng::Time::setTimeScale(1);
    SettingsUpdate();
    SesCal = gameObject()->GetComponent<eng::AudioSource>();
    player = eng::Scene::Current().FindObjectOfType<Player>();
}

void PauseMenu::Update() { PauseMenuOpenClose(); }

// The panel's switches and actions.
bool PauseMenu::InvokeMethod(const std::string& name) {
    static constexpr eng::BoundMethod<PauseMenu> kBound[] = {
        {"PauseMenuOpenClose", &PauseMenu::PauseMenuOpenClose},
        {"PauseMenuKapat", &PauseMenu::PauseMenuKapat},
        {"MusicOpenClose", &PauseMenu::MusicOpenClose},
        {"SoundOpenClose", &PauseMenu::SoundOpenClose},
        {"VibrateOpenClose", &PauseMenu::VibrateOpenClose},
        {"RestartLevel", &PauseMenu::RestartLevel},
        {"GoToHome", &PauseMenu::GoToHome},
        {"SettingsUpdate", &PauseMenu::SettingsUpdate},
    };
    return eng::CallBound(*this, kBound, name);
}

void PauseMenu::PauseMenuOpenClose() {
    if (!eng::Input::GetKeyDown(eng::KeyCode::Escape) && !eng::Input::GetButtonDown("Cancel")) return;
    if (!isPaused && PauseRefused()) return;
    bool wasPaused = isPaused;
    isPaused = !isPaused;
    if (!wasPaused) Open();
    else Close();
}

// No pause while the loading cover is up: the scene is being left and its cover would
// hide the menu. Once the exit has taken the ball the completion runs to its end: a pause
// menu opened then could leave the level before its panel has credited it.
bool PauseMenu::PauseRefused() const {
    if (LoadingScreen::loading && LoadingScreen::loading->isLoading) return true;
    // Something else holds the game still (a full-screen video): its end would undo a
    // pause opened now, and the game would run behind the pause menu. (While this menu
    // slides out it still holds the game itself, and may reopen.)
    if (eng::Time::timeScale() == 0 && !holdingPlayer_) return true;
    auto* exit = eng::FindObjectOfType<LevelComplete>();
    return exit && exit->islemOkey;
}

void PauseMenu::Open() {
    eng::Time::setTimeScale(0);
    // A reopening during the slide-out finds the controller already held by the pause.
    if (!holdingPlayer_) {
        holdingPlayer_ = true;
        playerWasEnabled_ = player && player->enabled();
    }
    if (player) player->setEnabled(false);
    if (pauseMenuCanvas) pauseMenuCanvas->SetActive(true);
    if (SesCal) SesCal->PlayOneShot(FastTransation1);
    if (PauseMenuTransform)
        eng::tween::LocalMoveY(PauseMenuTransform.get(), kOpenY, 0.9f).Ease(eng::Ease::OutBounce).Unscaled();
}

// The game stays paused until the panel has slid out; a toggle meanwhile reopens it.
void PauseMenu::Close() {
    if (!PauseMenuTransform) {
        PauseMenuKapat();
        return;
    }
    eng::Ref<PauseMenu> self(this);
    eng::tween::LocalMoveY(PauseMenuTransform.get(), kClosedY, 0.9f)
        .Ease(eng::Ease::InOutBack)
        .Unscaled()
        .OnStart([self] {
            if (self && self->SesCal) self->SesCal->PlayOneShot(self->FastTransation2);
        })
        .OnComplete([self] {
            if (self && !self->isPaused) self->PauseMenuKapat();
        });
}

// Resuming gives the controller back only if the pause took it: a ball that was dying
// when the game was paused stays still.
void PauseMenu::PauseMenuKapat() {
    if (player && holdingPlayer_ && playerWasEnabled_) player->setEnabled(true);
    holdingPlayer_ = false;
    eng::Time::setTimeScale(1);
    isPaused = false;
    if (pauseMenuCanvas) pauseMenuCanvas->SetActive(false);
}

void PauseMenu::SettingsUpdate() {
    Store& s = Store::Get();
    if (!s.HasKey(keys::MusicOnOff)) {
        MusicOnOff = true;
    } else {
        MusicOnOff = s.GetInt(keys::MusicOnOff) == 1;
        AudioMix.SetFloat("musicVol", MusicOnOff ? stored::Volume(keys::musicVolume) : kOffDb);
    }
    ShowSwitch(kMusic, MusicOnOff);

    if (!s.HasKey(keys::vibrateOnOff)) {
        s.SetInt(keys::vibrateOnOff, 1);
        VibrateOnOff = true;
    } else {
        VibrateOnOff = s.GetInt(keys::vibrateOnOff) == 1;
    }
    ShowSwitch(kVibrate, VibrateOnOff);

    if (!s.HasKey(keys::SoundOnOff)) {
        SoundOnOff = true;
    } else {
        SoundOnOff = s.GetInt(keys::SoundOnOff) == 1;
        AudioMix.SetFloat("sfxVol", SoundOnOff ? stored::Volume(keys::sfxVolume) : kOffDb);
    }
    ShowSwitch(kSound, SoundOnOff);
}

void PauseMenu::MusicOpenClose() {
    MusicOnOff = !MusicOnOff;
    Store::Get().SetInt(keys::MusicOnOff, MusicOnOff ? 1 : 0);
    AudioMix.SetFloat("musicVol", MusicOnOff ? stored::Volume(keys::musicVolume) : kOffDb);
    ShowSwitch(kMusic, MusicOnOff);
}

void PauseMenu::SoundOpenClose() {
    SoundOnOff = !SoundOnOff;
    Store::Get().SetInt(keys::SoundOnOff, SoundOnOff ? 1 : 0);
    AudioMix.SetFloat("sfxVol", SoundOnOff ? stored::Volume(keys::sfxVolume) : kOffDb);
    ShowSwitch(kSound, SoundOnOff);
}

void PauseMenu::VibrateOpenClose() {
    VibrateOnOff = !VibrateOnOff;
    Store::Get().SetInt(keys::vibrateOnOff, VibrateOnOff ? 1 : 0);
    ShowSwitch(kVibrate, VibrateOnOff);
    if (VibrateOnOff && VibrateManager::vibrate) VibrateManager::vibrate->DoVibrate();
}

void PauseMenu::RestartLevel() {
    if (LoadingScreen::loading) LoadingScreen::loading->LoadScene(eng::Scene::Current().buildIndex);
}

void PauseMenu::GoToHome() {
    if (LoadingScreen::loading) LoadingScreen::loading->LoadScene(0);
}

void PauseMenu::ShowSwitch(Switch which, bool on) {
    size_t i = size_t(which);
    if (i >= SettingsImage.size() || !SettingsImage[i]) return;
    const auto& sprites = on ? SettingsAIcon : SettingsPIcon;
    if (i < sprites.size()) SettingsImage[i]->sprite = sprites[i];
}
