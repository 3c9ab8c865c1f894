#pragma once

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

// Sends UI events to the handler components of objects. A component takes part when it is a Behaviour
// that is active and enabled, or any other kind of component. An exception from a handler is logged
// against it and the other handlers still run.
class ExecuteEvents {
public:
    template <class Handler>
    using EventFunction = void (*)(Handler& handler, BaseEventData& eventData);

    // Calls `fn` on every handler of the object; answers whether there was one.
    template <class Handler>
    static bool Execute(GameObject* target, BaseEventData& eventData, EventFunction<Handler> fn) {
        if (target == nullptr) return false;
        std::vector<Ptr<Component>> handlers;
        for (Component* c : target->GetComponents<Component>())
            if (dynamic_cast<Handler*>(c) != nullptr && ShouldSendTo(c)) handlers.emplace_back(c);
        for (auto& p : handlers) {
            Component* c = p.get();
            if (c == nullptr) continue;
            Run(c, [&] { fn(*dynamic_cast<Handler*>(c), eventData); });
        }
        return !handlers.empty();
    }

    // The nearest object at or above `root` that handles the event, or null.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* root) {
        for (GameObject* go = root; go != nullptr; go = Parent(go))
            if (CanHandle<Handler>(go)) return go;
        return nullptr;
    }

    // Sends the event to the nearest handler up the hierarchy; answers that object, or null.
    template <class Handler>
    static GameObject* ExecuteHierarchy(GameObject* root, BaseEventData& eventData,
                                        EventFunction<Handler> fn) {
        GameObject* handler = GetEventHandler<Handler>(root);
        if (handler == nullptr) return nullptr;
        const Ptr<GameObject> alive(handler);
        Execute<Handler>(handler, eventData, fn);
        return alive.get();
    }

    template <class Handler>
    static bool CanHandle(const GameObject* go) {
        if (go == nullptr) return false;
        for (Component* c : go->GetComponents<Component>())
            if (dynamic_cast<Handler*>(c) != nullptr && ShouldSendTo(c)) return true;
        return false;
    }

    // The event functions, one per handler interface.
    static void PointerEnter(IPointerEnterHandler& h, BaseEventData& d) { h.OnPointerEnter(AsPointer(d)); }
    static void PointerExit(IPointerExitHandler& h, BaseEventData& d) { h.OnPointerExit(AsPointer(d)); }
    static void PointerDown(IPointerDownHandler& h, BaseEventData& d) { h.OnPointerDown(AsPointer(d)); }
    static void PointerUp(IPointerUpHandler& h, BaseEventData& d) { h.OnPointerUp(AsPointer(d)); }
    static void PointerClick(IPointerClickHandler& h, BaseEventData& d) { h.OnPointerClick(AsPointer(d)); }
    static void BeginDrag(IBeginDragHandler& h, BaseEventData& d) { h.OnBeginDrag(AsPointer(d)); }
    static void Drag(IDragHandler& h, BaseEventData& d) { h.OnDrag(AsPointer(d)); }
    static void EndDrag(IEndDragHandler& h, BaseEventData& d) { h.OnEndDrag(AsPointer(d)); }
    static void Drop(IDropHandler& h, BaseEventData& d) { h.OnDrop(AsPointer(d)); }
    static void Select(ISelectHandler& h, BaseEventData& d) { h.OnSelect(d); }
    static void Deselect(IDeselectHandler& h, BaseEventData& d) { h.OnDeselect(d); }
    static void UpdateSelected(IUpdateSelectedHandler& h, BaseEventData& d) { h.OnUpdateSelected(d); }
    static void Submit(ISubmitHandler& h, BaseEventData& d) { h.OnSubmit(d); }
    static void Move(IMoveHandler& h, BaseEventData& d) { h.OnMove(AsAxis(d)); }

private:
    static bool ShouldSendTo(const Component* c);
    static GameObject* Parent(const GameObject* go);
    static void Run(Component* handler, const std::function<void()>& call);
    // Pointer events carry pointer data, moves axis data; anything else is a fault of the sender.
    static PointerEventData& AsPointer(BaseEventData& d);
    static AxisEventData& AsAxis(BaseEventData& d);
};

}  // namespace engine
