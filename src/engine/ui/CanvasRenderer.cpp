/*
 * Holds copied mesh geometry and shared references to at most two materials for one UI element.
 */
#include "engine/ui/CanvasRenderer.h"

namespace engine {

void CanvasRenderer::SetMesh(const Mesh* mesh) {
    // Counted ahead of the null check, so a call without a mesh adds one too.
    ++uploads_;
    if (mesh == nullptr) {
        Clear();
        return;
    }
    mesh_.SetVertices(mesh->vertices());
    mesh_.SetUv(mesh->uv());
    mesh_.SetColors(mesh->colors());
    mesh_.SetTriangles(mesh->triangles());
    hasMesh_ = true;
}

void CanvasRenderer::Clear() {
    mesh_.Clear();
    hasMesh_ = false;
}

void CanvasRenderer::SetMaterial(std::shared_ptr<Material> material, int32_t index) {
    if (index < 0 || index >= 2) return;
    materials_[index] = std::move(material);
    // The count only grows here: filling index 1 first makes it 2.
    if (materialCount_ <= index) materialCount_ = index + 1;
}

Material* CanvasRenderer::GetMaterial(int32_t index) const {
    if (index < 0 || index >= 2) return nullptr;
    return materials_[index].get();
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::CanvasRenderer)
