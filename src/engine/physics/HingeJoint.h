// Pins the object's Rigidbody to another body (or to the world) at an anchor point, so
// it can only turn about it. Disabling the component removes the pin.
#pragma once
#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/core/Reflection.h"

class b2Joint;

namespace eng {

class Rigidbody;

class HingeJoint : public Component {
    ROLLIVAN_COMPONENT(HingeJoint)
public:
    static void Reflect(FieldTable<HingeJoint>& t);

    Ref<Rigidbody> connectedBody;            // null: pinned to the world
    Vec2 anchor{0, 0};                       // in the object's local space
    Vec2 connectedAnchor{0, 0};              // in the connected body's local space (world if none)
    bool autoConfigureConnectedAnchor = true;  // connectedAnchor = where anchor is when the joint is made
    bool enableCollision = false;            // the two bodies collide with each other
    bool useMotor = false;
    float motorSpeed = 0;                    // degrees per second
    float maxMotorTorque = 10000;
    bool useLimits = false;
    float lowerAngle = 0, upperAngle = 0;    // degrees, relative to the pose when made

    // Current angle (degrees, relative to the pose when made) and angular speed.
    float jointAngle() const;
    float jointSpeed() const;
    bool isConnected() const { return state->joint != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

    struct State {
        b2Joint* joint = nullptr;
        bool registered = false;
        bool dirty = true;
        Rigidbody* ownBody = nullptr;                 // the object's Rigidbody, looked up
        unsigned long long ownBodyKey = ~0ull;        // at this Component::listsVersion()
        unsigned char appliedBytes[32] = {};          // motor and limit fields as last applied
        bool appliedBytesValid = false;
    };
    Fresh<State> state;
};

}  // namespace eng
