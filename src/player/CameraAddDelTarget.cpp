/*
 * Adds this object to the main camera rig's targets when the ball comes within eklenecekMesafe and
 * removes it when the ball leaves. isAddTarget remembers which of the two is due, so a crossing
 * makes one call rather than one at every check.
 */
#include "player/CameraAddDelTarget.h"

#include "engine/camera/CameraRig.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace eng;

ROLLIVAN_REGISTER(CameraAddDelTarget)

void CameraAddDelTarget::Reflect(FieldTable<CameraAddDelTarget>& t) {
    t.FIELD(Player)
        .FIELD(isAddTarget)
        .FIELD(eklenecekMesafe);
}

void CameraAddDelTarget::Start() { Player = Scene::Current().FindWithTag("Player"); }

// Checked every 20th frame only: the pull needs no finer timing.
void CameraAddDelTarget::Update() {
    if (Time::frameCount() % 20 != 0 || !Player) return;
    CameraRig* rig = CameraRig::Main();
    float d = Vec3::Distance(Player->transform().position(), transform()->position());
    // A distance equal to the limit counts as near: with 6, exactly 6 adds.
    if (d <= eklenecekMesafe && isAddTarget) {
        LogDebug("camera eklendi.");
        if (rig) rig->AddCameraTarget(transform(), 1, 1, 0, {0, 0});
        isAddTarget = false;
    } else if (d > eklenecekMesafe && !isAddTarget) {
        LogDebug("camera silindi.");
        isAddTarget = true;
        if (rig) rig->RemoveCameraTarget(transform(), 0);
    }
}
