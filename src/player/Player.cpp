#include "player/Player.h"

#include <cmath>

#include "core/Boss.h"
#include "core/Cage.h"
#include "core/CompletionScreen.h"
#include "core/LevelKinds.h"

#include "engine/ui/Button.h"
#include "engine/camera/CameraRig.h"
#include "engine/input/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "enemies/EnemyContract.h"
#include "player/PlayerHealth.h"

using namespace eng;

ROLLIVAN_REGISTER(Player)

namespace {

// The ramp stops once the rolling speed reaches this.
constexpr float kTopSpeed = 5.75f;
// Right-hand convergence per frame: the left side's factor at a 0.02 s frame, rounded
// in single precision; the left side uses the real frame time, so the two sides only
// agree at 50 frames per second.
constexpr float kRightFactor = 0.02f * 12.3f;
constexpr float kLeftRate = 12.3f;
constexpr float kCoastRate = 0.25f;

// Probe rays, tuned to a ball of radius 0.5: the stomp rays end just inside the reach
// of a body pressed against the ball's underside, the ground ray a little further.
// On a 45 degree slope the ground under the centre is 0.5 / cos 45 = 0.707 away, out of the
// ground ray's reach: two slope rays, down and to either side at 45 degrees, reach the
// slope as the ground ray reaches flat ground. Only a slanted face counts for them
// (kSlopeNormalMin..Max of the face normal's y: slopes of about 18 to 60 degrees), so
// flat ground, walls and the corners of steps are judged by the ground ray alone.
constexpr float kSlopeNormalMin = 0.5f, kSlopeNormalMax = 0.95f;
constexpr float kGroundRay = 0.677f, kStompSideRay = 0.59f, kStompMiddleRay = 0.56f;
constexpr float kStompSideOffset = 0.27f, kWaterRay = 1.0f, kWallRay = 0.62f, kWallRayDrop = 0.07f;
constexpr float kStompBounce = 5.88f;
constexpr float kBossJumpForce = 8.4f;
constexpr float kBoxPushSpeed = 4.49f;

bool IsBoxTag(const std::string& tag) { return tag == "Boxes" || tag == "MetalBox"; }

SceneObject* HitObject(const RaycastHit& h) { return h.collider ? h.collider->gameObject() : nullptr; }


}  // namespace

void Player::Reflect(FieldTable<Player>& t) {
    t.FIELD(Coll)
        .FIELD(Rb)
        .FIELD(PlayerSpeed)
        .FIELD(PlayerMainSpeed)
        .FIELD(isWhatMtDownDeath)
        .FIELD(PlayerJumpForce)
        .FIELD(Tekne)
        .FIELD(TekneTemp)
        .FIELD(SifirlamaButonu)
        .FIELD(DustEffect)
        .FIELD(SuLayer)
        .FIELD(ZeminObjeLayer)
        .FIELD(MovementStart)
        .FIELD(SesCal)
        .FIELD(JumpSesi)
        .FIELD(isDustActive)
        .FIELD(DustTimer)
        .FIELD(Animator)
        .FIELD(isComplete)
        .FIELD(CherryClip)
        .FIELD(YeahClip);
}

void Player::Awake() {
    player = this;
    BecomeCurrent();
    Animator = GetComponent<eng::Animator>();
    Rb = GetComponent<Rigidbody>();
    Coll = GetComponent<CircleCollider>();
    SesCal = GetComponent<AudioSource>();
    Tekne = Scene::Current().FindWithTag("Tekne");
    SifirlamaButonu = Scene::Current().FindWithTag("Butons");
}

void Player::Start() {
    if (Tekne) TekneTemp = Tekne->transform().position();
    // The first boss's arena has no floor to fall from: the height stays 0 there.
    if (!Boss::FirstBossInScene())
        if (CameraRig* rig = CameraRig::Main()) isWhatMtDownDeath = rig->BottomBoundary;
    if (levels::IsBossLevel(SceneManager::ActiveSceneIndex())) PlayerJumpForce = kBossJumpForce;
}

