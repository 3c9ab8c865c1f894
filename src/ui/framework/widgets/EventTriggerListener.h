#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/EventTrigger.h"

// The scripts' way to hear pointer, selection, drag and move events on any object: each event calls its
// callback when one is set, and nothing else (the trigger's own entries are not raised).
class EventTriggerListener : public engine::EventTrigger {
public:
    ENGINE_COMPONENT_DECLARED(EventTriggerListener)
public:
    using VoidPointerGoDelegate = std::function<void(engine::GameObject*, engine::PointerEventData*)>;
    using VoidDelegate = std::function<void(engine::GameObject*)>;
    using VoidPointerDelegate = std::function<void(engine::PointerEventData*)>;
    using VoidAxisDelegate = std::function<void(engine::AxisEventData*)>;

    // The object's listener, added when it has none; null for a missing object.
    static EventTriggerListener* Get(engine::GameObject* go);

    VoidPointerGoDelegate onClick, onDown, onEnter, onExit, onUp;
    VoidDelegate onSelect, onDeselect, onUpdateSelect;
    VoidPointerDelegate onBeginDrag, onDrag, onDrop, onEndDrag;
    VoidAxisDelegate onMove;

    void OnPointerClick(engine::PointerEventData& d) override { Call(onClick, d); }
    void OnPointerDown(engine::PointerEventData& d) override { Call(onDown, d); }
    void OnPointerEnter(engine::PointerEventData& d) override { Call(onEnter, d); }
    void OnPointerExit(engine::PointerEventData& d) override { Call(onExit, d); }
    void OnPointerUp(engine::PointerEventData& d) override { Call(onUp, d); }
    void OnSelect(engine::BaseEventData&) override { Call(onSelect); }
    void OnDeselect(engine::BaseEventData&) override { Call(onDeselect); }
    void OnUpdateSelected(engine::BaseEventData&) override { Call(onUpdateSelect); }
    void OnBeginDrag(engine::PointerEventData& d) override { Call(onBeginDrag, d); }
    void OnDrag(engine::PointerEventData& d) override { Call(onDrag, d); }
    void OnDrop(engine::PointerEventData& d) override { Call(onDrop, d); }
    void OnEndDrag(engine::PointerEventData& d) override { Call(onEndDrag, d); }
    void OnMove(engine::AxisEventData& d) override {
        // A copy: the callback may replace itself.
        if (VoidAxisDelegate f = onMove) f(&d);
    }

private:
    void Call(const VoidPointerGoDelegate& cb, engine::PointerEventData& d) {
        if (VoidPointerGoDelegate f = cb) f(gameObject(), &d);
    }
    void Call(const VoidDelegate& cb) {
        if (VoidDelegate f = cb) f(gameObject());
    }
    void Call(const VoidPointerDelegate& cb, engine::PointerEventData& d) {
        if (VoidPointerDelegate f = cb) f(&d);
    }

    BOOST_DESCRIBE_CLASS(EventTriggerListener, (engine::EventTrigger), (), (), ())
};
