// The level's camera script: takes the level's camera boundaries from the map, then
// advances the camera rig by a fixed step every frame, whatever the frame time.
#pragma once
#include "engine/camera/CameraRig.h"
#include "engine/core/Component.h"

class CameraFollow : public eng::Behaviour {
    ROLLIVAN_COMPONENT(CameraFollow)
public:
    eng::Ref<eng::CameraRig> cam;

    static void Reflect(eng::FieldTable<CameraFollow>& t);
    void Awake() override;
    void Update() override;
};
