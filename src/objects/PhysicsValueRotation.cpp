/*
 * Turns up to two parts by tween from a button's trigger contacts. Entry is ignored while isActive
 * is set, whereas every qualifying exit counts as a release: it plays the release clip and sends
 * the parts back, even if another presser remains.
 */
#include "objects/PhysicsValueRotation.h"

#include "engine/physics/Collider.h"
#include "engine/core/TransformTweens.h"
#include "objects/Pressers.h"

ROLLIVAN_REGISTER(PhysicsValueRotation)

void PhysicsValueRotation::Reflect(eng::FieldTable<PhysicsValueRotation>& t) {
    t.FIELD(Animator)
        .FIELD(SesCal)
        .FIELD(ButtonClip)
        .FIELD(PhysicsWoods)
        .FIELD(RotationValue)
        .FIELD(RotationTime)
        .FIELD(isActive);
}

void PhysicsValueRotation::TurnParts(float angle0, float angle1) {
    if (PhysicsWoods.size() > 0 && PhysicsWoods[0])
        eng::tween::Rotate(PhysicsWoods[0].get(), angle0, RotationTime).Ease(eng::Ease::Linear);
    if (PhysicsWoods.size() > 1 && PhysicsWoods[1])
        eng::tween::Rotate(PhysicsWoods[1].get(), angle1, RotationTime).Ease(eng::Ease::Linear);
}

void PhysicsValueRotation::OnTriggerEnter2D(eng::Collider* other) {
    if (isActive || !other || !objects::IsButtonPresser(other->gameObject(), false)) return;
    isActive = true;
    if (Animator) Animator->SetBool("isActive", true);
    if (SesCal && !ButtonClip.empty()) SesCal->PlayOneShot(ButtonClip[0]);
    // With RotationValue 30, part 0 turns to -30 and part 1 to 30.
    TurnParts(-RotationValue, RotationValue);
}

void PhysicsValueRotation::OnTriggerExit2D(eng::Collider* other) {
    if (!other || !objects::IsButtonPresser(other->gameObject(), false)) return;
    isActive = false;
    if (Animator) Animator->SetBool("isActive", false);
    if (SesCal && ButtonClip.size() > 1) SesCal->PlayOneShot(ButtonClip[1]);
    // Zero is an absolute angle, so a part placed at 15 degrees in the scene ends at 0 after a
    // release, not back at 15.
    TurnParts(0, 0);
}
