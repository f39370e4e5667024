#include "flow/LevelComplete.h"

#include "core/LevelExits.h"
#include "core/LevelHost.h"
#include "core/PlayerBilgiler.h"
#include "core/RunReport.h"
#include "engine/anim/Animator.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/BoundMethods.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Store.h"
#include "engine/ui/Text.h"
#include "engine/core/Tween.h"
#include "flow/DisplayBall.h"
#include "engine/core/TransformTweens.h"
#include "flow/LevelManager.h"
#include "flow/LevelRules.h"
#include "objects/SwitchBlock.h"
#include "player/Player.h"
#include "player/PlayerAnimatorManager.h"

using eng::Ease;
using eng::SceneObject;

ROLLIVAN_REGISTER(LevelComplete)

void LevelComplete::Reflect(eng::FieldTable<LevelComplete>& t) {
    t.FIELD(CompletePanelTransform)
        .FIELD(CanvasUIBilgi)
        .FIELD(AnaCanvas)
        .FIELD(StarsTransform)
        .FIELD(ButonsTransform)
        .FIELD(Stars)
        .FIELD(CoinParent)
        .FIELD(CoinInstantLocation)
        .FIELD(Glowing)
        .FIELD(CoinTXT)
        .FIELD(LvlCompleteTxt)
        .FIELD(Confetti)
        .FIELD(CollectCoinIcon)
        .FIELD(CanvasPlayer)
        .FIELD(SesCal)
        .FIELD(CoinClip1)
        .FIELD(CoinClip2)
        .FIELD(StarActiveClip)
        .FIELD(KapiSesiClip)
        .FIELD(Quick1)
        .FIELD(WinClip)
        .FIELD(TapinakSlideKapiSes)
        .FIELD(Animator)
        .FIELD(coins)
        .FIELD(islemOkey);
}

void LevelComplete::Start() {
    if (!SesCal) SesCal = GetComponent<eng::AudioSource>();
    if (!Animator) Animator = GetComponent<eng::Animator>();
    // The head-up display belongs to the level manager's set; found by name when unset.
    if (!CanvasUIBilgi) CanvasUIBilgi = eng::Scene::Current().Find("LevelHud");
    // The ball's hearts and lives and the pause button sit on canvases of their own in the
    // level's base scene; they go with the level's display when the panel opens.
    for (const char* name : {"PlayerHud", "PauseMenu/PauseButtonCanvas"})
        if (SceneObject* hud = eng::Scene::Current().Find(name)) playerHuds_.emplace_back(hud);
}

eng::Routine LevelComplete::KapiAc() {
    Play(KapiSesiClip);
    co_await eng::Wait(0.66);
    if (Animator) Animator->SetBool("isDoorOpen", true);
}

void LevelComplete::OnTriggerEnter2D(eng::Collider* other) {
    if (islemOkey || !other) return;
    SceneObject* o = other->gameObject();
    if (!o->CompareTag("Player")) return;
    // The level's host decides: a normal level waits for its stars and captives.
    LevelHost* host = LevelHost::Current();
    if (!host || !host->ExitTakesBall()) return;
    if (Player::player) Player::player->isComplete = true;
    islemOkey = true;
}

void LevelComplete::CompletePanelAc() {
    RunReport::Get().completed = true;
    if (CanvasUIBilgi) CanvasUIBilgi->SetActive(false);
    for (auto& hud : playerHuds_)
        if (hud) hud->SetActive(false);
    if (AnaCanvas) AnaCanvas->SetActive(true);
    if (LevelHost* host = LevelHost::Current()) host->PlayPanelSlide(PanelSlide::In);
    PlayerBilgiler* pb = PlayerBilgiler::playerbilgisi;
    int c = flow::CoinPacks(pb ? pb->bolumdetoplanancoin : 0);
    shownCoins_ = pb ? pb->Coins : 0;
    CreditLevel(c);
    std::weak_ptr<void> me = lifetime();
    if (CompletePanelTransform)
        eng::tween::LocalMoveY(CompletePanelTransform.get(), -191, 0.8f)
            .Ease(Ease::OutBounce)
            .Unscaled()
            .OnComplete([this, me, c] { if (!me.expired()) StartRoutine(LevelCompleteScreen(c)); });
    else
        StartRoutine(LevelCompleteScreen(c));
    ShowBalance();
}

