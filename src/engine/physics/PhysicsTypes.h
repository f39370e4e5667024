// Plain value types shared by the physics components: contact reports and a field
// wrapper for engine state that must never be copied with a component.
#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Collider;
class Rigidbody;
class SceneObject;

// One point of a solid contact, as seen by the receiver: the normal points from the
// other collider towards ours; normalImpulse is what the last step's solver applied.
struct ContactPoint {
    Vec2 point;
    Vec2 normal;
    float normalImpulse = 0;
    float tangentImpulse = 0;
};

// A solid contact as one side receives it.
struct Collision {
    Collider* collider = nullptr;       // the other collider
    Collider* otherCollider = nullptr;  // ours
    SceneObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;     // the other collider's body (null for bodiless ground)
    Vec2 relativeVelocity;              // the other's velocity minus ours, at the time of the report
    std::vector<ContactPoint> contacts;
    int contactCount() const { return int(contacts.size()); }
    ContactPoint GetContact(int i) const { return contacts.at(size_t(i)); }
};

// Engine state held inside a component: a copy of the component starts without it.
template <class T>
struct Fresh {
    T value{};
    Fresh() = default;
    Fresh(const Fresh&) {}
    Fresh& operator=(const Fresh&) { return *this; }
    T* operator->() { return &value; }
    const T* operator->() const { return &value; }
};

}  // namespace eng
