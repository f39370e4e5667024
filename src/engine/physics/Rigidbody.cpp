/*
 * Lets callers use a body the same way whether or not it is in the physics world. Without a Box2D
 * body the methods fall back on the stored velocity, the mass field and the transform; with one
 * they read and write Box2D, converting between degrees and radians. Poses set by hand go to both
 * the transform and the body, while kinematic moves are only recorded in the state as a target for
 * the next step.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/core/SceneObject.h"

namespace eng {

ROLLIVAN_REGISTER(Rigidbody)

void Rigidbody::Reflect(FieldTable<Rigidbody>& t) {
    // Only the settings are listed; live state such as the velocity stays out of the table.
    t.FIELD(bodyType)
        .FIELD(simulated)
        .FIELD(mass)
        .FIELD(useAutoMass)
        .FIELD(gravityScale)
        .FIELD(linearDrag)
        .FIELD(angularDrag)
        .FIELD(freezeRotation)
        .FIELD(continuous)
        .FIELD(startAwake);
}

void Rigidbody::OnEnable() {
    // Comes before Add, so the system that steps the world is registered by the time the body
    // joins it.
    PhysicsSystem::Install();
    PhysicsWorld::Get().Add(this);
}

void Rigidbody::OnDisable() { PhysicsWorld::Get().Remove(this); }

void Rigidbody::setBodyType(BodyType t) {
    bodyType = t;
    if (state->body) PhysicsWorld::Get().SyncStructure();
}

void Rigidbody::setSimulated(bool on) {
    simulated = on;
    if (state->body) PhysicsWorld::Get().SyncStructure();
}

Vec2 Rigidbody::velocity() const {
    if (!state->body) return state->velocity;
    // After a transform move the Box2D velocity belongs to that move, so callers get back the
    // velocity they set themselves.
    return state->drivenVelocity ? state->userVelocity : FromB2(state->body->GetLinearVelocity());
}

void Rigidbody::setVelocity(Vec2 v) {
    state->velocity = v;
    if (!state->body) return;
    if (state->drivenVelocity) state->userVelocity = v;
    else state->body->SetLinearVelocity(ToB2(v));
    // The driven branch calls no Box2D setter, so this is what wakes the body there. Setting zero
    // leaves a sleeping body asleep.
    if (v.x != 0 || v.y != 0) state->body->SetAwake(true);
}

float Rigidbody::angularVelocity() const {
    if (!state->body) return state->angularVelocity;
    // userAngularVelocity is in radians like Box2D's value, while state->angularVelocity is in
    // degrees; that is why the return above needs no conversion.
    float w = state->drivenVelocity ? state->userAngularVelocity : state->body->GetAngularVelocity();
    return w * kRad2Deg;
}

void Rigidbody::setAngularVelocity(float degreesPerSecond) {
    state->angularVelocity = degreesPerSecond;
    if (!state->body) return;
    float w = degreesPerSecond * kDeg2Rad;
    if (state->drivenVelocity) state->userAngularVelocity = w;
    else state->body->SetAngularVelocity(w);
    if (w != 0) state->body->SetAwake(true);
}

Vec2 Rigidbody::position() const {
    if (!state->body) return transform() ? transform()->position().xy() : Vec2{};
    return FromB2(state->body->GetPosition());
}

float Rigidbody::rotation() const {
    if (!state->body) return transform() ? transform()->rotation() : 0;
    return state->body->GetAngle() * kRad2Deg;
}

void Rigidbody::setPosition(Vec2 p) {
    if (transform()) transform()->setPosition(p);
    if (!state->body) return;
    PhysicsWorld::Get().Teleport(*state->body, ToB2(p), state->body->GetAngle());
    state->body->SetAwake(true);
    // A teleport cancels a pending move, which would otherwise still pull the body to its old
    // target. Clearing drivenVelocity makes velocity() read the body again.
    state->moveTarget = false;
    state->drivenVelocity = false;
    MarkSynced(state.value, *transform());
}

void Rigidbody::setRotation(float degrees) {
    if (transform()) transform()->setRotation(degrees);
    if (!state->body) return;
    PhysicsWorld::Get().Teleport(*state->body, state->body->GetPosition(), degrees * kDeg2Rad);
    state->body->SetAwake(true);
    MarkSynced(state.value, *transform());
}

// For a kinematic body nothing moves yet: position() keeps giving the old pose until a step runs,
// and a second call before then replaces the target.
void Rigidbody::MovePosition(Vec2 p) {
    if (!state->body || bodyType != BodyType::Kinematic) {
        setPosition(p);
        return;
    }
    state->moveTarget = true;
    state->targetPosition = p;
}

void Rigidbody::MoveRotation(float degrees) {
    if (!state->body || bodyType != BodyType::Kinematic) {
        setRotation(degrees);
        return;
    }
    // One flag covers both parts of the pose, so a turn alone needs a position too: the current
    // one, or a stale target would be used. A target already set by MovePosition is kept.
    if (!state->moveTarget) state->targetPosition = position();
    state->moveTarget = true;
    state->hasTargetRotation = true;
    state->targetRotation = degrees;
}

// Without a body, an impulse of 6 on a mass of 2 adds 3 to the stored velocity. The mass field is
// the divisor even with useAutoMass on, and a plain force is dropped.
void Rigidbody::AddForce(Vec2 force, ForceMode mode) {
    b2Body* b = state->body;
    if (!b) {
        // Not in the world yet: an impulse still changes the velocity it will start with.
        if (mode == ForceMode::Impulse && mass > 0) state->velocity += force / mass;
        return;
    }
    if (mode == ForceMode::Impulse) b->ApplyLinearImpulseToCenter(ToB2(force), true);
    else b->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
    b2Body* b = state->body;
    // The point is ignored without a body, so no spin results.
    if (!b) return AddForce(force, mode);
    if (mode == ForceMode::Impulse) b->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    else b->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody::AddTorque(float torque, ForceMode mode) {
    b2Body* b = state->body;
    // Unlike AddForce, even an impulse is lost here when there is no body.
    if (!b) return;
    if (mode == ForceMode::Impulse) b->ApplyAngularImpulse(torque, true);
    else b->ApplyTorque(torque, true);
}

float Rigidbody::currentMass() const {
    if (!state->body) return mass;
    // Pending mass changes are applied first, or GetMass would return the old figure.
    if (state->massDirty) PhysicsWorld::Get().SyncStructure(false);
    return state->body->GetMass();
}

Vec2 Rigidbody::worldCenterOfMass() const { return state->body ? FromB2(state->body->GetWorldCenter()) : position(); }

bool Rigidbody::IsSleeping() const { return state->body && !state->body->IsAwake(); }

void Rigidbody::WakeUp() {
    if (state->body) state->body->SetAwake(true);
}

// With a body this uses Box2D's actual velocity, even when velocity() reports the one the caller
// set. Without one, rotation is left out and every point gets the same answer.
Vec2 Rigidbody::GetPointVelocity(Vec2 worldPoint) const {
    if (!state->body) return velocity();
    return FromB2(state->body->GetLinearVelocityFromWorldPoint(ToB2(worldPoint)));
}

}  // namespace eng
