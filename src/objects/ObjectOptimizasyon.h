// Hides one of its children while the ball is far away and shows it again when the ball
// comes near; checked every 20th frame only.
#pragma once
#include "engine/core/Component.h"

class ObjectOptimizasyon : public eng::Behaviour {
    ROLLIVAN_COMPONENT(ObjectOptimizasyon)
public:
    eng::Ref<eng::SceneObject> Object;  // child 0, or child 2 for water
    eng::Ref<eng::SceneObject> Player;  // the ball
    float Mesafe = 35;
    bool WaterObject = false;

    static void Reflect(eng::FieldTable<ObjectOptimizasyon>& t);
    void Start() override;
    void Update() override;

private:
    bool taken_ = false;  // Object was found once: losing it later ends this object too
};