// The level's packs of coins and the next level are stored the moment the panel opens:
// its buttons work long before the coin icons have flown, and leaving by any of them (or
// through a pause) must not lose what the level earned. The icons only count the shown
// balance up to it.
void LevelComplete::CreditLevel(int c) {
    if (credited_) return;
    credited_ = true;
    if (PlayerBilgiler* pb = PlayerBilgiler::playerbilgisi) {
        int scenes = eng::SceneManager::sceneCountInBuildSettings();
        // One commit: a crash or kill here leaves both the next level and the coins, or neither.
        eng::Store::Get().Transaction([&] {
            if (pb->currentLevel <= scenes - 1) pb->LevelAtamasiYap(eng::SceneManager::ActiveSceneIndex() + 1);
            if (c > 0) pb->CoinsEkle(c * flow::kCoinsPerIcon);
        });
    }
    // The level's tally is in the store: a run told to end at the finish may stop now.
    RunReport::Get().coinsCredited = true;
}

eng::Routine LevelComplete::LevelCompleteScreen(int c) {
    auto credit = [this] { shownCoins_ += flow::kCoinsPerIcon; };
    Play(WinClip);
    co_await eng::EndOfFrame();

    if (StarsTransform) eng::tween::ScaleTo(StarsTransform.get(), 1, 1.0f).Ease(Ease::OutBack);
    co_await eng::Wait(0.18);
    if (ButonsTransform) eng::tween::ScaleTo(ButonsTransform.get(), 1, 0.85f).Ease(Ease::InOutQuint);
    co_await eng::Wait(0.15);
    co_await eng::Wait(0.25);

    // Every slot lights, whatever the level's star count.
    for (auto& slot : Stars) {
        if (slot) slot->SetSwitch(true);
        co_await eng::Wait(0.22);
        Play(StarActiveClip);
        co_await eng::Wait(0.25);
    }

    if (Glowing) {
        eng::Ref<eng::Image> g = Glowing;
        eng::tween::To([g] { return g ? g->color.a : 1.0f; }, [g](float a) { if (g) g->color.a = a; }, 1.0f, 1.0f)
            .Ease(Ease::Flash)
            .Link(g->gameObject()->lifetime());
    }
    if (LvlCompleteTxt) eng::tween::ScaleTo(LvlCompleteTxt.get(), 1, 0.75f).Ease(Ease::InOutQuart);

    // One flying icon per 50 coins, at most 25; the rest is credited silently.
    int n = flow::CoinIconCount(c);
    std::vector<eng::Ref<SceneObject>> icons;
    for (int i = 0; i < n; ++i) {
        eng::Vec3 at = CoinInstantLocation ? CoinInstantLocation->transform().position() : eng::Vec3{};
        eng::Transform* parent = CoinParent ? &CoinParent->transform() : nullptr;
        SceneObject* icon = CollectCoinIcon.empty() ? nullptr : eng::Scene::Current().Instantiate(CollectCoinIcon.path, at, 0, parent);
        icons.emplace_back(icon);
        Play(CoinClip1);
        if (icon) {
            float x = float(eng::Random::Range(-360, -39)), y = float(eng::Random::Range(270, 314));
            eng::tween::LocalMove(icon, {x, y, 0}, 0.75f).Ease(Ease::InOutCirc);
        }
        co_await eng::Wait(0.045);
    }
    co_await eng::Wait(0.3);

    if (auto* rig = eng::CameraRig::Main()) {
        rig->OffsetY = 0.045f;
        rig->RemoveAllCameraTargets(0);
    }
    for (auto& confetti : Confetti)
        if (confetti) confetti->SetActive(true);
    if (CoinTXT) {
        SceneObject* label = CoinTXT->gameObject();
        eng::Ref<SceneObject> ref = label;
        eng::tween::PunchScale(label, {0.08f, 0.08f, 0}, 0.2f, 14, 1).Loops(n, eng::LoopType::Yoyo).OnKill([ref] {
            if (ref) eng::tween::ScaleTo(ref.get(), 1, 0.3f);
        });
    }

    for (auto& icon : icons) {
        if (icon) {
            eng::tween::LocalMove(icon.get(), {-124, 517, 0}, 0.33f).Ease(Ease::InOutQuad);
            eng::tween::ScaleTo(icon.get(), 0.36f, 0.4f).Ease(Ease::InOutQuint);
        }
        credit();
        Play(CoinClip2);
        ShowBalance();
        co_await eng::Wait(eng::Random::Range(0.03f, 0.05f));
    }
    for (int i = n; i < c; ++i) credit();
    ShowBalance();
    if (CoinTXT) eng::tween::KillTweensOf(CoinTXT->gameObject());
    co_await eng::Wait(0.4);

    for (auto& icon : icons)
        if (icon) eng::Destroy(icon.get());
    Play(Quick1);
    co_await eng::EndOfFrame();

    if (LvlCompleteTxt) {
        eng::Ref<SceneObject> caption = LvlCompleteTxt;
        eng::tween::ScaleTo(caption.get(), 0, 0.75f).Ease(Ease::InOutQuart).OnComplete([caption] {
            if (caption) caption->SetActive(false);
        });
    }
    co_await eng::Wait(0.14);

    // The smiling ball on the panel: decoration only.
    eng::Transform* holder = nullptr;
    if (CompletePanelTransform)
        if (eng::Transform* second = CompletePanelTransform->transform().GetChild(1)) holder = second->GetChild(0);
    if (!holder) co_return;
    LevelHost* host = LevelHost::Current();
    CanvasPlayer = host ? flow::CreateDisplayBall(host->BallTemplates(), holder->GetChild(9), holder, 303) : nullptr;
    if (auto* rig = eng::CameraRig::Main()) rig->RemoveAllCameraTargets(0);
    if (!CanvasPlayer) co_return;
    eng::Ref<SceneObject> ball = CanvasPlayer;
    std::weak_ptr<void> me = lifetime();
    eng::tween::ScaleTo(ball.get(), 330, 1.0f).Ease(Ease::InOutCubic).OnComplete([this, me, ball] {
        // The face cycle runs on the door, so the ball's own smile does not stop it.
        if (me.expired() || !ball) return;
        if (auto* face = ball->GetComponent<PlayerAnimatorManager>()) StartRoutine(face->UpdateCompleteScreenAnim());
    });
}

