/*
 * Keeps a renderer's material slots and works out its world box. m_Materials holds the slots and
 * instanced_ runs beside it, marking the slots whose material belongs to this renderer. Every copy
 * is made in InstanceAt, which material(), materialShared() and materials() all go through. The
 * flags may be fewer than the slots, and a missing flag counts as not owned, so a write to a flag
 * checks or grows the list first.
 */
#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Renderer::Renderer() = default;

bool Renderer::isVisible() const {
    return m_Enabled && gameObject() != nullptr && gameObject()->activeInHierarchy();
}

Material* Renderer::sharedMaterial() const {
    return m_Materials.empty() ? nullptr : m_Materials.front().get();
}

std::shared_ptr<Material> Renderer::sharedMaterialShared() const {
    return m_Materials.empty() ? nullptr : m_Materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (m_Materials.empty()) m_Materials.resize(1);
    m_Materials.front() = std::move(material);
    if (!instanced_.empty()) instanced_.front() = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_Materials = std::move(materials);
    instanced_.assign(m_Materials.size(), false);
}

// Replaces the slot's shared material with a copy on the first call and answers that same copy
// afterwards. If slots 0 and 1 both hold "Rock", each gets a separate "Rock (Instance)".
std::shared_ptr<Material> Renderer::InstanceAt(size_t index) {
    if (index >= m_Materials.size() || !m_Materials[index]) return nullptr;
    if (instanced_.size() < m_Materials.size()) instanced_.resize(m_Materials.size(), false);
    if (!instanced_[index]) {
        auto copy = std::make_shared<Material>(*m_Materials[index]);
        copy->SetName(m_Materials[index]->name() + " (Instance)");
        m_Materials[index] = std::move(copy);
        instanced_[index] = true;
    }
    return m_Materials[index];
}

Material* Renderer::material() { return InstanceAt(0).get(); }
std::shared_ptr<Material> Renderer::materialShared() { return InstanceAt(0); }

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    if (m_Materials.empty()) m_Materials.resize(1);
    if (instanced_.size() < m_Materials.size()) instanced_.resize(m_Materials.size(), false);
    m_Materials.front() = std::move(material);
    // A null material leaves the flag off, so an emptied slot does not read as instanced.
    instanced_.front() = m_Materials.front() != nullptr;
}

// Reading the list copies each filled slot not yet owned. Empty slots come back as nullptr, so
// indices still match the slots.
std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    out.reserve(m_Materials.size());
    for (size_t i = 0; i < m_Materials.size(); ++i) out.push_back(InstanceAt(i).get());
    return out;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_Materials = std::move(materials);
    instanced_.resize(m_Materials.size());
    for (size_t i = 0; i < m_Materials.size(); ++i) instanced_[i] = m_Materials[i] != nullptr;
}

bool Renderer::HasInstancedMaterial(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < instanced_.size() &&
           instanced_[static_cast<size_t>(index)];
}

Bounds Renderer::bounds() const { return ToWorld(localBounds()); }

Bounds Renderer::ToWorld(const Bounds& local) const {
    Transform* t = transform();
    if (t == nullptr) return local;
    return TransformBounds(t->localToWorldMatrix(), local);
}

Bounds TransformBounds(const Matrix4x4& m, const Bounds& b) {
    // The box around a transformed box: centre moves as a point, extents by the absolute matrix.
    Vector3 center = m.MultiplyPoint3x4(b.center);
    // A quarter turn about z takes extents (2, 1, 0) to (1, 2, 0); without the absolute values the
    // -1 in the matrix would make an extent negative.
    Vector3 e = b.extents;
    Vector3 ext;
    for (int r = 0; r < 3; ++r)
        ext[r] = std::fabs(m(r, 0)) * e.x + std::fabs(m(r, 1)) * e.y + std::fabs(m(r, 2)) * e.z;
    Bounds out;
    out.center = center;
    out.extents = ext;
    return out;
}

}  // namespace engine
