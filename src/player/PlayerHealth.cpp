/*
 * Runs the ball through hits, death and revival. HealthDamage lowers currentHealth, DamageAnim
 * removes the heart and sets isDead at zero, and Update then takes a life and starts the death
 * routine. Drowning also enters through Update, while PlayerDeathisMeterDown is started by a
 * direct call and takes its own life. The death routines end in DeathOutcome, which offers a
 * revive or starts PlayerRevive. The dead flags stay up until the last line of PlayerRevive, which
 * keeps further hits out during the journey. HealthCount mirrors the stored number of lives.
 */
#include "player/PlayerHealth.h"

#include <algorithm>
#include <climits>

#include "core/Boss.h"
#include "core/CompletionScreen.h"
#include "core/LevelHost.h"
#include "core/RunReport.h"
#include "core/StoredValues.h"
#include "core/StoreKeys.h"
#include "engine/camera/CameraRig.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/render/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Store.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "player/BallLook.h"
#include "player/Player.h"
#include "player/VibrateManager.h"

using namespace eng;

ROLLIVAN_REGISTER(PlayerHealth)

namespace {

// Any object of the scene by name, hidden ones included (the flying heart waits hidden).
SceneObject* FindAnyByName(const std::string& name) {
    // Takes the first match and skips objects already queued for destruction, so the caller
    // doesn't keep one that is about to vanish.
    for (auto& o : Scene::Current().objects())
        if (o->name == name && !o->destroyQueued()) return o.get();
    return nullptr;
}

void PlayOnBall(const AssetPath& clip, float volume) {
    if (Player::player && Player::player->SesCal && !clip.empty()) Player::player->SesCal->PlayOneShot(clip, volume);
}

}  // namespace

void PlayerHealth::Reflect(FieldTable<PlayerHealth>& t) {
    t.FIELD(currentHealth)
        .FIELD(HealthCount)
        .FIELD(isDead)
        .FIELD(isDrown)
        .FIELD(isDeadDownMeter)
        .FIELD(isDamage)
        .FIELD(isDoubleHealth)
        .FIELD(HealthDamageTimer)
        .FIELD(DeathMaterial)
        .FIELD(DeathMaterialSprite)
        .FIELD(PlayerDeathEffect)
        .FIELD(HealthCountTxt)
        .FIELD(HealthBarImage)
        .FIELD(Rb)
        .FIELD(DamageSound)
        .FIELD(HealthFillSound)
        .FIELD(DieClip)
        .FIELD(BubbleClip)
        .FIELD(startTransform)
        .FIELD(ReviveKalpItem)
        .FIELD(ReviveEffect1)
        .FIELD(isCameraMovementStop)
        .FIELD(CameraStop)
        .FIELD(isDrownValue)
        .FIELD(barSpriteValue)
        .FIELD(timer);
}

// ---- set-up --------------------------------------------------------------------------------

void PlayerHealth::Awake() {
    if (SceneManager::ActiveSceneIndex() == 0) return;  // the menu's ball is only shown
    Scene& scene = Scene::Current();
    int skin = Store::Get().GetInt(keys::selectedball);
    // A stored skin outside the list leaves the material's texture as it was: with 5 sprites,
    // skins 0 to 4 are accepted and 5 is not.
    if (!DeathMaterial.empty() && skin >= 0 && skin < int(DeathMaterialSprite.size()))
        Material::Shared(DeathMaterial).mainTexture = DeathMaterialSprite[skin];

    if (CameraRig* rig = CameraRig::Main()) rig->AddCameraTarget(transform(), 1, 1, 0, {0, 0});
    transform()->setLocalScale({1, 1, 1});
    balllook::SetSorting(gameObject(), "Default", 25);
    balllook::RemoveMasking(gameObject());

    if (SceneObject* stats = scene.FindWithTag("HealthStats")) {
        ReviveKalpItem = FindAnyByName("Heart4");
        HealthCountTxt = stats->GetComponentInChildren<Text>(true);
    }
    startTransform = scene.FindWithTag("StartPosition");
    // Once the level is finished its panel covers the hearts; they are no longer touched.
    CompletionScreen* done = CompletionScreen::InScene();
    if (!done || !done->PanelShowing()) {
        HealthBarImage.clear();
        for (int i = 1; i <= 3; ++i) {
            SceneObject* heart = FindAnyByName("Heart" + std::to_string(i));
            // A heart that isn't found still gets a null entry, so index 0 stays Heart1 and index
            // 2 stays Heart3. The helpers skip null entries.
            HealthBarImage.push_back(heart ? heart->GetComponent<Image>() : nullptr);
        }
    }
}

