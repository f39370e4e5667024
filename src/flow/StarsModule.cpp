/*
 * Lights SwitchBlock children one after another in a coroutine, with a glow at exactly three,
 * while Hide puts their on-states out at once.
 */
#include "flow/StarsModule.h"

#include "engine/core/SceneObject.h"
#include "objects/SwitchBlock.h"

ROLLIVAN_REGISTER(StarsModule)

void StarsModule::Reflect(eng::FieldTable<StarsModule>& t) { t.FIELD(glowing); }

void StarsModule::Show(int starsAmount) { StartRoutine(ShowRoutine(starsAmount)); }

eng::Routine StarsModule::ShowRoutine(int starsAmount) {
    // Held as Refs and tested again after the wait, since a block may be destroyed in between.
    std::vector<eng::Ref<SwitchBlock>> blocks;
    for (SwitchBlock* b : gameObject()->GetComponentsInChildren<SwitchBlock>(true)) blocks.emplace_back(b);
    int n = std::min<int>(starsAmount, int(blocks.size()));
    for (int i = 0; i < n; ++i) {
        // Show(3) lights stars at 0, 1 and 2 seconds; the glow follows the third without a pause.
        if (i > 0) co_await eng::Wait(1.0);
        if (blocks[i]) blocks[i]->SetSwitch(true);
    }
    if (starsAmount == 3 && glowing) glowing->SetActive(true);
}

void StarsModule::Hide() {
    auto blocks = gameObject()->GetComponentsInChildren<SwitchBlock>(true);
    for (SwitchBlock* b : blocks)
        if (b->stateOn) b->stateOn->SetActive(false);
    if (blocks.size() == 3 && glowing) glowing->SetActive(false);
}
