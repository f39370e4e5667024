/*
 * At start, looks up the object's animator and passes it to the shared variant picker, with the
 * default flag on its own and each other flag paired with its name.
 */
#include "objects/TasZeminAnimatorController.h"

#include "objects/AnimVariant.h"

ROLLIVAN_REGISTER(TasZeminAnimatorController)

void TasZeminAnimatorController::Reflect(eng::FieldTable<TasZeminAnimatorController>& t) {
    t.FIELD(DefaultZemin)
        .FIELD(Zemin1Sn)
        .FIELD(Zemin05Sn)
        .FIELD(Zemin115Sn);
}

void TasZeminAnimatorController::Start() {
    Animator = GetComponent<eng::Animator>();
    objects::PickAnimVariant(Animator, DefaultZemin,
                             {{Zemin05Sn, "Zemin05Sn"}, {Zemin1Sn, "Zemin1Sn"}, {Zemin115Sn, "Zemin115Sn"}});
}
