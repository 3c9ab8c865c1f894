/*
 * Registers colliders with the physics world as they are enabled and disabled, builds their world
 * shapes and finds the rigid body each belongs to. Shapes are computed anew on each call, so
 * queries see the transform as it stands. The body lookup is cached against the world's body epoch
 * and the chain of parents.
 */
#include "engine/physics/Collider.h"

#include <cstdint>
#include <string>
#include <typeinfo>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {
Matrix4x4 PlacementOf(const Component& c) {
    const Transform* t = c.transform();
    return t != nullptr ? t->localToWorldMatrix() : Matrix4x4::identity();
}
}  // namespace

void Collider::NotePlacementChange() { GameObject::NotePlacementChange(); }

// Get makes the world on first use, so without an engine, or while it is being torn down, the
// collider stays unregistered.
void Collider::OnEnable() {
    Engine* e = Engine::CurrentOrNull();
    if (e != nullptr && !e->tearingDown()) PhysicsWorld::Get().Register(this);
}

// Find rather than Get: switching a collider off must not create a world.
void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Unregister(this);
}

Bounds Collider::bounds() const {
    if (!enabled() || gameObject() == nullptr || !gameObject()->activeInHierarchy()) return Bounds();
    return ComputeWorldShape().bounds();
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    return ComputeWorldShape().ClosestPoint(position);
}

// Goes through bounds(), so a disabled or inactive collider answers from the empty box at the
// origin, while ClosestPoint still uses the real shape.
Vector3 Collider::ClosestPointOnBounds(const Vector3& position) const {
    return bounds().ClosestPoint(position);
}

Rigidbody* Collider::attachedRigidbody() const {
    const PhysicsWorld* w = PhysicsWorld::Find();
    return w != nullptr ? CachedBody(w->bodyEpoch()) : FindBody(transform());
}

Rigidbody* Collider::CachedBody(uint32_t epoch) const {
    // A body on the collider's own object is found before any ancestor's and before any body added to the
    // object after it, so while it lives neither the chain above nor bodies made elsewhere change the answer.
    if (const Rigidbody* own = bodyCache_.get(); own != nullptr && own->gameObject() == gameObject()) {
        bodyEpoch_ = epoch;
        return bodyCache_.get();
    }
    // A fingerprint of the parent chain: re-parenting anywhere above the collider changes it.
    uint64_t chain = 1469598103934665603ull;
    for (const Transform* t = transform(); t != nullptr; t = t->parent())
        chain = (chain ^ reinterpret_cast<uintptr_t>(t)) * 1099511628211ull;
    // A null answer is cached too. WasDestroyed is needed besides the epoch: the world raises the
    // epoch for a destroyed body only when a step finds it in the list, and idle bodies have left
    // that list.
    if (epoch == bodyEpoch_ && chain == bodyChain_ && !bodyCache_.WasDestroyed()) return bodyCache_.get();
    bodyCache_ = Ptr<Rigidbody>(FindBody(transform()));
    bodyChain_ = chain;
    bodyEpoch_ = epoch;
    return bodyCache_.get();
}

// The nearest object wins, and on one object the first live Rigidbody in component order.
Rigidbody* Collider::FindBody(const Transform* from) {
    // Rigidbody is final, so comparing the exact type is enough.
    for (const Transform* t = from; t != nullptr; t = t->parent()) {
        const GameObject* go = t->gameObject();
        if (go == nullptr) break;
        for (const auto& comp : go->components()) {
            Component* c = comp.get();
            if (c != nullptr && typeid(*c) == typeid(Rigidbody) && !c->IsDestroyed())
                return static_cast<Rigidbody*>(c);
        }
    }
    return nullptr;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) const {
    return PhysicsWorld::RaycastOne(this, ray.origin(), ray.direction(), maxDistance, &hitInfo);
}

detail::WorldShape BoxCollider::ComputeWorldShape() const {
    return detail::WorldShape::Box(PlacementOf(*this), m_Center, m_Size);
}

detail::WorldShape SphereCollider::ComputeWorldShape() const {
    return detail::WorldShape::Sphere(PlacementOf(*this), m_Center, m_Radius);
}

detail::WorldShape CapsuleCollider::ComputeWorldShape() const {
    return detail::WorldShape::Capsule(PlacementOf(*this), m_Center, m_Radius, m_Height, m_Direction);
}

void CapsuleCollider::SetDirection(int32_t axis) {
    if (axis < 0 || axis > 2) {
        Debug::LogError(
            "CapsuleCollider.direction must be 0 (x), 1 (y) or 2 (z), not " + std::to_string(axis) + ".",
            this);
        // The old axis stays: SetDirection(3) on a new capsule logs and leaves it at 1 (y).
        return;
    }
    m_Direction = axis;
}

void Collider::SetContactParty(uint8_t kind, Component* party) {
    // A null party forces the kind to 0, so a kind is never stored without a component.
    partyKind_ = party != nullptr ? kind : 0;
    party_ = party;
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::BoxCollider)
ENGINE_COMPONENT_DEFINE(engine::SphereCollider)
ENGINE_COMPONENT_DEFINE(engine::CapsuleCollider)
