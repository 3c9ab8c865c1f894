/*
 * Turns one sprite into a textured quad and picks the texture it is drawn with. A subclass
 * supplies the sprite through activeSprite(), which is asked afresh on each call, so nothing about
 * it is cached here. With a sprite, OnPopulateMesh goes through GenerateSimpleSprite, which takes
 * the corners from GetDrawingDimensions and the UVs from the sprite's place in its texture;
 * without one it fills the plain rectangle. The setters only mark the graphic dirty and leave the
 * mesh to be rebuilt later.
 */
#include "ui/framework/widgets/AbstractSimpleImage.h"

#include <cmath>
#include <memory>

#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/screens/UIQuad.h"

namespace Kestrum::UI {

engine::Texture* AbstractSimpleImage::whiteTexture() {
    static const std::shared_ptr<engine::Texture> white = std::make_shared<engine::Texture>("UnityWhite", 4, 4);
    return white.get();
}

// A sprite wins even if its own texture is null; the material and then the white texture are asked
// only when there is no sprite.
engine::Texture* AbstractSimpleImage::mainTexture() const {
    if (engine::Sprite* s = activeSprite()) return s->texture();
    if (engine::Material* m = materialShared().get(); m != nullptr && m->mainTexture() != nullptr)
        return m->mainTexture();
    return whiteTexture();
}

// Sprite density relative to the canvas: a sprite of 200 on a canvas of 100 gives 2, so
// SetNativeSize makes a 256-pixel-wide sprite 128 units wide. A missing sprite or canvas counts as
// 100.
float AbstractSimpleImage::pixelsPerUnit() const {
    const engine::Sprite* s = activeSprite();
    const float spritePpu = s != nullptr ? s->pixelsPerUnit() : 100.0f;
    const engine::Canvas* c = canvas();
    const float reference = c != nullptr ? c->referencePixelsPerUnit() : 100.0f;
    return spritePpu / reference;
}

void AbstractSimpleImage::SetPreserveAspect(bool on) {
    if (m_PreserveAspect == on) return;
    m_PreserveAspect = on;
    SetVerticesDirty();
}

void AbstractSimpleImage::SetNativeSize() {
    const engine::Sprite* s = activeSprite();
    engine::RectTransform* rt = rectTransform();
    if (s == nullptr || rt == nullptr) return;
    const float ppu = pixelsPerUnit();
    // Both anchors must meet in one point first: with stretched anchors the size delta would be
    // added to the parent's extent instead of being the size itself.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({s->rect().width / ppu, s->rect().height / ppu});
    SetAllDirty();
}

engine::Vector4 AbstractSimpleImage::GetDrawingDimensions(bool preserve) const {
    const engine::Sprite* sprite = activeSprite();
    // Sprites carry no padding here: the quad spans the whole sprite rectangle.
    const engine::Vector4 p(0.0f, 0.0f, 0.0f, 0.0f);
    const engine::Vector2 s = sprite != nullptr ? engine::Vector2(sprite->rect().width, sprite->rect().height)
                                                : engine::Vector2(0.0f, 0.0f);
    const engine::RectTransform* rt = rectTransform();
    engine::Rect r = rt != nullptr ? rt->rect() : engine::Rect();
    const float w = std::round(s.x), h = std::round(s.y);
    // The check keeps a missing or zero-sized sprite from dividing by zero; it then spans the full
    // rectangle.
    const engine::Vector4 f = w > 0.0f && h > 0.0f
                                  ? engine::Vector4(p.x / w, p.y / h, (w - p.z) / w, (h - p.w) / h)
                                  : engine::Vector4(0.0f, 0.0f, 1.0f, 1.0f);
    if (preserve && s.x > 0.0f && s.y > 0.0f && r.width > 0.0f && r.height > 0.0f) {
        const float a = s.x / s.y, b = r.width / r.height;
        const engine::Vector2 pivot = rt != nullptr ? rt->pivot() : engine::Vector2(0.5f, 0.5f);
        // The sprite is wider in proportion than the rectangle, so the width stays and the height
        // shrinks around the pivot. A 200x100 sprite in a 100x100 rectangle has a = 2 and b = 1:
        // the height becomes 50 and, with pivot.y 0.5, y moves up by 25.
        if (a > b) {
            const float old = r.height;
            r.height = r.width / a;
            r.y += (old - r.height) * pivot.y;
        } else {
            const float old = r.width;
            r.width = r.height * a;
            r.x += (old - r.width) * pivot.x;
        }
    }
    return {r.x + r.width * f.x, r.y + r.height * f.y, r.x + r.width * f.z, r.y + r.height * f.w};
}

void AbstractSimpleImage::GenerateSimpleSprite(engine::Mesh& mesh, bool preserve) const {
    const engine::Vector4 v = GetDrawingDimensions(preserve);
    engine::Rect uv;
    if (const engine::Sprite* s = activeSprite()) {
        const engine::Texture* t = s->texture();
        // UVs are fractions of the whole texture: a sprite at x 64, 32 wide, in a 128-wide texture
        // gets x 0.5 and width 0.25. Without a usable texture size, the sprite's own size is the
        // divisor.
        const float tw = t != nullptr && t->width() > 0 ? static_cast<float>(t->width()) : s->rect().width;
        const float th = t != nullptr && t->height() > 0 ? static_cast<float>(t->height()) : s->rect().height;
        if (tw > 0.0f && th > 0.0f)
            uv = engine::Rect(s->rect().x / tw, s->rect().y / th, s->rect().width / tw, s->rect().height / th);
    }
    FillUIQuad(mesh, engine::Rect(v.x, v.y, v.z - v.x, v.w - v.y), uv, color());
}

void AbstractSimpleImage::OnPopulateMesh(engine::Mesh& mesh) const {
    if (activeSprite() != nullptr) {
        GenerateSimpleSprite(mesh, m_PreserveAspect);
        return;
    }
    const engine::RectTransform* rt = rectTransform();
    FillUIQuad(mesh, rt != nullptr ? rt->rect() : engine::Rect(), engine::Rect(0, 0, 1, 1), color());
}

}  // namespace Kestrum::UI
