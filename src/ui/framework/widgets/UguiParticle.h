#pragma once

#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"

// Draws a particle system as part of the canvas UI: once a frame, before the canvases are drawn, every
// enabled element bakes its system (or its trails) into a mesh, moves it into its own space and scale and
// hands it to its canvas renderer. Nested elements take their scale from the root element above them.
class UguiParticle : public engine::MaskableGraphic {
public:
    ENGINE_COMPONENT_DECLARED(UguiParticle)
public:
    engine::ParticleSystem* cachedParticleSystem();
    // The root's scale (walking the parents up); a set stores this element's own.
    float scale() const;
    void SetScale(float s) { m_scale = s; }
    bool bIgnoreParent() const { return m_bIgnoreParent; }
    void SetIgnoreParent(bool on);
    bool bRoot() const { return m_parent.get() == nullptr; }
    bool bTrail() const { return m_bTrail; }
    UguiParticle* parentElement() const { return m_parent.get(); }
    size_t childCount() const { return m_listChildren.size(); }
    UguiParticle* trailParticle() const { return m_trailParticle.get(); }
    const engine::Mesh* mesh() const { return m_mesh.get(); }
    const engine::Matrix4x4& matrixScale() const { return m_matrixScale; }

    engine::Material* materialOf() const;
    void SetMaterialOf(std::shared_ptr<engine::Material> m);
    // The first sprite of a sprite-mode texture sheet, else the material's main texture, else the engine's
    // white texture.
    engine::Texture* mainTexture() const override;
    // Particles never catch pointer events.
    bool raycastTargetAlways() const { return false; }
    // The material handed on to masking: the renderer's shared one when there is a renderer.
    engine::Material* GetModifiedMaterial(engine::Material* baseMaterial) const;

    // Every enabled element, in enabling order.
    static const std::vector<engine::Ptr<UguiParticle>>& activeParticles();
    static void updateMeshes();
    // How many particles the shared buffer holds at present.
    static size_t sharedParticleCapacity();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    void updateMesh();
    void checkTrail();
    void setParent(UguiParticle* newParent);
    void RecomputeParent();
    engine::Matrix4x4 VertexMatrix();
    // Moves what a world-simulated system has emitted along with the element, by the part of the element's
    // movement that its scale in the UI does not carry.
    void ShiftWorldParticles();
    // mainTexture's texture with its owner; empty for the white texture.
    std::shared_ptr<engine::Texture> mainTextureShared() const;

    engine::Ptr<engine::ParticleSystem> m_particleSystem;
    engine::Ptr<UguiParticle> m_trailParticle;
    float m_scale = 1.0f;
    bool m_bIgnoreParent = false;
    std::shared_ptr<engine::Mesh> m_mesh;
    engine::Ptr<engine::ParticleSystemRenderer> m_renderer;
    engine::Ptr<UguiParticle> m_parent;
    std::vector<engine::Ptr<UguiParticle>> m_listChildren;
    engine::Matrix4x4 m_matrixScale = engine::Matrix4x4::identity();
    engine::Vector3 m_vecOldPos;
    bool m_bTrail = false;

    BOOST_DESCRIBE_CLASS(UguiParticle, (engine::MaskableGraphic), (m_scale, m_bIgnoreParent), (), ())
};
