/*
 * Hooks physics into the engine. The first Install adds the system and the tile-map ground hook;
 * after that each PhysicsStep advances the shared world by one fixed time step and counts it.
 * Unloading a scene zeroes the count and asks the world to reset if it is empty.
 */
#include "engine/PhysicsSystem.h"

#include "engine/BoxCollider.h"
#include "engine/BuoyancyEffector.h"
#include "engine/CircleCollider.h"
#include "engine/CompositeCollider.h"
#include "engine/EdgeCollider.h"
#include "engine/HingeJoint.h"
#include "engine/PhysicsWorld.h"
#include "engine/PolygonCollider.h"
#include "engine/Rigidbody.h"
#include "engine/SceneObject.h"
#include "engine/TiledMap.h"
#include "engine/Time.h"

namespace eng {

PhysicsSystem& PhysicsSystem::Get() {
    static PhysicsSystem s;
    return s;
}

void PhysicsSystem::Install() {
    static bool installed = false;
    if (installed) return;
    // Set before the work below, so a call arriving during it returns at once instead of adding
    // the system twice.
    installed = true;
    // Touching every class keeps its registration linked in, so scene files can name them.
    Rigidbody::StaticType();
    CircleCollider::StaticType();
    BoxCollider::StaticType();
    PolygonCollider::StaticType();
    EdgeCollider::StaticType();
    CompositeCollider::StaticType();
    HingeJoint::StaticType();
    BuoyancyEffector::StaticType();
    Engine::Get().AddSystem(&Get());
    // Ground layers of a level become one composite collider of merged outlines.
    TiledHooks::Get().addGround = [](SceneObject& layerObject, const TileLayerData& layer) {
        // A composite already on the layer object is reused, so running the hook again on it adds
        // no second collider.
        auto* ground = layerObject.GetComponent<CompositeCollider>();
        if (!ground) ground = layerObject.AddComponent<CompositeCollider>();
        ground->SetTiles(layer);
    };
}

void PhysicsSystem::PhysicsStep() {
    PhysicsWorld::Get().Step(Time::fixedDeltaTime());
    ++steps_;
}

void PhysicsSystem::SceneUnloaded() {
    PhysicsWorld::Get().ResetIfEmpty();
    steps_ = 0;
}

}  // namespace eng
