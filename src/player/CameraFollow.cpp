/*
 * Awake loads boundaries into the assigned rig only, while Update moves that rig or, when none is
 * assigned, the main one.
 */
#include "player/CameraFollow.h"

#include "engine/core/Scene.h"

ROLLIVAN_REGISTER(CameraFollow)

namespace {
constexpr float kCameraStep = 0.015f;
}

void CameraFollow::Reflect(eng::FieldTable<CameraFollow>& t) { t.FIELD(cam); }

void CameraFollow::Awake() {
    if (cam) cam->ReadBoundaries(eng::Scene::Current().properties);
}

void CameraFollow::Update() {
    eng::CameraRig* rig = cam ? cam.get() : eng::CameraRig::Main();
    if (rig) rig->Move(kCameraStep);
}
