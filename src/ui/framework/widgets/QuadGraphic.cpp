/*
 * Keeps the texture and UV rect of a one-quad graphic, marks it dirty when either is set, and
 * builds the mesh from the current rect, UVs and colour.
 */
#include "ui/framework/widgets/QuadGraphic.h"

#include "engine/ui/RectTransform.h"
#include "ui/framework/screens/UIQuad.h"

void QuadGraphic::SetOverrideTexture(std::shared_ptr<engine::Texture> t) {
    m_OverrideTexture = std::move(t);
    SetAllDirty();
}

void QuadGraphic::SetUVRect(const engine::Rect& r) {
    m_UVRect = r;
    SetAllDirty();
}

void QuadGraphic::FillMesh(engine::Mesh& mesh) const {
    const engine::RectTransform* rt = rectTransform();
    Kestrum::UI::FillUIQuad(mesh, rt != nullptr ? rt->rect() : engine::Rect(), m_UVRect, color());
}

ENGINE_COMPONENT_DEFINE(QuadGraphic)
