/*
 * Pins a canvas label to a point in the world. Awake stores that point in anchor, Start stamps
 * born_ and schedules the object's removal, and LateUpdate turns the elapsed share of lifetime
 * into height, canvas position and opacity.
 */
#include "enemies/RewardPopup.h"

#include "engine/camera/CameraView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "engine/core/Time.h"

ROLLIVAN_REGISTER(RewardPopup)

void RewardPopup::Reflect(eng::FieldTable<RewardPopup>& t) {
    t.FIELD(rise).FIELD(lifetime);
}

// Runs before the canvas takes over the object's transform.
void RewardPopup::Awake() { anchor = transform()->position().xy(); }

void RewardPopup::Start() {
    born_ = eng::Time::time();
    eng::Destroy(gameObject(), lifetime);
}

void RewardPopup::LateUpdate() {
    eng::Transform* label = transform()->GetChild(0);
    auto* canvas = GetComponent<eng::Canvas>();
    if (!label || !canvas) return;
    // A lifetime of zero or less counts as fully elapsed, which avoids the division.
    float k = lifetime > 0 ? eng::Clamp01(float(eng::Time::time() - born_) / lifetime) : 1;
    const eng::CameraView& view = eng::CameraView::Main();
    eng::Vec2 world = anchor + eng::Vec2(0, rise * k);
    eng::Vec2 size = canvas->size();
    // The offset from the view centre becomes a share of the half view, then of the half canvas:
    // 2.5 units at a half width of 5 on an 800 wide canvas gives 200.
    eng::Vec2 onCanvas{(world.x - view.center.x) / view.halfWidth() * size.x * 0.5f,
                       (world.y - view.center.y) / view.orthographicSize * size.y * 0.5f};
    if (auto* rect = label->gameObject()->GetComponent<eng::RectTransform>()) rect->setAnchoredPosition(onCanvas);
    // Fades over the last half of its life.
    if (auto* text = label->gameObject()->GetComponent<eng::Text>()) text->color.a = eng::Clamp01(2 - 2 * k);
}