void PlayerHealth::Start() {
    playerHealth = this;
    Rb = GetComponent<Rigidbody>();
    // An absent key or a stored count below 1 still plays with one life.
    HealthCount = std::max(1, Store::Get().GetInt(keys::HealthCount, 1));
    ShowLives();
    currentHealth = 3;
    balllook::SetSortingOrder(gameObject(), 25);
    balllook::RemoveMasking(gameObject());
    if (ReviveHost* level = ReviveHost::InScene()) {
        ReviveHost::CameraStop stop = level->CameraStopAfterDeath();
        isCameraMovementStop = stop.active;
        // The threshold lies 8 units below the level's stop, so a localY of -20 gives -28. Update
        // compares it with the camera's local y.
        CameraStop = stop.localY - 8;
    }
}

void PlayerHealth::OnDestroy() {
    // Clears the pointer only if it is still this object's, so a newer ball that has already
    // started keeps its registration.
    if (playerHealth == this) playerHealth = nullptr;
}

// ---- each frame ----------------------------------------------------------------------------

void PlayerHealth::Update() {
    // Falling and drowning are left out because they have their own routines. Setting
    // currentHealth back to 3 makes this condition false on the next frame; isDead stays true
    // until the revive ends, so without the reset a life would go every frame.
    if (isDead && currentHealth == 0 && !isDrown && !isDeadDownMeter) {
        LoseLife();
        currentHealth = 3;
        StartRoutine(PlayerDeath());
    } else if (isDrownValue == 1 && isDrown) {
        // Consumes the one-shot value, since isDrown itself stays true for the whole death and
        // would start the routine again.
        isDrownValue = 0;
        LoseLife();
        StartRoutine(PlayerDrown());
    }
    // Repeated each frame to hold a dead ball still. isDrown alone doesn't stop it, which lets a
    // drowning body sink.
    if (isDead && Rb) Rb->setVelocity({0, 0});
    if (HealthDamageTimer > 0) HealthDamageTimer -= Time::deltaTime();
    if ((isDead || isDrown) && isCameraMovementStop) {
        CameraRig* rig = CameraRig::Main();
        if (rig && CameraStop <= rig->transform()->localPosition().y) {
            // Lowering the flag makes the camera change happen once, not on each later frame of
            // the death.
            isCameraMovementStop = false;
            rig->OffsetY = 0.001f;
        }
    }
}

// ---- hits ----------------------------------------------------------------------------------

void PlayerHealth::HealthDamage() {
    // The three checks cover different spans: isDead the death and revive, zero health the short
    // time between the last hit and isDead, and the timer the invulnerability after a hit.
    if (isDead || currentHealth <= 0 || HealthDamageTimer > 0) return;
    isDamage = true;
    if (Player::player && Player::player->Animator) Player::player->Animator->SetTrigger("isDamage");
    HealthDamageTimer = 0.75f;
    PlayOnBall(DamageSound, 0.7f);
    if (CameraRig* rig = CameraRig::Main()) rig->Shake(0);
    Vibrate();
    currentHealth -= 1;
    RunReport::Get().hits += 1;
    // With double health only every second hit takes a heart.
    if (BossInScene() && isDoubleHealth && currentHealth % 2 == 1) {
        isDamage = false;
        return;
    }
    StartRoutine(DamageAnim());
}

