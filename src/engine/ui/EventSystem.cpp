/*
 * Turns touch or mouse state into calls on UI handlers, and offers raycasts and direct taps
 * besides. Process serves the selected object first, then brings each pointer up to date:
 * position, hit, press or release, hover, drag. The state in pointers_ carries a press across
 * frames until its release. Handlers may destroy objects, this event system included, so Ptr
 * handles are kept across callbacks and checked again afterwards. Click drives ProcessPress
 * itself, whereas Tap queues a touch that takes the ordinary input path.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/text/Number.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

using EE = ExecuteEvents;

constexpr float kMoveDeadZone = 0.6f;

// go must not be null. A root object gives null, which ends the loops that climb with this
// function.
GameObject* ParentObject(const GameObject* go) {
    Transform* p = go->transform()->parent();
    return p != nullptr ? p->gameObject() : nullptr;
}

bool IsAtOrBelow(const GameObject* go, const GameObject* root) {
    for (const GameObject* g = go; g != nullptr; g = ParentObject(g))
        if (g == root) return true;
    return false;
}

// The outer loop climbs from a, so the first match is the lowest object that holds both, possibly
// a or b itself. Separate trees give null.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    if (a == nullptr || b == nullptr) return nullptr;
    for (GameObject* x = a; x != nullptr; x = ParentObject(x))
        for (GameObject* y = b; y != nullptr; y = ParentObject(y))
            if (x == y) return x;
    return nullptr;
}

Canvas* NearestCanvas(const GameObject* go) {
    for (const GameObject* g = go; g != nullptr; g = ParentObject(g))
        if (Canvas* c = g->GetComponent<Canvas>(); c != nullptr && c->isActiveAndEnabled()) return c;
    return nullptr;
}

MoveDirection DirectionOf(const Vector2& v) {
    // Lengths are compared squared, against 0.36: (0.5, 0.3) gives 0.34 and is no move. Equal axes
    // count as vertical, so (0.5, 0.5) is Up.
    if (v.sqrMagnitude() < kMoveDeadZone * kMoveDeadZone) return MoveDirection::None;
    if (std::fabs(v.x) > std::fabs(v.y)) return v.x > 0.0f ? MoveDirection::Right : MoveDirection::Left;
    return v.y > 0.0f ? MoveDirection::Up : MoveDirection::Down;
}

std::string Quoted(const GameObject* go) { return "'" + EventSystem::ObjectPath(go) + "'"; }

}  // namespace

EventSystem* EventSystem::current() {
    UISystem* ui = UISystem::Get();
    return ui != nullptr ? ui->currentEventSystem() : nullptr;
}

void EventSystem::OnEnable() {
    if (UISystem* ui = UISystem::Get()) ui->AddEventSystem(this);
}

void EventSystem::OnDisable() {
    UISystem* ui = UISystem::Get();
    if (ui == nullptr) {  // the engine is going away: nothing to tell
        pointers_.clear();
        return;
    }
    ui->RemoveEventSystem(this);
    // Nothing stays pressed, dragged, entered or selected by an event system that stopped: its pointers
    // are let go and start afresh when it comes back.
    auto pointers = std::move(pointers_);
    // A moved-from map has unspecified contents, so it is emptied explicitly. Working on the local
    // copy also means handlers that look up a pointer find none, and cannot disturb the loop.
    pointers_.clear();
    for (auto& [id, data] : pointers) {
        EE::Execute<IPointerUpHandler>(data->pointerPress(), *data, EE::PointerUp);
        if (data->dragging) EE::Execute<IEndDragHandler>(data->pointerDrag(), *data, EE::EndDrag);
        HandlePointerExitAndEnter(*data, nullptr);
    }
    SetSelectedGameObject(nullptr);
}

std::string EventSystem::ObjectPath(const GameObject* go) {
    if (go == nullptr) return "(none)";
    std::string path = go->name();
    for (const GameObject* g = ParentObject(go); g != nullptr; g = ParentObject(g))
        path = g->name() + "/" + path;
    return path;
}

// -- selection ---------------------------------------------------------------------------------------

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    BaseEventData data(this);
    SetSelectedGameObject(selected, data);
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData& eventData) {
    // The flag is up while the handlers below run, so a handler that tries to select something
    // gets an error instead of changing the selection halfway. This check precedes the equality
    // test, so even reselecting the same object is reported then.
    if (selecting_) {
        Debug::LogError(
            "Attempting to select " + ObjectPath(selected) + " while already selecting an object.", this);
        return;
    }
    if (selected == selected_.get()) return;
    selecting_ = true;
    const Ptr<EventSystem> alive(this);
    EE::Execute<IDeselectHandler>(selected_.get(), eventData, EE::Deselect);
    if (!alive) return;
    // Assigned between the two calls: deselect handlers still see the old selection, select
    // handlers the new one.
    selected_ = Ptr<GameObject>(selected);
    EE::Execute<ISelectHandler>(selected_.get(), eventData, EE::Select);
    if (alive) selecting_ = false;
}

void EventSystem::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data) {
    GameObject* handler = EE::GetEventHandler<ISelectHandler>(currentOverGo);
    // Pressing a child of the selected control resolves to that same control and keeps the
    // selection. Anything else clears it; selecting the new object is left to its handlers.
    if (handler != selected_.get()) SetSelectedGameObject(nullptr, data);
}

// -- raycasts ----------------------------------------------------------------------------------------

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    results.clear();
    UISystem* ui = UISystem::Get();
    if (ui == nullptr) return;
    // A touch comes every frame: the lists are walked in place (a cast runs no callbacks).
    for (const Ptr<GraphicRaycaster>& slot : ui->raycasterSlots())
        if (GraphicRaycaster* r = slot.get(); r != nullptr && r->isActiveAndEnabled())
            r->Raycast(eventData, results);

    const std::vector<Ptr<Canvas>>& canvasSlots = ui->canvasSlots();
    // Position of the hit's root canvas among the live canvases, used as the last tie-break. A
    // root that is not listed gets the full count and so ranks as the latest.
    auto renderOrder = [&](const RaycastResult& hit) {
        const GraphicRaycaster* r = hit.module.get();
        const Canvas* c = r != nullptr ? r->canvas() : nullptr;
        const Canvas* root = c != nullptr ? c->rootCanvas() : nullptr;
        int64_t order = 0;
        for (const Ptr<Canvas>& slot : canvasSlots) {
            if (slot.get() == nullptr) continue;  // not counted, as the live list leaves it out
            if (slot.get() == root) return order;
            ++order;
        }
        return order;
    };
    auto rootOf = [](const RaycastResult& hit) -> const Canvas* {
        const GraphicRaycaster* r = hit.module.get();
        const Canvas* c = r != nullptr ? r->canvas() : nullptr;
        return c != nullptr ? c->rootCanvas() : nullptr;
    };
    // Returning true puts a in front of b. Cameras are compared first, then sorting layer, then
    // sorting order, so layer 1 with order 0 beats layer 0 with order 99. Hits that tie throughout
    // keep the order in which the raycasters added them, because the sort is stable.
    std::stable_sort(results.begin(), results.end(), [&](const RaycastResult& a, const RaycastResult& b) {
        if (a.module.get() != b.module.get()) {
            const Camera* ca = a.module->eventCamera();
            const Camera* cb = b.module->eventCamera();
            if (ca != cb) {
                if (ca == nullptr || cb == nullptr) return ca == nullptr;  // overlay over camera canvases
                if (ca->depth() != cb->depth()) return ca->depth() > cb->depth();
            }
        }
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        const Canvas* ra = rootOf(a);
        const Canvas* rb = rootOf(b);
        // Depth is an index within one root canvas, so it is compared only when both hits share
        // that root. Otherwise the nearer hit wins, then the canvas later in the list.
        if (ra == rb) return a.depth > b.depth;
        if (a.distance != b.distance) return a.distance < b.distance;
        return renderOrder(a) > renderOrder(b);
    });
    // Numbered after sorting, so the index is the place in the merged list of all raycasters.
    for (size_t i = 0; i < results.size(); ++i) results[i].index = static_cast<int32_t>(i);
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPoint) {
    PointerEventData data(this);
    data.position = screenPoint;
    std::vector<RaycastResult> results;
    RaycastAll(data, results);
    return results;
}

RaycastResult EventSystem::FirstHit(const PointerEventData& data) {
    std::vector<RaycastResult> results;
    RaycastAll(data, results);
    return results.empty() ? RaycastResult() : results.front();
}

bool EventSystem::IsPointerOverGameObject(int32_t pointerId) const {
    // Answers from the hover recorded for that pointer, without a new raycast. An id with no data,
    // such as a finger already lifted and erased, gives false.
    const PointerEventData* d = GetPointerData(pointerId);
    return d != nullptr && d->pointerEnter() != nullptr;
}

const PointerEventData* EventSystem::GetPointerData(int32_t pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() ? it->second.get() : nullptr;
}

PointerEventData& EventSystem::PointerData(int32_t id, bool& created) {
    // Indexing inserts an empty slot for an unknown id, and that null marks the pointer as new.
    auto& slot = pointers_[id];
    created = slot == nullptr;
    if (created) {
        slot = std::make_unique<PointerEventData>(this);
        slot->pointerId = id;
    }
    return *slot;
}

// -- the frame ---------------------------------------------------------------------------------------

void EventSystem::Process() {
    if (!isActiveAndEnabled()) return;
    const Ptr<EventSystem> alive(this);
    SendUpdateEventToSelectedObject();
    if (!alive) return;
    if (m_SendNavigationEvents) {
        SendMoveEventToSelectedObject();
        if (!alive) return;
        SendSubmitEventToSelectedObject();
        if (!alive) return;
    }
    if (Input::touchCount() > 0)
        ProcessTouches();
    else if (Input::mousePresent())
        ProcessMouse();
}

void EventSystem::SendUpdateEventToSelectedObject() {
    if (selected_.get() == nullptr) return;
    BaseEventData data(this);
    EE::Execute<IUpdateSelectedHandler>(selected_.get(), data, EE::UpdateSelected);
}

void EventSystem::SendSubmitEventToSelectedObject() {
    if (selected_.get() == nullptr || !Input::GetButtonDown("Submit")) return;
    BaseEventData data(this);
    EE::Execute<ISubmitHandler>(selected_.get(), data, EE::Submit);
}

void EventSystem::SendMoveEventToSelectedObject() {
    const Vector2 movement(Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical"));
    if (Mathf::Approximately(movement.x, 0.0f) && Mathf::Approximately(movement.y, 0.0f)) {
        consecutiveMoves_ = 0;
        return;
    }
    const double now = static_cast<double>(Time::unscaledTime());
    const bool similarDir = Vector2::Dot(movement, lastMoveVector_) > 0.0f;
    // The first move, or a turn of 90 degrees or more, goes out at once: from (1, 0) to (0, 1) the
    // dot product is 0, which is not similar.
    bool allow = consecutiveMoves_ == 0 || !similarDir;
    if (!allow) {
        // A held direction waits m_RepeatDelay before its second move, then one period between
        // further ones: 10 actions per second means 0.1 s. The lower bound prevents a division by
        // zero and caps the period at 1000 s.
        const double wait =
            consecutiveMoves_ == 1 ? m_RepeatDelay : 1.0 / std::max(m_InputActionsPerSecond, 1e-3f);
        allow = now >= prevActionTime_ + wait;
    }
    if (!allow) return;
    AxisEventData data(this);
    data.moveVector = movement;
    data.moveDir = DirectionOf(movement);
    // Falling inside the dead zone resets the count, so the next full push moves without waiting.
    if (data.moveDir == MoveDirection::None) {
        consecutiveMoves_ = 0;
        return;
    }
    // A new direction starts its own series, so its first repeat waits the long delay again.
    if (!similarDir) consecutiveMoves_ = 0;
    ++consecutiveMoves_;
    prevActionTime_ = now;
    lastMoveVector_ = movement;
    EE::Execute<IMoveHandler>(selected_.get(), data, EE::Move);
}

void EventSystem::ProcessTouches() {
    const Ptr<EventSystem> alive(this);
    for (const Touch& touch : Input::touches()) {
        if (!alive) return;
        bool created = false;
        PointerEventData& data = PointerData(touch.fingerId, created);
        data.Reset();
        // A finger without stored data counts as pressed in whatever phase it is first seen, so
        // later steps have a press to work from.
        const bool pressed = created || touch.phase == TouchPhase::Began;
        const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        if (created) data.position = touch.position;
        // Must precede the overwrite of position: going from (100, 50) to (110, 50) gives (10, 0).
        data.delta = pressed ? Vector2::zero() : touch.position - data.position;
        data.position = touch.position;
        data.button = PointerEventData::InputButton::Left;
        if (touch.phase == TouchPhase::Canceled)
            data.pointerCurrentRaycast.Clear();
        else
            data.pointerCurrentRaycast = FirstHit(data);
        ProcessPress(data, pressed, released, true);
        if (!alive) return;
        if (!released) {
            ProcessMove(data);
            ProcessDrag(data);
        } else {
            // Dropping the entry makes a later touch with this finger id start as a new pointer.
            pointers_.erase(touch.fingerId);
        }
    }
}

void EventSystem::ProcessMouse() {
    const Ptr<EventSystem> alive(this);
    const Vector3 mouse = Input::mousePosition();
    const Vector2 position(mouse.x, mouse.y);
    bool created = false;
    PointerEventData& left = PointerData(kMouseLeftId, created);
    left.Reset();
    if (created) left.position = position;
    left.delta = position - left.position;
    left.position = position;
    left.button = PointerEventData::InputButton::Left;
    // One raycast serves all three buttons in this call.
    left.pointerCurrentRaycast = FirstHit(left);

    struct Button {
        int32_t id;
        int32_t index;
        PointerEventData::InputButton button;
    };
    constexpr Button kButtons[] = {{kMouseLeftId, 0, PointerEventData::InputButton::Left},
                                   {kMouseRightId, 1, PointerEventData::InputButton::Right},
                                   {kMouseMiddleId, 2, PointerEventData::InputButton::Middle}};
    for (const Button& b : kButtons) {
        if (!alive) return;
        PointerEventData& data = b.id == kMouseLeftId ? left : PointerData(b.id, created);
        if (b.id != kMouseLeftId) {
            // The other buttons share the left one's pointer: its position, movement and hit.
            data.Reset();
            data.position = left.position;
            data.delta = left.delta;
            data.pointerCurrentRaycast = left.pointerCurrentRaycast;
            // Copies the state without calling enter handlers. The left button comes first in the
            // table and has run ProcessMove by now, so the value is current.
            data.SetPointerEnter(left.pointerEnter());
            data.button = b.button;
        }
        ProcessPress(data, Input::GetMouseButtonDown(b.index), Input::GetMouseButtonUp(b.index), false);
        if (!alive) return;
        // Enter and exit follow the one pointer, with the left button.
        if (b.id == kMouseLeftId) ProcessMove(data);
        ProcessDrag(data);
    }
}

// Handles either edge or both: the press block runs first, so a press and release arriving in one
// call still make a complete click. current is held as a handle because handlers run between its
// uses.
void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released, bool touch) {
    const Ptr<GameObject> current = data.pointerCurrentRaycast.gameObject;
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = Vector2::zero();
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        // Done before the down handlers, which may select the newly pressed object.
        DeselectIfSelectionChanged(current.get(), data);
        // A finger has no hover before it lands, so its enter handlers run here, ahead of the down
        // handlers.
        if (touch && data.pointerEnter() != current.get()) HandlePointerExitAndEnter(data, current.get());

        Ptr<GameObject> newPressed(
            EE::ExecuteHierarchy<IPointerDownHandler>(current.get(), data, EE::PointerDown));
        GameObject* newClick = EE::GetEventHandler<IPointerClickHandler>(current.get());
        // With no down handler in reach, the click handler stands in as the pressed object, so it
        // still receives the up event and has its clicks counted.
        if (newPressed.get() == nullptr) newPressed = Ptr<GameObject>(newClick);

        const float now = Time::unscaledTime();
        // Reads the last press before SetPointerPress below replaces it. Quick presses of one
        // object count 1, 2, 3; a slow one or another object starts again at 1.
        if (newPressed.get() != nullptr && newPressed.get() == data.lastPress()) {
            data.clickCount = now - data.clickTime < kDoubleClickTime ? data.clickCount + 1 : 1;
        } else {
            data.clickCount = 1;
        }
        data.SetPointerPress(newPressed.get());
        data.SetRawPointerPress(current.get());
        data.SetPointerClick(newClick);
        data.clickTime = now;
        data.SetPointerDrag(EE::GetEventHandler<IDragHandler>(current.get()));
    }
    if (released) {
        EE::Execute<IPointerUpHandler>(data.pointerPress(), data, EE::PointerUp);
        // Handlers are compared rather than raw hits, so pressing a button's label and releasing
        // on its background is still a click.
        GameObject* clickHandler = EE::GetEventHandler<IPointerClickHandler>(current.get());
        if (data.pointerClick() != nullptr && data.pointerClick() == clickHandler && data.eligibleForClick)
            EE::Execute<IPointerClickHandler>(data.pointerClick(), data, EE::PointerClick);
        // Drop comes before end-drag, while dragging is still set and the dragged object is still
        // recorded.
        if (data.pointerDrag() != nullptr && data.dragging)
            EE::ExecuteHierarchy<IDropHandler>(current.get(), data, EE::Drop);
        data.eligibleForClick = false;
        data.SetPointerPress(nullptr);
        data.SetRawPointerPress(nullptr);
        data.SetPointerClick(nullptr);
        if (data.pointerDrag() != nullptr && data.dragging)
            EE::Execute<IEndDragHandler>(data.pointerDrag(), data, EE::EndDrag);
        data.dragging = false;
        data.SetPointerDrag(nullptr);
        if (touch) {
            // A lifted finger is over nothing.
            HandlePointerExitAndEnter(data, nullptr);
        } else if (current.get() != data.pointerEnter()) {
            // The press held the hover on the pressed object; it now follows the pointer again.
            HandlePointerExitAndEnter(data, nullptr);
            HandlePointerExitAndEnter(data, current.get());
        }
    }
}

void EventSystem::ProcessMove(PointerEventData& data) {
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.get());
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    if (!data.IsPointerMoving() || data.pointerDrag() == nullptr) return;
    if (!data.dragging) {
        // Distances are compared squared: with a threshold of 10, a shift of (6, 8) gives 100 and
        // starts the drag. The distance is taken from the press position, so slow movement adds up
        // over frames.
        const float threshold = static_cast<float>(m_DragThreshold);
        const bool start = !data.useDragThreshold ||
                           (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold;
        if (start) {
            EE::Execute<IBeginDragHandler>(data.pointerDrag(), data, EE::BeginDrag);
            data.dragging = true;
        }
    }
    if (!data.dragging) return;
    // Pressing a button inside a draggable list and moving far enough ends the button's press, and
    // the list drags. When one object takes both press and drag, it stays eligible for a click at
    // release.
    if (data.pointerPress() != data.pointerDrag()) {
        // The drag takes the press away from what was pressed: it is released without a click.
        EE::Execute<IPointerUpHandler>(data.pointerPress(), data, EE::PointerUp);
        data.eligibleForClick = false;
        data.SetPointerPress(nullptr);
        data.SetRawPointerPress(nullptr);
    }
    EE::Execute<IDragHandler>(data.pointerDrag(), data, EE::Drag);
}

// Moves the hover to newEnter, with null meaning nothing. Objects on the old branch get exit and
// those on the new branch get enter, each from the child upwards, while shared ancestors hear
// neither. From Panel/A to Panel/B, A exits and B enters; from a label up to the button holding
// it, just the label exits.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    const Ptr<GameObject> target(newEnter);
    if (newEnter == nullptr || data.pointerEnter() == nullptr) {
        // Iterates over a copy, as a handler may lead back here and change the list.
        const auto hovered = data.hovered;
        for (const auto& h : hovered) EE::Execute<IPointerExitHandler>(h.get(), data, EE::PointerExit);
        data.hovered.clear();
        if (newEnter == nullptr) {
            data.SetPointerEnter(nullptr);
            return;
        }
    }
    if (target.get() == nullptr) return;  // destroyed by an exit handler
    if (data.pointerEnter() == target.get()) return;

    GameObject* commonRoot = FindCommonRoot(data.pointerEnter(), target.get());
    const Ptr<GameObject> common(commonRoot);
    if (GameObject* old = data.pointerEnter()) {
        // The chain is gathered before any exit handler runs, since a handler could reparent or
        // destroy part of it.
        std::vector<Ptr<GameObject>> leaving;
        for (GameObject* g = old; g != nullptr && g != commonRoot; g = ParentObject(g))
            leaving.emplace_back(g);
        for (const auto& g : leaving) {
            EE::Execute<IPointerExitHandler>(g.get(), data, EE::PointerExit);
            auto& hv = data.hovered;
            hv.erase(std::remove_if(hv.begin(), hv.end(),
                                    [&](const Ptr<GameObject>& p) { return !p || p.get() == g.get(); }),
                     hv.end());
        }
    }
    // Recorded before the enter handlers run, so they already see the new target.
    data.SetPointerEnter(target.get());
    if (target.get() == nullptr) return;
    std::vector<Ptr<GameObject>> entering;
    for (GameObject* g = target.get(); g != nullptr && g != common.get(); g = ParentObject(g))
        entering.emplace_back(g);
    for (const auto& g : entering) {
        if (g.get() == nullptr) continue;
        EE::Execute<IPointerEnterHandler>(g.get(), data, EE::PointerEnter);
        data.hovered.push_back(g);
    }
}

// -- direct taps -------------------------------------------------------------------------------------

bool EventSystem::Click(GameObject* target) {
    if (target == nullptr || !target->activeInHierarchy()) return false;
    const Ptr<EventSystem> alive(this);
    PointerEventData data(this);
    data.pointerId = kClickPointerId;
    data.button = PointerEventData::InputButton::Left;
    if (auto* rt = dynamic_cast<RectTransform*>(target->transform())) {
        const Canvas* canvas = NearestCanvas(target);
        const Vector3 centre =
            rt->TransformPoint(Vector3(rt->rect().center().x, rt->rect().center().y, 0.0f));
        data.position =
            RectTransformUtility::WorldToScreenPoint(GraphicRaycaster::CanvasCamera(canvas), centre);
    }
    // The hit is filled in by hand instead of raycast, so masks, covering elements and canvas
    // groups are not consulted here.
    data.pointerCurrentRaycast.gameObject = Ptr<GameObject>(target);
    data.pointerCurrentRaycast.module = Ptr<GraphicRaycaster>(GraphicRaycaster::Covering(target));
    data.pointerCurrentRaycast.screenPosition = data.position;
    // Looked up before the press, whose handlers may destroy the target. True means a click
    // handler was found, not that it ran.
    const bool handled = EE::GetEventHandler<IPointerClickHandler>(target) != nullptr;
    ProcessPress(data, true, false, true);
    if (!alive) return handled;
    ProcessPress(data, false, true, true);
    return handled;
}

// Runs the checks in sequence and reports the first that fails, so more specific causes are named
// before the general raycast result. Refusals after the centre is projected also carry the screen
// point.
EventSystem::ControlTap EventSystem::CheckTap(const RectTransform* control) {
    ControlTap tap;
    auto refuse = [&](std::string problem) {
        tap.accepted = false;
        tap.problem = std::move(problem);
        return tap;
    };
    if (control == nullptr || control->IsDestroyed() || control->gameObject() == nullptr)
        return refuse("no control to press");
    GameObject* go = control->gameObject();
    const std::string name = Quoted(go);
    if (!go->activeInHierarchy()) return refuse(name + " is hidden: it is not active");
    if (CanvasGroup::EffectiveAlpha(go) <= 0.0f)
        return refuse(name + " is hidden: its canvas group alpha is 0");
    const Canvas* canvas = NearestCanvas(go);
    if (canvas == nullptr) return refuse(name + " is not on a canvas");
    const Rect r = control->rect();
    // Written as negated comparisons so that a NaN size is refused as well.
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) return refuse(name + " is hidden: its rectangle is empty");

    Camera* camera = GraphicRaycaster::CanvasCamera(canvas);
    const Vector3 centre = control->TransformPoint(Vector3(r.center().x, r.center().y, 0.0f));
    const Vector2 point = RectTransformUtility::WorldToScreenPoint(camera, centre);
    tap.screenPoint = point;
    if (point.x < 0.0f || point.y < 0.0f || point.x >= static_cast<float>(Screen::width()) ||
        point.y >= static_cast<float>(Screen::height()))
        return refuse(name + " is hidden: its centre (" + FloatToString(point.x) + ", " +
                      FloatToString(point.y) + ") is off the screen");
    for (const GameObject* g = go; g != nullptr; g = ParentObject(g))
        for (RectMask2D* mask : g->GetComponents<RectMask2D>())
            if (!mask->IsRaycastLocationValid(point, camera))
                return refuse(name + " is hidden: the mask " + Quoted(g) + " clips its centre");

    GraphicRaycaster* raycaster = GraphicRaycaster::Covering(go);
    if (raycaster == nullptr) return refuse(name + " cannot be reached: its canvas has no pointer raycaster");
    if (!raycaster->isActiveAndEnabled())
        return refuse(name + " cannot be reached: pointer input to its canvas is off");
    if (!CanvasGroup::GroupsAllowRaycasts(go))
        return refuse(name + " takes no pointers: a canvas group above it blocks raycasts");

    const std::vector<RaycastResult> hits = RaycastAll(point);
    // A hit on a descendant counts as the control's own, so a label on top of its button does not
    // cover it. The own hit must also be the front one.
    auto own = std::find_if(hits.begin(), hits.end(),
                            [&](const RaycastResult& h) { return IsAtOrBelow(h.gameObject.get(), go); });
    if (own == hits.end()) return refuse(name + " takes no pointers at its centre: no raycast target there");
    if (own != hits.begin()) return refuse(name + " is covered by " + Quoted(hits.front().gameObject.get()));

    if (!CanvasGroup::GroupsAllowInteraction(go)) return refuse(name + " is not interactable");
    // The nearest active Selectable from the front hit upwards decides alone; those above it are
    // not asked.
    for (GameObject* g = hits.front().gameObject.get(); g != nullptr; g = ParentObject(g)) {
        Selectable* s = g->GetComponent<Selectable>();
        if (s == nullptr || !s->isActiveAndEnabled()) continue;
        if (!s->IsInteractable()) return refuse(name + " is not interactable");
        break;
    }
    tap.accepted = true;
    return tap;
}

EventSystem::ControlTap EventSystem::Tap(const RectTransform* control) {
    ControlTap tap = CheckTap(control);
    // Accepted means the touch was queued. The handlers run later, when the queued input is
    // processed as an ordinary touch.
    if (tap.accepted) InputQueue::Tap(kTapFingerId, tap.screenPoint);
    return tap;
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::EventSystem)
