// A platform that shuttles between two markers, for ever or while a lever runs it;
// what lands on it rides along as its child.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Ease.h"
#include "engine/physics/PhysicsTypes.h"

class MovingPlatform : public eng::Behaviour {
    ROLLIVAN_COMPONENT(MovingPlatform)
public:
    static void Reflect(eng::FieldTable<MovingPlatform>& t);

    bool isButonluPlatform = false;
    float moveSpeed = 3;  // seconds per leg
    eng::Ref<eng::SceneObject> currentPoint;
    std::vector<eng::Ref<eng::SceneObject>> points;
    eng::Ease ease = eng::Ease::Linear;

    void Start() override;
    void OnCollisionEnter2D(const eng::Collision& c) override;
    void OnCollisionExit2D(const eng::Collision& c) override;

    // Starts a leg towards currentPoint (a lever pulled).
    void PlatformHareketiBaslat();
    // Stops where it is (a lever released); the next start heads back the way it came.
    void PlatformHareketiDurdur();
    // One leg to a world position; the next leg follows when it completes.
    void Move(eng::Vec3 pos);

private:
    eng::SceneObject* Point(int i) const { return i < int(points.size()) ? points[i].get() : nullptr; }
};

namespace objects {
// Riders (the ball, layer-14 objects) become children of the platform while they touch
// it, and go back to the top of the scene when they leave, whatever their parent was.
void CarryRider(eng::Component& platform, const eng::Collision& c);
void DropRider(const eng::Collision& c);
}  // namespace objects
