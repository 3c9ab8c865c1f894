/*
 * Fits a root screen-space canvas to the screen and gives it back its own layout when it is nested
 * or moved to world space. Setters that affect the placement, and OnEnable, all end in
 * UpdateRootRect, which decides between the two. Parent walks find the enabled canvases above, and
 * a nested canvas takes its scale values from the topmost one.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

void Canvas::SetRenderMode(RenderMode mode) {
    if (m_RenderMode == mode) return;
    m_RenderMode = mode;
    UpdateRootRect();
}

void Canvas::SetWorldCamera(Camera* camera) {
    m_Camera = Ptr<Camera>(camera);
    UpdateRootRect();
}

void Canvas::SetPlaneDistance(float d) {
    m_PlaneDistance = d;
    UpdateRootRect();
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root != nullptr && root != this ? root->scaleFactor_ : scaleFactor_;
}

// The test is written as a negated comparison so that NaN becomes 1 too.
void Canvas::SetScaleFactor(float factor) {
    // A zero or negative factor would make the canvas rect infinite or inverted.
    if (!(factor > 0.0f)) factor = 1.0f;
    if (scaleFactor_ == factor) return;
    scaleFactor_ = factor;
    UpdateRootRect();
}

float Canvas::referencePixelsPerUnit() const {
    const Canvas* root = rootCanvas();
    return root != nullptr && root != this ? root->m_ReferencePixelsPerUnit : m_ReferencePixelsPerUnit;
}

bool Canvas::isRootCanvas() const {
    // A canvas without a game object has no parents to search and counts as a root.
    if (gameObject() == nullptr) return true;
    for (Transform* t = gameObject()->transform()->parent(); t != nullptr; t = t->parent()) {
        Canvas* c = t->gameObject()->GetComponent<Canvas>();
        if (c != nullptr && c->enabled()) return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    if (gameObject() == nullptr) return root;
    for (Transform* t = gameObject()->transform()->parent(); t != nullptr; t = t->parent()) {
        Canvas* c = t->gameObject()->GetComponent<Canvas>();
        // The walk doesn't stop at the first match: each higher enabled canvas replaces the last,
        // so the topmost one is left.
        if (c != nullptr && c->enabled()) root = c;
    }
    return root;
}

RectTransform* Canvas::rectTransform() const {
    return gameObject() != nullptr ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
}

void Canvas::RestoreOwnLayout() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || !ownLayout_) return;
    // Clearing the saved layout lets the next placement on the screen save a fresh one.
    const OwnLayout own = *ownLayout_;
    ownLayout_.reset();
    rt->SetLayout(own.anchorMin, own.anchorMax, own.pivot, own.anchoredPosition, own.sizeDelta);
    rt->SetLocalScale(own.localScale);
    rt->SetLocalPositionAndRotation(own.localPosition, own.localRotation);
}

void Canvas::UpdateRootRect() {
    // A disabled canvas keeps its rect and any saved layout; OnEnable calls this again and settles
    // it then.
    if (!isActiveAndEnabled()) return;
    if (m_RenderMode == RenderMode::WorldSpace || !isRootCanvas()) {
        RestoreOwnLayout();
        return;
    }
    RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    // Saved only before the first placement. A later call would find the screen layout here and
    // overwrite the canvas's own.
    if (!ownLayout_)
        ownLayout_ = OwnLayout{rt->anchorMin(),     rt->anchorMax(),  rt->pivot(),
                               rt->anchoredPosition(), rt->sizeDelta(), rt->localPosition(),
                               rt->localScale(),    rt->localRotation()};
    const float s = scaleFactor_;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    Vector3 position(w * 0.5f, h * 0.5f, 0.0f);
    Quaternion rotation = Quaternion::identity();
    Vector3 scale(s, s, s);
    if (m_RenderMode == RenderMode::ScreenSpaceCamera && m_Camera) {
        // In front of the camera, so that its screen points land where an overlay's would.
        float unitsPerPixel = 1.0f;
        // The scale turns canvas units into world units: at 0.01 units per pixel and a factor of 2
        // it is 0.02, so a rect 960 wide spans 19.2 units, the width of 1920 pixels. When no plane
        // is found, the scale stays at the factor.
        if (m_Camera->GetPlaneAtDistance(m_PlaneDistance, position, rotation, unitsPerPixel)) {
            const float k = unitsPerPixel * s;
            scale = Vector3(k, k, k);
        }
    }
    // A 1920 x 1080 screen with a factor of 2 gives a 960 x 540 rect, which the scale of 2 brings
    // back to full size.
    const Vector2 size(w / s, h / s);
    // Each write is made only when the value differs, so repeated calls on an unchanged screen
    // don't keep touching the transform. The position follows the layout, because new anchors and
    // pivot change what the kept anchored position means.
    if (!(rt->localScale() == scale)) rt->SetLocalScale(scale);
    const Vector2 half(0.5f, 0.5f);
    if (!(rt->anchorMin() == Vector2::zero()) || !(rt->anchorMax() == Vector2::zero()) ||
        !(rt->pivot() == half) || rt->sizeDelta().x != size.x || rt->sizeDelta().y != size.y)
        rt->SetLayout(Vector2::zero(), Vector2::zero(), half, rt->anchoredPosition(), size);
    if (!(rt->position() == position)) rt->SetPosition(position);
    if (!(rt->rotation() == rotation)) rt->SetRotation(rotation);
}

void Canvas::ForceUpdateCanvases() {
    UISystem* ui = UISystem::Get();
    if (ui == nullptr) return;
    // Canvas rects come first, so the layouts are rebuilt against the current screen size.
    ui->UpdateCanvases();
    ui->RebuildQueuedLayouts();
}

Event<>& Canvas::willRenderCanvases() {
    static Event<> detached;  // answered while no engine runs, so a caller never holds a null reference
    UISystem* ui = UISystem::Get();
    return ui != nullptr ? ui->willRenderCanvases() : detached;
}

void Canvas::Awake() {
    // Without a RectTransform, UpdateRootRect has nothing to place and returns early.
    if (rectTransform() == nullptr && gameObject() != nullptr) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    if (UISystem* ui = UISystem::Get()) ui->AddCanvas(this);
    UpdateRootRect();
    // Which raycaster covers a graphic follows the enabled canvases above it.
    if (Transform* t = transform()) t->TouchHierarchy();
}

void Canvas::OnDisable() {
    if (UISystem* ui = UISystem::Get()) ui->RemoveCanvas(this);
    // As in OnEnable, the set of enabled canvases above the graphics has changed.
    if (Transform* t = transform()) t->TouchHierarchy();
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::Canvas)
