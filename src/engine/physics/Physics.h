// World queries and settings: ray casts, overlaps, gravity and the layer collision
// matrix (assets/data/physics_layers.json, see docs/physics.md).
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Collider;
class SceneObject;

// Bit of one layer (0..31) in a layer mask.
constexpr int LayerMask(int layer) { return int(1u << unsigned(layer)); }

struct RaycastHit {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics {
public:
    // Nearest collider on a masked layer along the ray, triggers included. A ray that
    // starts inside a collider hits it at distance 0 (normal against the ray).
    static RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask = ~0);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask = ~0);
    // A collider on a masked layer overlapping the circle / point / box (triggers included).
    static Collider* OverlapCircle(Vec2 center, float radius, int layerMask = ~0);
    static std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius, int layerMask = ~0);
    static Collider* OverlapPoint(Vec2 point, int layerMask = ~0);
    static Collider* OverlapBox(Vec2 center, Vec2 size, float angleDegrees, int layerMask = ~0);

    // World gravity in m/s² (read by the world before every step).
    static inline Vec2 gravity{0, -9.81f};

    // The layer collision matrix: whether colliders on the two layers touch at all.
    // Rays ignore the matrix (they use their mask).
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // Layers whose colliders touch colliders on `layer`.
    static int GetLayerCollisionMask(int layer);
    // Reads the matrix and layer names from a file under assets/; throws DataError naming
    // the file and the problem. The default file is read once on first use.
    static void LoadLayerMatrix(const std::string& path = "data/physics_layers.json");
    static void ResetLayerMatrix();  // everything touches everything
    static int NameToLayer(const std::string& name);  // −1 if unknown
    static std::string LayerToName(int layer);
    // Mask of the named layers.
    static int GetMask(const std::vector<std::string>& names);

    // Wall seconds spent inside the solver's steps (Box2D's own work, without the syncing
    // and callbacks around it), counted once switched on: benchmarks read from it the
    // floor that a level's physics content sets whatever the rest of the frame costs.
    static void CountSolverTime(bool on);
    static double solverSeconds();
};

}  // namespace eng
