// The 2D physics body of a scene object. Colliders on the object and on its children
// (down to the next body) move with it. Units: metres, seconds, kilograms, degrees.
//
// Field changes made straight on the members (bodyType, simulated, mass, ...) reach the
// physics world before the next step; the setters apply them at once.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"  // so users of the body can call GetComponent

class b2Body;

namespace eng {

enum class BodyType { Dynamic, Kinematic, Static };
// Force: applied over the next step (velocity change = force / mass × step).
// Impulse: velocity change = impulse / mass at once.
enum class ForceMode { Force, Impulse };

class Rigidbody : public Component {
    ROLLIVAN_COMPONENT(Rigidbody)
public:
    static void Reflect(FieldTable<Rigidbody>& t);

    BodyType bodyType = BodyType::Dynamic;
    bool simulated = true;      // false: out of the world (no motion, no contacts, no ray hits)
    float mass = 1;             // kilograms, unless useAutoMass
    bool useAutoMass = false;   // mass from the colliders' area × density
    float gravityScale = 1;
    float linearDrag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    bool continuous = false;    // swept collision for fast bodies
    bool startAwake = true;

    bool isKinematic() const { return bodyType == BodyType::Kinematic; }
    void setKinematic(bool on) { setBodyType(on ? BodyType::Kinematic : BodyType::Dynamic); }
    void setBodyType(BodyType t);
    void setSimulated(bool on);

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    // Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    // World position and Z rotation (degrees) of the body; setting them teleports it.
    Vec2 position() const;
    void setPosition(Vec2 p);
    float rotation() const;
    void setRotation(float degrees);
    // Kinematic bodies: reach this pose by the end of the next step, pushing what is in
    // the way. Dynamic bodies: teleport.
    void MovePosition(Vec2 p);
    void MoveRotation(float degrees);

    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);

    // Mass actually used by the world (after useAutoMass), and the centre of mass.
    float currentMass() const;
    Vec2 worldCenterOfMass() const;
    bool IsSleeping() const;
    void WakeUp();
    // Velocity of the body at a world point (includes rotation).
    Vec2 GetPointVelocity(Vec2 worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;

    // Engine side.
    struct State {
        b2Body* body = nullptr;
        bool registered = false;
        Vec2 velocity;             // kept while the body is not in the world
        float angularVelocity = 0;
        // Field values last pushed to the world, to notice direct member writes.
        BodyType appliedType = BodyType::Dynamic;
        bool appliedSimulated = true;
        float appliedMass = 1, appliedGravity = 1, appliedLinearDrag = 0, appliedAngularDrag = 0;
        bool appliedAutoMass = false, appliedFreeze = false, appliedContinuous = false;
        unsigned char appliedBytes[48] = {};  // the fields' bytes as last applied (PhysicsWorld)
        bool appliedBytesValid = false;
        unsigned syncedChanges = 0;  // transform change count after the last write-back
        unsigned syncedOwnChanges = 0;  // the part of it made on this transform itself
        bool carried = false;        // moving with a swept kinematic parent this step
        Vec2 carryVelocity;
        float carryAngularVelocity = 0;
        bool moveTarget = false;     // a MovePosition/MoveRotation is pending
        Vec2 targetPosition;
        float targetRotation = 0;
        bool hasTargetRotation = false;
        bool drivenVelocity = false; // the last step's velocity came from a transform move
        Vec2 userVelocity;
        float userAngularVelocity = 0;
        bool massDirty = true;
        unsigned long long listenKey = ~0ull;  // Component::listsVersion() when `listens` was worked out
        bool listens = false;
        int depth = -1;                 // parents above the object, for the write-back order
        // Pose before and after the last step (world, degrees), to draw the body between them.
        Vec2 stepFrom, stepTo;
        float stepFromRotation = 0, stepToRotation = 0;
        bool stepped = false;
    };
    Fresh<State> state;
};

}  // namespace eng

ROLLIVAN_ENUM_NAMES(eng::BodyType, "Dynamic", "Kinematic", "Static")
ROLLIVAN_ENUM_NAMES(eng::ForceMode, "Force", "Impulse")
