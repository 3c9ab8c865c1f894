#include "engine/render/SpriteRenderer.h"

namespace engine {

Bounds SpriteRenderer::localBounds() const {
    if (!m_Sprite) return Bounds();
    Vector2 size = m_DrawMode == SpriteDrawMode::Simple ? Vector2(m_Sprite->rect().width / kPixelsPerUnit,
                                                                  m_Sprite->rect().height / kPixelsPerUnit)
                                                        : m_Size;
    // The pivot is a fraction of the rectangle; the object's origin sits on it.
    Vector2 pivot = m_Sprite->pivot();
    Vector3 center((0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.0f);
    if (m_FlipX) center.x = -center.x;
    if (m_FlipY) center.y = -center.y;
    return Bounds(center, Vector3(size.x, size.y, 0.0f));
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::SpriteRenderer)
