// Turns a mill wheel for ever at Aci degrees every DonmeHizi seconds.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class DegirmenDondur : public eng::Behaviour {
    ROLLIVAN_COMPONENT(DegirmenDondur)
public:
    eng::Ref<eng::SceneObject> Degirmen;
    float Aci = -360;       // degrees per loop; negative turns clockwise
    float DonmeHizi = 8;    // seconds per loop

    static void Reflect(eng::FieldTable<DegirmenDondur>& t);
    void Start() override;
};
