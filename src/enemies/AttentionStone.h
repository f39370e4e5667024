// The warning marker the bosses put where a stone is about to fall: it grows, stays up
// lifeSecond seconds, pulses, shrinks, then (with TasBas) shakes the camera and drops the
// stone from high above, and removes itself. The bosses wait while any marker is left.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

class AttentionStone : public eng::Behaviour {
    ROLLIVAN_COMPONENT(AttentionStone)
public:
    static void Reflect(eng::FieldTable<AttentionStone>& t);

    float lifeSecond = 2;  // seconds the marker stays up
    eng::AssetPath Tas;    // the falling stone's template
    bool TasBas = true;    // drop the stone when the marker goes (false: only show and vanish)

    void Start() override;
    // Drops the stone (with TasBas) and removes the marker.
    void TasBasVeYokOl();

private:
    eng::Routine Life();
};
