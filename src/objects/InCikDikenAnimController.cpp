#include "objects/InCikDikenAnimController.h"

#include "objects/AnimVariant.h"

ROLLIVAN_REGISTER(InCikDikenAnimController)

void InCikDikenAnimController::Reflect(eng::FieldTable<InCikDikenAnimController>& t) {
    t.field("DefaultDiken", &InCikDikenAnimController::DefaultDiken)
        .field("KD1sn", &InCikDikenAnimController::KD1sn)
        .field("KD2sn", &InCikDikenAnimController::KD2sn)
        .field("KD3sn", &InCikDikenAnimController::KD3sn);
}

void InCikDikenAnimController::Start() {
    Animator = GetComponent<eng::Animator>();
    objects::PickAnimVariant(Animator, DefaultDiken, {{KD1sn, "KD1sn"}, {KD2sn, "KD2sn"}, {KD3sn, "KD3sn"}});
}
