/*
 * Gathers the parts of a pooled object once, in Awake, and afterwards switches them on and off
 * together. Retrieval, release and both SetActive forms go through InternalSetActive, which stores
 * the flag that CommitActive then pushes to the gathered parts. Release and destruction also mark
 * the object's place in its pool's list. A part added after Awake is in none of the lists, so it
 * is not switched here.
 */
#include "battle/core/ReusableMono.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace {

template <class T>
void Collect(engine::GameObject* go, std::vector<engine::Ptr<T>>& out) {
    out.clear();
    for (T* c : go->GetComponentsInChildren<T>(false)) out.emplace_back(c);
}

// A root heads a particle hierarchy: it has a parent, and no ancestor carries a particle system.
bool IsRootParticle(const engine::ParticleSystem* ps) {
    engine::Transform* parent = ps->transform()->parent();
    if (parent == nullptr) return false;
    // The walk starts at the parent: the object itself carries ps and would rule out every
    // candidate.
    for (engine::Transform* t = parent; t != nullptr; t = t->parent())
        if (t->gameObject()->GetComponent<engine::ParticleSystem>() != nullptr) return false;
    return true;
}

}  // namespace

void ReusableMono::Awake() {
    engine::GameObject* go = gameObject();
    Collect(go, m_MeshRenderers);
    Collect(go, m_SkinnedMeshRenderer);
    Collect(go, m_Colliders);
    Collect(go, m_Rigidbodies);
    Collect(go, m_TrailRenderers);
    InitDefaultAnimation();
    Collect(go, m_ParticleRenderers);
    Collect(go, m_Particles);
    m_RootParticles.clear();
    for (const auto& ps : m_Particles)
        if (ps && IsRootParticle(ps.get())) m_RootParticles.push_back(ps);
    if (!m_RootParticles.empty()) m_RootParticle = m_RootParticles.front();
}

void ReusableMono::InitDefaultAnimation() {
    m_Animation = gameObject()->GetComponentInChildren<engine::Animation>(false);
    // With no animation or no clip the name stays empty, and PlayLegacyAnimation without a name
    // then does nothing.
    if (m_Animation && m_Animation->clip() != nullptr) defaultClipName_ = m_Animation->clip()->name();
}

void ReusableMono::SetActive(bool value, const std::function<void(ReusableMono*)>& callback) {
    InternalSetActive(value);
    if (callback) callback(this);
}

void ReusableMono::OnRelease() {
    m_Released = true;
    // Without this mark a clear bit would go on hiding the free object from the pool's look-up. An
    // object no pool has listed has no marks, and the call does nothing.
    poolSlot_.Tell();
    InternalSetActive(false);
}

void ReusableMono::OnDestroy() {
    // Set before the mark, so a visit the mark leads to already finds the object dying.
    poolSlot_.dying = true;
    poolSlot_.Tell();
}

void ReusableMono::OnRetrieve() {
    m_Released = false;
    InternalSetActive(true);
}

void ReusableMono::PlayLegacyAnimation() {
    if (m_Animation && !defaultClipName_.empty()) m_Animation->Play(defaultClipName_);
}

void ReusableMono::PlayLegacyAnimation(const std::string& animation) {
    if (m_Animation) m_Animation->Play(animation);
}

void ReusableMono::PlayParticle(bool withChildren) {
    for (const auto& ps : m_Particles)
        if (ps) ps->SetTime(0.0f);
    for (const auto& root : m_RootParticles) {
        if (!root) continue;
        // CommitActive turns the roots' emission off when the object is switched off and does not
        // turn it back on, so a reused object would play without emitting if this were left out.
        root->emission().SetEnabled(true);
        root->Play(withChildren);
    }
}

void ReusableMono::InternalSetActive(bool value) {
    // Stored first, because CommitActive takes no argument and reads the flag.
    m_Active = value;
    // Enabled parts still do nothing under an inactive scene object, so one that was placed
    // inactive is activated here.
    if (value && !gameObject()->activeSelf()) gameObject()->SetActive(true);
    SetEnabled(value);
    CommitActive();
}

void ReusableMono::CommitActive() {
    if (IsDestroyed()) engine::Debug::Log("$ReusableMono have been destroyed!");
    if (!m_Active && !m_RootParticles.empty()) {
        for (const auto& ps : m_Particles)
            if (ps) ps->SetTime(0.0f);
        for (const auto& root : m_RootParticles) {
            if (!root) continue;
            root->Stop(true);
            root->Clear(true);
            root->emission().SetEnabled(false);
        }
    }
    for (const auto& r : m_ParticleRenderers)
        if (r) r->SetEnabled(m_Active);
    if (m_Animation) {
        if (m_Active) {
            m_Animation->SetEnabled(true);
        } else {
            m_Animation->Rewind();
            m_Animation->Stop();
            m_Animation->SetEnabled(false);
        }
    }
    for (const auto& t : m_TrailRenderers) {
        if (!t) continue;
        // Points kept from the last use would draw a streak from the old place to the new one.
        if (!m_Active) t->Clear();
        t->SetEnabled(m_Active);
    }
    for (const auto& r : m_MeshRenderers)
        if (r) r->SetEnabled(m_Active);
    for (const auto& r : m_SkinnedMeshRenderer)
        if (r) r->SetEnabled(m_Active);
    for (const auto& c : m_Colliders)
        if (c) c->SetEnabled(m_Active);
    for (const auto& b : m_Rigidbodies)
        if (b) b->SetDetectCollisions(m_Active);
}

ENGINE_COMPONENT_DEFINE(ReusableMono)
