/*
 * Fixtures and comparison helpers shared by the UI tests. UiTest starts an engine with a reset
 * screen and builds rects; EventTest adds an event system, canvases and images on top of it.
 * Recorders attached with Record write the events they receive into one list owned by the fixture,
 * which keeps the order across objects, and TakeTrace hands that list out. The Make functions are
 * static and public, so code outside the fixture's own methods can call them as well.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace uitest {

// A fresh engine on the default portrait screen, with helpers that build UI rects.
class UiTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Screen is reached through static calls, so it is reset before each test to keep one
        // test's screen settings out of the next.
        engine::Screen::Reset();
    }

public:
    // A UI rect of `size` centred on its anchors (the engine's default anchors and pivot).
    static engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent = nullptr,
                                           engine::Vector2 size = {100.0f, 100.0f}) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* rt = go->AddComponent<engine::RectTransform>();
        // Passing false keeps the rect's layout values instead of its world position, so a new
        // child lands centred on its anchors wherever the parent is.
        if (parent != nullptr) rt->SetParent(parent, false);
        rt->SetSizeDelta(size);
        return rt;
    }
};

// Writes "<object>:<event>" for every UI event it gets into a shared trace.
class EventRecorder : public engine::MonoBehaviour,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler,
                      public engine::IDropHandler,
                      public engine::ISelectHandler,
                      public engine::IDeselectHandler,
                      public engine::IUpdateSelectedHandler,
                      public engine::ISubmitHandler,
                      public engine::IMoveHandler {
public:
    ENGINE_COMPONENT(EventRecorder)
public:
    // Not owned. While it is null, events are not written anywhere, though pointer data is still
    // stored in last.
    std::vector<std::string>* trace = nullptr;
    // A copy of the data from the latest pointer event, kept because the handlers get only a
    // reference. Select, submit and move events leave it as it was.
    engine::PointerEventData last{nullptr};
    // Off by default, so that update-selected calls do not fill the trace of a test that is not
    // about them.
    bool recordUpdates = false;

    void OnPointerEnter(engine::PointerEventData& d) override { Note("enter", d); }
    void OnPointerExit(engine::PointerEventData& d) override { Note("exit", d); }
    void OnPointerDown(engine::PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(engine::PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(engine::PointerEventData& d) override { Note("click", d); }
    void OnBeginDrag(engine::PointerEventData& d) override { Note("begin-drag", d); }
    void OnDrag(engine::PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(engine::PointerEventData& d) override { Note("end-drag", d); }
    void OnDrop(engine::PointerEventData& d) override { Note("drop", d); }
    void OnSelect(engine::BaseEventData&) override { Note("select"); }
    void OnDeselect(engine::BaseEventData&) override { Note("deselect"); }
    void OnUpdateSelected(engine::BaseEventData&) override {
        if (recordUpdates) Note("update-selected");
    }
    void OnSubmit(engine::BaseEventData&) override { Note("submit"); }
    void OnMove(engine::AxisEventData& d) override {
        // Indexed by the numeric value of moveDir, so the names must stay in the order of that
        // enum's values.
        static const char* const kDirs[] = {"left", "up", "right", "down", "none"};
        Note(std::string("move-") + kDirs[static_cast<int>(d.moveDir)]);
    }

private:
    void Note(const std::string& what) {
        if (trace != nullptr) trace->push_back(gameObject()->name() + ":" + what);
    }
    // Stores the data first, then records the name through the overload above.
    void Note(const std::string& what, engine::PointerEventData& d) {
        last = d;
        Note(what);
    }
};

// Canvases, images and an event system for pointer tests.
class EventTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Needs the engine that the base SetUp starts, so it has to come after that call.
        eventSystem = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }

public:
    // An overlay root canvas on the whole screen with a raycaster.
    static engine::Canvas* MakeCanvas(const std::string& name, int32_t sortingOrder = 0) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // Added before the canvas, so the object already has its rect when the canvas and the
        // raycaster arrive.
        go->AddComponent<engine::RectTransform>();
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        go->AddComponent<engine::GraphicRaycaster>();
        return canvas;
    }
    // An image of `size` whose centre sits `offset` from the parent's centre.
    static engine::Image* MakeImage(const std::string& name, engine::Transform* parent,
                                    engine::Vector2 size = {200.0f, 200.0f}, engine::Vector2 offset = {}) {
        engine::RectTransform* rt = MakeRect(name, parent, size);
        // MakeRect leaves the anchors and pivot at their centred defaults, which is why the
        // anchored position equals the offset between the two centres.
        rt->SetAnchoredPosition(offset);
        return rt->gameObject()->AddComponent<engine::Image>();
    }

protected:
    EventRecorder* Record(engine::Component* on) {
        auto* r = on->gameObject()->AddComponent<EventRecorder>();
        // The recorder points at the fixture's own vector, so recorders on different objects share
        // one sequence.
        r->trace = &trace;
        return r;
    }
    // The top-most hit's name at a screen point ("" for none).
    std::string TopAt(engine::Vector2 point) {
        // The hits come sorted with the top-most first, so the front one is what a pointer would
        // reach.
        auto hits = eventSystem->RaycastAll(point);
        return hits.empty() ? std::string() : hits.front().gameObject->name();
    }
    // Returns what was recorded since the last call and leaves the same vector empty, so the
    // recorders' pointers to it stay valid.
    std::vector<std::string> TakeTrace() { return std::exchange(trace, {}); }

    // The middle of a 1080 x 1920 screen, where an image made with no offset on a root canvas is
    // hit.
    static constexpr engine::Vector2 kCentre{540.0f, 960.0f};
    engine::EventSystem* eventSystem = nullptr;
    std::vector<std::string> trace;
};

// Compares each component on its own, so a failure names the axis that is off. The tolerance
// absorbs float rounding.
inline void ExpectNear(const engine::Vector2& a, const engine::Vector2& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

inline void ExpectNear(const engine::Vector3& a, const engine::Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Takes the corner and the size, not two corners: w and h are compared with width and height.
inline void ExpectRect(const engine::Rect& r, float x, float y, float w, float h, float eps = 1e-3f) {
    EXPECT_NEAR(r.x, x, eps);
    EXPECT_NEAR(r.y, y, eps);
    EXPECT_NEAR(r.width, w, eps);
    EXPECT_NEAR(r.height, h, eps);
}

}  // namespace uitest
