#include "objects/TasZeminAnimatorController.h"

#include "objects/AnimVariant.h"

ROLLIVAN_REGISTER(TasZeminAnimatorController)

void TasZeminAnimatorController::Reflect(eng::FieldTable<TasZeminAnimatorController>& t) {
    t.field("DefaultZemin", &TasZeminAnimatorController::DefaultZemin)
        .field("Zemin1Sn", &TasZeminAnimatorController::Zemin1Sn)
        .field("Zemin05Sn", &TasZeminAnimatorController::Zemin05Sn)
        .field("Zemin115Sn", &TasZeminAnimatorController::Zemin115Sn);
}

void TasZeminAnimatorController::Start() {
    Animator = GetComponent<eng::Animator>();
    objects::PickAnimVariant(Animator, DefaultZemin,
                             {{Zemin05Sn, "Zemin05Sn"}, {Zemin1Sn, "Zemin1Sn"}, {Zemin115Sn, "Zemin115Sn"}});
}
