#include "menus/MuzikCalar.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

ROLLIVAN_REGISTER(MuzikCalar)

void MuzikCalar::Reflect(eng::FieldTable<MuzikCalar>& t) {
    t.field("AnaMenuMuz", &MuzikCalar::AnaMenuMuz).field("BossLevelMuz", &MuzikCalar::BossLevelMuz);
}

void MuzikCalar::Start() {
    if (instance && instance != this) {
        eng::Destroy(gameObject());
    } else {
        instance = this;
        eng::Scene::Current().DontDestroyOnLoad(gameObject());
    }
    AnaMenuMuzikAyari(true);
}

void MuzikCalar::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MuzikCalar::AnaMenuMuzikAyari(bool) {
    if (BossLevelMuz) BossLevelMuz->Stop();
    if (AnaMenuMuz) AnaMenuMuz->Play();
}

void MuzikCalar::BossLevelMuzikAyari(bool) {
    if (AnaMenuMuz) AnaMenuMuz->Stop();
    if (BossLevelMuz) BossLevelMuz->Play();
}

void MuzikCalar::BossMuzikAciksaKapat() {
    if (BossLevelMuz && BossLevelMuz->isPlaying()) {
        BossLevelMuz->Stop();
        if (AnaMenuMuz) AnaMenuMuz->Play();
    }
}
