/*
 * Ties the physics world to the engine's frame loop. Install registers the system once and hooks
 * tile layers; after that each PhysicsStep advances the shared world by the fixed timestep, and
 * AfterPhysics hands it the fraction of a step at which bodies are to be drawn.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BuoyancyEffector.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/CompositeCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TiledMap.h"
#include "engine/core/Time.h"

namespace eng {

void Physics::CountSolverTime(bool on) { PhysicsWorld::Get().timeSolver = on; }

double Physics::solverSeconds() { return PhysicsWorld::Get().solverSeconds; }

PhysicsSystem& PhysicsSystem::Get() {
    static PhysicsSystem s;
    return s;
}

// Rigidbody::OnEnable calls this every time a body is enabled. The flag is set before the work, so
// repeated and nested calls return at once and AddSystem gets the system a single time.
void PhysicsSystem::Install() {
    static bool installed = false;
    if (installed) return;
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
        // A composite already on the layer object is reused, so its own settings stay and only the
        // tiles are set.
        auto* ground = layerObject.GetComponent<CompositeCollider>();
        if (!ground) ground = layerObject.AddComponent<CompositeCollider>();
        ground->SetTiles(layer);
    };
}

void PhysicsSystem::PhysicsStep() {
    PhysicsWorld::Get().Step(Time::fixedDeltaTime());
    ++steps_;
}

void PhysicsSystem::AfterPhysics() { PhysicsWorld::Get().SetDrawOffsets(Time::fixedStepFraction()); }

void PhysicsSystem::SceneUnloaded() {
    PhysicsWorld::Get().ResetIfEmpty();
    // The count restarts on every unload, whatever ResetIfEmpty decides.
    steps_ = 0;
}

}  // namespace eng
