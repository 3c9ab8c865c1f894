#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Which UI event an entry of an event trigger answers. Scroll, potential-drag, submit and cancel have
// no handler interface in this event system and are kept only so authored values keep their numbers.
enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};

// Forwards the UI events its object receives to authored or coded entries, one event per entry, each
// raised with the event's data. Every handler is virtual so that a subclass can take the events over.
class EventTrigger : public MonoBehaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IUpdateSelectedHandler,
                     public IMoveHandler {
public:
    ENGINE_COMPONENT_DECLARED(EventTrigger)
public:
    class TriggerEvent : public UIEvent<BaseEventData*> {};
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        TriggerEvent callback;
    };

    std::vector<Entry>& triggers() { return m_Delegates; }
    const std::vector<Entry>& triggers() const { return m_Delegates; }
    // The entry of `type`, added when missing (the first one when several answer it).
    TriggerEvent& Add(EventTriggerType type);

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnDrop(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;
    void OnMove(AxisEventData& eventData) override;

protected:
    void Execute(EventTriggerType type, BaseEventData& eventData);

    std::vector<Entry> m_Delegates;

    BOOST_DESCRIBE_CLASS(EventTrigger, (MonoBehaviour), (), (m_Delegates), ())
};

}  // namespace engine
