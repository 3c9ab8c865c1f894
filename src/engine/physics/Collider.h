#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Rigidbody;
class RaycastHit;
class PhysicsWorld;

// A shape of an object in the physics world. It takes part while it is enabled, its object is active and
// the rigid body it belongs to (if any) detects collisions. Triggers report overlaps to the components
// of both objects (OnTriggerEnter, OnTriggerStay, OnTriggerExit) during the physics step. Switching a
// touching collider off (disabling it, deactivating or destroying its object) ends its contacts without
// an exit; the rules are with PhysicsWorld.
//
// The shape follows the object's transform: its centre is in the object's local space and it is scaled
// by the object's world scale. Changes (centre, size, transform) take effect at the next step or query.
class Collider : public Behaviour {
public:
    std::string_view GetTypeName() const override { return "Collider"; }
    static constexpr std::string_view StaticTypeName() { return "Collider"; }

    bool isTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool value) {
        m_IsTrigger = value;
        NoteChange();
    }

    // The world box around the shape; an empty box at the origin while the collider is disabled or its
    // object inactive, as the engine answers.
    Bounds bounds() const;
    // The point of the shape nearest to `position` (the position itself when inside).
    Vector3 ClosestPoint(const Vector3& position) const;
    Vector3 ClosestPointOnBounds(const Vector3& position) const;
    // The rigid body on this object or the nearest ancestor that has one.
    Rigidbody* attachedRigidbody() const;
    // A ray against this collider alone (whatever its layer, trigger flag or state).
    bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) const;

    // The shape placed in the world as the transform stands now.
    virtual detail::WorldShape ComputeWorldShape() const = 0;

    // One of a crowd of small moving balls (a battle's bullets): while it is a ball, the step tests it
    // against a grid of the other colliders built once per step instead of placing it in the general grid.
    // Its contacts follow the same rules and come out in the same order either way.
    bool bulletPass() const { return bulletPass_; }
    void SetBulletPass(bool value) {
        bulletPass_ = value;
        NoteChange();
    }

    // The party this collider stands for in the game's contacts (a kind the game numbers, 0 for none, and
    // its component), told once when that party is set up, so a contact finds it without a look-up. The
    // party reads as none once its component is destroyed.
    void SetContactParty(uint8_t kind, Component* party);
    uint8_t contactPartyKind() const { return partyKind_; }
    Component* contactParty() const { return party_.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A change of what the physics step places: a placement the world keeps is taken again.
    void NoteChange() const {
        if (placementKept_) NotePlacementChange();
    }
    static void NotePlacementChange();

    bool m_IsTrigger = false;

    BOOST_DESCRIBE_CLASS(Collider, (Behaviour), (), (m_IsTrigger), ())

private:
    friend class PhysicsWorld;
    static Rigidbody* FindBody(const Transform* from);
    // The physics step needs the body of every collider every step, and the lookup walks the components
    // of every ancestor, so the answer is kept until a body is made or destroyed anywhere (the world's
    // body epoch) or the chain of parents changes.
    Rigidbody* CachedBody(uint32_t bodyEpoch) const;

    uint32_t physicsSerial_ = 0;  // order of first registration; keeps contact reports deterministic
    int32_t physicsSlot_ = -1;    // place in the world's list while registered
    // Counts the times the collider joined the world: a contact recorded in one stay there belongs to
    // that stay only, so switching off and on again between two steps still ends it.
    uint32_t physicsStay_ = 0;
    bool bulletPass_ = false;
    // The world keeps this collider's placement as a ball of the bullet pass for its current stay
    // (counted in its object's keptPlacements_).
    bool placementKept_ = false;
    uint8_t partyKind_ = 0;
    Ptr<Component> party_;

    // The scripts that hear this collider's trigger reports, kept across steps and collected again only
    // when a component is added to or destroyed on this object or its body's object, or the body changes.
    struct TriggerReceiver {
        Ptr<MonoBehaviour> script;
        uint8_t callbacks;  // TriggerCallback bits its type overrides
    };
    std::vector<TriggerReceiver> receivers_;
    uint64_t receiversOwnStamp_ = 0;
    uint64_t receiversBodyStamp_ = 0;
    const GameObject* receiversBodyObject_ = nullptr;
    uint32_t receiversStep_ = 0;     // the world's step that last checked them
    uint8_t receiverCallbacks_ = 0;  // every receiver's bits together
    mutable Ptr<Rigidbody> bodyCache_;
    mutable uint64_t bodyChain_ = 0;
    mutable uint32_t bodyEpoch_ = 0;
};

// A box: centre and size in the object's local space.
class BoxCollider : public Collider {
    ENGINE_COMPONENT_DECLARED(BoxCollider)
public:
    Vector3 center() const { return m_Center; }
    void SetCenter(const Vector3& v) { m_Center = v; }
    Vector3 size() const { return m_Size; }
    void SetSize(const Vector3& v) { m_Size = v; }

    detail::WorldShape ComputeWorldShape() const override;

protected:
    Vector3 m_Center = Vector3::zero();
    Vector3 m_Size = Vector3::one();

    BOOST_DESCRIBE_CLASS(BoxCollider, (Collider), (), (m_Center, m_Size), ())
};

// A ball: centre and radius; the radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
    ENGINE_COMPONENT_DECLARED(SphereCollider)
public:
    Vector3 center() const { return m_Center; }
    void SetCenter(const Vector3& v) {
        m_Center = v;
        NoteChange();
    }
    float radius() const { return m_Radius; }
    void SetRadius(float r) {
        m_Radius = r;
        NoteChange();
    }

    detail::WorldShape ComputeWorldShape() const override;

protected:
    Vector3 m_Center = Vector3::zero();
    float m_Radius = 0.5f;

    BOOST_DESCRIBE_CLASS(SphereCollider, (Collider), (), (m_Center, m_Radius), ())
};

// A capsule along one local axis (direction 0 = x, 1 = y, 2 = z). The height counts both round caps, so
// a height below twice the radius leaves a ball.
class CapsuleCollider : public Collider {
    ENGINE_COMPONENT_DECLARED(CapsuleCollider)
public:
    Vector3 center() const { return m_Center; }
    void SetCenter(const Vector3& v) { m_Center = v; }
    float radius() const { return m_Radius; }
    void SetRadius(float r) { m_Radius = r; }
    float height() const { return m_Height; }
    void SetHeight(float h) { m_Height = h; }
    int32_t direction() const { return m_Direction; }
    // Values outside 0..2 are refused with an error line.
    void SetDirection(int32_t axis);

    detail::WorldShape ComputeWorldShape() const override;

protected:
    Vector3 m_Center = Vector3::zero();
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    int32_t m_Direction = 1;

    BOOST_DESCRIBE_CLASS(CapsuleCollider, (Collider), (), (m_Center, m_Radius, m_Height, m_Direction), ())
};

}  // namespace engine
