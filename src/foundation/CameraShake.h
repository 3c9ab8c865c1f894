#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "foundation/CameraShakeLevel.h"

// Shakes every camera of its rig by rewriting their view matrices with noise. The owner feeds the shake
// its time (UpdateTime), so a paused or slowed battle shakes paused or slowed; the noise itself runs on
// the game clock, counted from the shake's Play: the engine's time since start-up depends on how long the
// start-up took, and the battle's eyes (the pilot's) look through this camera. The random seed shifts
// the noise anyway, so where on the clock it starts makes no other difference.
class CameraShake : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(CameraShake)
public:
    enum class ShakeType { Constant = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3 };
    enum class NoiseType { Perlin = 0, Sin = 1 };
    BOOST_DESCRIBE_NESTED_ENUM(ShakeType, Constant, EaseIn, EaseOut, EaseInOut)
    BOOST_DESCRIBE_NESTED_ENUM(NoiseType, Perlin, Sin)

    // Duration used while looping and after Finish.
    static constexpr float kTransitionDuration = 1.0f;
    // Upper bound of each seed component.
    static constexpr float kSeedRange = 1000.0f;

    ShakeType Shake = ShakeType::Constant;
    NoiseType Noise = NoiseType::Perlin;
    engine::Vector3 MoveExtents;
    engine::Vector3 RotateExtents;
    float Speed = 1.0f;
    // Seconds of the current shake; a shake played with -1 loops (its duration is then 1).
    float Duration = 0.0f;

    void Play(float duration, float strength);
    void Play(float duration, CameraShakeLevel level);
    void UpdateTime(float deltaTime);
    bool IsDone() const;
    // Ends a looping or long shake with an ease-out of one second; at once (next frame) when immediately.
    void Finish(bool immediately);

    // The envelope factor: an ease-out sine from 0 to 1 over the duration (1 while idle).
    float EnvelopeFactor() const;
    // The offset the rig gets this frame.
    engine::Matrix4x4 ComputeMatrix() const;
    const std::vector<engine::Ptr<engine::Camera>>& cameras() const { return m_Camera; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Vector3 Envelope(const engine::Vector3& extents, float t) const;
    engine::Vector3 NoiseWithin(const engine::Vector3& n, const engine::Vector3& extents) const;

    std::vector<engine::Ptr<engine::Camera>> m_Camera;
    engine::Vector3 m_seed;
    double m_playedAt = 0.0;
    float m_duringTime = 0.0f;
    bool m_loop = false;

public:
    BOOST_DESCRIBE_CLASS(CameraShake, (engine::MonoBehaviour), (Shake, Noise, MoveExtents, Speed), (), ())
};
