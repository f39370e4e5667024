/*
 * Drives a door from a lever arm's trigger contacts. The entry and exit handlers gate on isActive,
 * play their clips and call MoveDoor, which picks a mode and starts tweens to the open or closed
 * targets. A missing marker, door or leaf skips just its own tween, while isActive and the sounds
 * change regardless.
 */
#include "objects/PhysicsDoor.h"

#include "engine/physics/Collider.h"
#include "engine/core/EaseField.h"
#include "engine/core/TransformTweens.h"
#include "objects/Pressers.h"

ROLLIVAN_REGISTER(PhysicsDoor)

void PhysicsDoor::Reflect(eng::FieldTable<PhysicsDoor>& t) {
    t.FIELD(SesCal)
        .FIELD(ButtonClip)
        .FIELD(WoodDrag)
        .FIELD(PhysicsDoors)
        .FIELD(MovementTime)
        .FIELD(isActive)
        .FIELD(UpDownLimits)
        .FIELD(KapiHareketiDikey)
        .FIELD(YatayHareket)
        .FIELD(AcilSusamAcil)
        .FIELD(AcilSusamAcils)
        .FIELD(CiftTarafliAcilanKapi)
        .FIELD(Doors)
        .FIELD(hareketTipi);
}

void PhysicsDoor::OnTriggerEnter2D(eng::Collider* other) {
    if (isActive || !other || !objects::IsLeverArm(other->gameObject())) return;
    if (SesCal && !ButtonClip.empty()) SesCal->PlayOneShot(ButtonClip[0]);
    MoveDoor(true);
    isActive = true;
    if (SesCal && !WoodDrag.empty()) SesCal->PlayOneShot(WoodDrag);
}

void PhysicsDoor::OnTriggerExit2D(eng::Collider* other) {
    if (!isActive || !other || !objects::IsLeverArm(other->gameObject())) return;
    if (SesCal && ButtonClip.size() > 1) SesCal->PlayOneShot(ButtonClip[1]);
    MoveDoor(false);
    isActive = false;
}

eng::SceneObject* PhysicsDoor::Limit(int i) const {
    // Gives null for an index past the end as well as for an empty slot, so callers need one test.
    // i must not be negative.
    return i < int(UpDownLimits.size()) ? UpDownLimits[i].get() : nullptr;
}

void PhysicsDoor::MoveDoor(bool open) {
    int single = open ? 0 : 1;
    // The order decides when several flags are set: KapiHareketiDikey defaults to true, so it must
    // be cleared for any later mode to run.
    if (KapiHareketiDikey) {
        if (PhysicsDoors && Limit(single))
            eng::tween::MoveY(PhysicsDoors.get(), Limit(single)->transform().position().y, MovementTime).Ease(eng::Ease::Linear);
    } else if (YatayHareket) {
        if (PhysicsDoors && Limit(single))
            eng::tween::MoveX(PhysicsDoors.get(), Limit(single)->transform().position().x, MovementTime).Ease(hareketTipi);
    } else if (AcilSusamAcil) {
        // The leaves swing open to 175 degrees in 1.3 s and fall back to 90 in 2 s.
        for (auto& leaf : AcilSusamAcils)
            if (leaf) eng::tween::LocalRotate(leaf.get(), open ? 175.0f : 90.0f, open ? 1.3f : 2.0f);
    } else if (CiftTarafliAcilanKapi) {
        // Opening sends leaf 0 to marker 0 and leaf 1 to marker 2; closing sends them to 1 and 3,
        // so both leaves need four markers.
        int first = open ? 0 : 1, second = open ? 2 : 3;
        if (Doors.size() > 0 && Doors[0] && Limit(first))
            eng::tween::Move(Doors[0].get(), Limit(first)->transform().position(), MovementTime).Ease(hareketTipi);
        if (Doors.size() > 1 && Doors[1] && Limit(second))
            eng::tween::Move(Doors[1].get(), Limit(second)->transform().position(), MovementTime).Ease(hareketTipi);
    }
}
