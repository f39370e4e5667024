/*
 * Keeps one music player alive across scenes and moves between three audio sources. The first
 * instance records each source's volume and survives; a later scene's copy destroys itself and has
 * the survivor choose the new scene's music. Scene changes go through PlaySceneMusic and
 * CrossFadeTo, while the direct menu and boss calls cut over at once. Both paths end running fades
 * first, because a leftover one would keep changing the volume and could stop a source that is
 * meant to play.
 */
#include "menus/MuzikCalar.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Tween.h"

ROLLIVAN_REGISTER(MuzikCalar)

void MuzikCalar::Reflect(eng::FieldTable<MuzikCalar>& t) {
    t.FIELD(AnaMenuMuz)
        .FIELD(BossLevelMuz)
        .FIELD(LevelMuz)
        .FIELD(crossFadeSeconds);
}

void MuzikCalar::Start() {
    if (instance && instance != this) {
        // A copy in a later scene goes, and the one that survives plays this scene's music.
        eng::Destroy(gameObject());
        instance->PlaySceneMusic();
        return;
    }
    instance = this;
    eng::Scene::Current().DontDestroyOnLoad(gameObject());
    // Read before the first fade sets a volume to 0; later fade-ins return to these levels.
    if (AnaMenuMuz) menuVolume_ = AnaMenuMuz->volume;
    if (BossLevelMuz) bossVolume_ = BossLevelMuz->volume;
    if (LevelMuz) levelVolume_ = LevelMuz->volume;
    PlaySceneMusic();
}

void MuzikCalar::OnDestroy() {
    // A destroyed copy must not clear the survivor's pointer.
    if (instance == this) instance = nullptr;
}

void MuzikCalar::AnaMenuMuzikAyari(bool) {
    StopFades();
    if (BossLevelMuz) BossLevelMuz->Stop();
    if (LevelMuz) LevelMuz->Stop();
    if (AnaMenuMuz) {
        AnaMenuMuz->volume = menuVolume_;
        AnaMenuMuz->Play();
    }
}

void MuzikCalar::BossLevelMuzikAyari(bool) {
    StopFades();
    if (AnaMenuMuz) AnaMenuMuz->Stop();
    if (LevelMuz) LevelMuz->Stop();
    if (BossLevelMuz) {
        BossLevelMuz->volume = bossVolume_;
        BossLevelMuz->Play();
    }
}

void MuzikCalar::BossMuzikAciksaKapat() {
    if (BossLevelMuz && BossLevelMuz->isPlaying()) {
        StopFades();
        BossLevelMuz->Stop();
        if (AnaMenuMuz) {
            AnaMenuMuz->volume = menuVolume_;
            AnaMenuMuz->Play();
        }
    }
}

void MuzikCalar::PlaySceneMusic() {
    if (BossLevelMuz && BossLevelMuz->isPlaying()) return;  // the boss flow's to change
    const auto& props = eng::Scene::Current().properties;
    auto it = props.find("music");
    std::string music = it == props.end() ? "" : it->second;
    // No music named, or the menu's own: the menu music.
    if (music.empty() || !LevelMuz || (AnaMenuMuz && AnaMenuMuz->clip.path == music)) {
        CrossFadeTo(AnaMenuMuz.get());
        return;
    }
    // The next level of the same world keeps its loop going.
    if (!(LevelMuz->isPlaying() && LevelMuz->clip.path == music)) {
        // Stopping here makes CrossFadeTo see an idle source, so the new clip starts from volume
        // 0; the old one is cut, not faded.
        LevelMuz->Stop();
        LevelMuz->clip.path = music;
    }
    CrossFadeTo(LevelMuz.get());
}

void MuzikCalar::StopFades() {
    for (eng::AudioSource* s : {AnaMenuMuz.get(), BossLevelMuz.get(), LevelMuz.get()})
        if (s) eng::tween::KillTweensOf(s);
}

float MuzikCalar::FullVolume(const eng::AudioSource* s) const {
    if (s == AnaMenuMuz.get()) return menuVolume_;
    if (s == BossLevelMuz.get()) return bossVolume_;
    return levelVolume_;
}

void MuzikCalar::CrossFadeTo(eng::AudioSource* next) {
    for (eng::AudioSource* s : {AnaMenuMuz.get(), BossLevelMuz.get(), LevelMuz.get()}) {
        if (!s) continue;
        // Killed for the incoming source too: if it was halfway through fading out, it climbs
        // again from its current volume instead of being stopped at the end.
        eng::tween::KillTweensOf(s);
        if (s == next || !s->isPlaying()) continue;
        // Fade out whatever else plays, then stop it.
        eng::Ref<eng::AudioSource> out = s;
        // Unscaled time keeps the fade running while game time is paused. Over 1.2 seconds a
        // volume of 0.8 is down to 0.4 after 0.6 seconds.
        eng::tween::To([out] { return out ? out->volume : 0.0f; }, [out](float v) { if (out) out->volume = v; }, 0.0f,
                       crossFadeSeconds)
            .Unscaled()
            .Ease(eng::Ease::Linear)
            .Target(s)
            .Link(lifetime())
            .OnComplete([out] { if (out) out->Stop(); });
    }
    // With no source for the wanted music, the others still fade to silence.
    if (!next) return;
    float full = FullVolume(next);
    if (!next->isPlaying()) {
        next->volume = 0;
        next->Play();
    }
    eng::Ref<eng::AudioSource> in = next;
    eng::tween::To([in] { return in ? in->volume : 0.0f; }, [in](float v) { if (in) in->volume = v; }, full,
                   crossFadeSeconds)
        .Unscaled()
        .Ease(eng::Ease::Linear)
        .Target(next)
        .Link(lifetime());
}
