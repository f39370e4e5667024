/*
 * Runs a level from the ball's creation to the move to the next scene. Awake and Start create the
 * ball, set up the ground and count the stars and captives that the exit later checks. Update then
 * drives the star bar, the door and the revive countdown, and turns the two video result flags
 * into coroutines. The panels follow one another through tween callbacks: the revive panel's
 * landing starts the countdown, and its end slides that panel away and opens the failure panel. A
 * reward's kind is read from the store, not from the flag.
 */
#include "flow/LevelManager.h"

#include <algorithm>
#include <cmath>

#include "core/Captive.h"
#include "core/LevelExits.h"
#include "core/LevelKinds.h"
#include "core/MusicPlayer.h"
#include "core/PlayerBilgiler.h"
#include "core/RewardedVideoRequest.h"
#include "core/RunReport.h"
#include "core/StoreKeys.h"
#include "core/WarningManager.h"
#include "engine/camera/CameraRig.h"
#include "engine/physics/CompositeCollider.h"
#include "engine/ui/Image.h"
#include "engine/input/Input.h"
#include "engine/core/BoundMethods.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/data/Store.h"
#include "engine/ui/Text.h"
#include "engine/core/Time.h"
#include "flow/DisplayBall.h"
#include "engine/core/TransformTweens.h"
#include "flow/LevelComplete.h"
#include "flow/LivesBadgeFace.h"
#include "flow/LevelRules.h"
#include "flow/LoadingScreen.h"
#include "flow/StarScript.h"
#include "player/Player.h"
#include "player/PlayerAnimatorManager.h"
#include "player/PlayerHealth.h"

using eng::Ease;
using eng::SceneObject;
using eng::Store;

ROLLIVAN_REGISTER(LevelManager)

void LevelManager::Reflect(eng::FieldTable<LevelManager>& t) {
    t.FIELD(CollectStarsValue)
        .FIELD(StarBarSlider)
        .FIELD(CompStarUI)
        .FIELD(StarComp)
        .FIELD(StarSliderValue)
        .FIELD(collectStarTxt)
        .FIELD(TahtaLvlTxt)
        .FIELD(SesCal)
        .FIELD(FastTransation1)
        .FIELD(FastTransation2)
        .FIELD(ReviveFailedScreenCanvas)
        .FIELD(ReviveScreenTransform)
        .FIELD(FailedScreenTransform)
        .FIELD(ReviveButton)
        .FIELD(RevivePlayerTransform)
        .FIELD(FailedTxt)
        .FIELD(FailedButtons)
        .FIELD(FailedPlayerTransform)
        .FIELD(ReviveTimerBarImage)
        .FIELD(isRevive)
        .FIELD(isOdul)
        .FIELD(isOpenDoor)
        .FIELD(isOdulPasif)
        .FIELD(PlayerTransform)
        .FIELD(KapiTransform)
        .FIELD(captiveBall)
        .field("captiveBallCount", &LevelManager::captiveBall)  // the name run reports read
        .FIELD(CameraMovementStop)
        .FIELD(CameraStopValueY)
        .FIELD(Zemins)
        .FIELD(ZeminMetarial)
        .FIELD(Balls)
        .FIELD(normalLevel)
        .FIELD(mesafe)
        .FIELD(isOkeyIslemler)
        .FIELD(isFirstRevive)
        .FIELD(isFirstFailed);
}

// ---- creation --------------------------------------------------------------------------

void LevelManager::Awake() {
    // An icon found by name replaces the CompStarUI set in the scene; without one the field keeps
    // its value.
    if (SceneObject* icon = eng::Scene::Current().Find("CompStarIcon")) CompStarUI = icon->GetComponent<eng::Image>();
    CreatePlayer();
    SetUpGround();
    LevelTurKontrol();
}

