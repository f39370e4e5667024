/*
 * Switches off the stateOn object of its child switch blocks, skipping blocks that have none.
 */
#include "flow/BonusModule.h"

#include "engine/core/SceneObject.h"
#include "objects/SwitchBlock.h"

ROLLIVAN_REGISTER(BonusModule)

void BonusModule::Hide() {
    for (SwitchBlock* b : gameObject()->GetComponentsInChildren<SwitchBlock>(true))
        if (b->stateOn) b->stateOn->SetActive(false);
}
