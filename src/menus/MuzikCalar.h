// The music player: one for the whole run, switching between the menu music and
// the boss music.
#pragma once
#include "core/MusicPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class MuzikCalar : public eng::Behaviour, public MusicPlayer {
    ROLLIVAN_COMPONENT(MuzikCalar)
public:
    static inline MuzikCalar* instance = nullptr;

    eng::Ref<eng::AudioSource> AnaMenuMuz;    // menu and level music
    eng::Ref<eng::AudioSource> BossLevelMuz;  // boss music

    static void Reflect(eng::FieldTable<MuzikCalar>& t);
    void Start() override;
    void OnDestroy() override;

    void AnaMenuMuzikAyari(bool play);
    void BossLevelMuzikAyari(bool play) override;
    void BossMuzikAciksaKapat() override;
};