// Called from Awake and, if that came too early, once more from Start. Balls is known to be
// non-empty past the first check, so SelectedBallTemplate returns a skin and can be dereferenced.
void LevelManager::CreatePlayer() {
    SceneObject* start = eng::Scene::Current().FindWithTag("StartPosition");
    if (!start || Balls.empty()) return;  // tried again when the level starts
    const eng::AssetPath* skin = flow::SelectedBallTemplate(Balls);
    LivesBadgeFace::ShowOnAllBadges(*skin);  // the HUD's lives show the ball in play
    SceneObject* ball = eng::Scene::Current().Instantiate(skin->path, start->transform().position(), 0);
    // Set before the null check: a skin that fails to instantiate is not tried again by Start,
    // which retries only when the start position or the list was missing.
    playerCreated_ = true;
    if (!ball) return;
    // The components below are looked up on the object tagged Player, which need not be the root
    // just created; the root stands in when nothing carries the tag.
    SceneObject* tagged = eng::Scene::Current().FindWithTag("Player");
    if (!tagged) tagged = ball;
    PlayerTransform = tagged;
    // The skin templates double as shop displays and may arrive switched off; only this
    // copy is made live.
    if (auto* p = tagged->GetComponent<Player>()) p->setEnabled(true);
    if (auto* h = tagged->GetComponent<PlayerHealth>()) h->setEnabled(true);
    if (auto* rb = tagged->GetComponent<eng::Rigidbody>()) {
        rb->setBodyType(eng::BodyType::Dynamic);
        rb->setSimulated(true);
    }
    tagged->transform().setLocalScale({1, 1, 1});
}

void LevelManager::SetUpGround() {
    // Cleared first, so a repeated call rebuilds the list instead of adding the same ground twice.
    // Ground without a composite collider is still listed, just not tuned.
    Zemins.clear();
    for (SceneObject* z : eng::Scene::Current().FindGameObjectsWithTag("Zemin")) {
        Zemins.emplace_back(z);
        auto* composite = z->GetComponent<eng::CompositeCollider>();
        if (!composite) continue;
        composite->setOffset({0, -0.07f});
        composite->setVertexDistance(0.06f);
        composite->setOffsetDistance(0.01f);
        composite->setEdgeRadius(0.02f);
        if (!ZeminMetarial.empty()) composite->setSharedMaterial(ZeminMetarial);
    }
}

// A boss level has no stars to count: its bar is hidden.
void LevelManager::LevelTurKontrol() {
    // Runs in Awake, in Start and by name. It only ever switches the bar off: a later call that
    // finds no boss sets normalLevel but leaves a hidden bar hidden.
    normalLevel = !LevelHost::BossLevelInScene();
    if (!normalLevel && StarBarSlider) StarBarSlider->gameObject()->SetActive(false);
}

void LevelManager::Start() {
    // The instance is published here and not in Awake, so code that uses LevelManager::level must
    // allow for null until Start has run.
    level = this;
    VideoRequester::Register(VideoRequesterRole::Level, this);
    // Drops values the scene may have set, so the first Update does not start a reward or a
    // warning nobody asked for.
    isOdulPasif = isOdul = false;
    if (!SesCal) SesCal = GetComponent<eng::AudioSource>();
    // The countdown bar empties from the right as a filled image.
    if (ReviveTimerBarImage && ReviveTimerBarImage->imageType == eng::ImageType::Simple) {
        ReviveTimerBarImage->imageType = eng::ImageType::Filled;
        ReviveTimerBarImage->fillMethod = eng::FillMethod::Horizontal;
    }
    if (!playerCreated_) CreatePlayer();
    // Like the ball's start, the map's ground layers come after the level's base scene,
    // where this manager is made: when creation found no ground, it is set up now.
    if (Zemins.empty()) SetUpGround();
    LevelTurKontrol();  // the map's boss level manager exists by now
    if (!KapiTransform)
        if (auto* door = eng::FindObjectOfType<LevelComplete>()) KapiTransform = door->gameObject();
    // Both this count and captiveBall are taken once, from what exists now. Stars that appear
    // later would not raise the number needed for the door.
    CollectStarsValue = int(eng::FindObjectsOfType<StarScript>().size());
    int b = eng::SceneManager::ActiveSceneIndex();
    if (TahtaLvlTxt) TahtaLvlTxt->text = flow::SignboardCaption(b);
    captiveBall = int(eng::FindObjectsOfType<Captive>().size());
    if (!levels::KeepsBossMusic(b))
        if (MusicPlayer* music = MusicPlayer::InScene()) music->BossMuzikAciksaKapat();
}

