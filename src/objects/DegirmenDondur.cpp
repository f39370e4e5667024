/*
 * Starts one endless tween on the wheel's local rotation, linked to the wheel, with no per-frame
 * update.
 */
#include "objects/DegirmenDondur.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Tween.h"

ROLLIVAN_REGISTER(DegirmenDondur)

void DegirmenDondur::Reflect(eng::FieldTable<DegirmenDondur>& t) {
    t.FIELD(Degirmen).FIELD(Aci).FIELD(DonmeHizi);
}

// Incremental loops: each turn continues from where the last one ended.
void DegirmenDondur::Start() {
    if (!Degirmen) return;
    eng::Transform* t = &Degirmen->transform();
    // Aci is added to the starting angle: from 30 degrees the first loop ends at -330, the next at
    // -690.
    eng::tween::To([t] { return t->localRotation(); }, [t](float r) { t->setLocalRotation(r); }, Aci, DonmeHizi)
        .Relative()
        .Ease(eng::Ease::Linear)
        .Loops(-1, eng::LoopType::Incremental)
        .Target(Degirmen.get())
        .Link(Degirmen->lifetime());
}
