/*
 * Launches missiles, keeps objects spinning and sends enemies out of two holes on a timer. The
 * first two calls hand the ongoing motion to tweens and return at once, while the hole call is a
 * routine that runs across many frames. A missing template or object is skipped and does not stop
 * an attack.
 */
#include "bosses/BossAttacks.h"

#include "enemies/WalkerEnemy.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/TransformTweens.h"
#include "engine/core/Tween.h"
#include "engine/physics/Rigidbody.h"

namespace bosses {

namespace {
constexpr float kGrowSeconds = 0.15f;
constexpr double kHeldStill = 0.05, kShrunk = 0.05, kBetweenEnemies = 1.0;
}  // namespace

eng::SceneObject* LaunchMissile(const eng::AssetPath& missile, eng::Vec3 at, float dirX, float size, eng::Vec2 impulse) {
    if (missile.empty()) return nullptr;
    eng::SceneObject* o = eng::Scene::Current().Instantiate(missile.path, at, 0);
    if (!o) return nullptr;
    eng::tween::ScaleTo(o, eng::Vec3(dirX * size, size, size), kGrowSeconds).Ease(eng::Ease::Linear);
    if (auto* rb = o->GetComponent<eng::Rigidbody>()) rb->AddForce(impulse, eng::ForceMode::Impulse);
    return o;
}

void SpinEndlessly(eng::SceneObject* o, float degrees, float seconds) {
    if (!o) return;
    eng::Transform* t = &o->transform();
    // Relative with incremental loops adds `degrees` to where the last loop ended: 90 gives 90,
    // 180, 270 with no snap back. The lambdas hold a raw Transform, so Link must end the tween
    // with the object.
    eng::tween::To([t] { return t->localRotation(); }, [t](float r) { t->setLocalRotation(r); }, degrees, seconds)
        .Relative()
        .Ease(eng::Ease::Linear)
        .Loops(-1, eng::LoopType::Incremental)
        .Target(o)
        .Link(o->lifetime());
}

eng::Routine CallOutOfHoles(HoleCall call, int count, std::function<void()> afterLast) {
    for (int i = 0; i < count; ++i) {
        // The upper bound is exclusive, as the index draw below relies on too, so this is hole 0
        // or 1.
        int hole = eng::Random::Range(0, 2);
        if (call.sound && !call.popClip.empty()) call.sound->PlayOneShot(call.popClip);
        eng::SceneObject* at = hole < int(call.holes.size()) ? call.holes[hole].get() : nullptr;
        eng::Ref<eng::SceneObject> enemy;
        if (at && !call.enemies.empty()) {
            const eng::AssetPath& kind = call.enemies[eng::Random::Range(0, int(call.enemies.size()))];
            if (!kind.empty()) enemy = eng::Scene::Current().Instantiate(kind.path, at->transform().position(), 0);
        }
        if (enemy)
            if (auto* rb = enemy->GetComponent<eng::Rigidbody>()) rb->setSimulated(false);
        co_await eng::Wait(kHeldStill);
        // The enemy can be gone after a wait, so the Ref is tested again each time.
        if (enemy) enemy->transform().setLocalScale(eng::Vec3(0, 0, 0));
        co_await eng::Wait(kShrunk);
        if (enemy) {
            if (auto* walker = enemy->GetComponent<enemies::WalkerEnemy>()) walker->isWalkingLeft = hole == 1;
            if (auto* rb = enemy->GetComponent<eng::Rigidbody>()) rb->setSimulated(true);
        }
        co_await eng::Wait(kBetweenEnemies);
    }
    // Comes after the last enemy's 1 s wait too; with `count` 0 it runs at once.
    if (afterLast) afterLast();
}

}  // namespace bosses
