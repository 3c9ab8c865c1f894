#pragma once

#include <boost/describe/enum.hpp>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of the object's MeshFilter; its bounds are that mesh's.
class MeshRenderer : public Renderer {
    ENGINE_COMPONENT_DECLARED(MeshRenderer)
public:
    Bounds localBounds() const override;

    BOOST_DESCRIBE_CLASS(MeshRenderer, (Renderer), (), (), ())
};

enum class SkinQuality { Auto = 0, Bone1 = 1, Bone2 = 2, Bone4 = 4 };
BOOST_DESCRIBE_ENUM(SkinQuality, Auto, Bone1, Bone2, Bone4)

// A mesh bent by bones. Bones are not simulated; the renderer keeps its mesh, root bone and bounds.
class SkinnedMeshRenderer : public Renderer {
    ENGINE_COMPONENT_DECLARED(SkinnedMeshRenderer)
public:
    Mesh* sharedMesh() const { return m_Mesh.get(); }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { m_Mesh = std::move(mesh); }
    Transform* rootBone() const { return m_RootBone.get(); }
    void SetRootBone(Transform* t) { m_RootBone = t; }
    bool updateWhenOffscreen() const { return m_UpdateWhenOffscreen; }
    void SetUpdateWhenOffscreen(bool v) { m_UpdateWhenOffscreen = v; }
    SkinQuality quality() const { return m_Quality; }
    void SetQuality(SkinQuality q) { m_Quality = q; }
    // The authored box; the mesh's own bounds when none was set.
    Bounds localBounds() const override;
    void SetLocalBounds(const Bounds& b) {
        m_LocalBounds = b;
        m_HasLocalBounds = true;
    }

    std::shared_ptr<Mesh> m_Mesh;
    Ptr<Transform> m_RootBone;
    bool m_UpdateWhenOffscreen = false;
    SkinQuality m_Quality = SkinQuality::Auto;
    Bounds m_LocalBounds;
    bool m_HasLocalBounds = false;

    BOOST_DESCRIBE_CLASS(SkinnedMeshRenderer, (Renderer),
                         (m_Mesh, m_RootBone, m_UpdateWhenOffscreen, m_Quality, m_LocalBounds,
                          m_HasLocalBounds),
                         (), ())
};

}  // namespace engine
