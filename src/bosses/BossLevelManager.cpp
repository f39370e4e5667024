/*
 * Runs a boss level as a chain of timed steps: the panel slides in with the ball held, closing it
 * plays the entrance effect and scales the boss in, and the end of that tween switches on the
 * boss's physics, releases the ball and starts the fight. Update polls for the rest: an earned
 * video, the boss's coins showing, and an arena clear enough to open the exit. Earned videos
 * arrive as a raised flag plus a stored key, and both are consumed here. Tween callbacks hold a
 * Ref to the manager and test it, since a tween can outlast it.
 */
#include "bosses/BossLevelManager.h"

#include <algorithm>

#include "bosses/BossSkeleton.h"
#include "core/MusicPlayer.h"
#include "core/RewardedVideoRequest.h"
#include "core/StoreKeys.h"
#include "core/WarningManager.h"
#include "engine/core/BoundMethods.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TransformTweens.h"
#include "engine/data/Store.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "flow/CoinScript.h"
#include "flow/LevelComplete.h"
#include "player/PlayerHealth.h"

using eng::Ease;
using eng::SceneObject;

ROLLIVAN_REGISTER(BossLevelManager)

namespace {
constexpr float kPanelInSeconds = 1, kPanelOutSeconds = 0.45f;
constexpr float kEntranceEffectWait = 0.75f;
constexpr float kMagnetDelay = 1, kMagnetSpacing = 0.04f;
}  // namespace

void BossLevelManager::Reflect(eng::FieldTable<BossLevelManager>& t) {
    t.FIELD(isOdul)
        .FIELD(BoostersScreen)
        .FIELD(BoostersCanvas)
        .FIELD(BossCharacter)
        .FIELD(StartEffect)
        .FIELD(SelectIconHealth)
        .FIELD(SelectIconDamage)
        .FIELD(SesCal)
        .FIELD(FastClip1)
        .FIELD(FastClip2)
        .FIELD(PositiveClip)
        .FIELD(FastTransation1)
        .FIELD(FastTransation2)
        .FIELD(LevelFinishParticle)
        .FIELD(Balls)
        .FIELD(Coins)
        .FIELD(magnet);
}

bool BossLevelManager::InvokeMethod(const std::string& name) {
    // Each string is what a caller passes in and is independent of the C++ identifier, so renaming
    // a method must leave its string as callers know it.
    static constexpr eng::BoundMethod<BossLevelManager> kBound[] = {
        {"DoubleHealthIcinReklamGoster", &BossLevelManager::DoubleHealthIcinReklamGoster},
        {"DoubleDamageIcinReklamGoster", &BossLevelManager::DoubleDamageIcinReklamGoster},
        {"BoostersScreenKapat", &BossLevelManager::BoostersScreenKapat},
        {"BoostersScreenStart", &BossLevelManager::BoostersScreenStart},
        {"BossMuzikBaslat", &BossLevelManager::BossMuzikBaslat},
    };
    return eng::CallBound(*this, kBound, name);
}

// ---- the opening -------------------------------------------------------------------------

void BossLevelManager::Start() {
    bosslevel = this;
    VideoRequester::Register(VideoRequesterRole::BossLevel, this);
    if (!SesCal) SesCal = GetComponent<eng::AudioSource>();
    // The panel comes at 0.25 s and the music at 0.3 s, each from its own routine, so neither
    // delays the other.
    StartRoutine(After(kPanelStartDelay, &BossLevelManager::BoostersScreenStart));
    StartRoutine(After(kMusicDelay, &BossLevelManager::BossMuzikBaslat));
}

void BossLevelManager::OnDestroy() {
    // Another manager may have taken the static pointer since; clearing it unchecked would drop
    // that one.
    if (bosslevel == this) bosslevel = nullptr;
    VideoRequester::Unregister(VideoRequesterRole::BossLevel, this);
}

eng::Routine BossLevelManager::After(float seconds, void (BossLevelManager::*step)()) {
    co_await eng::Wait(seconds);
    (this->*step)();
}

void BossLevelManager::BossMuzikBaslat() {
    if (MusicPlayer* music = MusicPlayer::InScene()) music->BossLevelMuzikAyari(true);
}

// The ball stays still while the panel is up and until the boss has scaled in.
void BossLevelManager::SetBallHeld(bool held) {
    if (PlayerHealth* health = PlayerHealth::playerHealth) health->isDamage = held;
}

