#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Geometry as data: vertices, triangle indices and the per-vertex channels the game sets. Nothing is
// uploaded anywhere.
class Mesh : public Object {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : Object(std::move(name)) {}
    Mesh(const Mesh& other) = default;
    static constexpr std::string_view StaticTypeName() { return "Mesh"; }
    std::string_view GetTypeName() const override { return "Mesh"; }

    const std::vector<Vector3>& vertices() const { return vertices_; }
    // New vertices recompute the bounds, as the engine does.
    void SetVertices(std::vector<Vector3> v);
    int32_t vertexCount() const { return static_cast<int32_t>(vertices_.size()); }
    const std::vector<int32_t>& triangles() const { return triangles_; }
    // Indices must come in threes and name existing vertices; otherwise the call is refused with an error
    // line.
    bool SetTriangles(std::vector<int32_t> indices);
    const std::vector<Vector3>& normals() const { return normals_; }
    void SetNormals(std::vector<Vector3> n) { normals_ = std::move(n); }
    const std::vector<Vector2>& uv() const { return uv_; }
    void SetUv(std::vector<Vector2> uv) { uv_ = std::move(uv); }
    const std::vector<Color>& colors() const { return colors_; }
    void SetColors(std::vector<Color> c) { colors_ = std::move(c); }

    Bounds bounds() const { return bounds_; }
    void SetBounds(const Bounds& b) { bounds_ = b; }
    void RecalculateBounds();
    void RecalculateNormals();
    void Clear();
    bool isReadable() const { return true; }

private:
    std::vector<Vector3> vertices_;
    std::vector<int32_t> triangles_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    Bounds bounds_;
};

// Hands a mesh to the object's mesh renderer. `mesh()` makes the filter's own copy on first access (named
// "<name> Instance") and keeps it, as `Renderer::material()` does for materials.
class MeshFilter : public Component {
    ENGINE_COMPONENT_DECLARED(MeshFilter)
public:
    Mesh* sharedMesh() const { return m_Mesh.get(); }
    const std::shared_ptr<Mesh>& sharedMeshShared() const { return m_Mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
        m_Mesh = std::move(mesh);
        instanced_ = false;
    }
    Mesh* mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh) {
        m_Mesh = std::move(mesh);
        instanced_ = m_Mesh != nullptr;
    }

    std::shared_ptr<Mesh> m_Mesh;
    BOOST_DESCRIBE_CLASS(MeshFilter, (Component), (m_Mesh), (), ())

private:
    bool instanced_ = false;
};

}  // namespace engine
