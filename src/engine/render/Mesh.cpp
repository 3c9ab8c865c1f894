/*
 * Validates and replaces mesh geometry, and gives a MeshFilter its own copy of a shared mesh on
 * request. Vertices go in before triangles, because indices are checked against the vertex count
 * of the moment. Setting vertices refreshes the bounds, while normals stay as they were until set,
 * recalculated or cleared.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Debug.h"

namespace engine {

void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    RecalculateBounds();
}

bool Mesh::SetTriangles(std::vector<int32_t> indices) {
    if (indices.size() % 3 != 0) {
        Debug::LogError("Mesh.triangles: the number of indices must be a multiple of 3.", this);
        return false;
    }
    for (int32_t i : indices) {
        if (i < 0 || i >= vertexCount()) {
            Debug::LogError("Mesh.triangles: an index is out of bounds of the vertices.", this);
            return false;
        }
    }
    // Stored only after the whole list has passed, so a refused call leaves the old triangles in
    // place.
    triangles_ = std::move(indices);
    return true;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 lo = vertices_.front();
    Vector3 hi = lo;
    for (const Vector3& p : vertices_) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size(), Vector3::zero());
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const auto a = static_cast<size_t>(triangles_[i]);
        const auto b = static_cast<size_t>(triangles_[i + 1]);
        const auto c = static_cast<size_t>(triangles_[i + 2]);
        // The engine winds front faces clockwise, so the face normal is (b - a) x (c - a).
        const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        // The cross product is added unnormalized: its length is twice the triangle's area, so
        // larger faces weigh more in a shared vertex's normal.
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    for (Vector3& v : n) v = v.normalized();
    normals_ = std::move(n);
}

void Mesh::Clear() {
    vertices_.clear();
    triangles_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    bounds_ = Bounds();
}

Mesh* MeshFilter::mesh() {
    if (!m_Mesh) return nullptr;
    // SetMesh raises this flag too, so a mesh given that way is handed out without copying.
    if (!instanced_) {
        auto copy = std::make_shared<Mesh>(*m_Mesh);
        copy->SetName(m_Mesh->name() + " Instance");
        m_Mesh = std::move(copy);
        instanced_ = true;
    }
    return m_Mesh.get();
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::MeshFilter)