void BossLevelManager::BoostersScreenStart() {
    if (BoostersCanvas) BoostersCanvas->SetActive(true);
    SetBallHeld(true);
    if (!BoostersScreen) return;
    eng::Ref<BossLevelManager> me(this);
    eng::tween::LocalMoveY(BoostersScreen.get(), kPanelShownY, kPanelInSeconds)
        .Ease(Ease::OutBounce)
        .OnStart([me] { if (me) me->Play(me->FastClip1); });
}

// Without a panel object there is no tween whose end could start BossStart, so it is started
// directly; otherwise the entrance waits until the panel is out of view.
void BossLevelManager::BoostersScreenKapat() {
    if (!BoostersScreen) {
        StartRoutine(BossStart());
        return;
    }
    eng::Ref<BossLevelManager> me(this);
    eng::tween::LocalMoveY(BoostersScreen.get(), kPanelGoneY, kPanelOutSeconds)
        .Ease(Ease::InQuint)
        .OnStart([me] { if (me) me->Play(me->FastClip2); })
        .OnComplete([me] { if (me) me->StartRoutine(me->BossStart()); });
}

bosses::BossSkeleton* BossLevelManager::Boss() const {
    if (!BossCharacter) return nullptr;
    // With several bosses on one object, the lowest-numbered one fights.
    bosses::BossSkeleton* chosen = nullptr;
    // The strict `<` keeps the first one found when two share a number.
    for (auto* b : BossCharacter->GetComponents<bosses::BossSkeleton>())
        if (!chosen || b->BossNumber() < chosen->BossNumber()) chosen = b;
    return chosen;
}

eng::Routine BossLevelManager::BossStart() {
    if (BoostersCanvas) BoostersCanvas->SetActive(false);
    bosses::BossSkeleton* boss = Boss();
    if (StartEffect) {
        StartEffect->SetActive(true);
        float s = boss ? boss->Rules().startEffectScale : 1.25f;
        eng::tween::ScaleTo(StartEffect.get(), s, kEntranceEffectWait);
    }
    co_await eng::Wait(kEntranceEffectWait);
    // Looked up again because the raw pointer from before the wait may no longer be valid.
    boss = Boss();
    if (!boss) {  // a scene error: the fight never starts
        eng::LogError("BossLevelManager: " +
                      (BossCharacter ? "BossCharacter '" + BossCharacter->name + "' carries no boss" : std::string("no BossCharacter")) +
                      ", the fight cannot start");
        co_return;
    }
    eng::Ref<BossLevelManager> me(this);
    eng::tween::ScaleTo(BossCharacter.get(), boss->Rules().entranceScale, boss->Rules().entranceSeconds)
        .Ease(Ease::OutExpo)
        .OnComplete([me] { if (me) me->StartIslemBasla(); });
}

// Runs when the entrance tween ends: the body joins the simulation at its full entrance size, and
// the ball is freed in the same call that starts the boss, so neither side gets a head start.
void BossLevelManager::StartIslemBasla() {
    if (StartEffect) StartEffect->SetActive(false);
    if (BossCharacter)
        if (auto* rb = BossCharacter->GetComponent<eng::Rigidbody>()) rb->setSimulated(true);
    SetBallHeld(false);
    YurumeyeGec();
}

void BossLevelManager::YurumeyeGec() {
    if (bosses::BossSkeleton* boss = Boss()) {
        // Revealed first, so a boss that waits hidden is visible before its state step can run.
        boss->RevealForFight();
        boss->BeginFight();
    }
}

// ---- the power-ups --------------------------------------------------------------------------

void BossLevelManager::RequestVideo(RewardKind kind) {
    // With no ad service in the game no video can be earned: the "not complete" path.
    if (RewardedVideoRequest::Show(kind)) return;
    eng::Input::ResetControls();
    WarningManager::Show("Rewarded video is not complete.", 1.5f);
}

// Neither button grants anything: an earned video comes back as a pending key and isOdul, which
// Update turns into an OdulKontrol check.
void BossLevelManager::DoubleHealthIcinReklamGoster() { RequestVideo(RewardKind::BossDoubleHealth); }
void BossLevelManager::DoubleDamageIcinReklamGoster() { RequestVideo(RewardKind::BossDoubleDamage); }

