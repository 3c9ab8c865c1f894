#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

// What a ray met.
class RaycastHit {
public:
    Vector3 point() const { return point_; }
    Vector3 normal() const { return normal_; }
    float distance() const { return distance_; }
    // Null once the collider is destroyed.
    Collider* collider() const { return collider_.get(); }
    Transform* transform() const;
    Rigidbody* rigidbody() const;

private:
    friend class PhysicsWorld;
    Vector3 point_;
    Vector3 normal_;
    float distance_ = 0.0f;
    Ptr<Collider> collider_;
};

// The physics world of the running engine: its settings, its queries and its layer collision matrix.
// Each engine has its own world (made on first use), so the settings start fresh with every engine.
class Physics {
public:
    static constexpr int32_t IgnoreRaycastLayer = 1 << 2;
    static constexpr int32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int32_t AllLayers = ~0;

    // The first collider the ray meets within maxDistance on the layers of the mask. Colliders that hold
    // the ray's origin are not met. Without an engine nothing is met.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo,
                        float maxDistance = Mathf::Infinity, int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                        int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                        int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider the ray meets, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = Mathf::Infinity, int32_t layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
        int32_t layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The colliders touching or inside the sphere, in the order they joined the world.
    static std::vector<Collider*> OverlapSphere(
        const Vector3& position, float radius, int32_t layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The layer collision matrix: whether colliders of the two layers never meet. Symmetric; all layers
    // meet each other at first. Layers outside 0..31 are refused with an error line.
    static void IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int32_t layer1, int32_t layer2);
    // The layers that `layer` meets, as a mask.
    static int32_t GetLayerCollisionMask(int32_t layer);

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    // Whether queries meet triggers when asked with UseGlobal (true at first).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    // Whether the engine's fixed steps run the physics step (true at first).
    static bool autoSimulation();
    static void SetAutoSimulation(bool value);
    // Runs one physics step of `step` seconds now: bodies move, then trigger contacts are reported.
    static void Simulate(float step);
};

// Registers the physics component types by name for templates and scripts.
void RegisterPhysicsTypes();

}  // namespace engine
