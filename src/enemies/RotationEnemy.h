// A saw or spiked log that shuttles for ever between two markers while it spins, mirroring
// its art and reversing its spin at the start of every leg. It hurts through the
// SabitDusmanManager on its body; nothing kills it.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ease.h"
#include "engine/core/SceneObject.h"

class RotationEnemy : public eng::Behaviour {
    ROLLIVAN_COMPONENT(RotationEnemy)
public:
    static void Reflect(eng::FieldTable<RotationEnemy>& t);

    float Aci = 180;  // degrees a second; the sign flips at every leg
    // Kept for the scenes that set them; the shuttle does not use them.
    float DonmeHizi = 0;
    eng::Ease DonmeModu = eng::Ease::Linear;
    eng::Ref<eng::SceneObject> platform;
    int pointSelection = 0;
    float moveSpeed = 3;  // seconds a leg
    eng::Ref<eng::SceneObject> currentPoint;
    std::vector<eng::Ref<eng::SceneObject>> points;
    eng::Ease ease = eng::Ease::Linear;

    void Start() override;
    void Update() override;
    // One leg to a world position; the next leg, back the other way, follows when it completes.
    void Move(eng::Vec3 pos);

private:
    eng::SceneObject* Point(int i) const { return i < int(points.size()) ? points[i].get() : nullptr; }
};
