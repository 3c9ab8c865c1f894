#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/ScratchLists.h"

namespace engine {

class Canvas;
class CanvasScaler;
class EventSystem;
class GraphicRaycaster;
class RectTransform;

// Per-engine state of the UI layer: the canvases and scalers to keep in step with the screen (before
// Update), the pointer raycasters and event systems (the current event system turns the frame's input
// into UI events right after the canvases settle, still before Update) and the layout roots waiting for a
// rebuild (after LateUpdate, where the engine lays out its canvases before drawing).
class UISystem {
public:
    UISystem();
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The current engine's UI state; null without an engine or while it is being torn down.
    static UISystem* Get();

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void AddScaler(CanvasScaler* scaler);
    void RemoveScaler(CanvasScaler* scaler);

    // Scalers recompute their factor and root canvases follow the screen.
    void UpdateCanvases();

    // Enabled raycasters and canvases, in the order they were enabled.
    void AddRaycaster(GraphicRaycaster* raycaster);
    void RemoveRaycaster(GraphicRaycaster* raycaster);
    std::vector<GraphicRaycaster*> raycasters() const;
    // The same lists without a copy (a slot may read as null): for walks that run no callbacks.
    const std::vector<Ptr<GraphicRaycaster>>& raycasterSlots() const { return raycasters_; }
    const std::vector<Ptr<Canvas>>& canvasSlots() const { return canvases_; }
    std::vector<Canvas*> canvases() const;

    // Enabled event systems; the current one is the one enabled last.
    void AddEventSystem(EventSystem* eventSystem);
    void RemoveEventSystem(EventSystem* eventSystem);
    EventSystem* currentEventSystem() const;

    void QueueLayout(RectTransform* root);
    void RebuildQueuedLayouts();
    bool rebuildingLayout() const { return rebuildingLayout_; }
    void SetRebuildingLayout(bool on) { rebuildingLayout_ = on; }
    size_t queuedLayoutCount() const { return layoutQueue_.size(); }

    // Raised every frame in the render phase before any camera renders (Canvas::willRenderCanvases).
    Event<>& willRenderCanvases() { return willRender_; }

private:
    std::vector<Ptr<Canvas>> canvases_;
    std::vector<Ptr<CanvasScaler>> scalers_;
    std::vector<Ptr<GraphicRaycaster>> raycasters_;
    std::vector<Ptr<EventSystem>> eventSystems_;
    std::vector<Ptr<RectTransform>> layoutQueue_;
    ScratchLists<Ptr<CanvasScaler>> scalerWalks_;
    ScratchLists<Ptr<Canvas>> canvasWalks_;
    ScratchLists<Ptr<RectTransform>> layoutWalks_;
    bool rebuildingLayout_ = false;
    int preUpdateHook_ = 0;
    int eventHook_ = 0;
    int32_t eventFrame_ = -1;
    int lateHook_ = 0;
    int renderHook_ = 0;
    Event<> willRender_;
};

}  // namespace engine