// Removes the heart for the hit just taken and, if it was the last one, raises isDead about half a
// second after the hit. n keeps the health as it was when the routine began.
Routine PlayerHealth::DamageAnim() {
    isDamage = false;
    int n = currentHealth;
    if (isDoubleHealth && n % 2 == 0 && BossInScene()) {
        // barSpriteValue is the index of the rightmost heart still shown, starting at 2. The
        // callback keeps its own copy because the field is lowered around the moment the shake
        // ends.
        int heart = barSpriteValue;
        ShakeHeart(heart, 0.25f, 40, 25, [this, heart] { SetHeartVisible(heart, false); });
        co_await Wait(0.25);
        barSpriteValue -= 1;
        co_await Wait(0.24);
    } else if (isDoubleHealth) {
        co_await Wait(0.24);
    } else {
        // The health left is also the index of the heart to hide: 3 to 2 hides index 2. The
        // callback reads currentHealth when the shake ends, so the shake must be over before that
        // value changes. The usual 0.5 s fits inside the 0.75 s of invulnerability, and the last
        // heart's 0.1 s ends well before Update sets the health back to 3, about 0.49 s after the
        // hit.
        ShakeHeart(n, n == 0 ? 0.1f : 0.5f, 40, 25, [this] { SetHeartVisible(currentHealth, false); });
        co_await Wait(0.24);
    }
    if (currentHealth != 0) co_return;
    PlayOnBall(DieClip, 1);
    co_await Wait(0.25);
    isDead = true;  // the next frame takes the life and starts the death
}

void PlayerHealth::HealthEkle(int deger) {
    HealthCount = Store::Get().AddInt(keys::HealthCount, deger, 0);
    ShowLives();
}

// HealthAzalt changes the stored count without touching the text, so the badge is refreshed here.
void PlayerHealth::LoseLife() {
    RunReport::Get().livesLost += 1;
    HealthAzalt(1);
    ShowLives();
}

void PlayerHealth::HealthAzalt(int deger) {
    // Negating INT_MIN would overflow an int, so that one value is replaced by INT_MAX.
    HealthCount = Store::Get().AddInt(keys::HealthCount, deger == INT_MIN ? INT_MAX : -deger, 0);
}

// Six hits are spread over the same three hearts, which is why DamageAnim removes one per two hits
// in a boss scene.
void PlayerHealth::DoubleHealthActive() {
    isDoubleHealth = true;
    currentHealth = 6;
}

// ---- deaths --------------------------------------------------------------------------------

Routine PlayerHealth::PlayerDeath() {
    // Update has already taken the life, so this routine just hides the ball, shows the burst and
    // waits 0.88 s before the outcome.
    if (Player::player) Player::player->setEnabled(false);
    SetBallVisible(false);
    if (Player::player) {
        Player::player->PlayerColliderKapatAc(false);
        Player::player->PlayerRigibodyAcKapat(false);
    }
    SpawnAtBall(PlayerDeathEffect);
    co_await Wait(0.88);
    co_await DeathOutcome();
}

Routine PlayerHealth::PlayerDeathisMeterDown() {
    if (CameraRig* rig = CameraRig::Main()) rig->Shake(0);
    Vibrate();
    if (Player::player) {
        Player::player->PlayerColliderKapatAc(false);
        Player::player->PlayerRigibodyAcKapat(false);
    }
    // Update skips this kind of death, so the life is taken here. It has to happen before
    // DeathOutcome, which decides by HealthCount.
    LoseLife();
    co_await HideHeartsOnePerFrame();
    if (Player::player) Player::player->setEnabled(false);
    SetBallVisible(false);
    SpawnAtBall(PlayerDeathEffect);
    co_await Wait(0.24);
    PlayOnBall(DieClip, 1);
    co_await Wait(0.25);
    co_await DeathOutcome();
}

