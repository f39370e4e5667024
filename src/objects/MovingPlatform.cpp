/*
 * Chains tweens between markers 0 and 1. currentPoint holds the destination of the next leg: Move
 * starts a tween and flips it at once, and the completion callback reads it to launch the
 * following leg. Start either launches the chain or, with isButonluPlatform set, leaves that to
 * PlatformHareketiBaslat.
 */
#include "objects/MovingPlatform.h"

#include "engine/core/EaseField.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Tween.h"
#include "engine/core/TransformTweens.h"
#include "objects/Pressers.h"

ROLLIVAN_REGISTER(MovingPlatform)

void MovingPlatform::Reflect(eng::FieldTable<MovingPlatform>& t) {
    t.FIELD(isButonluPlatform)
        .FIELD(moveSpeed)
        .FIELD(currentPoint)
        .FIELD(points)
        .FIELD(ease);
}

void MovingPlatform::Start() {
    currentPoint = Point(1);
    if (!isButonluPlatform && Point(1)) Move(Point(1)->transform().position());
}

void MovingPlatform::Move(eng::Vec3 pos) {
    // The callback runs a whole leg later, so it captures a Ref and tests it before use rather
    // than a bare this.
    eng::Ref<MovingPlatform> self(this);
    eng::tween::Move(gameObject(), pos, moveSpeed).Ease(ease).OnComplete([self] {
        if (self && self->currentPoint) self->Move(self->currentPoint->transform().position());
    });
    // The next leg goes back to the other marker.
    currentPoint = currentPoint == Point(1) ? Point(0) : Point(1);
}

void MovingPlatform::PlatformHareketiBaslat() {
    if (currentPoint) Move(currentPoint->transform().position());
}

// currentPoint was already flipped when the leg began, so stopping on the way to marker 1 leaves
// marker 0 as the next destination.
void MovingPlatform::PlatformHareketiDurdur() { eng::tween::KillTweensOf(gameObject()); }

void MovingPlatform::OnCollisionEnter2D(const eng::Collision& c) { objects::CarryRider(*this, c); }
void MovingPlatform::OnCollisionExit2D(const eng::Collision& c) { objects::DropRider(c); }

namespace objects {

void CarryRider(eng::Component& platform, const eng::Collision& c) {
    if (IsPlatformRider(c.gameObject)) c.gameObject->transform().SetParent(platform.transform(), true);
}

void DropRider(const eng::Collision& c) {
    if (IsPlatformRider(c.gameObject)) c.gameObject->transform().SetParent(nullptr, true);
}

}  // namespace objects
