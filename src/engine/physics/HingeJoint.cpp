/*
 * Covers both sides of a hinge: the component, which registers itself with PhysicsWorld, and the
 * world's methods that make, update and remove its Box2D revolute joint. SyncJoint does the main
 * work, comparing the hinge's bodies and fields with the live joint and changing only what
 * differs. state->joint links the two sides and is null while there is no joint.
 */
#include "engine/physics/HingeJoint.h"

#include <algorithm>
#include <cstring>

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace eng {

ROLLIVAN_REGISTER(HingeJoint)

void HingeJoint::Reflect(FieldTable<HingeJoint>& t) {
    t.FIELD(connectedBody)
        .FIELD(anchor)
        .FIELD(connectedAnchor)
        .FIELD(autoConfigureConnectedAnchor)
        .FIELD(enableCollision)
        .FIELD(useMotor)
        .FIELD(motorSpeed)
        .FIELD(maxMotorTorque)
        .FIELD(useLimits)
        .FIELD(lowerAngle)
        .FIELD(upperAngle);
}

void HingeJoint::OnEnable() {
    PhysicsSystem::Install();
    PhysicsWorld::Get().Add(this);
}

void HingeJoint::OnDisable() { PhysicsWorld::Get().Remove(this); }

float HingeJoint::jointAngle() const {
    // The cast holds because SyncJoint creates only revolute joints; without a joint the angle
    // reads 0.
    auto* j = static_cast<b2RevoluteJoint*>(state->joint);
    return j ? j->GetJointAngle() * kRad2Deg : 0;
}

float HingeJoint::jointSpeed() const {
    auto* j = static_cast<b2RevoluteJoint*>(state->joint);
    return j ? j->GetJointSpeed() * kRad2Deg : 0;
}

// The world's side of hinges: made when both bodies exist, kept in step with the fields.

b2Body* PhysicsWorld::GroundBody() {
    if (!ground_) {
        // A default b2BodyDef is a static body at the origin without rotation, so its local space
        // equals world space and connectedAnchor can be read as a world position.
        b2BodyDef bd;
        ground_ = world_->CreateBody(&bd);
    }
    return ground_;
}

void PhysicsWorld::DestroyJoint(HingeJoint& j) {
    if (!j.state->joint) return;
    b2Joint* joint = j.state->joint;
    j.state->joint = nullptr;
    // A sleeping body is not simulated, so both are woken to move freely once the pin is gone;
    // this has to happen while the joint still exists.
    joint->GetBodyA()->SetAwake(true);
    joint->GetBodyB()->SetAwake(true);
    world_->DestroyJoint(joint);
}

// Box2D calls this when it destroys a joint along with one of its bodies. The joint is already
// going, so the hinge only forgets it and must not destroy it again.
void PhysicsWorld::SayGoodbye(b2Joint* joint) {
    auto* j = reinterpret_cast<HingeJoint*>(joint->GetUserData().pointer);
    if (j) {
        j->state->joint = nullptr;
        j->state->dirty = true;
    }
}

void PhysicsWorld::SyncJoint(HingeJoint& j) {
    if (j.state->ownBodyKey != Component::listsVersion()) {
        j.state->ownBody = j.GetComponent<Rigidbody>();
        j.state->ownBodyKey = Component::listsVersion();
    }
    Rigidbody* own = j.state->ownBody;
    b2Body* bodyB = own && own->state->registered ? own->state->body : nullptr;
    Rigidbody* other = j.connectedBody.get();
    // A connected body that is not registered yields null, not the ground, so the hinge waits for
    // it instead of pinning to the world.
    b2Body* bodyA = other ? (other->state->registered ? other->state->body : nullptr) : GroundBody();
    // A Box2D joint cannot change its bodies, so a different body means a new joint.
    if (j.state->joint && (j.state->joint->GetBodyB() != bodyB || j.state->joint->GetBodyA() != bodyA)) DestroyJoint(j);
    // Returning here leaves dirty set; Box2D also requires two different bodies.
    if (!bodyA || !bodyB || bodyA == bodyB) return;
    if (!j.state->joint) {
        Vec3 s = j.transform()->lossyScale();
        // Box2D bodies carry no scale, so it is applied by hand: anchor (0.5, 0) at scale (2, 1)
        // becomes (1, 0).
        Vec2 localB{j.anchor.x * s.x, j.anchor.y * s.y};
        b2Vec2 worldAnchor = bodyB->GetWorldPoint(ToB2(localB));
        b2RevoluteJointDef jd;
        jd.bodyA = bodyA;
        jd.bodyB = bodyB;
        jd.localAnchorB = ToB2(localB);
        if (j.autoConfigureConnectedAnchor) {
            jd.localAnchorA = bodyA->GetLocalPoint(worldAnchor);
            j.connectedAnchor = FromB2(jd.localAnchorA);
        } else {
            jd.localAnchorA = ToB2(j.connectedAnchor);
        }
        // The present relative angle becomes zero, the pose from which limits and jointAngle are
        // measured.
        jd.referenceAngle = bodyB->GetAngle() - bodyA->GetAngle();
        jd.collideConnected = j.enableCollision;
        jd.userData.pointer = reinterpret_cast<uintptr_t>(&j);
        j.state->joint = world_->CreateJoint(&jd);
        j.state->appliedBytesValid = false;  // a new joint starts from Box2D's defaults
    }
    // Motor and limit fields unchanged since they were last applied: nothing to do (the
    // world syncs at every query, and most joints never change).
    const auto* fields = reinterpret_cast<const unsigned char*>(&j.useMotor);
    // Relies on the motor and limit fields being declared together, from useMotor to upperAngle.
    // Bytes beyond the size of appliedBytes are not compared.
    size_t fieldBytes = std::min(size_t(reinterpret_cast<const unsigned char*>(&j.upperAngle + 1) - fields),
                                 sizeof(j.state->appliedBytes));
    if (j.state->appliedBytesValid && std::memcmp(fields, j.state->appliedBytes, fieldBytes) == 0) {
        j.state->dirty = false;
        return;
    }
    auto* rev = static_cast<b2RevoluteJoint*>(j.state->joint);
    if (rev->IsMotorEnabled() != j.useMotor) rev->EnableMotor(j.useMotor);
    if (rev->GetMotorSpeed() != j.motorSpeed * kDeg2Rad) rev->SetMotorSpeed(j.motorSpeed * kDeg2Rad);
    if (rev->GetMaxMotorTorque() != j.maxMotorTorque) rev->SetMaxMotorTorque(j.maxMotorTorque);
    if (rev->IsLimitEnabled() != j.useLimits) rev->EnableLimit(j.useLimits);
    // Box2D needs lower <= upper, so swapped limits are put in order: 30 and -45 become -45 to 30
    // degrees.
    float lo = std::min(j.lowerAngle, j.upperAngle) * kDeg2Rad, hi = std::max(j.lowerAngle, j.upperAngle) * kDeg2Rad;
    if (rev->GetLowerLimit() != lo || rev->GetUpperLimit() != hi) rev->SetLimits(lo, hi);
    std::memcpy(j.state->appliedBytes, fields, fieldBytes);
    j.state->appliedBytesValid = true;
    j.state->dirty = false;
}

}  // namespace eng
