// Pulls the camera towards this object while the ball is near it.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class CameraAddDelTarget : public eng::Behaviour {
    ROLLIVAN_COMPONENT(CameraAddDelTarget)
public:
    eng::Ref<eng::SceneObject> Player;  // the ball
    bool isAddTarget = true;            // not a camera target at the moment
    float eklenecekMesafe = 6;

    static void Reflect(eng::FieldTable<CameraAddDelTarget>& t);
    void Start() override;
    void Update() override;
};
