/*
 * On contact with an object tagged Player, disables the hinge on its own object; nothing here
 * enables it again.
 */
#include "objects/BridgeTrap.h"

#include "engine/physics/HingeJoint.h"
#include "engine/core/SceneObject.h"

ROLLIVAN_REGISTER(BridgeTrap)

void BridgeTrap::OnCollisionEnter2D(const eng::Collision& c) {
    if (!c.gameObject || !c.gameObject->CompareTag("Player")) return;
    if (auto* hinge = GetComponent<eng::HingeJoint>()) hinge->setEnabled(false);
}