Routine PlayerHealth::PlayerDrown() {
    if (CameraRig* rig = CameraRig::Main()) rig->Shake(0);
    Vibrate();
    // The life is already gone, taken by Update before it started this routine.
    co_await HideHeartsOnePerFrame();
    PlayOnBall(BubbleClip, 1);
    co_await Wait(0.25);
    SpawnAtBall(PlayerDeathEffect);
    PlayOnBall(DieClip, 1);
    if (Player::player) Player::player->setEnabled(false);
    SetBallVisible(false);
    co_await Wait(0.25);
    // The body sinks under physics until here.
    if (Player::player) {
        Player::player->PlayerColliderKapatAc(false);
        Player::player->PlayerRigibodyAcKapat(false);
    }
    co_await DeathOutcome();
}

Routine PlayerHealth::HideHeartsOnePerFrame() {
    // Goes from the last heart to the first, one per frame. Hearts that are already hidden are
    // simply hidden again.
    for (int i = 2; i >= 0; --i) {
        co_await EndOfFrame();
        SetHeartVisible(i, false);
    }
}

// No lives left: the level manager offers a revive; otherwise the ball comes back by itself.
Routine PlayerHealth::DeathOutcome() {
    // HealthCount has already been lowered: dying with 2 lives leaves 1 and revives at once, dying
    // with 1 leaves 0 and comes in here. Dropping the camera targets leaves the list empty, and
    // PlayerRevive adds the ball again when it finds it so.
    if (HealthCount < 1) {
        if (ReviveHost* level = ReviveHost::InScene()) level->OfferRevive();
        if (CameraRig* rig = CameraRig::Main()) {
            rig->RemoveAllCameraTargets(0);
            rig->OffsetY = 0.04f;
        }
        co_return;
    }
    StartRoutine(PlayerRevive());
}

// ---- revive --------------------------------------------------------------------------------

Routine PlayerHealth::PlayerRevive() {
    // Brings the ball back in timed steps: travel home, hearts refilled, flying heart, then
    // collider and control. Double health ends first, so that the 3 hits given below match one hit
    // per heart.
    isDoubleHealth = false;
    if (Player::player) Player::player->PlayerColliderKapatAc(false);
    Transform* ball = transform();
    // Without a start object the ball's present place is its home, and the journey goes nowhere.
    Vec3 home = startTransform ? startTransform->transform().position() : ball->position();
    // A distance of 70 takes 4 s, one of 40 takes 2.5 s. The waits below add up to about 4.2 s
    // before the collider returns (1 + 3 × 0.47 + 0.55 + 1 + 0.25), so even the long journey is
    // over by then. Shortening them could switch the collider on in mid-flight.
    timer = Vec2::Distance(ball->position().xy(), home.xy()) > 65 ? 4.0f : 2.5f;
    tween::To([ball] { return ball->localPosition(); }, [ball](Vec3 p) { ball->setLocalPosition(p); }, home, timer)
        .Ease(Ease::InOutExpo)
        .Link(gameObject()->lifetime())
        .Target(this);
    co_await Wait(1);

    CameraRig* rig = CameraRig::Main();
    // The list is empty after a death without lives left. After an ordinary death the target from
    // Awake may still be there, and adding it again would double it.
    if (rig && rig->CameraTargets().empty()) rig->AddCameraTarget(ball, 1, 1, 0, {0, 0});
    if (HealthCount < 1) HealthEkle(1);  // a revive bought with a video gives a life back
    currentHealth = 3;
    ShowLives();

    for (int i = 0; i < 3; ++i) {
        co_await Wait(0.15);
        PlayOnBall(HealthFillSound, 0.75f);
        // Each shake lasts 0.3 s and the wait after it 0.32 s, so a heart is showing before the
        // next one starts.
        ShakeHeart(i, 0.3f, 50, 30, [this, i] { SetHeartVisible(i, true); });
        co_await Wait(0.32);
    }

    co_await Wait(0.55);
    FlyHeartTo(home);
    co_await Wait(1);

    // Returns the flying heart to the lives text and hides it, ready to start from there at the
    // next revive.
    if (ReviveKalpItem) {
        if (HealthCountTxt) ReviveKalpItem->transform().setPosition(HealthCountTxt->transform()->position());
        ReviveKalpItem->SetActive(false);
    }
    co_await Wait(0.25);

    if (Player::player) Player::player->PlayerColliderKapatAc(true);
    SpawnAtBall(ReviveEffect1);
    co_await Wait(0.57);

    if (Player::player) Player::player->PlayerReviveProcesses();
    SetBallVisible(true);
    // Comes last on purpose: until now Update holds the ball still and HealthDamage refuses hits.
    isDead = isDrown = isDeadDownMeter = false;
}