void Player::OnDestroy() {
    if (player == this) player = nullptr;
    StopBeingCurrent();
}

void Player::Update() {
    axis_ = Input::GetAxisRaw("Horizontal");
    PlayerMovement();
    PlayerJump();
    PlayerLevelComplete();
    isWhatDownMeterControl();
    DuvarVeKutuKontrol();
}

// ---- rolling -------------------------------------------------------------------------------

void Player::PlayerMovement() {
    PlayerHealth* health = PlayerHealth::playerHealth;
    if ((health && health->isDamage) || isComplete || !Rb) return;
    float a = axis_;
    float dt = Time::deltaTime();
    Vec2 v = Rb->velocity();
    if (a > 0) {
        if (!MovementStart) {
            PlayerMainSpeed = 1 + dt * PlayerSpeed;
            MovementStart = true;
        } else if (PlayerMainSpeed < kTopSpeed) {
            PlayerMainSpeed += dt * PlayerSpeed;  // no clamp: it may pass the top by one step
        }
        v.x += (a * PlayerMainSpeed - v.x) * kRightFactor;
    } else if (a < 0) {
        if (!MovementStart) {
            PlayerMainSpeed = -1 - dt * PlayerSpeed;
            MovementStart = true;
        } else if (PlayerMainSpeed > -kTopSpeed) {
            PlayerMainSpeed -= dt * PlayerSpeed;
        }
        v.x += (-a * PlayerMainSpeed - v.x) * Clamp01(dt * kLeftRate);
    } else {
        MovementStart = false;
        // After the first second of play this drops the speed to 0 at once.
        PlayerMainSpeed *= 1 - Clamp01(float(Time::time()));
        v.x += (0 - v.x) * Clamp01(dt * kCoastRate);
    }
    Rb->setVelocity(v);
}

// ---- probes, stomp, jump -------------------------------------------------------------------

void Player::CastProbes() {
    eng::QueryBatch probes;  // the probes only look: the world is brought up to date once
    Vec2 c = transform()->position().xy();
    ZeminControlRay = Physics::Raycast(c, Vec2::Down(), kGroundRay, ZeminObjeLayer);
    DusmanControlRayBas = Physics::Raycast({c.x - kStompSideOffset, c.y}, Vec2::Down(), kStompSideRay, ZeminObjeLayer);
    DusmanControlRayOrta = Physics::Raycast(c, Vec2::Down(), kStompMiddleRay, ZeminObjeLayer);
    DusmanControlRaySon = Physics::Raycast({c.x + kStompSideOffset, c.y}, Vec2::Down(), kStompSideRay, ZeminObjeLayer);
    SuKontrolRay = Physics::Raycast(c, Vec2::Down(), kWaterRay, SuLayer);
    onSlope_ = !ZeminControlRay && RestsOnSlope(c);
}

bool Player::RestsOnSlope(Vec2 c) const {
    for (Vec2 dir : {Vec2(1, -1).Normalized(), Vec2(-1, -1).Normalized()}) {
        RaycastHit hit = Physics::Raycast(c, dir, kGroundRay, ZeminObjeLayer);
        // The face must slant down towards the ray (its normal points back along it).
        if (hit && hit.normal.y >= kSlopeNormalMin && hit.normal.y <= kSlopeNormalMax && hit.normal.x * dir.x < 0)
            return true;
    }
    return false;
}

void Player::PlayerJump() {
    CastProbes();
    EnemyKill();

    if (DustTimer > 0) DustTimer -= Time::deltaTime();
    bool jumpKey = Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::W);
    if (grounded() && jumpKey) {
        DustPuff();
        if (SesCal && !JumpSesi.empty())
            SesCal->PlayOneShot(JumpSesi[std::min<size_t>(Random::Range(0, 3), JumpSesi.size() - 1)], 0.75f);
        if (Rb) Rb->setVelocity({Rb->velocity().x, PlayerJumpForce});
        isDustActive = true;
        DustTimer = 0.1f;
    } else if (DustTimer < 0 && grounded() && isDustActive) {
        DustPuff();  // the landing puff
        isDustActive = false;
    }
}

