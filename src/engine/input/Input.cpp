/*
 * Turns queued input events into per-frame state that the Input getters poll. InputQueue calls
 * only append to the current engine's InputSystem; its FrameStart hook then clears the last
 * frame's edges and deltas, replays the queue through Apply and keeps back the events that must
 * wait. Waiting is what makes a press and a release queued together visible on successive frames
 * instead of cancelling out. Smoothed axes are advanced last, from the keys as they stand after
 * the replay. Without an engine, or during its teardown, getters fall back to fixed answers and
 * queued events are dropped with an error.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <map>
#include <set>
#include <variant>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// First in the frame: everything after reads this frame's input.
constexpr int kInputHookOrder = -100;
// Axis units per second: a held key takes a third of a second to bring its axis from 0 to 1, and
// releasing it takes as long to return.
constexpr float kAxisSensitivity = 3.0f;
constexpr float kAxisGravity = 3.0f;
constexpr float kMouseAxisScale = 0.1f;

struct KeyEvent {
    KeyCode key;
    bool down;
};
struct MouseMoveEvent {
    Vector2 position;
};
struct ScrollEvent {
    Vector2 delta;
};
struct TouchEvent {
    enum class Kind { Begin, Move, End, Cancel } kind;
    int32_t fingerId;
    Vector2 position;
    // False when a lift or cancel carries no position; the touch then ends where it last was.
    bool hasPosition;
    int32_t tapCount;
};
struct AxisEvent {
    std::string name;
    float value;
    // True removes the override, so the axis follows the devices again; value is then ignored.
    bool clear;
};
struct TextEvent {
    std::string text;
};
using InputEvent = std::variant<KeyEvent, MouseMoveEvent, ScrollEvent, TouchEvent, AxisEvent, TextEvent>;

bool ValidKey(KeyCode k) {
    // The key code doubles as a bitset index, so zero, negative values and anything from
    // kKeyCodeCount up are refused.
    const auto v = static_cast<int32_t>(k);
    return v > 0 && v < kKeyCodeCount;
}

// Either key works the button; KeyCode::None stands in the second place when there is just one.
struct ButtonAxis {
    const char* name;
    KeyCode a;
    KeyCode b;
};
// Buttons of the default input settings.
constexpr ButtonAxis kButtons[] = {
    {"Fire1", KeyCode::LeftControl, KeyCode::Mouse0},  {"Fire2", KeyCode::LeftAlt, KeyCode::Mouse1},
    {"Fire3", KeyCode::LeftShift, KeyCode::Mouse2},    {"Jump", KeyCode::Space, KeyCode::None},
    {"Submit", KeyCode::Return, KeyCode::KeypadEnter}, {"Cancel", KeyCode::Escape, KeyCode::None},
};

const ButtonAxis* FindButton(std::string_view name) {
    for (const ButtonAxis& b : kButtons)
        if (name == b.name) return &b;
    return nullptr;
}

}  // namespace

// The input state of one engine.
struct InputSystem {
    InputSystem() {
        // The hook captures this object's address, so the object has to stay where it is for as
        // long as the hook can run.
        Engine::Current().AddPhaseHook(
            Engine::Phase::FrameStart, [this] { FrameStart(); }, kInputHookOrder);
    }
    // A copy would have no hook of its own and never be updated. Declaring these also suppresses
    // the implicit moves.
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    struct TouchState {
        Touch touch;
        // Unscaled time of the last position or phase change from an event; touch.deltaTime is
        // measured from it.
        double lastChange = 0.0;
    };
    struct Override {
        float value = 0.0f;
        // The value before this frame's events were applied. Comparing it with value gives the
        // down and up edges of an overridden button.
        float previous = 0.0f;
    };

    std::vector<InputEvent> queue;
    // held lasts across frames, while down and up are edges that FrameStart clears.
    std::bitset<kKeyCodeCount> held, down, up;
    Vector2 mouse;
    Vector2 mouseDelta;
    Vector2 scroll;
    std::string typed;
    std::vector<TouchState> touches;
    // The finger that currently drives the mouse position and Mouse0, or -1 when no finger does.
    int32_t mouseTouchId = -1;
    std::map<std::string, Override, std::less<>> overrides;
    float smoothHorizontal = 0.0f;
    float smoothVertical = 0.0f;
    bool touchSupported = true;
    bool multiTouchEnabled = true;
    bool mousePresent = false;
    bool simulateMouseWithTouches = true;

    // Changed in the frame being applied: keys and fingers whose later events must wait.
    std::set<int32_t> blockedKeys;
    std::set<int32_t> blockedFingers;

    // Unscaled, so touch timing does not follow the game's time scale.
    double Now() const {
        Engine* e = Engine::CurrentOrNull();
        return e != nullptr ? e->time().unscaledTime : 0.0;
    }

    // The pointer goes into the touches vector and is invalid once a touch is added or erased.
    TouchState* FindTouch(int32_t id) {
        for (TouchState& t : touches)
            if (t.touch.fingerId == id) return &t;
        return nullptr;
    }

    // Sets an edge only on a real change: pressing a key already held gives no second down. The
    // index is not checked here, so the code must be valid before it gets this far.
    void SetKey(KeyCode key, bool isDown) {
        const auto k = static_cast<size_t>(key);
        if (isDown) {
            if (!held[k]) down[k] = true;
            held[k] = true;
        } else {
            if (held[k]) up[k] = true;
            held[k] = false;
        }
    }

    // Whether the event may change the state this frame; false keeps it (and what follows for the same key or
    // finger) for the next frame.
    bool Apply(const InputEvent& ev) {
        if (auto* k = std::get_if<KeyEvent>(&ev)) {
            const auto code = static_cast<int32_t>(k->key);
            const auto i = static_cast<size_t>(code);
            // Once one event of a key waits, its later ones wait too, or they would overtake it.
            if (blockedKeys.count(code) != 0) return false;
            // A key event may not reverse an edge already set this frame. Two taps queued together
            // (down, up, down, up) therefore spread over four frames, one event in each.
            if ((k->down && up[i]) || (!k->down && down[i])) {
                blockedKeys.insert(code);
                return false;
            }
            SetKey(k->key, k->down);
            return true;
        }
        if (auto* m = std::get_if<MouseMoveEvent>(&ev)) {
            // Movement is added up, so several moves in one frame give their total. The delta has
            // to be taken before mouse is overwritten.
            mouseDelta += m->position - mouse;
            mouse = m->position;
            return true;
        }
        if (auto* s = std::get_if<ScrollEvent>(&ev)) {
            scroll += s->delta;
            return true;
        }
        if (auto* a = std::get_if<AxisEvent>(&ev)) {
            if (a->clear)
                overrides.erase(a->name);
            else
                overrides[a->name].value = a->value;
            return true;
        }
        if (auto* t = std::get_if<TextEvent>(&ev)) {
            typed += t->text;
            return true;
        }
        return ApplyTouch(std::get<TouchEvent>(ev));
    }

    bool ApplyTouch(const TouchEvent& ev) {
        if (blockedFingers.count(ev.fingerId) != 0) return false;
        TouchState* ts = FindTouch(ev.fingerId);
        const double now = Now();
        // Makes the rest of this finger's events wait as well, which keeps them in order.
        auto block = [&] {
            blockedFingers.insert(ev.fingerId);
            return false;
        };
        switch (ev.kind) {
            case TouchEvent::Kind::Begin: {
                // The old touch with this id still shows its end this frame. The new one waits
                // until FrameStart has dropped it, so an id is not listed twice.
                if (ts != nullptr &&
                    (ts->touch.phase == TouchPhase::Ended || ts->touch.phase == TouchPhase::Canceled))
                    return block();
                if (ts != nullptr) {
                    Debug::LogWarning("InputQueue.BeginTouch: finger " + std::to_string(ev.fingerId) +
                                      " is already down; the touch moves instead.");
                    return MoveTo(*ts, ev.position, now);
                }
                // Returning true uses the event up rather than delaying it. Later moves and the
                // lift of that finger find no touch and are used up too.
                if (!multiTouchEnabled && !touches.empty()) return true;  // a second finger is not seen
                TouchState n;
                n.touch.fingerId = ev.fingerId;
                n.touch.position = ev.position;
                n.touch.rawPosition = ev.position;
                n.touch.tapCount = ev.tapCount;
                n.touch.phase = TouchPhase::Began;
                n.lastChange = now;
                touches.push_back(n);
                // The first finger down while none drives the mouse takes it over. The jump to its
                // position counts as mouse movement.
                if (simulateMouseWithTouches && mouseTouchId < 0) {
                    mouseTouchId = ev.fingerId;
                    mouseDelta += ev.position - mouse;
                    mouse = ev.position;
                    SetKey(KeyCode::Mouse0, true);
                }
                return true;
            }
            case TouchEvent::Kind::Move:
                if (ts == nullptr) return true;  // a finger that is not down has nothing to move
                if (ts->touch.phase == TouchPhase::Ended || ts->touch.phase == TouchPhase::Canceled)
                    return block();
                return MoveTo(*ts, ev.position, now);
            case TouchEvent::Kind::End:
            case TouchEvent::Kind::Cancel: {
                if (ts == nullptr) return true;
                // A touch that began this frame must show Began for a whole frame before it ends,
                // so the lift waits. A tap thus reads Began, then Ended, and is gone in the third
                // frame.
                if (ts->touch.phase == TouchPhase::Began || ts->touch.phase == TouchPhase::Ended ||
                    ts->touch.phase == TouchPhase::Canceled)
                    return block();
                if (ev.hasPosition) {
                    // The step is added before position is overwritten, since it is measured from
                    // the old one.
                    ts->touch.deltaPosition += ev.position - ts->touch.position;
                    ts->touch.position = ev.position;
                }
                ts->touch.phase = ev.kind == TouchEvent::Kind::End ? TouchPhase::Ended : TouchPhase::Canceled;
                ts->touch.deltaTime = static_cast<float>(now - ts->lastChange);
                ts->lastChange = now;
                // Lifting the driving finger releases Mouse0 and frees the role. Fingers already
                // down do not inherit it; the next touch to begin does.
                if (mouseTouchId == ev.fingerId) {
                    mouseDelta += ts->touch.position - mouse;
                    mouse = ts->touch.position;
                    SetKey(KeyCode::Mouse0, false);
                    mouseTouchId = -1;
                }
                return true;
            }
        }
        return true;
    }

    bool MoveTo(TouchState& ts, const Vector2& position, double now) {
        ts.touch.deltaPosition += position - ts.touch.position;
        ts.touch.position = position;
        // Began is kept so that a move in the same frame cannot hide it. A touch begun at (10, 10)
        // and moved to (15, 10) in one frame reads Began at (15, 10) with a delta of (5, 0), while
        // rawPosition stays (10, 10).
        if (ts.touch.phase != TouchPhase::Began) ts.touch.phase = TouchPhase::Moved;
        ts.touch.deltaTime = static_cast<float>(now - ts.lastChange);
        ts.lastChange = now;
        if (mouseTouchId == ts.touch.fingerId) {
            mouseDelta += position - mouse;
            mouse = position;
        }
        return true;
    }

    // The order matters: clear the old edges, drop finished touches, replay the queue, then smooth
    // the axes. Clearing after the replay would wipe out this frame's input.
    void FrameStart() {
        down.reset();
        up.reset();
        scroll = Vector2();
        mouseDelta = Vector2();
        typed.clear();
        // Saved before the replay, so a changed override shows its edge in this frame and no
        // longer in the next.
        for (auto& [name, o] : overrides) o.previous = o.value;
        // Finished touches have been readable for one frame by now.
        std::erase_if(touches, [](const TouchState& t) {
            return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
        });
        for (TouchState& t : touches) {
            // Every touch that remains counts as resting until an event of this frame moves or
            // ends it.
            t.touch.phase = TouchPhase::Stationary;
            t.touch.deltaPosition = Vector2();
        }

        blockedKeys.clear();
        blockedFingers.clear();
        std::vector<InputEvent> waiting;
        // The queue is emptied before the replay, so events added while it runs land in a fresh
        // list and do not disturb the loop. clear() is needed because a moved-from vector has
        // unspecified contents.
        auto events = std::move(queue);
        queue.clear();
        for (InputEvent& ev : events)
            if (!Apply(ev)) waiting.push_back(std::move(ev));
        // Events queued by callbacks meanwhile go after the ones that wait.
        for (InputEvent& ev : queue) waiting.push_back(std::move(ev));
        queue = std::move(waiting);

        Engine* e = Engine::CurrentOrNull();
        const float dt = e != nullptr ? e->time().unscaledDeltaTime : 0.0f;
        // Runs after the replay, so a key pressed this frame already moves its axis.
        smoothHorizontal = Smooth(smoothHorizontal, RawKeyAxis(true), dt);
        smoothVertical = Smooth(smoothVertical, RawKeyAxis(false), dt);
    }

    float RawKeyAxis(bool horizontal) const {
        auto h = [&](KeyCode k) { return held[static_cast<size_t>(k)]; };
        const bool pos =
            horizontal ? h(KeyCode::RightArrow) || h(KeyCode::D) : h(KeyCode::UpArrow) || h(KeyCode::W);
        const bool neg =
            horizontal ? h(KeyCode::LeftArrow) || h(KeyCode::A) : h(KeyCode::DownArrow) || h(KeyCode::S);
        // Opposite keys held together cancel out: 1 - 1 = 0.
        return (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
    }

    // With dt 0.1 a step is 0.3. From 0.6 towards -1 the value first snaps to 0 and ends at -0.3;
    // with no key held, 0.6 falls to 0.3.
    static float Smooth(float value, float target, float dt) {
        // Snap: turning to the other direction starts again from 0.
        if (target != 0.0f && value != 0.0f && (target > 0.0f) != (value > 0.0f)) value = 0.0f;
        if (target != 0.0f) return Mathf::MoveTowards(value, target, kAxisSensitivity * dt);
        return Mathf::MoveTowards(value, 0.0f, kAxisGravity * dt);
    }

    // The axis value, or false when the name is not an axis.
    bool Axis(std::string_view name, bool raw, float& out) const {
        // Overrides are looked up first, so they beat the devices and can also define a name that
        // is otherwise unknown. They are returned unsmoothed, whatever raw says.
        if (auto it = overrides.find(name); it != overrides.end()) {
            out = it->second.value;
            return true;
        }
        if (name == "Horizontal") {
            out = raw ? RawKeyAxis(true) : smoothHorizontal;
            return true;
        }
        if (name == "Vertical") {
            out = raw ? RawKeyAxis(false) : smoothVertical;
            return true;
        }
        if (name == "Mouse X" || name == "Mouse Y") {
            // Already a per-frame amount, so raw makes no difference: a move of 20 to the right
            // gives 2 on "Mouse X".
            out = (name == "Mouse X" ? mouseDelta.x : mouseDelta.y) * kMouseAxisScale;
            return true;
        }
        if (name == "Mouse ScrollWheel") {
            out = scroll.y * kMouseAxisScale;
            return true;
        }
        // Known names with no device behind them: they read 0 unless overridden, and raise no
        // unknown-axis error.
        if (name == "LookHorizontal" || name == "LookVertical") {
            out = 0.0f;
            return true;
        }
        if (const ButtonAxis* b = FindButton(name)) {
            out = Held(b->a) || Held(b->b) ? 1.0f : 0.0f;
            return true;
        }
        return false;
    }

    // The range check comes first because the bitset's operator[] does none; an invalid key reads
    // as not pressed.
    bool Held(KeyCode k) const { return ValidKey(k) && held[static_cast<size_t>(k)]; }
    bool Down(KeyCode k) const { return ValidKey(k) && down[static_cast<size_t>(k)]; }
    bool Up(KeyCode k) const { return ValidKey(k) && up[static_cast<size_t>(k)]; }
};

namespace {

InputSystem* Sys() {
    Engine* e = Engine::CurrentOrNull();
    // An engine that is tearing down is treated like no engine, so callers must handle null in
    // both cases.
    if (e == nullptr || e->tearingDown()) return nullptr;
    return &e->Extension<InputSystem>();
}

// Reads without an engine answer nothing pressed.
const InputSystem* ReadSys() { return Sys(); }

// The event changes nothing yet; it is applied at a coming FrameStart.
void Queue(InputEvent ev) {
    InputSystem* s = Sys();
    if (s == nullptr) {
        Debug::LogError("InputQueue: there is no engine to take the input.");
        return;
    }
    s->queue.push_back(std::move(ev));
}

bool CheckButton(int32_t button, std::string_view op) {
    if (button >= 0 && button <= 6) return true;
    Debug::LogError(std::string(op) + ": mouse button " + std::to_string(button) + " does not exist.");
    return false;
}

KeyCode MouseKey(int32_t button) {
    // Relies on the mouse buttons having consecutive key codes from Mouse0 on; button 2 gives
    // Mouse0 + 2. Check the number with CheckButton first.
    return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Mouse0) + button);
}

// An unknown name is logged and comes back as KeyCode::None; the string overloads still go on to
// query that key.
KeyCode NamedKey(std::string_view name, std::string_view op) {
    KeyCode k = KeyCodeFromName(name);
    if (k == KeyCode::None)
        Debug::LogError(std::string(op) + ": Input Key named: " + std::string(name) + " is unknown");
    return k;
}

void ReportAxis(std::string_view name) {
    Debug::LogError("Input Axis " + std::string(name) + " is not setup.");
}

}  // namespace

// --- Input ---

int32_t Input::touchCount() {
    const InputSystem* s = ReadSys();
    return s != nullptr ? static_cast<int32_t>(s->touches.size()) : 0;
}

// The index is a place in the current list, not a finger id. Places shift when finished touches
// are dropped, so follow a finger across frames by its fingerId.
Touch Input::GetTouch(int32_t index) {
    const InputSystem* s = ReadSys();
    if (s == nullptr || index < 0 || static_cast<size_t>(index) >= s->touches.size()) {
        Debug::LogError("Input.GetTouch: index " + std::to_string(index) + " is out of bounds (" +
                        std::to_string(touchCount()) + " touches).");
        return Touch{};
    }
    return s->touches[static_cast<size_t>(index)].touch;
}

std::vector<Touch> Input::touches() {
    std::vector<Touch> out;
    if (const InputSystem* s = ReadSys())
        for (const auto& t : s->touches) out.push_back(t.touch);
    return out;
}

bool Input::touchSupported() {
    const InputSystem* s = ReadSys();
    // Without an engine this answers true, the same as the field's default.
    return s == nullptr || s->touchSupported;
}
void Input::SetTouchSupported(bool v) {
    if (InputSystem* s = Sys()) s->touchSupported = v;
}
bool Input::multiTouchEnabled() {
    const InputSystem* s = ReadSys();
    return s == nullptr || s->multiTouchEnabled;
}
// Switching it off affects only touches that begin later; fingers already down carry on.
void Input::SetMultiTouchEnabled(bool v) {
    if (InputSystem* s = Sys()) s->multiTouchEnabled = v;
}
bool Input::mousePresent() {
    const InputSystem* s = ReadSys();
    return s != nullptr && s->mousePresent;
}
void Input::SetMousePresent(bool v) {
    if (InputSystem* s = Sys()) s->mousePresent = v;
}
bool Input::simulateMouseWithTouches() {
    const InputSystem* s = ReadSys();
    return s == nullptr || s->simulateMouseWithTouches;
}
// Switching it off does not release a finger that already drives the mouse; it goes on until it
// lifts or is cancelled.
void Input::SetSimulateMouseWithTouches(bool v) {
    if (InputSystem* s = Sys()) s->simulateMouseWithTouches = v;
}

bool Input::GetMouseButton(int32_t button) {
    const InputSystem* s = ReadSys();
    // The number is checked before the null test, so a bad button is logged even without an
    // engine.
    return CheckButton(button, "Input.GetMouseButton") && s != nullptr && s->Held(MouseKey(button));
}
bool Input::GetMouseButtonDown(int32_t button) {
    const InputSystem* s = ReadSys();
    return CheckButton(button, "Input.GetMouseButtonDown") && s != nullptr && s->Down(MouseKey(button));
}
bool Input::GetMouseButtonUp(int32_t button) {
    const InputSystem* s = ReadSys();
    return CheckButton(button, "Input.GetMouseButtonUp") && s != nullptr && s->Up(MouseKey(button));
}

Vector3 Input::mousePosition() {
    const InputSystem* s = ReadSys();
    return s != nullptr ? Vector3(s->mouse.x, s->mouse.y, 0.0f) : Vector3::zero();
}

Vector2 Input::mouseScrollDelta() {
    const InputSystem* s = ReadSys();
    return s != nullptr ? s->scroll : Vector2();
}

bool Input::GetKey(KeyCode key) {
    const InputSystem* s = ReadSys();
    return s != nullptr && s->Held(key);
}
bool Input::GetKeyDown(KeyCode key) {
    const InputSystem* s = ReadSys();
    return s != nullptr && s->Down(key);
}
bool Input::GetKeyUp(KeyCode key) {
    const InputSystem* s = ReadSys();
    return s != nullptr && s->Up(key);
}
bool Input::GetKey(std::string_view name) { return GetKey(NamedKey(name, "Input.GetKey")); }
bool Input::GetKeyDown(std::string_view name) { return GetKeyDown(NamedKey(name, "Input.GetKeyDown")); }
bool Input::GetKeyUp(std::string_view name) { return GetKeyUp(NamedKey(name, "Input.GetKeyUp")); }

float Input::GetAxis(std::string_view axisName) {
    const InputSystem* s = ReadSys();
    float v = 0.0f;
    // An unknown name is logged and reads 0. Without an engine the result is 0 with no error.
    if (s != nullptr && !s->Axis(axisName, false, v)) ReportAxis(axisName);
    return v;
}

float Input::GetAxisRaw(std::string_view axisName) {
    const InputSystem* s = ReadSys();
    float v = 0.0f;
    if (s != nullptr && !s->Axis(axisName, true, v)) ReportAxis(axisName);
    return v;
}

bool Input::GetButton(std::string_view buttonName) {
    const InputSystem* s = ReadSys();
    if (s == nullptr) return false;
    float v = 0.0f;
    // Any axis name is accepted, and a value other than 0 counts as held, so "Horizontal" at -1
    // gives true.
    if (!s->Axis(buttonName, true, v)) {
        ReportAxis(buttonName);
        return false;
    }
    return v != 0.0f;
}

bool Input::GetButtonDown(std::string_view buttonName) {
    const InputSystem* s = ReadSys();
    if (s == nullptr) return false;
    // An override hides the real keys. Setting "Jump" from 0 to 1 gives true for one frame, since
    // previous catches up at the next FrameStart.
    if (auto it = s->overrides.find(buttonName); it != s->overrides.end())
        return it->second.value != 0.0f && it->second.previous == 0.0f;
    // An edge on either key counts, even while the other is already held.
    if (const ButtonAxis* b = FindButton(buttonName)) return s->Down(b->a) || s->Down(b->b);
    float v = 0.0f;
    // Reached for names that are not buttons. A known axis has no edges and gives false quietly;
    // the lookup is there just to log unknown names.
    if (!s->Axis(buttonName, true, v)) ReportAxis(buttonName);
    return false;
}

bool Input::GetButtonUp(std::string_view buttonName) {
    const InputSystem* s = ReadSys();
    if (s == nullptr) return false;
    // The override has to go to 0 to give an up edge. Clearing it removes the entry, and the
    // answer then comes from the keys.
    if (auto it = s->overrides.find(buttonName); it != s->overrides.end())
        return it->second.value == 0.0f && it->second.previous != 0.0f;
    if (const ButtonAxis* b = FindButton(buttonName)) return s->Up(b->a) || s->Up(b->b);
    float v = 0.0f;
    if (!s->Axis(buttonName, true, v)) ReportAxis(buttonName);
    return false;
}

bool Input::anyKey() {
    const InputSystem* s = ReadSys();
    // Mouse buttons are key bits too, so a click, or a touch that drives the mouse, also counts.
    return s != nullptr && s->held.any();
}
bool Input::anyKeyDown() {
    const InputSystem* s = ReadSys();
    return s != nullptr && s->down.any();
}
std::string Input::inputString() {
    const InputSystem* s = ReadSys();
    return s != nullptr ? s->typed : std::string();
}

// Acts at once instead of through the queue. Held keys and queued events are left alone, so an
// axis whose key is still down climbs again from 0 at the next FrameStart.
void Input::ResetInputAxes() {
    InputSystem* s = Sys();
    if (s == nullptr) return;
    s->overrides.clear();
    s->smoothHorizontal = 0.0f;
    s->smoothVertical = 0.0f;
    s->mouseDelta = Vector2();
    s->scroll = Vector2();
}

// --- InputQueue ---

void InputQueue::PressKey(KeyCode key) {
    // Refused here because SetKey indexes the bitsets without a check.
    if (!ValidKey(key)) {
        Debug::LogError("InputQueue.PressKey: key " + std::to_string(static_cast<int32_t>(key)) +
                        " does not exist.");
        return;
    }
    Queue(KeyEvent{key, true});
}
void InputQueue::ReleaseKey(KeyCode key) {
    if (!ValidKey(key)) {
        Debug::LogError("InputQueue.ReleaseKey: key " + std::to_string(static_cast<int32_t>(key)) +
                        " does not exist.");
        return;
    }
    Queue(KeyEvent{key, false});
}
// The release waits one frame behind the press, so the key reads as held for a frame.
void InputQueue::TapKey(KeyCode key) {
    PressKey(key);
    ReleaseKey(key);
}

void InputQueue::MoveMouse(const Vector2& position) { Queue(MouseMoveEvent{position}); }
void InputQueue::PressMouseButton(int32_t button) {
    if (CheckButton(button, "InputQueue.PressMouseButton")) Queue(KeyEvent{MouseKey(button), true});
}
void InputQueue::ReleaseMouseButton(int32_t button) {
    if (CheckButton(button, "InputQueue.ReleaseMouseButton")) Queue(KeyEvent{MouseKey(button), false});
}
// The move is queued first, so the press is seen at the new position. With an invalid button the
// mouse still moves.
void InputQueue::ClickMouse(int32_t button, const Vector2& position) {
    MoveMouse(position);
    PressMouseButton(button);
    ReleaseMouseButton(button);
}
void InputQueue::ScrollMouse(const Vector2& delta) { Queue(ScrollEvent{delta}); }

void InputQueue::BeginTouch(int32_t fingerId, const Vector2& position, int32_t tapCount) {
    // A tap count below 1 is raised to 1.
    Queue(TouchEvent{TouchEvent::Kind::Begin, fingerId, position, true, std::max(tapCount, 1)});
}
void InputQueue::MoveTouch(int32_t fingerId, const Vector2& position) {
    Queue(TouchEvent{TouchEvent::Kind::Move, fingerId, position, true, 1});
}
void InputQueue::EndTouch(int32_t fingerId) {
    // The empty position is only a filler; hasPosition being false keeps it from being used.
    Queue(TouchEvent{TouchEvent::Kind::End, fingerId, {}, false, 1});
}
void InputQueue::EndTouch(int32_t fingerId, const Vector2& position) {
    Queue(TouchEvent{TouchEvent::Kind::End, fingerId, position, true, 1});
}
void InputQueue::CancelTouch(int32_t fingerId) {
    Queue(TouchEvent{TouchEvent::Kind::Cancel, fingerId, {}, false, 1});
}
void InputQueue::Tap(int32_t fingerId, const Vector2& position) {
    BeginTouch(fingerId, position);
    EndTouch(fingerId);
}

// The value holds across frames until it is set again, cleared or removed by ResetInputAxes.
void InputQueue::SetAxis(std::string_view axisName, float value) {
    Queue(AxisEvent{std::string(axisName), value, false});
}
void InputQueue::ClearAxis(std::string_view axisName) { Queue(AxisEvent{std::string(axisName), 0.0f, true}); }
void InputQueue::TypeText(std::string_view text) { Queue(TextEvent{std::string(text)}); }

// Includes events that an earlier frame held back, so it can be above 0 right after a FrameStart.
size_t InputQueue::pendingCount() {
    InputSystem* s = Sys();
    return s != nullptr ? s->queue.size() : 0;
}

// Drops held-back events as well. Called one frame after TapKey, it discards the waiting release,
// and the key stays held until another release is queued.
void InputQueue::Clear() {
    if (InputSystem* s = Sys()) s->queue.clear();
}

}  // namespace engine
