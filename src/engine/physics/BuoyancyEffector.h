// Water: on an object with a trigger collider, lifts the dynamic bodies that overlap
// the trigger by the area they have below the surface, and slows them there.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace eng {

class BuoyancyEffector : public Component {
    ROLLIVAN_COMPONENT(BuoyancyEffector)
public:
    static void Reflect(FieldTable<BuoyancyEffector>& t);

    float surfaceLevel = 0;   // height of the surface above the object's position (world units)
    float density = 2;        // fluid density; a body of lower density floats
    float linearDrag = 1;     // per second, scaled by the submerged fraction
    float angularDrag = 1;
    float flowAngle = 0;      // degrees, direction of the current
    float flowMagnitude = 0;  // force of the current per submerged square metre

    // World height of the surface.
    float surfaceY() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
