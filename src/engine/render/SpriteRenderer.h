/*
 * Holds the sprite and the drawing settings the game sets, and derives a local box from them. The
 * setters only store values: localBounds() computes the box anew on each call, and
 * Renderer::bounds() carries it into world space, so a change shows at the next read.
 */
#pragma once

#include <boost/describe/enum.hpp>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };
BOOST_DESCRIBE_ENUM(SpriteDrawMode, Simple, Sliced, Tiled)

// Draws a sprite in the world. Its bounds follow the sprite's rectangle at 100 pixels per unit around the
// sprite's pivot (or `size` in the sliced and tiled modes).
class SpriteRenderer : public Renderer {
    ENGINE_COMPONENT_DECLARED(SpriteRenderer)
public:
    static constexpr float kPixelsPerUnit = 100.0f;

    Sprite* sprite() const { return m_Sprite.get(); }
    const std::shared_ptr<Sprite>& spriteShared() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_Sprite = std::move(sprite); }
    Color color() const { return m_Color; }
    void SetColor(const Color& c) { m_Color = c; }
    bool flipX() const { return m_FlipX; }
    void SetFlipX(bool v) { m_FlipX = v; }
    bool flipY() const { return m_FlipY; }
    void SetFlipY(bool v) { m_FlipY = v; }
    SpriteDrawMode drawMode() const { return m_DrawMode; }
    void SetDrawMode(SpriteDrawMode m) { m_DrawMode = m; }
    Vector2 size() const { return m_Size; }
    void SetSize(const Vector2& s) { m_Size = s; }

    // Without a sprite the box is the default Bounds. In Simple mode a 200 by 100 pixel sprite
    // with pivot (0, 0.5) measures 2 by 1 and is centred at (1, 0, 0); flipX mirrors the centre to
    // (-1, 0, 0).
    Bounds localBounds() const override;

    std::shared_ptr<Sprite> m_Sprite;
    Color m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_FlipX = false;
    bool m_FlipY = false;
    SpriteDrawMode m_DrawMode = SpriteDrawMode::Simple;
    Vector2 m_Size{1.0f, 1.0f};

    BOOST_DESCRIBE_CLASS(SpriteRenderer, (Renderer),
                         (m_Sprite, m_Color, m_FlipX, m_FlipY, m_DrawMode, m_Size), (), ())
};

}  // namespace engine
