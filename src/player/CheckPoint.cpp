/*
 * On the ball's first entry, makes CheckPointTrans the health component's startTransform, then
 * plays the sound and sets the animator's flag. Start arms isCheckPointActive whatever value was
 * loaded, and the first entry clears it, so returning to an earlier checkpoint does not move the
 * revive point back.
 */
#include "player/CheckPoint.h"

#include "engine/physics/Collider.h"
#include "player/PlayerHealth.h"

using namespace eng;

ROLLIVAN_REGISTER(CheckPoint)

void CheckPoint::Reflect(FieldTable<CheckPoint>& t) {
    t.FIELD(Anim)
        .FIELD(CheckPointTrans)
        .FIELD(SesCal)
        .FIELD(CheckPointClip)
        .FIELD(isCheckPointActive);
}

void CheckPoint::Start() { isCheckPointActive = true; }

// Each checkpoint works once; a later one moves the revive point again.
void CheckPoint::OnTriggerEnter2D(Collider* other) {
    if (!isCheckPointActive || !other || !other->gameObject() || !other->gameObject()->CompareTag("Player")) return;
    if (PlayerHealth::playerHealth) PlayerHealth::playerHealth->startTransform = CheckPointTrans;
    if (SesCal && !CheckPointClip.empty()) SesCal->PlayOneShot(CheckPointClip, 1);
    if (Anim) Anim->SetBool("CPActive", true);
    isCheckPointActive = false;
}