// No puff when the ball stands at the water or on something the stomp rays reach. A ball
// of radius 0.5 resting on the ground always reaches the ground itself with its stomp
// rays (0.56 and 0.59 long), which would leave the puff out of every jump: ground hits
// ("Zemin") do not hold it back, anything else under the ball (an enemy, a box) does.
void Player::DustPuff() {
    auto blocks = [](const RaycastHit& ray) {
        SceneObject* o = ray ? HitObject(ray) : nullptr;
        return o && !o->CompareTag("Zemin");
    };
    if (SuKontrolRay || blocks(DusmanControlRayBas) || blocks(DusmanControlRaySon) || blocks(DusmanControlRayOrta))
        return;
    if (DustEffect.empty()) return;
    Vec3 p = transform()->position();
    Scene::Current().Instantiate(DustEffect.path, {p.x, p.y - 0.5f, p.z}, 0);
}

// Only the first stomp ray that hits is examined: middle, back, front. The enemy contract
// decides which tags are stomped; only a caged captive is the ball's own business.
void Player::EnemyKill() {
    const RaycastHit* ray = DusmanControlRayOrta ? &DusmanControlRayOrta
                            : DusmanControlRayBas ? &DusmanControlRayBas
                            : DusmanControlRaySon ? &DusmanControlRaySon
                                                  : nullptr;
    SceneObject* hit = ray ? HitObject(*ray) : nullptr;
    if (!hit) return;
    if (hit->CompareTag("CaptiveBall")) {
        StompBounce(false);
        if (Cage* cage = hit->GetComponent<Cage>()) StartRoutine(cage->CageBroken());
        return;
    }
    enemies::StompEnemy(hit, [this] { StompBounce(true); });
}

void Player::StompBounce(bool celebrate) {
    if (celebrate && Random::Range(0, 2) == 1 && SesCal && !YeahClip.empty()) SesCal->PlayOneShot(YeahClip, 0.4f);
    if (Rb) Rb->setVelocity({Rb->velocity().x, kStompBounce});
    if (celebrate) StartRoutine(PlayerCherry());
}

Routine Player::PlayerCherry() {
    if (Animator) Animator->SetBool("isCherry", true);
    co_await Wait(1.8);
    if (Animator) Animator->SetBool("isCherry", false);
}

// Runs on the boss that was hit, so it may outlive the ball.
Routine Player::BossPlayerCherry() {
    if (Random::Range(0, 3) == 1 && SesCal && !YeahClip.empty()) SesCal->PlayOneShot(YeahClip, 0.4f);
    if (Animator) Animator->SetBool("isCherry", true);
    co_await Wait(1.8);
    if (player != this) co_return;  // the ball is gone
    if (Animator) Animator->SetBool("isCherry", false);
}

// ---- completion ----------------------------------------------------------------------------

void Player::PlayerLevelComplete() {
    if (!isComplete) return;
    isComplete = false;
    StartRoutine(CharacterCompleteLevelAnimation());
}

Routine Player::CharacterCompleteLevelAnimation() {
    SceneObject* finish = Scene::Current().FindWithTag("FinishPosition");
    if (!finish || !Rb) co_return;
    Ref<Rigidbody> rb = Rb;
    Transform* self = transform();
    auto life = gameObject()->lifetime();
    Vec2 target = finish->transform().position().xy();
    tween::To([rb] { return rb ? rb->position() : Vec2{}; }, [rb](Vec2 p) { if (rb) rb->MovePosition(p); }, target, 0.55f)
        .Link(life)
        .Target(this)
        .OnStart([rb, life, this] {
            tween::To([rb] { return rb ? rb->rotation() : 0.0f; }, [rb](float r) { if (rb) rb->setRotation(r); }, 0.0f, 0.7f)
                .Link(life)
                .Target(this);
        })
        .OnComplete([rb] { if (rb) rb->simulated = false; });
    co_await Wait(0.25);
    if (Animator) {
        Animator->SetBool("isOkey", false);
        Animator->SetBool("isCherry", true);
    }
    if (SesCal && !CherryClip.empty()) SesCal->PlayOneShot(CherryClip, 1.0f);
    co_await Wait(1.25);
    tween::To([self] { return self->localScale(); }, [self](Vec3 s) { self->setLocalScale(s); }, Vec3{0, 0, 0}, 0.8f)
        .Ease(Ease::InOutExpo)
        .Link(life)
        .Target(this)
        .OnComplete([] {
            if (CompletionScreen* done = CompletionScreen::InScene()) done->CompletePanelAc();
        });
}

