/*
 * Answers the local bounds of both mesh renderers, with a default Bounds() when there is no mesh;
 * a box set through SetLocalBounds wins over the skinned mesh's own.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

Bounds MeshRenderer::localBounds() const {
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (filter == nullptr || filter->sharedMesh() == nullptr) return Bounds();
    return filter->sharedMesh()->bounds();
}

Bounds SkinnedMeshRenderer::localBounds() const {
    if (m_HasLocalBounds) return m_LocalBounds;
    return m_Mesh ? m_Mesh->bounds() : Bounds();
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::MeshRenderer)
ENGINE_COMPONENT_DEFINE(engine::SkinnedMeshRenderer)
