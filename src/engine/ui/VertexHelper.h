#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;

// One vertex of a UI mesh, in the graphic's local space.
struct UIVertex {
    Vector3 position;
    Color32 color = Color32(Color::white());
    Vector2 uv0;

    // A white vertex at `p` without texture coordinates.
    static UIVertex At(const Vector3& p) { return UIVertex{p, Color32(Color::white()), Vector2()}; }
};

// The mesh a graphic builds for the canvas: vertices and a triangle index list. Mesh effects read and
// rewrite it between the graphic's fill and the canvas.
class VertexHelper {
public:
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    int32_t currentVertCount() const { return static_cast<int32_t>(vertices_.size()); }
    int32_t currentIndexCount() const { return static_cast<int32_t>(indices_.size()); }
    void AddVert(const UIVertex& v) { vertices_.push_back(v); }
    void AddVert(const Vector3& position, const Color32& color, const Vector2& uv0) {
        vertices_.push_back(UIVertex{position, color, uv0});
    }
    void AddTriangle(int32_t a, int32_t b, int32_t c) {
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
    }
    // Four corners clockwise from the lower left; two triangles.
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);
    // Every three vertices of `stream` are one triangle.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
    // The mesh as a triangle list: three vertices per triangle, in index order.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;
    void PopulateUIVertex(UIVertex& v, int32_t i) const { v = vertices_.at(static_cast<size_t>(i)); }
    void SetUIVertex(const UIVertex& v, int32_t i) { vertices_.at(static_cast<size_t>(i)) = v; }

    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<int32_t>& indices() const { return indices_; }

private:
    std::vector<UIVertex> vertices_;
    std::vector<int32_t> indices_;
};

// A component beside a graphic that rewrites the graphic's mesh after the graphic filled it.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

// The base of mesh effects: it asks its graphic to rebuild when it is switched on or off.
class BaseMeshEffect : public UIBehaviour, public IMeshModifier {
public:
    // The graphic on the same object, or null.
    Graphic* graphic() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(BaseMeshEffect, (UIBehaviour), (), (), ())
};

}  // namespace engine
