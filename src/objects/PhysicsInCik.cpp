/*
 * Starts one endless tween on local Y and leaves all motion to it.
 */
#include "objects/PhysicsInCik.h"

#include "engine/core/EaseField.h"
#include "engine/core/Tween.h"
#include "engine/core/TransformTweens.h"

ROLLIVAN_REGISTER(PhysicsInCik)

void PhysicsInCik::Reflect(eng::FieldTable<PhysicsInCik>& t) {
    t.FIELD(IlerlemeHizi)
        .FIELD(IlerlemeMesafesi)
        .FIELD(HareketModu);
}

void PhysicsInCik::Start() {
    // The target is a height, not an offset: from 0.5 with IlerlemeMesafesi 1, the object swings
    // between 0.5 and 1.
    eng::tween::LocalMoveY(gameObject(), IlerlemeMesafesi, IlerlemeHizi).Ease(HareketModu).Loops(-1, eng::LoopType::Yoyo);
}
