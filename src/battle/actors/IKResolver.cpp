/*
 * Solves a chain of bones so that its end reaches a target, by moving node positions back and
 * forth along the chain and then turning the bones to match. Init walks up from this node, finds
 * the root and records the rest pose; ResolveIK reads the current pose, solves it and writes it
 * back. Positions are handled relative to the root, and a changed ChainLength makes ResolveIK run
 * Init again. Errors from a chain that is too long are caught and logged in Awake and LateUpdate.
 */
#include "battle/actors/IKResolver.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Plane.h"

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

void IKResolver::Awake() {
    try {
        Init();
    } catch (const std::logic_error& e) {
        engine::Debug::LogError(e.what(), this);
    }
}

void IKResolver::LateUpdate() {
    try {
        ResolveIK();
    } catch (const std::logic_error& e) {
        engine::Debug::LogError(e.what(), this);
    }
}

// CompleteLength has to return to zero because Init adds to it. Target is kept, so a repeated Init
// does not create another one.
void IKResolver::ClearChain() {
    Bones.clear();
    Positions.clear();
    BonesLength.clear();
    StartDirectionSucc.clear();
    StartRotationBone.clear();
    CompleteLength = 0.0f;
    Root = nullptr;
}

void IKResolver::Init() {
    ClearChain();
    const int32_t chain = ChainLength < 0 ? 0 : ChainLength;
    const size_t n = static_cast<size_t>(chain) + 1;

    Transform* root = transform();
    // Climbs one step per node, ending on the parent of the top bone. With ChainLength 2 it passes
    // this node, its parent and its grandparent, and the great-grandparent becomes Root, which may
    // be null.
    for (int32_t i = 0; i <= chain; ++i) {
        if (root == nullptr) {
            failedChainLength_ = ChainLength;
            throw std::logic_error(kChainTooLong);
        }
        root = root->parent();
    }
    failedChainLength_ = -1;
    // Set before any of the root-space helpers are called, since they read it.
    Root = root;

    if (!Target) {
        engine::GameObject* go = engine::GameObject::Create(gameObject()->name() + " Target");
        Target = go->transform();
        SetPositionRootSpace(Target.get(), GetPositionRootSpace(transform()));
    }
    // The rest pose is whatever pose the target and bones have at this moment, so an Init caused
    // by a new ChainLength records a new one.
    StartRotationTarget = GetRotationRootSpace(Target.get());

    Bones.resize(n);
    Positions.resize(n);
    BonesLength.resize(n - 1);
    StartDirectionSucc.resize(n);
    StartRotationBone.resize(n);
    Transform* current = transform();
    // Filled from the end upward, so the node below is already stored when a bone's direction and
    // length are taken from it. Bones of 0.5 and 0.4 give a CompleteLength of 0.9.
    for (size_t k = n; k-- > 0;) {
        Bones[k] = current;
        StartRotationBone[k] = GetRotationRootSpace(current);
        if (k == n - 1) {
            StartDirectionSucc[k] = GetPositionRootSpace(Target.get()) - GetPositionRootSpace(current);
        } else {
            StartDirectionSucc[k] = GetPositionRootSpace(Bones[k + 1].get()) - GetPositionRootSpace(current);
            BonesLength[k] = StartDirectionSucc[k].magnitude();
            CompleteLength += BonesLength[k];
        }
        current = current->parent();
    }
}