// One reward a check: a second pending one waits for the next earned video.
eng::Routine BossLevelManager::OdulKontrol() {
    co_await eng::EndOfFrame();
    eng::Store& s = eng::Store::Get();
    const std::string health = keys::Odul(RewardKind::BossDoubleHealth), damage = keys::Odul(RewardKind::BossDoubleDamage);
    if (s.GetInt(health) == 1) {
        // The key goes back to 0 before the reward is given, so a later check cannot pay the same
        // video twice.
        s.SetInt(health, 0);
        Play(PositiveClip);
        if (SelectIconHealth) SelectIconHealth->setEnabled(true);
        if (PlayerHealth* h = PlayerHealth::playerHealth) h->DoubleHealthActive();
    } else if (s.GetInt(damage) == 1) {
        s.SetInt(damage, 0);
        Play(PositiveClip);
        if (SelectIconDamage) SelectIconDamage->setEnabled(true);
        // BossSkeleton::Start sets this to 1, so the grant has to come after it. With 5 health,
        // hits then take it through 3 and 1 to -1: three hits instead of five.
        if (bosses::BossSkeleton* boss = Boss()) boss->takeBossDamageValue = 2;
    }
}

// ---- each frame ------------------------------------------------------------------------------

void BossLevelManager::Update() {
    if (isOdul) {
        // Lowered before the routine starts, so one raise gives one check and a video earned later
        // can raise it again.
        isOdul = false;
        StartRoutine(OdulKontrol());
    }
    StartMagnetOnceCoinsShow();
    // At 60 frames a second this is about every 3.3 s, so the exit can open that much after the
    // arena is clear.
    if (eng::Time::frameCount() % kExitCheckFrames == 0) OpenExitWhenClear();
}

void BossLevelManager::StartMagnetOnceCoinsShow() {
    if (!magnet) return;
    // The coins are seen through a boss that still exists. By the default rules they show about
    // 1.02 s after death and the boss goes after about 4.5 s, which leaves this per-frame search
    // time to notice. `magnet` drops before the routine starts, so it runs once, and it runs on
    // the manager, so the boss's removal does not end it.
    for (bosses::BossSkeleton* boss : eng::FindObjectsOfType<bosses::BossSkeleton>())
        if (boss->CoinsShowing()) {
            magnet = false;
            StartRoutine(MagnetActive());
            return;
        }
}

// Switches the coins' magnets on one by one in ascending `dist`. The list and its order are fixed
// before the first wait, and a coin gone by its turn costs no spacing. With 10 coins the last one
// starts at about 1 + 9 × 0.04 = 1.36 s.
eng::Routine BossLevelManager::MagnetActive() {
    std::vector<CoinScript*> found = eng::FindObjectsOfType<CoinScript>();
    std::sort(found.begin(), found.end(), [](CoinScript* a, CoinScript* b) { return a->dist < b->dist; });
    std::vector<eng::Ref<CoinScript>> coins(found.begin(), found.end());
    co_await eng::Wait(kMagnetDelay);
    for (auto& coin : coins) {
        if (!coin) continue;  // collected meanwhile
        coin->magnetActive = true;
        co_await eng::Wait(kMagnetSpacing);
    }
}

bool BossLevelManager::ExitOpen() const { return LevelFinishParticle && LevelFinishParticle->activeSelf(); }

// Once no boss is left and at most 3 coins lie in the arena the exit door opens; the
// check repeats but the door sounds only the first time.
void BossLevelManager::OpenExitWhenClear() {
    if (eng::FindObjectOfType<bosses::BossSkeleton>()) return;
    // Children are counted, so 3 left passes and 4 does not. Without a Coins object only the
    // boss's absence matters.
    if (Coins && Coins->transform().childCount() > kCoinsLeftForExit) return;
    if (!LevelFinishParticle) return;
    eng::Transform* parent = LevelFinishParticle->transform().parent();
    SceneObject* door = parent ? parent->gameObject() : nullptr;
    // ExitOpen reads the particle's active state, so this test must stay ahead of the SetActive
    // below; the other way round KapiAc would not start.
    if (!ExitOpen())
        if (auto* exit = door ? door->GetComponent<LevelComplete>() : nullptr) StartRoutine(exit->KapiAc());
    LevelFinishParticle->SetActive(true);
    if (door)
        if (auto* c = door->GetComponent<eng::Collider>()) c->setEnabled(true);
}

void BossLevelManager::PlayPanelSlide(PanelSlide slide) { Play(slide == PanelSlide::In ? FastTransation1 : FastTransation2); }

void BossLevelManager::Play(const eng::AssetPath& clip) {
    if (SesCal && !clip.empty()) SesCal->PlayOneShot(clip);
}
