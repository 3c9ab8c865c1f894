/*
 * Shakes the child cameras by overriding their world-to-camera matrices in LateUpdate. Play sets
 * the length, the rotation reach and a random noise offset. UpdateTime moves the envelope on,
 * while the noise itself runs on the engine clock. Once EnvelopeFactor reaches 1 and the shake is
 * not looping, the cameras get their own matrices back.
 */
#include "foundation/CameraShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "foundation/GameUtil.h"

using engine::Mathf;
using engine::Vector3;

void CameraShake::Awake() {
    m_Camera.clear();
    for (engine::Camera* cam : gameObject()->GetComponentsInChildren<engine::Camera>(false))
        m_Camera.emplace_back(cam);
}

void CameraShake::Play(float duration, float strength) {
    Duration = duration;
    RotateExtents = Vector3(5.0f, 0.0f, 5.0f) * strength;
    m_duringTime = 0.0f;
    m_playedAt = engine::Time::timeAsDouble();
    m_seed = Vector3(engine::Random::Range(0.0f, kSeedRange), engine::Random::Range(0.0f, kSeedRange),
                     engine::Random::Range(0.0f, kSeedRange));
    // A duration of exactly -1 means looping. It is replaced because EnvelopeFactor answers 1 for
    // any duration that is not positive.
    m_loop = Duration == -1.0f;
    if (m_loop) Duration = kTransitionDuration;
}

void CameraShake::Play(float duration, CameraShakeLevel level) {
    Play(duration, Veltrane::GameUtil::ToFinalLevel(level));
}

void CameraShake::UpdateTime(float deltaTime) { m_duringTime += deltaTime; }

float CameraShake::EnvelopeFactor() const {
    // Before the first Play (or with a duration of 0) the rig is at rest.
    if (!(Duration > 0.0f)) return 1.0f;
    // A quarter sine wave: halfway through the time the factor is already about 0.71, and it
    // flattens towards 1.
    return Mathf::Sin(Mathf::Clamp(m_duringTime / Duration, 0.0f, 1.0f) * Mathf::PI * 0.5f);
}

bool CameraShake::IsDone() const { return !m_loop && EnvelopeFactor() >= 1.0f; }

void CameraShake::Finish(bool immediately) {
    // A shake no longer than the transition is left to run out by itself.
    if (!m_loop && !(Duration > kTransitionDuration)) return;
    m_loop = false;
    Shake = ShakeType::EaseOut;
    Duration = kTransitionDuration;
    if (immediately) m_duringTime = kTransitionDuration;
}

Vector3 CameraShake::Envelope(const Vector3& extents, float t) const {
    switch (Shake) {
        case ShakeType::Constant:
            return extents;
        case ShakeType::EaseIn:
            return extents * t;
        case ShakeType::EaseOut:
            return extents * (1.0f - t);
        case ShakeType::EaseInOut:
            return t < 0.5f ? extents * t : extents * (1.0f - t);
    }
    return extents;
}

// Perlin samples lie around 0.5, so they are centred and doubled: 0.75 with an extent of 5 gives
// 2.5.
Vector3 CameraShake::NoiseWithin(const Vector3& n, const Vector3& e) const {
    switch (Noise) {
        case NoiseType::Perlin:
            return Vector3(2.0f * e.x * (Mathf::PerlinNoise(n.x, n.x) - 0.5f),
                           2.0f * e.y * (Mathf::PerlinNoise(n.y, n.y) - 0.5f),
                           2.0f * e.z * (Mathf::PerlinNoise(n.z, n.z) - 0.5f));
        case NoiseType::Sin:
            return Vector3(e.x * Mathf::Sin(n.x), e.y * Mathf::Sin(n.y), e.z * Mathf::Sin(n.z));
    }
    return n;
}

engine::Matrix4x4 CameraShake::ComputeMatrix() const {
    const float t = EnvelopeFactor();
    // Subtracted as doubles and only then narrowed, so the noise stays smooth late in a long run.
    const float sincePlay = static_cast<float>(engine::Time::timeAsDouble() - m_playedAt);
    const Vector3 n = (Vector3::one() * sincePlay + m_seed) * Speed;
    const Vector3 position =
        MoveExtents != Vector3::zero() ? NoiseWithin(n, Envelope(MoveExtents, t)) : Vector3::zero();
    const engine::Quaternion rotation =
        RotateExtents != Vector3::zero()
            ? engine::Quaternion::Euler(NoiseWithin(n, Envelope(RotateExtents, t)))
            : engine::Quaternion::identity();
    return engine::Matrix4x4::TRS(position, rotation, Vector3::one());
}

void CameraShake::LateUpdate() {
    if (!m_loop && EnvelopeFactor() >= 1.0f) {
        for (auto& cam : m_Camera)
            if (cam) cam->ResetWorldToCameraMatrix();
        return;
    }
    // The z flip turns the transform's forward axis into the negative z that view space looks
    // along. The shake is applied last, so it acts in view space, and all the cameras share this
    // one matrix.
    const engine::Matrix4x4 view = ComputeMatrix() * engine::Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) *
                                   transform()->worldToLocalMatrix();
    for (auto& cam : m_Camera)
        if (cam) cam->SetWorldToCameraMatrix(view);
}

ENGINE_COMPONENT_DEFINE(CameraShake)
