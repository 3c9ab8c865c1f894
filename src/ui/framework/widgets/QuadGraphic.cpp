#include "ui/framework/widgets/QuadGraphic.h"

#include "engine/ui/RectTransform.h"

void QuadGraphic::SetOverrideTexture(std::shared_ptr<engine::Texture> t) {
    m_OverrideTexture = std::move(t);
    SetAllDirty();
}

void QuadGraphic::SetUVRect(const engine::Rect& r) {
    m_UVRect = r;
    SetAllDirty();
}

void QuadGraphic::FillMesh(engine::Mesh& mesh) const {
    mesh.Clear();
    const engine::RectTransform* rt = rectTransform();
    const engine::Rect r = rt != nullptr ? rt->rect() : engine::Rect();
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    const float u0 = m_UVRect.x, v0 = m_UVRect.y, u1 = m_UVRect.x + m_UVRect.width, v1 = m_UVRect.y + m_UVRect.height;
    mesh.SetVertices({{x0, y0, 0.0f}, {x0, y1, 0.0f}, {x1, y1, 0.0f}, {x1, y0, 0.0f}});
    mesh.SetUv({{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
    mesh.SetColors(std::vector<engine::Color>(4, color()));
    mesh.SetTriangles({0, 1, 2, 2, 3, 0});
}
