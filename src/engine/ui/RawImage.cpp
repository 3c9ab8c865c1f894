#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::SetTexture(std::shared_ptr<Texture> t) {
    if (m_Texture == t) return;
    m_Texture = std::move(t);
    SetAllDirty();
}

void RawImage::SetUvRect(const Rect& r) {
    if (m_UVRect == r) return;
    m_UVRect = r;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (m_Texture == nullptr || rt == nullptr) return;
    const Vector2 size(static_cast<float>(m_Texture->width()) * m_UVRect.width,
                       static_cast<float>(m_Texture->height()) * m_UVRect.height);
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(size);
    SetAllDirty();
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::RawImage)