// ---- fall-out and boxes --------------------------------------------------------------------

void Player::isWhatDownMeterControl() {
    PlayerHealth* health = PlayerHealth::playerHealth;
    if (!health || transform()->position().y >= isWhatMtDownDeath || health->isDeadDownMeter) return;
    health->isDeadDownMeter = true;
    StartRoutine(health->PlayerDeathisMeterDown());
}

void Player::DuvarVeKutuKontrol() {
    float a = axis_;
    if (a != 0) {
        Vec2 c = transform()->position().xy();
        DuvarControlRay = Physics::Raycast({c.x, c.y - kWallRayDrop}, a > 0 ? Vec2::Right() : Vec2::Left(), kWallRay,
                                           ZeminObjeLayer);
    }
    // Driving hard into a wall while standing on a box shoves the box out from under the ball.
    if (a == 0 || !DuvarControlRay || !ZeminControlRay || std::fabs(PlayerMainSpeed) <= kBoxPushSpeed) return;
    SceneObject* under = HitObject(ZeminControlRay);
    SceneObject* wall = HitObject(DuvarControlRay);
    if (!under || !IsBoxTag(under->tag) || !wall || IsBoxTag(wall->tag)) return;
    Rigidbody* box = ZeminControlRay.collider->attachedRigidbody();
    if (box) box->setVelocity({a > 0 ? -3.0f : 3.0f, 0});
}

// ---- operations for other objects ----------------------------------------------------------

void Player::AddForce(float PowerX, float PowerY) {
    if (Rb) Rb->setVelocity({PowerX, PowerY});
}

void Player::HealthDamage() {
    if (PlayerHealth::playerHealth) PlayerHealth::playerHealth->HealthDamage();
}

Vec3 Player::Position() const { return transform()->position(); }

bool Player::IsDead() const { return PlayerHealth::playerHealth && PlayerHealth::playerHealth->isDead; }

void Player::TrambolinAddForce(Vec3 target, Vec3 pos, float force) {
    if (!Rb) return;
    Vec2 d = target.xy() - pos.xy();
    if (d.Length() <= 1e-5f) {
        Rb->setVelocity({0, 0});
        return;
    }
    Rb->setVelocity(d.Normalized() * force);
}

void Player::PlayerColliderKapatAc(bool value) {
    if (Coll) Coll->setIsTrigger(!value);
}

void Player::PlayerRigibodyAcKapat(bool value) {
    if (!Rb) return;
    Rb->bodyType = value ? BodyType::Dynamic : BodyType::Kinematic;
    Rb->simulated = value;
}

void Player::KontrolSifirla() {
    if (!SifirlamaButonu) return;
    if (auto* button = SifirlamaButonu->GetComponent<Button>()) button->onClick.InvokeFrom("control reset button");
}

void Player::PlayerReviveProcesses() {
    if (Tekne) Tekne->transform().setPosition(TekneTemp);
    KontrolSifirla();
    setEnabled(true);
    PlayerMainSpeed = 0;
    if (Rb) {
        Rb->setVelocity({0, 0});
        // The spin from before the death would roll the revived ball away.
        Rb->setAngularVelocity(0);
    }
    PlayerColliderKapatAc(true);
    PlayerRigibodyAcKapat(true);
}
