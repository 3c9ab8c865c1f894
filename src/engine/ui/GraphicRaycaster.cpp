/*
 * Turns a pointer position into a sorted list of the UI objects under it. While enabled, a
 * raycaster is registered with the UISystem. Raycast first has RefreshTargets bring the cached
 * list of covered graphics up to date, then tests each target against the state of the moment:
 * enabled, rect, groups, masks and camera side. Coverage and depth are thus settled when the list
 * is built, the rest at each cast. The hit and walk buffers are members reused between calls, so a
 * cast must not be started from inside another on the same raycaster.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// Looks at the canvas's own switch only, not at whether its object is active in the hierarchy.
Canvas* EnabledCanvas(const GameObject* go) {
    Canvas* c = go->GetComponent<Canvas>();
    return c != nullptr && c->enabled() ? c : nullptr;
}

}  // namespace

Canvas* GraphicRaycaster::canvas() const {
    return gameObject() != nullptr ? gameObject()->GetComponent<Canvas>() : nullptr;
}

GraphicRaycaster* GraphicRaycaster::Covering(const GameObject* go) {
    for (Transform* t = go != nullptr ? go->transform() : nullptr; t != nullptr; t = t->parent()) {
        // A raycaster on an object without an enabled canvas is passed over, and the search goes
        // on upwards.
        if (EnabledCanvas(t->gameObject()) == nullptr) continue;
        if (auto* r = t->gameObject()->GetComponent<GraphicRaycaster>()) return r;
    }
    return nullptr;
}

Camera* GraphicRaycaster::eventCamera() const { return CanvasCamera(canvas()); }

Camera* GraphicRaycaster::CanvasCamera(const Canvas* c) {
    if (c == nullptr) return nullptr;
    // The root decides the mode and the camera, so a camera set on a nested canvas has no effect
    // here.
    const Canvas* root = c->rootCanvas();
    switch (root->renderMode()) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            // May be null: only the world-space case falls back to the main camera.
            return root->worldCamera();
        case RenderMode::WorldSpace:
            return root->worldCamera() != nullptr ? root->worldCamera() : Camera::main();
    }
    return nullptr;
}

Canvas* GraphicRaycaster::SortingCanvas(const GameObject* go) {
    Canvas* sorting = nullptr;
    for (Transform* t = go != nullptr ? go->transform() : nullptr; t != nullptr; t = t->parent()) {
        Canvas* c = EnabledCanvas(t->gameObject());
        if (c == nullptr) continue;
        if (c->overrideSorting()) return c;
        sorting = c;  // the top-most one seen so far: the root at the end
    }
    return sorting;
}

bool GraphicRaycaster::PassesFilters(const Graphic* graphic, const Vector2& screenPoint,
                                     const Camera* eventCamera) {
    const GameObject* go = graphic->gameObject();
    if (!CanvasGroup::GroupsAllowRaycasts(go)) return false;
    bool valid = true;
    // Starts at the graphic's own object, so a mask beside the graphic counts as well, and stops
    // climbing after the first object whose mask rejects the point.
    for (Transform* t = go->transform(); t != nullptr && valid; t = t->parent())
        t->gameObject()->ForEachComponent<RectMask2D>([&](RectMask2D* mask) {
            valid = valid && mask->IsRaycastLocationValid(screenPoint, eventCamera);
        });
    return valid;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* own = canvas();
    if (!isActiveAndEnabled() || own == nullptr || !own->isActiveAndEnabled()) return;
    Canvas* root = own->rootCanvas();
    Camera* camera = eventCamera();
    const Vector2 point = eventData.position;
    // The upper edges are exclusive: on a screen 1920 wide, x = 1919 is inside and 1920 is not.
    // World-space canvases skip this test.
    if (root->renderMode() != RenderMode::WorldSpace &&
        (point.x < 0.0f || point.y < 0.0f || point.x >= static_cast<float>(Screen::width()) ||
         point.y >= static_cast<float>(Screen::height())))
        return;

    RefreshTargets(root);
    std::vector<RaycastResult>& hits = hits_;
    hits.clear();
    const GameObject* hitObject = nullptr;
    for (const Target& target : targets_) {
        Graphic* g = target.graphic;
        GameObject* go = target.object;
        // RefreshTargets lists the graphics of one object next to each other, so comparing with
        // the last hit is enough. A graphic that fails a test does not set hitObject, which leaves
        // the next one on the same object its chance.
        if (go == hitObject) continue;  // one hit per object
        if (!g->isActiveAndEnabled() || !g->raycastTarget()) continue;
        const RectTransform* rt = g->rectTransform();
        if (rt == nullptr ||
            !RectTransformUtility::RectangleContainsScreenPoint(rt, point, camera, g->raycastPadding()))
            continue;
        if (!PassesFilters(g, point, camera)) continue;
        Vector3 world;
        RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, point, camera, world);
        float distance = 0.0f;
        if (camera != nullptr) {
            // Depth along the view direction, not the straight-line distance: from a camera at z =
            // -10 looking along +z, a point at (5, 0, 0) is 10 away. Without a camera the distance
            // stays 0.
            distance = Vector3::Dot(world - camera->transform()->position(), camera->transform()->forward());
            if (distance < 0.0f) continue;  // behind the camera
        }
        Canvas* sorting = SortingCanvas(go);
        RaycastResult hit;
        hit.gameObject = Ptr<GameObject>(go);
        hit.module = Ptr<GraphicRaycaster>(this);
        hit.distance = distance;
        hit.depth = target.depth;
        hit.sortingLayer = sorting != nullptr ? sorting->sortingLayerID() : 0;
        hit.sortingOrder = sorting != nullptr ? sorting->sortingOrder() : 0;
        hit.worldPosition = world;
        hit.screenPosition = point;
        hits.push_back(std::move(hit));
        hitObject = go;
    }
    // Higher values come first, and depth matters only within equal layer and order: order 1 at
    // depth 3 beats order 0 at depth 9. Distance takes no part.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
    // Appended after whatever the caller already holds; the sort covers this raycaster's hits
    // alone.
    for (auto& h : hits) results.push_back(std::move(h));
    hits.clear();
}

void GraphicRaycaster::RefreshTargets(Canvas* root) {
    Transform* top = root->transform();
    // Targets hold raw pointers, so reusing the list relies on the stamp changing whenever an
    // object or graphic leaves the subtree. The build count forces the first build.
    if (top == targetsRoot_ && top->hierarchyStamp() == targetsStamp_ && targetBuilds_ > 0) return;
    ++targetBuilds_;
    targets_.clear();
    targetsRoot_ = top;
    targetsStamp_ = top->hierarchyStamp();
    // Depth is counted over the whole root canvas, so hits of nested canvases compare with the root's.
    int32_t index = 0;
    std::vector<Transform*>& stack = walk_;
    stack.assign(1, top);
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject* go = t->gameObject();
        // An inactive object takes no index, and its children are never pushed, so the whole
        // branch drops out of the count.
        if (!go->activeInHierarchy()) continue;
        const int32_t depth = index++;
        const auto& children = t->children();
        // Pushed last to first so that the first child is popped next, which gives pre-order: a
        // root with children A and B, and A1 under A, yields root 0, A 1, A1 2, B 3.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
        // Checked after the index is taken: objects without a graphic, or covered by another
        // raycaster, still use up a depth, which keeps depths comparable between the raycasters of
        // one root.
        if (go->GetComponent<Graphic>() == nullptr || Covering(go) != this) continue;
        go->ForEachComponent<Graphic>([&](Graphic* g) { targets_.push_back(Target{g, go, depth}); });
    }
}

void GraphicRaycaster::OnEnable() {
    if (UISystem* ui = UISystem::Get()) ui->AddRaycaster(this);
}

void GraphicRaycaster::OnDisable() {
    if (UISystem* ui = UISystem::Get()) ui->RemoveRaycaster(this);
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::GraphicRaycaster)
