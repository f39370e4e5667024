// A row of star indicators that lights its first N stars one per second.
#pragma once
#include "engine/core/Component.h"

class StarsModule : public eng::Behaviour {
    ROLLIVAN_COMPONENT(StarsModule)
public:
    eng::Ref<eng::SceneObject> glowing;  // shown once three stars are lit

    static void Reflect(eng::FieldTable<StarsModule>& t);
    void Show(int starsAmount);
    void Hide();

private:
    eng::Routine ShowRoutine(int starsAmount);
};
