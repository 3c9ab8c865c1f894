/*
 * Forwards the static calls to the current engine's PhysicsWorld. Queries look the world up with
 * Find and answer false or an empty list when there is none, while settings, the layer matrix and
 * Simulate go through Get, which needs a current engine and makes the world on first use. The Ray
 * overloads unpack the ray and call the vector ones.
 */
#include "engine/physics/Physics.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Transform* RaycastHit::transform() const {
    Collider* c = collider_.get();
    return c != nullptr ? c->transform() : nullptr;
}

// Looked up when asked, not when the ray hit, so re-parenting the collider in between can change
// the answer.
Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider_.get();
    return c != nullptr ? c->attachedRigidbody() : nullptr;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
                      int32_t layerMask, QueryTriggerInteraction triggers) {
    const PhysicsWorld* w = PhysicsWorld::Find();
    // hitInfo is written only on a hit; after a miss it holds what it held before.
    return w != nullptr && w->Raycast(origin, direction, maxDistance, layerMask, triggers, &hitInfo);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
    const PhysicsWorld* w = PhysicsWorld::Find();
    // The null hit drops only the details: the world still searches for the nearest collider
    // instead of stopping at the first one met.
    return w != nullptr && w->Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin(), ray.direction(), hitInfo, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin(), ray.direction(), maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin(), ray.direction(), maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    const PhysicsWorld* w = PhysicsWorld::Find();
    if (w == nullptr) return {};
    return w->RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    const PhysicsWorld* w = PhysicsWorld::Find();
    if (w == nullptr) return {};
    // A negative or NaN radius finds nothing; zero tests a single point.
    return w->OverlapSphere(position, radius, layerMask, triggers);
}

// Changes a bit in both layers' masks, which keeps the matrix symmetric: ignoring 3 and 5 clears
// bit 5 of mask 3 and bit 3 of mask 5. Contacts heed it; queries do not read it.
void Physics::IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore) {
    PhysicsWorld::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int32_t layer1, int32_t layer2) {
    return PhysicsWorld::Get().GetIgnoreLayerCollision(layer1, layer2);
}

// A layer that meets all 32 gives -1, every bit set; an invalid one gives 0 and an error line.
int32_t Physics::GetLayerCollisionMask(int32_t layer) {
    return PhysicsWorld::Get().GetLayerCollisionMask(layer);
}

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity; }
void Physics::SetGravity(const Vector3& g) { PhysicsWorld::Get().gravity = g; }
bool Physics::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool value) { PhysicsWorld::Get().queriesHitTriggers = value; }
bool Physics::autoSimulation() { return PhysicsWorld::Get().autoSimulation; }
void Physics::SetAutoSimulation(bool value) { PhysicsWorld::Get().autoSimulation = value; }
// Runs whether or not autoSimulation is on; a call from inside a trigger callback is logged and
// ignored, since a step is already running.
void Physics::Simulate(float step) { PhysicsWorld::Get().Simulate(step); }

void RegisterPhysicsTypes() {
    ComponentTypes::Register<Collider>();
    ComponentTypes::Register<BoxCollider>();
    ComponentTypes::Register<SphereCollider>();
    ComponentTypes::Register<CapsuleCollider>();
    ComponentTypes::Register<Rigidbody>();
}

}  // namespace engine
