#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };
enum class TouchType { Direct = 0, Indirect = 1, Stylus = 2 };

// One finger on the screen. Positions are screen pixels from the bottom-left corner.
struct Touch {
    int32_t fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;     // where the finger came down
    Vector2 deltaPosition;   // movement since the last frame
    float deltaTime = 0.0f;  // unscaled seconds since the touch last changed
    int32_t tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
    TouchType type = TouchType::Direct;
    float pressure = 1.0f;
    float radius = 0.0f;
};

// The frame's input, as the game reads it. The state changes only at the start of a frame
// (Engine::Phase::FrameStart), from what was queued through InputQueue since the last frame, so every
// "Down" and "Up" answer holds for exactly one frame and reads the same all frame long.
//
// Touches: a touch reads Began in the frame it comes down, Moved in a frame it moved, Stationary otherwise,
// and Ended or Canceled in the frame it lifts; it is gone the frame after. With simulateMouseWithTouches (on
// by default, as on a phone) the first finger down also drives mouse button 0 and the mouse position.
//
// Axes: "Horizontal" and "Vertical" follow the arrow keys and WASD, smoothed (sensitivity and gravity 3 per
// second, snapping through 0) for GetAxis and -1/0/1 for GetAxisRaw; "Mouse X" and "Mouse Y" are the mouse
// movement of the frame times 0.1; "Mouse ScrollWheel" the scroll times 0.1; "Fire1", "Fire2", "Fire3",
// "Jump", "Submit" and "Cancel" are buttons on their keys; "LookHorizontal" and "LookVertical" have no keys.
// A value set with InputQueue::SetAxis wins over the keys (for GetAxis and GetAxisRaw alike) and makes any
// name a known axis. Asking for an unknown axis logs an error and answers 0.
//
// The state belongs to the current engine: a new engine starts with nothing pressed.
class Input {
public:
    static int32_t touchCount();
    // An index outside the touches is reported and answers a default touch.
    static Touch GetTouch(int32_t index);
    static std::vector<Touch> touches();
    static bool touchSupported();
    static void SetTouchSupported(bool v);
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool v);
    static bool mousePresent();
    static void SetMousePresent(bool v);
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool v);

    // Buttons 0 (primary), 1 (secondary), 2 (middle); others are reported.
    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // By the engine's key names ("space", "escape", "a"); an unknown name is reported and answers false.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);

    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName);
    static bool GetButton(std::string_view buttonName);
    static bool GetButtonDown(std::string_view buttonName);
    static bool GetButtonUp(std::string_view buttonName);

    static bool anyKey();
    static bool anyKeyDown();
    // Characters typed this frame.
    static std::string inputString();

    // Axes back to 0 and set axis values dropped; keys stay as they are.
    static void ResetInputAxes();
};

// What the host, a test or the bot feeds in. Events are applied in order at the start of the next frame.
// An event that would undo a change of the same frame (a release of a key pressed in that frame, the end
// of a touch that began in it, ...) waits for the following frame, with everything queued after it for the
// same key or finger, so that each change is seen for a whole frame.
class InputQueue {
public:
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    // Pressed next frame, released the frame after.
    static void TapKey(KeyCode key);

    // Screen pixels from the bottom-left corner.
    static void MoveMouse(const Vector2& position);
    static void PressMouseButton(int32_t button);
    static void ReleaseMouseButton(int32_t button);
    static void ClickMouse(int32_t button, const Vector2& position);
    static void ScrollMouse(const Vector2& delta);

    // A finger already down is moved instead (with a warning).
    static void BeginTouch(int32_t fingerId, const Vector2& position, int32_t tapCount = 1);
    static void MoveTouch(int32_t fingerId, const Vector2& position);
    static void EndTouch(int32_t fingerId);
    static void EndTouch(int32_t fingerId, const Vector2& position);
    static void CancelTouch(int32_t fingerId);
    // Down next frame, up the frame after.
    static void Tap(int32_t fingerId, const Vector2& position);

    static void SetAxis(std::string_view axisName, float value);
    static void ClearAxis(std::string_view axisName);
    static void TypeText(std::string_view text);

    // Events waiting for a frame.
    static size_t pendingCount();
    static void Clear();
};

}  // namespace engine
