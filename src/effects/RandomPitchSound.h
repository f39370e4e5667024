// Plays its object's audio source once when the object first becomes active, at a pitch
// drawn from a small range, so a run of the same pickup sounds alive rather than
// repeated (a coin trail rises and falls instead of ticking).
#pragma once
#include "engine/core/Component.h"

class RandomPitchSound : public eng::Behaviour {
    ROLLIVAN_COMPONENT(RandomPitchSound)
public:
    float minPitch = 1;
    float maxPitch = 1;

    static void Reflect(eng::FieldTable<RandomPitchSound>& t);
    void Start() override;
};
