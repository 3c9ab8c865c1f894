#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class ForceMode {
    Force = 0,           // mass-weighted, over the next step
    Impulse = 1,         // mass-weighted, at once
    VelocityChange = 2,  // at once, whatever the mass
    Acceleration = 5,    // over the next step, whatever the mass
};

// A physics body. Colliders on its object and below it belong to it: they meet other colliders only when
// one of the two has a body, and stop meeting anything while the body does not detect collisions.
//
// Motion is deliberately simple: each physics step a body that is not kinematic takes its forces, gravity
// and drag into its velocity and moves by it; there is no solver, so bodies pass through each other.
// A kinematic body moves only where code puts it (its transform, `position` or MovePosition).
class Rigidbody final : public Component {
    ENGINE_COMPONENT_DECLARED(Rigidbody)
public:
    Rigidbody();

    bool isKinematic() const { return m_IsKinematic; }
    void SetIsKinematic(bool value);
    bool useGravity() const { return m_UseGravity; }
    void SetUseGravity(bool value) { m_UseGravity = value; }
    bool detectCollisions() const { return detectCollisions_; }
    // Placements of colliders the world keeps assume their bodies' setting: they are taken again.
    void SetDetectCollisions(bool value);
    float mass() const { return m_Mass; }
    // Masses below 1e-7 are raised to it (a zero mass would make forces infinite).
    void SetMass(float value);
    float drag() const { return m_Drag; }
    void SetDrag(float value) { m_Drag = value < 0.0f ? 0.0f : value; }

    Vector3 velocity() const { return velocity_; }
    void SetVelocity(const Vector3& v) { velocity_ = v; }
    // The body's place is its object's world position and rotation.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    // Moves the body there at the next physics step.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    // Forces do nothing to a kinematic body.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) {
        AddForce(Vector3(x, y, z), mode);
    }

    // The physics step: forces, gravity and drag into the velocity, then the velocity into the position.
    void Integrate(float dt, const Vector3& gravity);
    // A kinematic body with no move asked for: its step would change nothing (forces never reach it), so
    // the world leaves it out of its steps until a move or the end of kinematic mode wakes it.
    bool idle() const { return m_IsKinematic && !hasMovePosition_ && !hasMoveRotation_; }

protected:
    float m_Mass = 1.0f;
    float m_Drag = 0.0f;
    bool m_UseGravity = true;
    bool m_IsKinematic = false;

    BOOST_DESCRIBE_CLASS(Rigidbody, (Component), (), (m_Mass, m_Drag, m_UseGravity, m_IsKinematic), ())

private:
    friend class PhysicsWorld;
    void Wake();

    bool stepping_ = false;  // in the world's list of bodies it steps
    bool detectCollisions_ = true;
    Vector3 velocity_;
    Vector3 pendingAcceleration_;  // forces of this step, already divided by the mass
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_ = Quaternion::identity();
};

}  // namespace engine
