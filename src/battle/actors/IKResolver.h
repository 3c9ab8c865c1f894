#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// The inverse-kinematics chain of one leg of a walking unit, on the leg's end bone: each frame, after the
// animation has posed the bones, the end bone reaches for `Target` while the bones above it keep their
// lengths, bend toward `Pole` and relax toward the rest pose they had when the chain was set up. The work
// is done in the space of the chain's root (the parent of the top bone), which itself turns toward the
// target about one axis.
class IKResolver : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(IKResolver)
public:
    enum class RootRotateAxis { X = 0, Y = 1, Z = 2, None = 3 };
    BOOST_DESCRIBE_NESTED_ENUM(RootRotateAxis, X, Y, Z, None)

    static constexpr const char* kChainTooLong = "The chain value is longer than the ancestor chain!";

    // Bones above this one; the chain has ChainLength + 1 nodes.
    int32_t ChainLength = 2;
    engine::Ptr<engine::Transform> Target;
    engine::Ptr<engine::Transform> Pole;
    int32_t Iterations = 10;
    float DistanceDelta = 0.001f;
    // 0 keeps the last pose before solving, 1 starts every solve from the rest pose.
    float SnapBackStrength = 1.0f;
    RootRotateAxis rootRotateType = RootRotateAxis::Y;

    // Computed by Init; index 0 is the top bone, the last this end bone.
    std::vector<engine::Ptr<engine::Transform>> Bones;
    std::vector<engine::Vector3> Positions;
    std::vector<float> BonesLength;
    float CompleteLength = 0.0f;
    std::vector<engine::Vector3> StartDirectionSucc;
    std::vector<engine::Quaternion> StartRotationBone;
    engine::Quaternion StartRotationTarget = engine::Quaternion::identity();
    engine::Ptr<engine::Transform> Root;

    // Throws std::logic_error (kChainTooLong) when the node has fewer ancestors than the chain needs; the
    // computed arrays are then left empty.
    void Init();
    void ResolveIK();

    BOOST_DESCRIBE_CLASS(IKResolver, (engine::MonoBehaviour),
                         (ChainLength, Target, Pole, Iterations, DistanceDelta, SnapBackStrength,
                          rootRotateType),
                         (), ())

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Vector3 GetPositionRootSpace(const engine::Transform* t) const;
    void SetPositionRootSpace(engine::Transform* t, const engine::Vector3& p) const;
    engine::Quaternion GetRotationRootSpace(const engine::Transform* t) const;
    void SetRotationRootSpace(engine::Transform* t, const engine::Quaternion& r) const;
    void ClearChain();

    // The chain length whose set-up failed: it is not retried every frame until the length changes.
    int32_t failedChainLength_ = -1;
};
