/*
 * Toggles a child object by its distance to the player, on frames divisible by kCheckEveryFrames.
 * Start looks up both; Update retries a missing player but not a missing child.
 */
#include "objects/ObjectOptimizasyon.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

ROLLIVAN_REGISTER(ObjectOptimizasyon)

namespace {
constexpr int kCheckEveryFrames = 20;
}

void ObjectOptimizasyon::Reflect(eng::FieldTable<ObjectOptimizasyon>& t) {
    t.FIELD(Object).FIELD(Player).FIELD(Mesafe).FIELD(WaterObject);
}

void ObjectOptimizasyon::Start() {
    Player = eng::Scene::Current().FindWithTag("Player");
    eng::Transform* child = transform()->GetChild(WaterObject ? 2 : 0);
    Object = child ? child->gameObject() : nullptr;
    taken_ = bool(Object);
}

void ObjectOptimizasyon::Update() {
    if (eng::Time::frameCount() % kCheckEveryFrames != 0) return;
    if (!Object) {
        // taken_ tells a child that was lost from one that was never found, which leaves this
        // object in place and idle.
        if (taken_) eng::Destroy(gameObject());
        return;
    }
    if (!Player) Player = eng::Scene::Current().FindWithTag("Player");
    if (!Player) return;
    eng::Vec2 d = Object->transform().position().xy() - Player->transform().position().xy();
    // Comparing squares avoids a root: with Mesafe 35 the child shows up to and including 1225,
    // and z plays no part.
    bool near = d.SqrLength() <= Mesafe * Mesafe;
    if (Object->activeSelf() != near) Object->SetActive(near);
}
