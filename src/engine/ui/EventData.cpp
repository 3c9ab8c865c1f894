/*
 * Lets event objects refer to the event system, scene objects and raycasters through handles that
 * are resolved at each read, so a getter gives null once its target is destroyed.
 */
#include "engine/ui/EventData.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

BaseEventData::BaseEventData(EventSystem* eventSystem) : eventSystem_(eventSystem) {}

GameObject* BaseEventData::selectedObject() const {
    EventSystem* es = eventSystem_.get();
    return es != nullptr ? es->currentSelectedGameObject() : nullptr;
}

void BaseEventData::SetSelectedObject(GameObject* go) {
    // Passes this same event on, so the select and deselect handlers receive it rather than a
    // fresh one.
    if (EventSystem* es = eventSystem_.get()) es->SetSelectedGameObject(go, *this);
}

void PointerEventData::SetPointerEnter(GameObject* go) { pointerEnter_ = Ptr<GameObject>(go); }

void PointerEventData::SetPointerPress(GameObject* go) {
    // The last press is what was pressed before, kept for counting repeated presses of one object.
    if (pointerPress_.get() == go) return;
    // A release sets null, which moves the pressed object here for the next press to compare with.
    // Setting that next press then moves the null here.
    lastPress_ = pointerPress_;
    pointerPress_ = Ptr<GameObject>(go);
}

void PointerEventData::SetRawPointerPress(GameObject* go) { rawPointerPress_ = Ptr<GameObject>(go); }
void PointerEventData::SetPointerClick(GameObject* go) { pointerClick_ = Ptr<GameObject>(go); }
void PointerEventData::SetPointerDrag(GameObject* go) { pointerDrag_ = Ptr<GameObject>(go); }

Camera* PointerEventData::enterEventCamera() const {
    // Null as well when the pointer is over nothing, as the raycast then has no module.
    GraphicRaycaster* r = pointerCurrentRaycast.module.get();
    return r != nullptr ? r->eventCamera() : nullptr;
}

Camera* PointerEventData::pressEventCamera() const {
    GraphicRaycaster* r = pointerPressRaycast.module.get();
    return r != nullptr ? r->eventCamera() : nullptr;
}

}  // namespace engine
