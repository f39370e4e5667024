// Base of every collider. A collider belongs to the nearest Rigidbody on its object or
// up its parents; with none it is fixed in the world. A trigger (isTrigger) reports
// overlaps instead of pushing. Contacts reach every behaviour on the collider's own
// object and on its body's object.
//
// Change the fields that shape a collider (isTrigger, offset, sizes, material) through
// their setters once it is in the world: a setter that changes a value marks the
// collider, and only marked colliders have their shapes rebuilt before the next step
// (which ends their current contacts, with exit callbacks, and starts them again).
// Code that edits a member in place (a point list) calls ShapeChanged() afterwards.
// Members written before the collider is first enabled need no setter.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"  // so users of the body can call GetComponent
#include "engine/render/SpriteRenderer.h"  // Bounds

class b2Fixture;
class b2Body;

namespace eng {

class Rigidbody;

// One convex piece or chain of a collider in its object's local space (before scale).
struct ShapeDesc {
    enum class Kind { Circle, Polygon, Loop, Chain, Edge };
    Kind kind = Kind::Circle;
    std::vector<Vec2> points;   // polygon corners (counter-clockwise), loop/chain/edge vertices
    Vec2 center;                // circle centre
    float radius = 0;           // circle radius; rounding of polygons, loops and edges
};

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec2 offset{0, 0};
    AssetPath sharedMaterial;   // "data/materials/<name>.json"; empty: friction 0.4, no bounce
    float density = 1;          // only used by bodies with useAutoMass (and buoyancy)

    // The body this collider moves with (null when it is fixed in the world).
    Rigidbody* attachedRigidbody() const;
    // World axis-aligned box of the collider's shapes.
    Bounds bounds() const;
    bool OverlapPoint(Vec2 worldPoint) const;
    // True while this collider touches (or overlaps, for triggers) the other one.
    bool IsTouching(const Collider* other) const;
    bool IsTouchingLayers(int layerMask = ~0) const;
    // Whether the collider is in the physics world now.
    bool inWorld() const;

    void setIsTrigger(bool on) { Set(isTrigger, on); }
    void setOffset(Vec2 o) { Set(offset, o); }
    void setSharedMaterial(const AssetPath& m) { Set(sharedMaterial, m); }
    void setDensity(float d) { Set(density, d); }
    // The shapes are rebuilt before the next step.
    void ShapeChanged();
    void FieldWritten() override { ShapeChanged(); }

    // The collider's shapes in its object's local space, offset applied.
    virtual void BuildShapes(std::vector<ShapeDesc>& out) const = 0;
    // Changes whenever a field that shapes the collider changes (builds that check the
    // setters were used compare it; nothing else reads it each step).
    virtual uint64_t ShapeHash() const;

    void OnEnable() override;
    void OnDisable() override;

    // Engine side.
    struct State {
        bool registered = false;
        bool dirty = true;
        unsigned long long order = 0;  // registration order: colliders sync in it
        int syncSlot = -1;             // place on the world's to-sync list, -1: not on it
        Transform* watched = nullptr;  // the transform watched for moves while registered
        std::vector<b2Fixture*> fixtures;
        b2Body* body = nullptr;        // the body the fixtures hang on
        Rigidbody* rigidbody = nullptr;
        // The body found above the collider at the last look, and the parent changes and
        // body registrations it was found under (it stands while neither has changed).
        Rigidbody* lookedUpBody = nullptr;
        unsigned long long lookupParentChanges = ~0ull, lookupRegistrations = ~0ull;
        bool ownsStaticBody = false;   // a bodiless collider has a static body of its own
        uint64_t builtHash = 0;
        int builtLayer = -1;
        unsigned syncedChanges = 0;
        Vec2 relPosition;              // pose of the collider's object in the body's frame
        float relRotation = 0;
        Vec2 relScale{1, 1};
        unsigned serial = 0;           // grows on every rebuild or removal
        unsigned long long listenKey = ~0ull;  // Component::listsVersion() when `listens` was worked out
        bool listens = false;          // a behaviour on the object hears contacts
    };
    Fresh<State> state;

protected:
    template <class T>
    void Set(T& member, const T& value) {
        if (member == value) return;
        member = value;
        ShapeChanged();
    }
    static uint64_t HashFloats(uint64_t h, const float* v, size_t n);
    uint64_t BaseHash() const;
};

}  // namespace eng