void IKResolver::ResolveIK() {
    if (!Target) return;
    if (static_cast<int32_t>(BonesLength.size()) != ChainLength) {
        if (failedChainLength_ == ChainLength) return;  // already reported for this length
        Init();
    }
    const size_t n = Bones.size();
    if (n == 0) return;
    for (const auto& b : Bones)
        if (!b) return;  // a bone of the chain has gone with its object

    // The root turns before the positions are read, because its turn carries the bones along.
    // Replacing one target coordinate with the root's own keeps the turn about that axis: for Y, a
    // root at (0, 1, 0) and a target at (3, 0, 4) look toward (3, 1, 4).
    if (Transform* root = Root.get()) {
        const Vector3 rp = root->position();
        const Vector3 tp = Target->position();
        switch (rootRotateType) {
            case RootRotateAxis::X:
                root->LookAt(Vector3(rp.x, tp.y, tp.z), Vector3::up());
                break;
            case RootRotateAxis::Y:
                root->LookAt(Vector3(tp.x, rp.y, tp.z), Vector3::up());
                break;
            case RootRotateAxis::Z:
                root->LookAt(Vector3(tp.x, tp.y, rp.z), Vector3::up());
                break;
            case RootRotateAxis::None:
                break;
        }
    }

    for (size_t i = 0; i < n; ++i) Positions[i] = GetPositionRootSpace(Bones[i].get());
    const Vector3 targetPosition = GetPositionRootSpace(Target.get());
    const Quaternion targetRotation = GetRotationRootSpace(Target.get());

    // Out of reach, the chain is laid straight toward the target: with a length of 0.9 and a
    // target 1.2 away, the end stops 0.3 short. A chain of one node has length 0 and always takes
    // this path, so the solver below has at least two nodes.
    if ((targetPosition - Positions[0]).sqrMagnitude() >= CompleteLength * CompleteLength) {
        const Vector3 direction = (targetPosition - Positions[0]).normalized();
        for (size_t i = 1; i < n; ++i) Positions[i] = Positions[i - 1] + direction * BonesLength[i - 1];
    } else {
        // Works from the top down, each node pulled toward its rest offset from the already
        // shifted node above. Values between 0 and 1 can change the bone lengths; the passes below
        // restore them.
        for (size_t i = 0; i + 1 < n; ++i)
            Positions[i + 1] =
                Vector3::Lerp(Positions[i + 1], Positions[i] + StartDirectionSucc[i], SnapBackStrength);
        for (int32_t iteration = 0; iteration < Iterations; ++iteration) {
            // Backward: the end node onto the target, each node above kept at its bone's length below.
            for (size_t i = n - 1; i > 0; --i) {
                if (i == n - 1)
                    Positions[i] = targetPosition;
                else
                    Positions[i] =
                        Positions[i + 1] + (Positions[i] - Positions[i + 1]).normalized() * BonesLength[i];
            }
            // Forward: back from the fixed top node.
            for (size_t i = 1; i < n; ++i)
                Positions[i] =
                    Positions[i - 1] + (Positions[i] - Positions[i - 1]).normalized() * BonesLength[i - 1];
            // Tested after the forward pass, when the top node is in place and the lengths are
            // right. Running out of iterations therefore leaves a whole chain that merely misses
            // the target a little.
            if ((Positions[n - 1] - targetPosition).sqrMagnitude() < DistanceDelta * DistanceDelta) break;
        }
    }

    if (Pole) {
        const Vector3 polePosition = GetPositionRootSpace(Pole.get());
        // Swings each inner node about the line between its two neighbours until it faces the
        // pole. Its distance to both stays the same, so no bone changes length. The first and last
        // nodes do not move.
        for (size_t i = 1; i + 1 < n; ++i) {
            const engine::Plane plane(Positions[i + 1] - Positions[i - 1], Positions[i - 1]);
            const Vector3 projectedPole = plane.ClosestPointOnPlane(polePosition);
            const Vector3 projectedBone = plane.ClosestPointOnPlane(Positions[i]);
            const float angle = Vector3::SignedAngle(projectedBone - Positions[i - 1],
                                                     projectedPole - Positions[i - 1], plane.normal);
            Positions[i] = Quaternion::AngleAxis(angle, plane.normal) * (Positions[i] - Positions[i - 1]) +
                           Positions[i - 1];
        }
    }

    // Must run from the top down: moving or turning a bone carries its children along, and each
    // child is then put in its own place. The end bone follows the target's turn since Init; the
    // others turn by the angle between their rest and solved directions.
    for (size_t i = 0; i < n; ++i) {
        Transform* bone = Bones[i].get();
        if (i == n - 1)
            SetRotationRootSpace(bone, Quaternion::Inverse(targetRotation) * StartRotationTarget *
                                           Quaternion::Inverse(StartRotationBone[i]));
        else
            SetRotationRootSpace(
                bone, Quaternion::FromToRotation(StartDirectionSucc[i], Positions[i + 1] - Positions[i]) *
                          Quaternion::Inverse(StartRotationBone[i]));
        SetPositionRootSpace(bone, Positions[i]);
    }
}

// Undoes the root's position and rotation but not its scale, so lengths stay in world units.
Vector3 IKResolver::GetPositionRootSpace(const Transform* t) const {
    const Transform* root = Root.get();
    if (root == nullptr) return t->position();
    return Quaternion::Inverse(root->rotation()) * (t->position() - root->position());
}

void IKResolver::SetPositionRootSpace(Transform* t, const Vector3& p) const {
    const Transform* root = Root.get();
    if (root == nullptr)
        t->SetPosition(p);
    else
        t->SetPosition(root->rotation() * p + root->position());
}

// With a root, this is the inverse of the node's rotation relative to it, which is why ResolveIK
// inverts the stored values before use.
Quaternion IKResolver::GetRotationRootSpace(const Transform* t) const {
    const Transform* root = Root.get();
    if (root == nullptr) return t->rotation();
    return Quaternion::Inverse(t->rotation()) * root->rotation();
}

void IKResolver::SetRotationRootSpace(Transform* t, const Quaternion& r) const {
    const Transform* root = Root.get();
    if (root == nullptr)
        t->SetRotation(r);
    else
        t->SetRotation(root->rotation() * r);
}

ENGINE_COMPONENT_DEFINE(IKResolver)
