#include "enemies/WalkerEnemy.h"

#include "enemies/KillReward.h"

#include <cmath>

#include "core/Ball.h"
#include "core/Boss.h"
#include "core/PlayerBilgiler.h"
#include "effects/EntityRenderer.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

namespace enemies {


bool LevelBossInScene() { return Boss::FirstBossInScene(); }

void WalkerEnemy::Start() { SetUpWalker(); }

void WalkerEnemy::Update() {
    CheckWalls(transform()->localScale().x);
    updateEnemyMovementAndAnimation();
}

void WalkerEnemy::SetUpWalker() {
    if (auto* r = GetComponent<EntityRenderer>()) r->SetSortingOrder(eng::Random::Range(18, 45));
    eng::Transform* t = transform();
    // The unmirrored scale: facing mirrors its x. A walker placed mirrored starts facing
    // (and probing) right; keeping its negative x here would turn it to walk backwards.
    PlayerScale = t->localScale();
    PlayerScale.x = std::fabs(PlayerScale.x);
    Rb = GetComponent<eng::Rigidbody>();
    Animator = GetComponent<eng::Animator>();
    SesCal = GetComponent<eng::AudioSource>();
    if (randomZ_) {
        eng::Vec3 p = t->position();
        t->setPosition(eng::Vec3(p.x, p.y, eng::Random::Range(1.0f, 10.0f)));
    }
    if (LevelBossInScene()) {
        eng::Vec3 s = PlayerScale;
        if (eng::Random::Range(0, 2) == 1) s.x = -s.x;
        t->setLocalScale(s);
    }
    isWalkingLeft = t->localScale().x > 0;
    WalkSpeed = eng::Random::Range(WalkSpeed, WalkSpeed + jitter_);
    RunSpeed = eng::Random::Range(RunSpeed, RunSpeed + jitter_);
}

void WalkerEnemy::FaceTravel() {
    eng::Vec3 s = PlayerScale;
    if (!isWalkingLeft) s.x = -s.x;
    // Only a real turn touches the transform: physics rebuilds a body's shapes when its scale changes.
    if (transform()->localScale() != s) transform()->setLocalScale(s);
    Direction = isWalkingLeft ? eng::Vec2(-1, 0) : eng::Vec2(1, 0);
}

void WalkerEnemy::MoveInOwnFrame(eng::Vec2 v) {
    eng::Vec2 d = eng::Rotate(v, transform()->rotation());
    transform()->Translate(eng::Vec3(d.x, d.y, 0));
}

eng::Vec2 WalkerEnemy::ProbeCentre() const {
    return (merkezTransform ? merkezTransform->transform() : *transform()).position().xy();
}

eng::Vec2 WalkerEnemy::ProbeFoot() const { return (EnemyFoot ? EnemyFoot->transform() : *transform()).position().xy(); }

void WalkerEnemy::TurnAtWallOrEdge(bool wallAhead, bool groundAhead) {
    float dt = eng::Time::deltaTime();
    if ((wallAhead || !groundAhead) && turnTimer <= 0) {
        isWalkingLeft = !isWalkingLeft;
        turnTimer = TurnTime;
    } else {
        turnTimer -= dt;  // it may go below 0
    }
}

bool WalkerEnemy::SeesLiveBall(const eng::RaycastHit& ray) {
    core::Ball* ball = core::Ball::Current();
    return ray && !(ball && ball->IsDead()) && ray.collider->CompareTag("Player");
}

// Contact with the ball: one hit, and the ball is thrown up and away from the enemy.
void WalkerEnemy::OnCollisionEnter2D(const eng::Collision& c) {
    if (!c.gameObject || !c.gameObject->CompareTag("Player")) return;
    core::Ball* ball = core::Ball::Current();
    if (!ball) return;
    ball->HealthDamage();
    ball->AddForce(ball->Position().x > transform()->position().x ? 6.3f : -6.3f, 5.2f);
}

// Hides the walker at once (renderer, collider, behaviour) and removes it half a second later.
void WalkerEnemy::VanishAndDestroy() { enemies::VanishAndDestroy(*this, SesCal, DeathClip, 0.5f); }

void WalkerEnemy::CommonDeath(int i, eng::Vec3 effectAt) {
    isDeath = true;
    VanishAndDestroy();
    eng::Scene& scene = eng::Scene::Current();
    if (!DeathEffect.empty()) scene.Instantiate(DeathEffect.path, effectAt, 0);
    if (i != 0 || LevelBossInScene()) return;
    PayKillReward(kKillReward, OdulText, transform()->position() + eng::Vec3(0, 1, 0), transform()->rotation());
}

// Runs on the water, so it goes on while this behaviour is disabled: a bubble at once,
// then, 0.3 s later, the death without reward. `self` tells whether the walker is still
// there after the wait; a walker already dead ends at once.
eng::Routine WalkerEnemy::EnemyDrown() {
    eng::Ref<WalkerEnemy> self(this);
    if (isDeath) co_return;
    isDeath = true;
    if (auto* c = GetComponent<eng::Collider>()) c->setEnabled(false);
    if (SesCal) SesCal->PlayOneShot(BubbleClip, kEnemySoundVolume);
    co_await eng::Wait(kDrownDelay);
    if (!self) co_return;
    if (Rb) {
        Rb->setKinematic(true);
        Rb->setSimulated(false);
    }
    VanishAndDestroy();
    if (!DeathEffect.empty()) eng::Scene::Current().Instantiate(DeathEffect.path, transform()->position(), 0);
}

}  // namespace enemies
