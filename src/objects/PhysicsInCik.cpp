#include "objects/PhysicsInCik.h"

#include "engine/core/EaseField.h"
#include "engine/core/Tween.h"
#include "objects/ObjectTweens.h"

ROLLIVAN_REGISTER(PhysicsInCik)

void PhysicsInCik::Reflect(eng::FieldTable<PhysicsInCik>& t) {
    t.field("IlerlemeHizi", &PhysicsInCik::IlerlemeHizi)
        .field("IlerlemeMesafesi", &PhysicsInCik::IlerlemeMesafesi)
        .field("HareketModu", &PhysicsInCik::HareketModu);
}

void PhysicsInCik::Start() {
    objects::LocalMoveY(gameObject(), IlerlemeMesafesi, IlerlemeHizi, HareketModu).Loops(-1, eng::LoopType::Yoyo);
}
