/*
 * Turns forces, gravity, drag and requested moves into changes of the object's transform, which
 * holds the body's position and rotation. AddForce and the Move methods record what is wanted
 * between steps, and Integrate uses it up. Whatever ends idleness calls Wake, so that the world
 * steps the body again.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::SetDetectCollisions(bool value) {
    // Only the colliders on the body's own object are kept (PhysicsWorld): pools switch thousands of others
    // on and off a frame.
    if (value != detectCollisions_ && PhysicsWorld::KeepsPlacementsOn(gameObject()))
        GameObject::NotePlacementChange();
    // Stored after the test above, which needs the old value to see a real change.
    detectCollisions_ = value;
}

Rigidbody::Rigidbody() {
    // Bodies move even without colliders, so the world keeps its own list of them.
    Engine* e = Engine::CurrentOrNull();
    if (e != nullptr && !e->tearingDown()) PhysicsWorld::Get().AddBody(this);
}

void Rigidbody::Wake() {
    if (stepping_) return;
    Engine* e = Engine::CurrentOrNull();
    if (e != nullptr && !e->tearingDown()) PhysicsWorld::Get().WakeBody(this);
}

void Rigidbody::SetIsKinematic(bool value) {
    m_IsKinematic = value;
    if (value)
        pendingAcceleration_ = Vector3::zero();
    else
        Wake();
}

void Rigidbody::SetMass(float value) { m_Mass = value >= 1e-7f ? value : 1e-7f; }

Vector3 Rigidbody::position() const {
    return transform() != nullptr ? transform()->position() : Vector3::zero();
}

void Rigidbody::SetPosition(const Vector3& p) {
    if (transform() != nullptr) transform()->SetPosition(p);
}

Quaternion Rigidbody::rotation() const {
    return transform() != nullptr ? transform()->rotation() : Quaternion::identity();
}

void Rigidbody::SetRotation(const Quaternion& q) {
    if (transform() != nullptr) transform()->SetRotation(q);
}

void Rigidbody::MovePosition(const Vector3& p) {
    movePosition_ = p;
    // Set before Wake, so idle() is already false there; a second request before the step replaces
    // the first.
    hasMovePosition_ = true;
    Wake();
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    moveRotation_ = q;
    hasMoveRotation_ = true;
    Wake();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (m_IsKinematic) return;
    // With mass 2 and dt 0.02, a Force of 10 adds 0.1 to the velocity at the next step, while an
    // Impulse of 10 adds 5 now.
    switch (mode) {
        case ForceMode::Force:
            pendingAcceleration_ += force / m_Mass;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            velocity_ += force / m_Mass;
            break;
        case ForceMode::VelocityChange:
            velocity_ += force;
            break;
    }
}

void Rigidbody::Integrate(float dt, const Vector3& gravity) {
    Transform* t = transform();
    if (t == nullptr) return;
    // Requested moves come before the kinematic test, so both kinds of body obey them.
    if (hasMovePosition_) {
        hasMovePosition_ = false;
        t->SetPosition(movePosition_);
    }
    if (hasMoveRotation_) {
        hasMoveRotation_ = false;
        t->SetRotation(moveRotation_);
    }
    if (m_IsKinematic) {
        pendingAcceleration_ = Vector3::zero();
        return;
    }
    Vector3 acceleration = pendingAcceleration_;
    pendingAcceleration_ = Vector3::zero();
    if (m_UseGravity) acceleration += gravity;
    velocity_ += acceleration * dt;
    if (m_Drag > 0.0f) {
        // Drag 2 at dt 0.02 keeps 0.96 of the velocity; drag 60 would give -0.2 and reverse the
        // motion, so it is held at 0.
        const float keep = 1.0f - m_Drag * dt;
        velocity_ *= keep > 0.0f ? keep : 0.0f;
    }
    // Uses the new velocity: from rest, gravity of -9.81 and dt 0.02 give -0.1962, a move of about
    // -0.0039.
    if (velocity_.sqrMagnitude() > 0.0f) t->SetPosition(t->position() + velocity_ * dt);
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::Rigidbody)