void LevelManager::OnDestroy() {
    // Cleared only if it still points here, so a manager that has already taken over the pointer
    // is not wiped out by the old one's destruction.
    if (level == this) level = nullptr;
    VideoRequester::Unregister(VideoRequesterRole::Level, this);
}

// ---- each frame ----------------------------------------------------------------------

void LevelManager::Update() {
    if (normalLevel) UpdateStarBar();
    UpdateExit();
    // Must run before isOdul is cleared below. The countdown stands still while that flag is up;
    // were it cleared first, the bar could run out in the same frame and open the failure panel
    // although the reward was earned. OdulKontrol then ends the countdown at the end of the frame
    // when the reward is a revive.
    UpdateReviveCountdown();
    if (isOdul) {
        // Lowered before the coroutine starts, so one raise gives one run; left up, it would start
        // another each frame.
        isOdul = false;
        StartRoutine(OdulKontrol());
    }
    if (isOdulPasif) {
        isOdulPasif = false;
        StartRoutine(OdulKapatildi());
    }
}

void LevelManager::UpdateStarBar() {
    PlayerBilgiler* pb = PlayerBilgiler::playerbilgisi;
    if (!pb) return;
    // A level without stars shows a full bar (0 / 0 would be no number at all).
    StarSliderValue = CollectStarsValue > 0 ? float(pb->bolumdetoplananstar) / float(CollectStarsValue) : 1.0f;
    if (StarBarSlider) {
        float v = StarBarSlider->value;
        // Closes a share of the remaining gap each frame, so the bar slows as it nears its goal.
        // With 2 of 4 stars the goal is 0.5; from 0 at a frame time of 0.02 s the share is 0.03
        // and the bar moves by 0.015. The clamp keeps a very long frame from overshooting.
        StarBarSlider->setValue(v + (StarSliderValue - v) * eng::Clamp01(eng::Time::deltaTime() * 1.5f));
    }
}

void LevelManager::UpdateExit() {
    // Once the door has been told to open, the star and distance checks are over and only the
    // camera step is left.
    if (isOkeyIslemler) {
        // Some levels lift the camera once it has climbed past a height.
        eng::CameraRig* rig = nullptr;
        if (CameraMovementStop && (rig = eng::CameraRig::Main()) &&
            CameraStopValueY <= rig->transform()->localPosition().y) {
            // Makes the change of OffsetY happen once, at the first frame the rig's height reaches
            // CameraStopValueY.
            CameraMovementStop = false;
            rig->OffsetY = 0.001f;
        }
        return;
    }
    // On a boss level neither the star text nor the door is handled here.
    if (!normalLevel) return;
    PlayerBilgiler* pb = PlayerBilgiler::playerbilgisi;
    if (!isOpenDoor && pb) {
        // Written before the count is tested, so the last text shown is the full one, such as "3 /
        // 3"; after that isOpenDoor stops the updates.
        if (collectStarTxt) collectStarTxt->text = std::to_string(pb->bolumdetoplananstar) + " / " + std::to_string(CollectStarsValue);
        // A level without stars passes at once, since 0 >= 0.
        if (pb->bolumdetoplananstar >= CollectStarsValue) {
            isOpenDoor = true;
            if (SceneObject* icon = CompStarUI ? CompStarUI->gameObject() : nullptr) {
                // The callback captures copies instead of this, so it does not need the manager to
                // be alive, and it checks the image again when the shake ends.
                eng::Ref<eng::Image> image = CompStarUI;
                eng::AssetPath full = StarComp;
                eng::tween::ShakeRotation(icon, 40, 0.8f, 8, 70)
                    .Delay(0.7f)
                    .Ease(Ease::OutElastic)
                    .OnComplete([image, full] { if (image && !full.empty()) image->sprite = full; });
            }
        }
    }
    // Not an else branch: a ball already beside the door can open it in the very frame the last
    // star is counted. Captives are checked here each frame, so freeing the last one while
    // standing there is enough.
    if (isOpenDoor && PlayerTransform && KapiTransform) {
        mesafe = eng::Vec2::Distance(PlayerTransform->transform().position().xy(), KapiTransform->transform().position().xy());
        if (mesafe <= kDoorOpenDistance && captiveBall == 0) {
            // Raised before the routine starts, which keeps the door from being opened again on
            // the next frame.
            isOkeyIslemler = true;
            if (auto* door = eng::FindObjectOfType<LevelComplete>()) StartRoutine(door->KapiAc());
        }
    }
}

