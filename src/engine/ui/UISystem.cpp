/*
 * Drives the UI's share of each frame from four engine phase hooks: canvases, then input events,
 * before Update; queued layouts in LateUpdate; and the render event ahead of the cameras.
 * Components enter and leave the lists held here, whose slots may turn null when an object goes
 * away, so walks test each slot. Walks that run callbacks work on a copy or a swapped-out list,
 * because a callback may change the original.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Scalers and canvases settle before the scripts' Update; layouts after their LateUpdate.
constexpr int kCanvasOrder = -100;
// Lower orders run first, so -90 puts input after the canvases (-100) within the same phase.
constexpr int kEventOrder = -90;
constexpr int kLayoutOrder = 100;

// An item already listed keeps its place, so adding twice does not change the order.
template <class T>
void AddUnique(std::vector<Ptr<T>>& list, T* item) {
    for (auto& p : list)
        if (p.get() == item) return;
    list.emplace_back(item);
}

// Also sweeps out null slots, so dead entries last only until the next removal from that list.
template <class T>
void RemoveItem(std::vector<Ptr<T>>& list, T* item) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const Ptr<T>& p) { return p.get() == item || !p; }),
        list.end());
}
}  // namespace

UISystem::UISystem() {
    Engine& e = Engine::Current();
    preUpdateHook_ = e.AddPhaseHook(
        Engine::Phase::PreUpdate, [this] { UpdateCanvases(); }, kCanvasOrder);
    eventHook_ = e.AddPhaseHook(
        Engine::Phase::PreUpdate,
        [this] {
            // Once a frame, even when hooks added during the phase make the engine run this one again.
            const int32_t frame = Time::frameCount();
            if (frame == eventFrame_) return;
            eventFrame_ = frame;
            if (EventSystem* es = currentEventSystem()) es->Process();
        },
        kEventOrder);
    lateHook_ = e.AddPhaseHook(
        Engine::Phase::LateUpdate, [this] { RebuildQueuedLayouts(); }, kLayoutOrder);
    // Ahead of the cameras (order 0), so what listeners change is what the cameras see this frame.
    renderHook_ = e.AddPhaseHook(
        Engine::Phase::Render, [this] { willRender_.Invoke(); }, kCanvasOrder);
}

UISystem::~UISystem() = default;

// Callers must expect null, for instance from components that go away during teardown.
UISystem* UISystem::Get() {
    Engine* e = Engine::CurrentOrNull();
    if (e == nullptr || e->tearingDown()) return nullptr;
    return &e->Extension<UISystem>();
}

void UISystem::AddCanvas(Canvas* canvas) { AddUnique(canvases_, canvas); }
void UISystem::RemoveCanvas(Canvas* canvas) { RemoveItem(canvases_, canvas); }
void UISystem::AddScaler(CanvasScaler* scaler) { AddUnique(scalers_, scaler); }
void UISystem::RemoveScaler(CanvasScaler* scaler) { RemoveItem(scalers_, scaler); }

void UISystem::AddRaycaster(GraphicRaycaster* raycaster) { AddUnique(raycasters_, raycaster); }
void UISystem::RemoveRaycaster(GraphicRaycaster* raycaster) { RemoveItem(raycasters_, raycaster); }

template <class T>
static std::vector<T*> Live(const std::vector<Ptr<T>>& list) {
    std::vector<T*> out;
    for (auto& p : list)
        if (T* item = p.get()) out.push_back(item);
    return out;
}

std::vector<GraphicRaycaster*> UISystem::raycasters() const { return Live(raycasters_); }
std::vector<Canvas*> UISystem::canvases() const { return Live(canvases_); }

// Removed first and then appended, unlike AddUnique: enabling an event system again moves it to
// the back, which makes it the current one.
void UISystem::AddEventSystem(EventSystem* eventSystem) {
    RemoveItem(eventSystems_, eventSystem);
    eventSystems_.emplace_back(eventSystem);
}
void UISystem::RemoveEventSystem(EventSystem* eventSystem) { RemoveItem(eventSystems_, eventSystem); }

EventSystem* UISystem::currentEventSystem() const {
    // Searched from the back, passing over null and disabled ones. With A, B and C added in that
    // order and C disabled, B is current.
    for (auto it = eventSystems_.rbegin(); it != eventSystems_.rend(); ++it)
        if (EventSystem* es = it->get(); es != nullptr && es->isActiveAndEnabled()) return es;
    return nullptr;
}

void UISystem::UpdateCanvases() {
    // Copies (a callback may enable more), in lists kept from frame to frame.
    {
        auto scalers = scalerWalks_.Take();
        scalers->assign(scalers_.begin(), scalers_.end());
        for (auto& s : *scalers)
            if (CanvasScaler* scaler = s.get(); scaler != nullptr && scaler->isActiveAndEnabled())
                scaler->ApplyScale();
    }
    auto canvases = canvasWalks_.Take();
    canvases->assign(canvases_.begin(), canvases_.end());
    // Unlike the scalers above, canvases are not tested for being enabled here.
    for (auto& c : *canvases)
        if (Canvas* canvas = c.get(); canvas != nullptr) canvas->UpdateRootRect();
}

// A root queued several times before a pass is rebuilt once.
void UISystem::QueueLayout(RectTransform* root) { AddUnique(layoutQueue_, root); }

void UISystem::RebuildQueuedLayouts() {
    // Layouts queued while these run (by callbacks outside the pass) wait for the next one.
    auto lease = layoutWalks_.Take();
    std::vector<Ptr<RectTransform>>& queue = *lease;
    // Swapping leaves layoutQueue_ to collect new requests during the pass. It counts on the
    // leased list starting empty, as anything in it would land in the queue.
    queue.swap(layoutQueue_);
    for (auto& p : queue)
        if (RectTransform* root = p.get()) LayoutRebuilder::ForceRebuildLayoutImmediate(root);
}

}  // namespace engine
