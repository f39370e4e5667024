/*
 * Turns a lever arm's trigger contacts into start and stop calls on one platform. isActive latches
 * between the two handlers, so a second arm entering changes nothing, and the first arm to leave
 * stops the platform even if another remains.
 */
#include "objects/LeverPlatform.h"

#include "engine/physics/Collider.h"
#include "objects/Pressers.h"

ROLLIVAN_REGISTER(LeverPlatform)

void LeverPlatform::Reflect(eng::FieldTable<LeverPlatform>& t) {
    t.FIELD(SesCal)
        .FIELD(ButtonClip)
        .FIELD(MovementPlatform)
        .FIELD(isActive);
}

void LeverPlatform::OnTriggerEnter2D(eng::Collider* other) {
    if (isActive || !other || !objects::IsLeverArm(other->gameObject())) return;
    isActive = true;
    if (SesCal && !ButtonClip.empty()) SesCal->PlayOneShot(ButtonClip[0]);
    if (MovementPlatform) MovementPlatform->PlatformHareketiBaslat();
}

void LeverPlatform::OnTriggerExit2D(eng::Collider* other) {
    if (!isActive || !other || !objects::IsLeverArm(other->gameObject())) return;
    isActive = false;
    if (SesCal && ButtonClip.size() > 1) SesCal->PlayOneShot(ButtonClip[1]);
    if (MovementPlatform) MovementPlatform->PlatformHareketiDurdur();
}