void LevelManager::UpdateReviveCountdown() {
    if (!isRevive || isOdul || !ReviveTimerBarImage) return;
    // Four seconds of scaled time from full to empty.
    ReviveTimerBarImage->fillAmount = eng::Clamp01(ReviveTimerBarImage->fillAmount - eng::Time::deltaTime() * 0.25f);
    // The exact comparison works because Clamp01 turns any negative remainder into 0. The call
    // lowers isRevive and refills the bar, so it happens once per countdown.
    if (ReviveTimerBarImage->fillAmount == 0) RevivePanelKapatFailedAc();
}

// ---- panels ----------------------------------------------------------------------------

void LevelManager::RevivePanelAc() { StartRoutine(RevivePanel()); }

// The steps overlap: the slide takes 0.9 s, but the ball starts to grow after 0.6 s and the button
// 0.18 s later.
eng::Routine LevelManager::RevivePanel() {
    co_await eng::Wait(0.03);
    if (!ReviveFailedScreenCanvas) co_return;
    ReviveFailedScreenCanvas->SetActive(true);
    eng::Transform* holder = ReviveFailedScreenCanvas->transform().GetChild(0);
    // The display ball is made once and kept for later openings. The flag is spent only when the
    // holder exists, so a missing holder leaves creation open for the next time.
    if (isFirstRevive && holder) {
        isFirstRevive = false;
        RevivePlayerTransform = flow::CreateDisplayBall(Balls, holder->GetChild(0), holder, 303);
    }
    // The tween hangs on the screen's lifetime, not the manager's, so each callback that uses this
    // checks the manager first.
    std::weak_ptr<void> me = lifetime();
    // isRevive goes up only when the slide has finished, so the player does not lose countdown
    // time while the panel is still moving.
    if (ReviveScreenTransform)
        eng::tween::LocalMoveY(ReviveScreenTransform.get(), -198.5f, 0.9f)
            .Ease(Ease::OutBounce)
            .OnStart([this, me] { if (!me.expired()) PlayClip(FastTransation1); })
            .OnComplete([this, me] { if (!me.expired()) isRevive = true; });
    co_await eng::Wait(0.6);

    if (RevivePlayerTransform) {
        eng::Ref<SceneObject> ball = RevivePlayerTransform;
        eng::tween::ScaleTo(ball.get(), 340, 1.0f).Ease(Ease::OutBack).OnStart([ball] {
            if (auto* face = ball ? ball->GetComponent<PlayerAnimatorManager>() : nullptr) face->UpdateAnimSad();
        });
    }
    co_await eng::Wait(0.18);
    if (ReviveButton) eng::tween::ScaleTo(ReviveButton.get(), 1.7f, 0.85f).Ease(Ease::InOutQuint);
}

// Reached both from the button and from the empty bar. isRevive falls first, so the countdown
// cannot call it again during the 0.7 s slide, and the bar is refilled for the next revive. The
// shared canvas stays active because the failure panel needs it.
void LevelManager::RevivePanelKapatFailedAc() {
    isRevive = false;
    if (ReviveTimerBarImage) ReviveTimerBarImage->fillAmount = 1;
    std::weak_ptr<void> me = lifetime();
    // With no screen to slide there is no completion callback, so the failure panel is opened
    // directly.
    if (!ReviveScreenTransform) {
        FailedPanelAc();
        return;
    }
    eng::tween::LocalMoveY(ReviveScreenTransform.get(), 1200, 0.7f)
        .Ease(Ease::InOutBack)
        .OnStart([this, me] { if (!me.expired()) PlayClip(FastTransation2); })
        .OnComplete([this, me] { if (!me.expired()) FailedPanelAc(); });
}

void LevelManager::FailedPanelAc() { StartRoutine(FailedPanel()); }

