#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

// What a canvas would draw for one UI element: a mesh, the materials and the texture it is drawn with,
// and the element's tint. Nothing is drawn headless; components that build their own geometry (UI
// particles, effects) hand it here, and tests read it back.
class CanvasRenderer : public Component {
public:
    ENGINE_COMPONENT_DECLARED(CanvasRenderer)
public:
    // The renderer keeps its own copy of the geometry, as the engine uploads it.
    void SetMesh(const Mesh* mesh);
    const Mesh& mesh() const { return mesh_; }
    bool hasMesh() const { return hasMesh_; }
    void Clear();

    int32_t materialCount() const { return materialCount_; }
    void SetMaterialCount(int32_t n) { materialCount_ = n < 0 ? 0 : n; }
    void SetMaterial(std::shared_ptr<Material> material, int32_t index = 0);
    Material* GetMaterial(int32_t index = 0) const;
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    Texture* texture() const { return texture_.get(); }

    Color color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    float GetAlpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    bool cull() const { return cull_; }
    void SetCull(bool on) { cull_ = on; }
    // How many times geometry was handed over.
    int32_t meshUploads() const { return uploads_; }

private:
    Mesh mesh_;
    bool hasMesh_ = false;
    int32_t uploads_ = 0;
    int32_t materialCount_ = 0;
    std::shared_ptr<Material> materials_[2];
    std::shared_ptr<Texture> texture_;
    Color color_ = Color::white();
    bool cull_ = false;

    BOOST_DESCRIBE_CLASS(CanvasRenderer, (Component), (), (), ())
};

}  // namespace engine
