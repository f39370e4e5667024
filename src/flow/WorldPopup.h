// A popup that belongs to a point of the world ("+50" over a collected coin) but is drawn
// by the UI: its label follows a plain world-space child (the one the popup's motion
// moves, turns and shrinks) to wherever that point is on screen.
#pragma once
#include "engine/core/Component.h"

class WorldPopup : public eng::Behaviour {
    ROLLIVAN_COMPONENT(WorldPopup)
public:
    eng::Ref<eng::SceneObject> follow;  // the world-space child
    eng::Ref<eng::SceneObject> label;   // the UI element that shows it
    // Canvas units per world unit of the follower's scale.
    float labelScale = 1;
    static void Reflect(eng::FieldTable<WorldPopup>& t);
    void Start() override { LateUpdate(); }
    void LateUpdate() override;
};
