// The sun of a level's sky: it takes a random place on the left or the right when it
// first shows, then turns its rays by a fixed step each frame.
#pragma once
#include "engine/core/Component.h"

class SunEffect : public eng::Behaviour {
    ROLLIVAN_COMPONENT(SunEffect)
public:
    float TurnSpeed = 0;  // degrees a frame

    static void Reflect(eng::FieldTable<SunEffect>& t);
    void Start() override;
    void Update() override;

private:
    int value = 0;        // 1: right of the view, 0: left
    float position = 0;   // the chosen x
};
