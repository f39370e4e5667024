// The music player: one for the whole run. It plays the menu music in the menu, the
// music a level's map names in that level (cross-fading between them as scenes change)
// and the boss music when the boss flow asks for it.
#pragma once
#include <string>

#include "core/MusicPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class MuzikCalar : public eng::Behaviour, public MusicPlayer {
    ROLLIVAN_COMPONENT(MuzikCalar)
public:
    static inline MuzikCalar* instance = nullptr;

    eng::Ref<eng::AudioSource> AnaMenuMuz;    // menu music
    eng::Ref<eng::AudioSource> BossLevelMuz;  // boss music
    eng::Ref<eng::AudioSource> LevelMuz;      // a level's music: its clip is the map's "music"
    float crossFadeSeconds = 1.2f;

    static void Reflect(eng::FieldTable<MuzikCalar>& t);
    void Start() override;
    void OnDestroy() override;

    void AnaMenuMuzikAyari(bool play);
    void BossLevelMuzikAyari(bool play) override;
    void BossMuzikAciksaKapat() override;
    // The music of the scene now loaded: the map's "music" clip in a level, the menu
    // music elsewhere; the boss music, once the boss flow has started it, stays.
    void PlaySceneMusic();

private:
    void CrossFadeTo(eng::AudioSource* next);
    void StopFades();
    float FullVolume(const eng::AudioSource* s) const;
    float menuVolume_ = 1, bossVolume_ = 1, levelVolume_ = 1;  // the volumes the scene set
};