// ---- helpers -------------------------------------------------------------------------------

void PlayerHealth::ShowLives() {
    if (HealthCountTxt) HealthCountTxt->text = "x " + std::to_string(HealthCount);
}

// An index outside the bar or a missing image is ignored, so callers may pass currentHealth
// unchecked: 3 is one past the last of three hearts.
void PlayerHealth::SetHeartVisible(int index, bool on) {
    if (index < 0 || index >= int(HealthBarImage.size()) || !HealthBarImage[index]) return;
    HealthBarImage[index]->setEnabled(on);
}

void PlayerHealth::ShakeHeart(int index, float seconds, float strength, int vibrato, std::function<void()> done) {
    // For a missing heart the method returns without running done, so nothing essential may depend
    // on that callback.
    if (index < 0 || index >= int(HealthBarImage.size()) || !HealthBarImage[index]) return;
    Transform* t = HealthBarImage[index]->transform();
    tween::Shake([t] { return t->localRotation(); }, [t](float r) { t->setLocalRotation(r); }, strength, seconds, vibrato, 90.0f,
                 true)
        .Ease(Ease::OutQuart)
        .Link(HealthBarImage[index]->lifetime())
        .OnComplete(std::move(done));
}

// The heart lives on the HUD canvas: its target is the point's place on screen, in the
// heart's parent's canvas space.
void PlayerHealth::FlyHeartTo(Vec3 world) {
    if (!ReviveKalpItem) return;
    ReviveKalpItem->SetActive(true);
    Transform* heart = &ReviveKalpItem->transform();
    Transform* parent = heart->parent();
    RectTransform* space = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
    Vec3 target = world;
    // Prefers the rectangle of the heart's parent and falls back to the canvas it sits in. With
    // neither, the world point itself is used as the local target. Both conversions keep the
    // heart's own z, because a screen point has no depth.
    if (space) {
        Vec2 local = space->ScreenToLocal(Renderer::Get().WorldToScreen(world.xy()));
        target = {local.x, local.y, heart->localPosition().z};
    } else if (Canvas* c = ReviveKalpItem->GetComponentInParent<Canvas>()) {
        Vec2 local = c->CanvasToScreen().Inverse().Apply(Renderer::Get().WorldToScreen(world.xy()));
        target = {local.x, local.y, heart->localPosition().z};
    }
    tween::To([heart] { return heart->localPosition(); }, [heart](Vec3 p) { heart->setLocalPosition(p); }, target, 1.0f)
        .Ease(Ease::OutQuint)
        .Link(ReviveKalpItem->lifetime());
}

void PlayerHealth::SpawnAtBall(const AssetPath& prefab) {
    // An effect that isn't set in the scene is skipped.
    if (prefab.empty()) return;
    Scene::Current().Instantiate(prefab.path, transform()->position(), 0);
}

void PlayerHealth::SetBallVisible(bool on) {
    balllook::SetVisible(gameObject(), on);
}

void PlayerHealth::Vibrate() {
    if (VibrateManager::vibrate) VibrateManager::vibrate->DoVibrate();
}

bool PlayerHealth::BossInScene() const { return Boss::InScene() != nullptr; }
