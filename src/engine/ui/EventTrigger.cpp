/*
 * Routes each UI event the object receives to the entries registered for its type. The handler
 * overrides differ only in the type they pass to Execute, which scans the entries in list order
 * and invokes the matches with the sender's own event data, so what a listener changes there is
 * seen by later ones.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

// The reference points into m_Delegates: adding another type later can reallocate the vector and
// leave it dangling.
EventTrigger::TriggerEvent& EventTrigger::Add(EventTriggerType type) {
    for (Entry& e : m_Delegates)
        if (e.eventID == type) return e.callback;
    m_Delegates.push_back(Entry{type, {}});
    return m_Delegates.back().callback;
}

void EventTrigger::Execute(EventTriggerType type, BaseEventData& eventData) {
    // By index, over the entries there were when the event came (a copy would not do: copying an event
    // drops its code listeners).
    const size_t n = m_Delegates.size();
    // Both bounds matter when listeners edit the list: with three entries at the start, one
    // appended gets index 3 and misses this event, while a list cut to one entry ends the loop
    // after index 0.
    for (size_t i = 0; i < n && i < m_Delegates.size(); ++i) {
        if (m_Delegates[i].eventID != type) continue;
        m_Delegates[i].callback.Invoke(&eventData);
    }
}

void EventTrigger::OnPointerEnter(PointerEventData& d) { Execute(EventTriggerType::PointerEnter, d); }
void EventTrigger::OnPointerExit(PointerEventData& d) { Execute(EventTriggerType::PointerExit, d); }
void EventTrigger::OnPointerDown(PointerEventData& d) { Execute(EventTriggerType::PointerDown, d); }
void EventTrigger::OnPointerUp(PointerEventData& d) { Execute(EventTriggerType::PointerUp, d); }
void EventTrigger::OnPointerClick(PointerEventData& d) { Execute(EventTriggerType::PointerClick, d); }
void EventTrigger::OnBeginDrag(PointerEventData& d) { Execute(EventTriggerType::BeginDrag, d); }
void EventTrigger::OnDrag(PointerEventData& d) { Execute(EventTriggerType::Drag, d); }
void EventTrigger::OnEndDrag(PointerEventData& d) { Execute(EventTriggerType::EndDrag, d); }
void EventTrigger::OnDrop(PointerEventData& d) { Execute(EventTriggerType::Drop, d); }
void EventTrigger::OnSelect(BaseEventData& d) { Execute(EventTriggerType::Select, d); }
void EventTrigger::OnDeselect(BaseEventData& d) { Execute(EventTriggerType::Deselect, d); }
void EventTrigger::OnUpdateSelected(BaseEventData& d) { Execute(EventTriggerType::UpdateSelected, d); }
void EventTrigger::OnMove(AxisEventData& d) { Execute(EventTriggerType::Move, d); }

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::EventTrigger)