void LevelComplete::CompletePanelKapat() {
    if (LevelHost* host = LevelHost::Current()) host->PlayPanelSlide(PanelSlide::Out);
    if (CompletePanelTransform) eng::tween::LocalMoveY(CompletePanelTransform.get(), 1200, 0.4f).Ease(Ease::InQuint).Unscaled();
}

void LevelComplete::TapinakTasKapiSesiCal() { Play(TapinakSlideKapiSes); }

void LevelComplete::ShowBalance() {
    coins = flow::FormatCoinBalance(shownCoins_);
    if (CoinTXT) CoinTXT->text = coins;
}

void LevelComplete::SiradakiLeveliAc() {
    if (LevelManager::level) LevelManager::level->SiradakiLeveliAc();
}

bool LevelComplete::PanelShowing() const { return AnaCanvas && AnaCanvas->activeInHierarchy(); }

void LevelComplete::Play(const eng::AssetPath& clip) {
    if (SesCal && !clip.empty()) SesCal->PlayOneShot(clip);
}

// The door's animation and the panel's buttons: going on is the level manager's, leaving
// and retrying the pause menu's.
bool LevelComplete::InvokeMethod(const std::string& name) {
    static constexpr eng::BoundMethod<LevelComplete> kBound[] = {
        {"CompletePanelAc", &LevelComplete::CompletePanelAc},
        {"CompletePanelKapat", &LevelComplete::CompletePanelKapat},
        {"TapinakTasKapiSesiCal", &LevelComplete::TapinakTasKapiSesiCal},
        {"SiradakiLeveliAc", &LevelComplete::SiradakiLeveliAc},
    };
    return eng::CallBound(*this, kBound, name) || LevelExits::CallByName(name);
}
