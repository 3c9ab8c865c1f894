/*
 * Hands out an object's existing listener, adding one only when needed, so repeated calls share
 * its callbacks.
 */
#include "ui/framework/widgets/EventTriggerListener.h"

EventTriggerListener* EventTriggerListener::Get(engine::GameObject* go) {
    if (go == nullptr) return nullptr;
    if (auto* existing = go->GetComponent<EventTriggerListener>()) return existing;
    return go->AddComponent<EventTriggerListener>();
}

ENGINE_COMPONENT_DEFINE(EventTriggerListener)
