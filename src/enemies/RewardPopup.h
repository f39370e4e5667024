// The floating "+250" of a kill. Its object is a screen canvas whose first child holds
// the text; the popup remembers the world point it was created at and keeps the text
// over that point as the camera moves, rising and fading until it removes itself.
#pragma once
#include "engine/core/Component.h"

class RewardPopup : public eng::Behaviour {
    ROLLIVAN_COMPONENT(RewardPopup)
public:
    float rise = 1.2f;      // world units it climbs over its life
    float lifetime = 1.1f;  // seconds
    eng::Vec2 anchor;       // the world point it was created at

    static void Reflect(eng::FieldTable<RewardPopup>& t);
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    double born_ = 0;
};
