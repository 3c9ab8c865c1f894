#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/core/PoolSlotMarks.h"
#include "engine/core/Component.h"

namespace engine {
class Animation;
class Collider;
class MeshRenderer;
class ParticleSystem;
class ParticleSystemRenderer;
class Rigidbody;
class SkinnedMeshRenderer;
class TrailRenderer;
}  // namespace engine

// Something that can be switched on and off without leaving the scene.
class IActiveable {
public:
    virtual ~IActiveable() = default;
    virtual void SetActive(bool value) = 0;
    virtual bool isActive() const = 0;
};

// What a battle pool needs of the objects it hands out and takes back.
class IReusable {
public:
    virtual ~IReusable() = default;
    virtual int32_t poolCoreId() const = 0;
    virtual void SetPoolCoreId(int32_t value) = 0;
    virtual void OnRelease() = 0;
    virtual void OnRetrieve() = 0;
    virtual bool isReleased() const = 0;
};

// The base of every pooled battle object. Switching it off disables the parts it is made of (renderers,
// colliders, collision detection, particles, trails, legacy animation) and never deactivates its scene
// object, so a pool can hand it out again without the cost of re-activating a hierarchy.
class ReusableMono : public engine::MonoBehaviour, public IActiveable, public IReusable {
    ENGINE_COMPONENT_DECLARED(ReusableMono)
public:
    void SetActive(bool value) override { InternalSetActive(value); }
    void SetActive(bool value, const std::function<void(ReusableMono*)>& callback);
    bool isActive() const override { return m_Active; }
    int32_t poolCoreId() const override { return poolCoreId_; }
    void SetPoolCoreId(int32_t value) override { poolCoreId_ = value; }
    void OnRelease() override;
    void OnRetrieve() override;
    bool isReleased() const override { return m_Released; }

    void PlayLegacyAnimation();
    void PlayLegacyAnimation(const std::string& animation);
    void PlayParticle(bool withChildren);

    // What was collected at creation (tests and subclasses read them).
    engine::Animation* animation() const { return m_Animation.get(); }
    engine::ParticleSystem* rootParticle() const { return m_RootParticle.get(); }
    const std::vector<engine::Ptr<engine::ParticleSystem>>& rootParticles() const { return m_RootParticles; }
    const std::vector<engine::Ptr<engine::Collider>>& colliders() const { return m_Colliders; }
    const std::string& defaultClipName() const { return defaultClipName_; }

    // The pool that lists this object keeps its place here (see GameMonoPool).
    PoolSlotLink& poolSlot() { return poolSlot_; }
    const PoolSlotLink& poolSlot() const { return poolSlot_; }

    BOOST_DESCRIBE_CLASS(ReusableMono, (engine::MonoBehaviour), (), (), ())

protected:
    void Awake() override;
    void OnDestroy() override;
    virtual void InitDefaultAnimation();
    virtual void CommitActive();
    virtual void InternalSetActive(bool value);

    int32_t poolCoreId_ = 0;
    bool m_Active = true;
    bool m_Released = true;
    engine::Ptr<engine::Animation> m_Animation;
    engine::Ptr<engine::ParticleSystem> m_RootParticle;
    std::vector<engine::Ptr<engine::Collider>> m_Colliders;
    std::vector<engine::Ptr<engine::MeshRenderer>> m_MeshRenderers;
    std::vector<engine::Ptr<engine::SkinnedMeshRenderer>> m_SkinnedMeshRenderer;
    std::vector<engine::Ptr<engine::Rigidbody>> m_Rigidbodies;
    std::vector<engine::Ptr<engine::ParticleSystem>> m_Particles;
    std::vector<engine::Ptr<engine::ParticleSystemRenderer>> m_ParticleRenderers;
    std::vector<engine::Ptr<engine::ParticleSystem>> m_RootParticles;
    std::vector<engine::Ptr<engine::TrailRenderer>> m_TrailRenderers;
    std::string defaultClipName_;
    PoolSlotLink poolSlot_;
};
