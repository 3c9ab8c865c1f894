#include "engine/ui/VertexHelper.h"

// Component::GetComponent is defined with GameObject; without it the call below relies on another unit
// emitting the instance, which an optimised build need not do.
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    const int32_t start = currentVertCount();
    for (const UIVertex& v : quad) vertices_.push_back(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    const int32_t start = currentVertCount();
    for (const UIVertex& v : stream) vertices_.push_back(v);
    for (int32_t i = 0; i + 2 < static_cast<int32_t>(stream.size()); i += 3)
        AddTriangle(start + i, start + i + 1, start + i + 2);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(indices_.size());
    for (int32_t i : indices_) stream.push_back(vertices_.at(static_cast<size_t>(i)));
}

Graphic* BaseMeshEffect::graphic() const { return GetComponent<Graphic>(); }

void BaseMeshEffect::OnEnable() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void BaseMeshEffect::OnDisable() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

}  // namespace engine
