#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventData.h"

namespace engine {

class GameObject;
class RectTransform;

// Turns the frame's input into UI events: every frame, right after the canvases follow the screen and
// before Update, the current event system (the one enabled last) reads the touches (or, with no finger
// down and a mouse present, the mouse buttons) and raycasts each pointer over the enabled raycasters.
//
// Per pointer: press -> the selection moves off anything that is not the pressed object's select
// handler, down to the nearest down handler (the press belongs to it, or to the nearest click handler
// when there is none); release -> up to the pressed object, click when the release lies over the same
// click handler the press found, drop under the pointer and end-drag when a drag ran; moving -> exit and
// enter along the hierarchy between the old and the new object under the pointer, and, once the pointer
// is `pixelDragThreshold` pixels from its press, begin-drag then drag to the nearest drag handler found at
// the press (a drag that is not the pressed object's own takes the press away: it gets up, no click).
// A finger leaves what it entered when it lifts. The selected object gets update-selected every frame,
// submit on "Submit" and move on the "Horizontal" and "Vertical" axes (the first at once, the next after
// `repeatDelay`, then `inputActionsPerSecond`). Switched off, it lets go of its pointers (up, end-drag and
// exit to what they held) and of its selection.
class EventSystem : public Behaviour {
public:
    ENGINE_COMPONENT_DECLARED(EventSystem)
public:
    // Pointer ids of the mouse buttons and of Click.
    static constexpr int32_t kMouseLeftId = -1;
    static constexpr int32_t kMouseRightId = -2;
    static constexpr int32_t kMouseMiddleId = -3;
    static constexpr int32_t kClickPointerId = -10;
    // The finger a control tap (Tap) uses.
    static constexpr int32_t kTapFingerId = 99;
    // Presses of one object closer than this (unscaled seconds) count up clickCount.
    static constexpr float kDoubleClickTime = 0.3f;

    // The current engine's event system: the enabled one enabled last; null when there is none.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    bool alreadySelecting() const { return selecting_; }
    // Deselects the old object and selects the new one (deselect, then select). A selection asked for
    // from inside a select or deselect handler is refused with an error.
    void SetSelectedGameObject(GameObject* selected);
    void SetSelectedGameObject(GameObject* selected, BaseEventData& eventData);

    int32_t pixelDragThreshold() const { return m_DragThreshold; }
    void SetPixelDragThreshold(int32_t pixels) { m_DragThreshold = pixels; }
    bool sendNavigationEvents() const { return m_SendNavigationEvents; }
    void SetSendNavigationEvents(bool on) { m_SendNavigationEvents = on; }
    float inputActionsPerSecond() const { return m_InputActionsPerSecond; }
    void SetInputActionsPerSecond(float v) { m_InputActionsPerSecond = v; }
    float repeatDelay() const { return m_RepeatDelay; }
    void SetRepeatDelay(float v) { m_RepeatDelay = v; }

    // Every hit of every enabled raycaster at the pointer's position, top-most first: overlay canvases
    // over camera ones (nearer cameras, by depth, over others), then by sorting layer and order, then
    // later in the hierarchy first within one root canvas, nearer first, and the canvas enabled later
    // first between root canvases that tie.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
    std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint);
    // Whether the pointer (a finger id, or a mouse button id) is over a UI object now.
    bool IsPointerOverGameObject(int32_t pointerId = kMouseLeftId) const;
    // The state of a pointer while it is known (a finger until it lifts, the mouse always); else null.
    const PointerEventData* GetPointerData(int32_t pointerId) const;

    // One frame of UI input; the engine runs it for the current event system.
    void Process();

    // A whole tap on the object, without raycasting or input: enter, the press (selection and down), up,
    // click and exit, as a finger over its centre would send them. Answers whether a click handler took
    // the click. An inactive or missing object gets nothing.
    bool Click(GameObject* target);

    // Whether a tap at the centre of the control's screen rectangle would reach it, and where that is.
    // Refused, with the reason, when the control is missing, hidden (inactive, fully transparent through
    // its canvas groups, empty, off the screen or clipped by a mask), unreachable (no canvas, no raycaster
    // or the raycaster off), taking no pointers there (its groups block raycasts, no raycast target),
    // covered by another raycast target, or not interactable.
    struct ControlTap {
        bool accepted = false;
        Vector2 screenPoint;
        std::string problem;
    };
    ControlTap CheckTap(const RectTransform* control);
    // CheckTap, then, when accepted, queues a tap of finger kTapFingerId at that point: down in the next
    // frame, up in the one after.
    ControlTap Tap(const RectTransform* control);

    // "Root/Child/Leaf" for messages.
    static std::string ObjectPath(const GameObject* go);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PointerEventData& PointerData(int32_t id, bool& created);
    void ProcessTouches();
    void ProcessMouse();
    void ProcessPress(PointerEventData& data, bool pressed, bool released, bool touch);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data);
    void SendUpdateEventToSelectedObject();
    void SendSubmitEventToSelectedObject();
    void SendMoveEventToSelectedObject();
    RaycastResult FirstHit(const PointerEventData& data);

    int32_t m_DragThreshold = 10;
    bool m_SendNavigationEvents = true;
    float m_InputActionsPerSecond = 10.0f;
    float m_RepeatDelay = 0.5f;

    Ptr<GameObject> selected_;
    bool selecting_ = false;
    std::map<int32_t, std::unique_ptr<PointerEventData>> pointers_;
    int32_t consecutiveMoves_ = 0;
    double prevActionTime_ = 0.0;
    Vector2 lastMoveVector_;

    BOOST_DESCRIBE_CLASS(EventSystem, (Behaviour), (), (),
                         (m_DragThreshold, m_SendNavigationEvents, m_InputActionsPerSecond, m_RepeatDelay))
};

}  // namespace engine
