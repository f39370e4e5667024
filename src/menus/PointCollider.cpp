/*
 * Passes a wheel peg's trigger contacts on to the wheel, along with the peg's picture so the wheel
 * knows which one was touched; without a wheel the contact is ignored.
 */
#include "menus/PointCollider.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "menus/SpinWheel.h"

ROLLIVAN_REGISTER(PointCollider)

void PointCollider::Reflect(eng::FieldTable<PointCollider>& t) { t.FIELD(pointSprite); }

void PointCollider::Awake() {
    if (!pointSprite) pointSprite = gameObject()->GetComponent<eng::Image>();
}

void PointCollider::OnTriggerEnter2D(eng::Collider*) {
    if (SpinWheel* wheel = SpinWheel::Instance()) wheel->HitStart(pointSprite.get());
}

void PointCollider::OnTriggerExit2D(eng::Collider*) {
    if (SpinWheel* wheel = SpinWheel::Instance()) wheel->HitEnd(pointSprite.get());
}
