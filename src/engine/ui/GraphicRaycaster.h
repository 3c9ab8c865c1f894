#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventData.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;

// Finds the UI graphics of its canvas under a screen point; the event system asks every enabled one.
// Switching it off makes its canvas deaf to pointers.
//
// A raycaster covers the graphics of its canvas and of the canvases nested in it that have no raycaster
// of their own. A graphic is hit when it is active and enabled, is a raycast target, lies on a canvas,
// contains the point (less its raycast padding), the canvas groups above it let raycasts through and
// every enabled RectMask2D above it contains the point. Hits come top-most first: by the sorting layer
// and order of the canvas that sorts the graphic (the nearest one overriding the sorting, else the root),
// then later in the hierarchy first.
class GraphicRaycaster : public Behaviour {
public:
    ENGINE_COMPONENT_DECLARED(GraphicRaycaster)
public:
    // The camera the canvas is seen through: null for an overlay canvas.
    Camera* eventCamera() const;
    Canvas* canvas() const;

    // Appends this raycaster's hits, top-most first.
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results);

    // Whether the graphic lets a pointer at the point reach it: its groups and masks; not its rect.
    static bool PassesFilters(const Graphic* graphic, const Vector2& screenPoint, const Camera* eventCamera);
    // The raycaster that covers the object, on or off: the one of the nearest enabled canvas that has one.
    static GraphicRaycaster* Covering(const GameObject* go);
    // The camera a canvas is seen through: null for an overlay canvas, the main camera for a world-space
    // canvas without one.
    static Camera* CanvasCamera(const Canvas* canvas);
    // The canvas that sorts the object: the nearest enabled canvas overriding the sorting, else the root.
    static Canvas* SortingCanvas(const GameObject* go);

    // How many touch targets the cached list holds and how often it was built: for tests.
    size_t touchTargetCount() const { return targets_.size(); }
    int64_t touchTargetBuilds() const { return targetBuilds_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(GraphicRaycaster, (Behaviour), (), (), ())

private:
    // A graphic this raycaster covers on an active object under the root canvas, in hierarchy order.
    // Whether it is enabled, a raycast target, where it lies and what masks it are read at each cast.
    struct Target {
        Graphic* graphic;
        GameObject* object;
        int32_t depth;  // of its object, in pre-order over the root canvas's active objects
    };
    // Brings the list up to date with the root canvas's subtree: rebuilt only when the subtree changed
    // (see Transform::hierarchyStamp), so a touch walks the targets, not the hierarchy.
    void RefreshTargets(Canvas* root);

    std::vector<Target> targets_;
    const Transform* targetsRoot_ = nullptr;
    uint64_t targetsStamp_ = 0;
    int64_t targetBuilds_ = 0;
    std::vector<Transform*> walk_;
    std::vector<RaycastResult> hits_;
};

}  // namespace engine
