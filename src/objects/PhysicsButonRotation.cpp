/*
 * Turns a rigid body by a fixed amount in each physics update while isActive is set; the trigger
 * handlers set and clear it. No pressers are counted, so one leaving stops the turning while
 * another may still rest on the button, and a new entry is needed to restart it.
 */
#include "objects/PhysicsButonRotation.h"

#include "engine/physics/Collider.h"
#include "objects/Pressers.h"

ROLLIVAN_REGISTER(PhysicsButonRotation)

void PhysicsButonRotation::Reflect(eng::FieldTable<PhysicsButonRotation>& t) {
    t.FIELD(Animator)
        .FIELD(SesCal)
        .FIELD(ButtonClip)
        .FIELD(PhysicsWood)
        .FIELD(RotationValue)
        .FIELD(isActive);
}

// A fixed amount per physics step, not per second.
void PhysicsButonRotation::FixedUpdate() {
    // With RotationValue 10 a step adds 3.7 degrees; a negative value turns the other way.
    if (isActive && PhysicsWood) PhysicsWood->setRotation(PhysicsWood->rotation() + RotationValue * 0.37f);
}

void PhysicsButonRotation::OnTriggerEnter2D(eng::Collider* other) {
    if (isActive || !other || !objects::IsButtonPresser(other->gameObject(), false)) return;
    isActive = true;
    if (Animator) Animator->SetBool("isActive", true);
    if (SesCal && !ButtonClip.empty()) SesCal->PlayOneShot(ButtonClip[0]);
}

// Every presser that leaves clicks, held or not.
void PhysicsButonRotation::OnTriggerExit2D(eng::Collider* other) {
    if (!other || !objects::IsButtonPresser(other->gameObject(), false)) return;
    isActive = false;
    if (Animator) Animator->SetBool("isActive", false);
    if (SesCal && ButtonClip.size() > 1) SesCal->PlayOneShot(ButtonClip[1]);
}
