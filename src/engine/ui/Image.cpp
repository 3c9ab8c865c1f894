/*
 * Holds an image's drawing settings and derives its size in canvas units from the active sprite.
 * Setters mark the graphic dirty only when a value really changes: settings that affect just the
 * drawn shape mark the vertices, while a change of sprite or of pixel density marks everything, as
 * the preferred size depends on it. The override sprite, while set, stands in for the normal one
 * in the texture and in all sizes.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Sprites carry no density of their own here; they count as made for the canvas reference density.
constexpr float kSpritePixelsPerUnit = 100.0f;

// Tells the caller whether the field changed, so that setting the same value again causes no
// redraw.
template <class T>
bool Assign(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}
}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> s) {
    if (m_Sprite == s) return;
    m_Sprite = std::move(s);
    SetAllDirty();
}

// Passing null brings the normal sprite back.
void Image::SetOverrideSprite(std::shared_ptr<Sprite> s) {
    if (overrideSprite_ == s) return;
    overrideSprite_ = std::move(s);
    SetAllDirty();
}

void Image::SetType(Type t) {
    if (Assign(m_Type, t)) SetVerticesDirty();
}
void Image::SetPreserveAspect(bool on) {
    if (Assign(m_PreserveAspect, on)) SetVerticesDirty();
}
void Image::SetFillCenter(bool on) {
    if (Assign(m_FillCenter, on)) SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod m) {
    if (Assign(m_FillMethod, m)) {
        // An origin picked for the former method is not carried over, so callers must set the
        // method before the origin.
        m_FillOrigin = 0;
        SetVerticesDirty();
    }
}
void Image::SetFillAmount(float v) {
    // Clamped before the comparison: 1.5 on an already full image changes nothing.
    if (Assign(m_FillAmount, Mathf::Clamp01(v))) SetVerticesDirty();
}
void Image::SetFillClockwise(bool on) {
    if (Assign(m_FillClockwise, on)) SetVerticesDirty();
}
void Image::SetFillOrigin(int32_t origin) {
    if (Assign(m_FillOrigin, origin)) SetVerticesDirty();
}
void Image::SetPixelsPerUnitMultiplier(float v) {
    // A zero multiplier would make every size infinite.
    if (Assign(m_PixelsPerUnitMultiplier, Mathf::Max(0.01f, v))) SetAllDirty();
}

float Image::pixelsPerUnit() const {
    float reference = 100.0f;
    // Without a canvas, or with a reference that is not positive, 100 stands in and keeps the
    // division valid. A reference of 50 with multiplier 1 gives 2, so a sprite 64 pixels wide
    // prefers a width of 32.
    if (Canvas* c = canvas(); c != nullptr && c->referencePixelsPerUnit() > 0.0f)
        reference = c->referencePixelsPerUnit();
    return kSpritePixelsPerUnit / reference * m_PixelsPerUnitMultiplier;
}

Texture* Image::mainTexture() const {
    Sprite* s = activeSprite();
    return s != nullptr ? s->texture() : nullptr;
}

void Image::SetNativeSize() {
    Sprite* s = activeSprite();
    RectTransform* rt = rectTransform();
    if (s == nullptr || rt == nullptr) return;
    const float ppu = pixelsPerUnit();
    const Vector2 size(s->rect().width / ppu, s->rect().height / ppu);
    // With both anchors at one point, sizeDelta is the rect's whole size and not an addition to a
    // stretched span.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(size);
    SetAllDirty();
}

float Image::preferredWidth() const {
    Sprite* s = activeSprite();
    return s != nullptr ? s->rect().width / pixelsPerUnit() : 0.0f;
}

float Image::preferredHeight() const {
    Sprite* s = activeSprite();
    return s != nullptr ? s->rect().height / pixelsPerUnit() : 0.0f;
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::Image)