eng::Routine LevelManager::FailedPanel() {
    RunReport::Get().failedPanel = true;
    PlayClip(FastTransation1);
    // Without a screen the failure is still reported and heard, but failedPanelShowing_ stays down
    // and nothing else happens.
    if (!FailedScreenTransform) co_return;
    failedPanelShowing_ = true;
    // The ball and the release of the camera targets belong to the first failure only. Unlike in
    // RevivePanel, the flag is spent even when no holder is found, so creation is not tried again.
    if (isFirstFailed) {
        isFirstFailed = false;
        eng::Transform* holder = nullptr;
        if (eng::Transform* second = FailedScreenTransform->transform().GetChild(1)) holder = second->GetChild(0);
        if (holder) {
            FailedPlayerTransform = flow::CreateDisplayBall(Balls, holder->GetChild(4), holder, 305);
        }
        if (auto* rig = eng::CameraRig::Main()) rig->RemoveAllCameraTargets(0);
    }
    eng::tween::LocalMoveY(FailedScreenTransform.get(), -200, 0.8f).Ease(Ease::OutBounce).Unscaled();
    co_await eng::Wait(0.45);

    if (FailedPlayerTransform) {
        eng::Ref<SceneObject> ball = FailedPlayerTransform;
        eng::tween::ScaleTo(ball.get(), 345, 1.0f).Ease(Ease::OutBack).OnStart([ball] {
            if (auto* face = ball ? ball->GetComponent<PlayerAnimatorManager>() : nullptr) face->UpdateAnimSad();
        });
    }
    co_await eng::Wait(0.2);
    if (FailedTxt) eng::tween::ScaleTo(FailedTxt.get(), 1, 0.9f).Ease(Ease::OutQuint);
    co_await eng::EndOfFrame();
    if (FailedButtons) eng::tween::ScaleTo(FailedButtons.get(), 1, 0.9f).Ease(Ease::OutQuad);
    co_await eng::Wait(1.25);
}

// Closes the panel without a failure: unlike RevivePanelKapatFailedAc it hides the shared canvas
// at once and does not go on to the failure panel. The tween takes the screen back up to 1200,
// from where the next opening slides it down.
void LevelManager::RevivePanelKapat() {
    isRevive = false;
    if (ReviveTimerBarImage) ReviveTimerBarImage->fillAmount = 1;
    if (ReviveFailedScreenCanvas) ReviveFailedScreenCanvas->SetActive(false);
    std::weak_ptr<void> me = lifetime();
    if (ReviveScreenTransform)
        eng::tween::LocalMoveY(ReviveScreenTransform.get(), 1200, 0.7f)
            .Ease(Ease::InOutBack)
            .OnStart([this, me] { if (!me.expired()) PlayClip(FastTransation2); });
}

void LevelManager::FailedPanelKapat() {
    failedPanelShowing_ = false;
    if (ReviveFailedScreenCanvas) ReviveFailedScreenCanvas->SetActive(false);
    if (FailedScreenTransform) eng::tween::LocalMoveY(FailedScreenTransform.get(), 1600, 0.4f).Ease(Ease::InQuint).Unscaled();
}

// ---- rewards and going on ----------------------------------------------------------------

void LevelManager::RequestVideo(RewardKind kind) {
    // The ad service answers through the flags it raises on this level (earned, or closed
    // unearned). With no service in the game no video can come: the "not complete" path.
    if (!RewardedVideoRequest::Show(kind)) isOdulPasif = true;
}

// Both requests end in one of the two flags that Update reads; the kind passed here decides which
// reward is asked for.
void LevelManager::ReviveIcinReklamGoster() { RequestVideo(RewardKind::Revive); }
void LevelManager::SkipLevelIcinReklamGoster() { RequestVideo(RewardKind::SkipLevel); }

