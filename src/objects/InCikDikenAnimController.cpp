/*
 * Selects the spike's timing once, at start, from its flags.
 */
#include "objects/InCikDikenAnimController.h"

#include "objects/AnimVariant.h"

ROLLIVAN_REGISTER(InCikDikenAnimController)

void InCikDikenAnimController::Reflect(eng::FieldTable<InCikDikenAnimController>& t) {
    t.FIELD(DefaultDiken)
        .FIELD(KD1sn)
        .FIELD(KD2sn)
        .FIELD(KD3sn);
}

void InCikDikenAnimController::Start() {
    Animator = GetComponent<eng::Animator>();
    // The order decides: with KD1sn and KD3sn both set, only KD1sn is switched on.
    objects::PickAnimVariant(Animator, DefaultDiken, {{KD1sn, "KD1sn"}, {KD2sn, "KD2sn"}, {KD3sn, "KD3sn"}});
}
