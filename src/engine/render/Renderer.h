#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"

namespace engine {

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };
BOOST_DESCRIBE_ENUM(ShadowCastingMode, Off, On, TwoSided, ShadowsOnly)

// Anything drawn. Nothing is drawn headless: a renderer keeps what the game sets and reads.
//
// Materials: `sharedMaterial(s)` are the assets the renderer was given; `material(s)` gives the renderer its
// own copy of each on first access (named "<name> (Instance)") and puts the copy in the slot, so that from
// then on the shared material reads as the copy, as in the engine. Assigning a new shared material to the
// slot drops the copy; the next `material()` copies the new one. Clones made by Instantiate share the
// original's materials and make their own copies on first access.
class Renderer : public Component {
public:
    Renderer();
    std::string_view GetTypeName() const override { return "Renderer"; }

    // A renderer is a component with its own switch (no enable callbacks).
    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool v) { m_Enabled = v; }
    // Visible while enabled on an active object: there is no camera culling headless.
    bool isVisible() const;

    Material* sharedMaterial() const;
    std::shared_ptr<Material> sharedMaterialShared() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return m_Materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // The renderer's own copy of the first material (nullptr when it has none).
    Material* material();
    std::shared_ptr<Material> materialShared();
    // Puts the material in the first slot as the renderer's own (no copy is made of it).
    void SetMaterial(std::shared_ptr<Material> material);
    std::vector<Material*> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Whether slot `index` holds a copy this renderer made or was given as its own.
    bool HasInstancedMaterial(int32_t index = 0) const;

    // Per-renderer overrides that leave the materials alone.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& dest) const { dest = propertyBlock_; }
    bool HasPropertyBlock() const { return !propertyBlock_.isEmpty(); }

    // World-space box around what the renderer draws (the object's position with no size when unknown).
    virtual Bounds bounds() const;
    // The same in the object's own space.
    virtual Bounds localBounds() const { return Bounds(); }

    int32_t sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int32_t v) { m_SortingOrder = v; }
    const std::string& sortingLayerName() const { return m_SortingLayerName; }
    void SetSortingLayerName(std::string name) { m_SortingLayerName = std::move(name); }
    int32_t sortingLayerID() const { return m_SortingLayerID; }
    void SetSortingLayerID(int32_t id) { m_SortingLayerID = id; }
    ShadowCastingMode shadowCastingMode() const { return m_ShadowCastingMode; }
    void SetShadowCastingMode(ShadowCastingMode m) { m_ShadowCastingMode = m; }
    bool receiveShadows() const { return m_ReceiveShadows; }
    void SetReceiveShadows(bool v) { m_ReceiveShadows = v; }
    uint32_t renderingLayerMask() const { return m_RenderingLayerMask; }
    void SetRenderingLayerMask(uint32_t mask) { m_RenderingLayerMask = mask; }

    bool m_Enabled = true;
    std::vector<std::shared_ptr<Material>> m_Materials;
    int32_t m_SortingOrder = 0;
    std::string m_SortingLayerName = "Default";
    int32_t m_SortingLayerID = 0;
    ShadowCastingMode m_ShadowCastingMode = ShadowCastingMode::On;
    bool m_ReceiveShadows = true;
    uint32_t m_RenderingLayerMask = 1;

    BOOST_DESCRIBE_CLASS(Renderer, (Component),
                         (m_Enabled, m_Materials, m_SortingOrder, m_SortingLayerName, m_SortingLayerID,
                          m_ShadowCastingMode, m_ReceiveShadows, m_RenderingLayerMask),
                         (), ())

protected:
    // The world box of a local box under the object's transform.
    Bounds ToWorld(const Bounds& local) const;

private:
    std::shared_ptr<Material> InstanceAt(size_t index);

    // Which slots hold the renderer's own copies (runtime state: never copied to clones).
    std::vector<bool> instanced_;
    MaterialPropertyBlock propertyBlock_;
};

// Transforms a box by a matrix and answers the box around the result.
Bounds TransformBounds(const Matrix4x4& m, const Bounds& b);

}  // namespace engine
