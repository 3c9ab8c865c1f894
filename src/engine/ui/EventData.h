#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class EventSystem;
class GameObject;
class GraphicRaycaster;

// One UI element under a screen point, as a raycaster found it.
struct RaycastResult {
    Ptr<GameObject> gameObject;
    Ptr<GraphicRaycaster> module;
    float distance = 0.0f;
    // Position in the raycast's list (0 = top-most).
    int32_t index = 0;
    // Draw order within the root canvas: the pre-order index of the element.
    int32_t depth = 0;
    int32_t sortingLayer = 0;
    int32_t sortingOrder = 0;
    Vector3 worldPosition;
    Vector2 screenPosition;

    bool isValid() const { return gameObject.get() != nullptr && module.get() != nullptr; }
    void Clear() { *this = RaycastResult(); }
};

// What every UI event carries: the event system that sent it and whether a handler used it up.
class BaseEventData {
public:
    explicit BaseEventData(EventSystem* eventSystem = nullptr);
    virtual ~BaseEventData() = default;

    EventSystem* eventSystem() const { return eventSystem_.get(); }
    // The event system's selected object when the event was made or sent.
    GameObject* selectedObject() const;
    void SetSelectedObject(GameObject* go);

    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

private:
    Ptr<EventSystem> eventSystem_;
    bool used_ = false;
};

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

// A navigation move (arrow keys, stick) for the selected object.
class AxisEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;
    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

// The state of one pointer (a finger or a mouse button) from its press to its release, passed to every
// pointer handler. Positions are screen pixels from the bottom-left corner.
class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    using BaseEventData::BaseEventData;

    // Finger id for touches; -1, -2, -3 for the left, right and middle mouse buttons.
    int32_t pointerId = -1;
    InputButton button = InputButton::Left;
    Vector2 position;
    // Movement since the last frame.
    Vector2 delta;
    Vector2 pressPosition;
    float clickTime = 0.0f;  // unscaled time of the last press
    int32_t clickCount = 0;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    bool dragging = false;

    // The element under the pointer now, and the one under it when it was pressed.
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    // The object whose enter handlers ran last, and every object the pointer is over (that chain).
    GameObject* pointerEnter() const { return pointerEnter_.get(); }
    void SetPointerEnter(GameObject* go);
    std::vector<Ptr<GameObject>> hovered;
    // The object that took the press (its down or click handler), the one last pressed, and the element
    // actually under the press.
    GameObject* pointerPress() const { return pointerPress_.get(); }
    void SetPointerPress(GameObject* go);
    GameObject* lastPress() const { return lastPress_.get(); }
    GameObject* rawPointerPress() const { return rawPointerPress_.get(); }
    void SetRawPointerPress(GameObject* go);
    // The click handler found at the press.
    GameObject* pointerClick() const { return pointerClick_.get(); }
    void SetPointerClick(GameObject* go);
    // The drag handler found at the press.
    GameObject* pointerDrag() const { return pointerDrag_.get(); }
    void SetPointerDrag(GameObject* go);

    // The cameras of the canvases entered and pressed (null for overlay canvases).
    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }

private:
    Ptr<GameObject> pointerEnter_;
    Ptr<GameObject> pointerPress_;
    Ptr<GameObject> lastPress_;
    Ptr<GameObject> rawPointerPress_;
    Ptr<GameObject> pointerClick_;
    Ptr<GameObject> pointerDrag_;
};

}  // namespace engine