eng::Routine LevelManager::OdulKontrol() {
    co_await eng::EndOfFrame();
    Store& s = Store::Get();
    if (s.GetInt(keys::Odul(RewardKind::Revive)) == 1) {
        // Both keys are reset whichever reward is paid, so a leftover 1 cannot pay out at a later
        // video. If both are set, the revive wins and the skip is dropped; if neither is, nothing
        // happens.
        s.SetInt(keys::Odul(RewardKind::Revive), 0);
        s.SetInt(keys::Odul(RewardKind::SkipLevel), 0);
        // Closing the revive panel hides the canvas both panels share, so whether the
        // failure panel is up is what it was before that, not its activity after.
        bool failedShowing = failedPanelShowing_;
        // Also lowers isRevive, so the countdown cannot fail a player who is being revived.
        RevivePanelKapat();
        if (PlayerHealth::playerHealth) StartRoutine(PlayerHealth::playerHealth->PlayerRevive());
        if (failedShowing) FailedPanelKapat();
    } else if (s.GetInt(keys::Odul(RewardKind::SkipLevel)) == 1) {
        s.SetInt(keys::Odul(RewardKind::Revive), 0);
        s.SetInt(keys::Odul(RewardKind::SkipLevel), 0);
        if (PlayerBilgiler::playerbilgisi) PlayerBilgiler::playerbilgisi->SkipLevel();
    }
}

// Leaves isRevive and the bar alone, so a running countdown goes on from where it stood and can
// still end in the failure panel.
eng::Routine LevelManager::OdulKapatildi() {
    co_await eng::EndOfFrame();
    eng::Input::ResetControls();
    WarningManager::Show("Rewarded video is not complete.", 1.5f);
}

void LevelManager::SiradakiLeveliAc() {
    int b = eng::SceneManager::ActiveSceneIndex();
    PlayerBilgiler* pb = PlayerBilgiler::playerbilgisi;
    // Refuses to go on while the stored level is behind this scene: in scene 12 a currentLevel of
    // 11 stops here, while 12 or more passes, which lets a replayed level continue. Without a
    // player record the check is skipped.
    if (pb && pb->currentLevel < b) return;
    // Scene indices start at 0, so with 20 scenes the last is 19: from 18 the next one loads, from
    // 19 the way leads home.
    if (b + 1 > eng::SceneManager::sceneCountInBuildSettings() - 1) {
        if (LevelExits* exits = LevelExits::InScene()) exits->GoToHome();
        return;
    }
    if (LoadingScreen::loading) LoadingScreen::loading->LoadScene(b + 1);
}

bool LevelManager::ExitTakesBall() const {
    // An early visit (stars or captives missing) is turned away; the ball may come back.
    PlayerBilgiler* pb = PlayerBilgiler::playerbilgisi;
    // Tests the counts themselves, not isOpenDoor, so the answer does not depend on how near the
    // ball came or whether the door has been animated. Without a player record the ball is
    // refused.
    return pb && pb->bolumdetoplananstar >= CollectStarsValue && captiveBall == 0;
}

void LevelManager::PlayPanelSlide(PanelSlide slide) { PlayClip(slide == PanelSlide::In ? FastTransation1 : FastTransation2); }

void LevelManager::PlayClip(const eng::AssetPath& clip) {
    // A missing source or an empty clip means silence, so callers need no checks of their own.
    if (SesCal && !clip.empty()) SesCal->PlayOneShot(clip);
}

// The panels' buttons; their leave and retry buttons are the pause menu's operations.
bool LevelManager::InvokeMethod(const std::string& name) {
    // Buttons reach these methods by string, so a method renamed in code must keep its old text
    // here or its button stops working.
    static constexpr eng::BoundMethod<LevelManager> kBound[] = {
        {"RevivePanelAc", &LevelManager::RevivePanelAc},
        {"ReviveIcinReklamGoster", &LevelManager::ReviveIcinReklamGoster},
        {"RevivePanelKapatFailedAc", &LevelManager::RevivePanelKapatFailedAc},
        {"RevivePanelKapat", &LevelManager::RevivePanelKapat},
        {"FailedPanelAc", &LevelManager::FailedPanelAc},
        {"FailedPanelKapat", &LevelManager::FailedPanelKapat},
        {"SkipLevelIcinReklamGoster", &LevelManager::SkipLevelIcinReklamGoster},
        {"SiradakiLeveliAc", &LevelManager::SiradakiLeveliAc},
        {"LevelTurKontrol", &LevelManager::LevelTurKontrol},
    };
    // The exits are asked only when no name in the table matched; false means that neither side
    // knew the name.
    return eng::CallBound(*this, kBound, name) || LevelExits::CallByName(name);
}
