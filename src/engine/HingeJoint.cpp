/*
 * Lists a revolute joint's settings for scene files and keeps the component in the physics world
 * only while it is enabled. The Box2D joint sits behind state->joint, and the two readers convert
 * its radians to degrees.
 */
#include "engine/HingeJoint.h"

#include "engine/PhysicsSystem.h"
#include "engine/PhysicsWorld.h"

namespace eng {

ROLLIVAN_REGISTER(HingeJoint)

void HingeJoint::Reflect(FieldTable<HingeJoint>& t) {
    t.field("connectedBody", &HingeJoint::connectedBody)
        .field("anchor", &HingeJoint::anchor)
        .field("connectedAnchor", &HingeJoint::connectedAnchor)
        .field("autoConfigureConnectedAnchor", &HingeJoint::autoConfigureConnectedAnchor)
        .field("enableCollision", &HingeJoint::enableCollision)
        .field("useMotor", &HingeJoint::useMotor)
        .field("motorSpeed", &HingeJoint::motorSpeed)
        .field("maxMotorTorque", &HingeJoint::maxMotorTorque)
        .field("useLimits", &HingeJoint::useLimits)
        .field("lowerAngle", &HingeJoint::lowerAngle)
        .field("upperAngle", &HingeJoint::upperAngle);
}

void HingeJoint::OnEnable() {
    // Only the first call does any work, so each hinge can ask for the physics system before it
    // joins the world.
    PhysicsSystem::Install();
    PhysicsWorld::Get().Add(this);
}

void HingeJoint::OnDisable() { PhysicsWorld::Get().Remove(this); }

float HingeJoint::jointAngle() const {
    auto* j = static_cast<b2RevoluteJoint*>(state->joint);
    // Without a Box2D joint this reads 0, which a caller cannot tell from a hinge resting at its
    // reference angle.
    return j ? j->GetJointAngle() * kRad2Deg : 0;
}

float HingeJoint::jointSpeed() const {
    auto* j = static_cast<b2RevoluteJoint*>(state->joint);
    return j ? j->GetJointSpeed() * kRad2Deg : 0;
}

}  // namespace eng
