/*
 * Removes a particle object when its system has died out or when it leaves the camera's view.
 * Start records whether it is visible, and Update compares that with the current frame.
 */
#include "effects/DestroyFinishedParticles.h"

#include <cmath>

#include "engine/camera/CameraView.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

ROLLIVAN_REGISTER(DestroyFinishedParticles)

void DestroyFinishedParticles::Reflect(eng::FieldTable<DestroyFinishedParticles>& t) {
    t.FIELD(thisParticleSystem);
}

void DestroyFinishedParticles::Start() {
    thisParticleSystem = GetComponent<eng::ParticleSystem>();
    wasInView_ = InCameraView();
}

void DestroyFinishedParticles::Update() {
    if (removing_) return;
    // "Over" means emitting has stopped and the last particles have run out their lives:
    // removing it as soon as emission stops would cut the sparks off mid-flight.
    if (!thisParticleSystem || !thisParticleSystem->isAlive()) return Remove();
    bool inView = InCameraView();
    // Only going from seen to unseen counts, so an effect that starts off screen is kept until it
    // has entered and left.
    if (wasInView_ && !inView) return Remove();
    wasInView_ = inView;
}

bool DestroyFinishedParticles::InCameraView() const {
    const eng::CameraView& view = eng::CameraView::Main();
    float hw = view.halfWidth(), hh = view.orthographicSize;
    auto inside = [&](eng::Vec2 p, float margin) {
        return std::fabs(p.x - view.center.x) <= hw + margin && std::fabs(p.y - view.center.y) <= hh + margin;
    };
    if (inside(transform()->position().xy(), 0)) return true;
    if (!thisParticleSystem) return false;
    // Particles can still be on screen when the origin is not; half a particle's size as margin
    // keeps one whose edge still shows.
    for (const eng::ParticleSystem::Particle& p : thisParticleSystem->particles())
        if (inside(p.position, thisParticleSystem->SizeOf(p) * 0.5f)) return true;
    return false;
}

void DestroyFinishedParticles::Remove() {
    removing_ = true;
    eng::Destroy(gameObject());
}
