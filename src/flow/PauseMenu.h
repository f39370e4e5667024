// The in-level pause screen: Escape or the on-screen pause button toggles it; it
// freezes game time and the ball's controller, and holds the music, sound and
// vibration switches, restart and home.
#pragma once
#include <vector>

#include "core/LevelExits.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng { class Image; class Canvas; }
class Player;

class PauseMenu : public eng::Behaviour, public LevelExits {
    ROLLIVAN_COMPONENT(PauseMenu)
public:
    bool isPaused = false;
    eng::Ref<eng::SceneObject> pauseMenuCanvas;
    eng::Ref<Player> player;
    eng::Ref<eng::SceneObject> PauseMenuTransform;
    eng::AudioMixer AudioMix;
    // Switch images and their on/off sprites: 0 sound effects, 1 vibration, 2 music.
    std::vector<eng::Ref<eng::Image>> SettingsImage;
    std::vector<eng::AssetPath> SettingsAIcon;
    std::vector<eng::AssetPath> SettingsPIcon;
    bool MusicOnOff = true;
    bool SoundOnOff = true;
    bool VibrateOnOff = true;
    eng::Ref<eng::AudioSource> SesCal;
    eng::AssetPath FastTransation1;
    eng::AssetPath FastTransation2;

    // Where the panel rests open and closed (local y).
    static constexpr float kOpenY = -198.5f;
    static constexpr float kClosedY = 1200.0f;

    static void Reflect(eng::FieldTable<PauseMenu>& t);
    void Start() override;
    void Update() override;
    bool InvokeMethod(const std::string& name) override;

    void PauseMenuOpenClose();
    void PauseMenuKapat();
    void MusicOpenClose();
    void SoundOpenClose();
    void VibrateOpenClose();
    void RestartLevel() override;
    void GoToHome() override;
    void SettingsUpdate();

private:
    enum Switch { kSound = 0, kVibrate = 1, kMusic = 2 };
    void ShowSwitch(Switch which, bool on);
    bool PauseRefused() const;
    bool holdingPlayer_ = false;     // the open pause has taken the ball's controller
    bool playerWasEnabled_ = false;  // and the controller was on when it did
    void Open();
    void Close();
};
