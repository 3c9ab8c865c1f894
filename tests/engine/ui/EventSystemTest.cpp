/*
 * Checks the path from queued input to UI handlers: touches, mouse actions, keys and axes go into
 * the input queue, a Step lets the event system raycast and dispatch them, and recorder components
 * write "name:event" lines into one shared trace. The tests compare that trace as a whole, so the
 * order of events counts as much as their presence. TakeTrace hands over the lines and empties the
 * list, which splits a sequence into frames. Scenes must have run a Step before the first pointer
 * event, since canvases follow the screen only then.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;
using uitest::EventRecorder;
using Trace = std::vector<std::string>;

// Only presses, clicks, enters and exits: nothing to drag.
class PressRecorder : public MonoBehaviour,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
public:
    ENGINE_COMPONENT(PressRecorder)
public:
    // The fixture's list, shared by the recorders of a test so that events of different objects
    // stay in one order. It must be set before the first event, as Note does not check it.
    Trace* trace = nullptr;
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }

private:
    void Note(const char* what) { trace->push_back(gameObject()->name() + ":" + what); }
};

// Adds one-finger helpers to the shared fixture. They queue an action and run a frame at once, so
// when a helper returns its events are already in the trace.
class EventSystemTest : public uitest::EventTest {
protected:
    // A finger down at a point, then moved and lifted frame by frame.
    void TouchDown(Vector2 p) {
        InputQueue::BeginTouch(0, p);
        Step();
    }
    void TouchMove(Vector2 p) {
        InputQueue::MoveTouch(0, p);
        Step();
    }
    void TouchUp() {
        InputQueue::EndTouch(0);
        Step();
    }
    // Takes two frames, one for the press and one for the release, so that both go through the
    // event system separately.
    void Tap(Vector2 p) {
        TouchDown(p);
        TouchUp();
    }
    // Everything but the event system goes, for the next case of a table.
    void ClearScene() {
        // The roots are collected first, so that nothing is destroyed during the walk over the
        // engine's objects. Children go with their root. The event system's object is spared and
        // serves the whole table.
        std::vector<Ptr<GameObject>> roots;
        for (GameObject* go : engine().AllGameObjects())
            if (go->transform()->parent() == nullptr && go != eventSystem->gameObject())
                roots.emplace_back(go);
        // A root may already have gone with one destroyed before it, so the handle is tested
        // again.
        for (auto& r : roots)
            if (r) Object::DestroyImmediate(r.get());
    }
};

// -- raycasts ----------------------------------------------------------------------------------------

struct RaycastCase {
    const char* name;
    // Builds the canvases; answers the screen point to ask at.
    std::function<Vector2(uitest::EventTest&)> build;
    const char* expectedTop;  // "" for no hit
};

using RaycastTable = EventSystemTest;

// Makes a canvas under another one, as large as the default screen so that its images can lie at
// the centre. Unlike the fixture's MakeCanvas it leaves the raycaster to the caller, because
// several rows depend on whether the nested canvas has its own.
Canvas* NestedCanvas(const std::string& name, Transform* parent, bool overrideSorting, int32_t order,
                     bool raycaster) {
    RectTransform* rt = uitest::UiTest::MakeRect(name, parent, {1080.0f, 1920.0f});
    auto* c = rt->gameObject()->AddComponent<Canvas>();
    c->SetOverrideSorting(overrideSorting);
    c->SetSortingOrder(order);
    if (raycaster) rt->gameObject()->AddComponent<GraphicRaycaster>();
    return c;
}

// The middle of the default 1080 by 1920 screen; images made without a position cover it, so
// overlapping ones compete for this point.
const Vector2 kCentre{540.0f, 960.0f};

// The alias gives the table a suite name of its own while keeping the helpers of EventSystemTest.
// The builders capture nothing and reach the static Make functions through T.
TEST_F(RaycastTable, TopHitPerCase) {
    using T = RaycastTable;
    const RaycastCase cases[] = {
        {"later sibling on top",
         [](uitest::EventTest&) {
             Canvas* c = T::MakeCanvas("C");
             T::MakeImage("a", c->transform());
             // Both images have the same place and size, so only the sibling order decides.
             T::MakeImage("b", c->transform());
             return kCentre;
         },
         "b"},
        {"child over its parent",
         [](uitest::EventTest&) {
             Canvas* c = T::MakeCanvas("C");
             Image* parent = T::MakeImage("parent", c->transform());
             // The point lies in the parent as well as in its smaller child, and children lie over
             // their parent.
             T::MakeImage("child", parent->transform(), {50.0f, 50.0f});
             return kCentre;
         },
         "child"},
        {"higher canvas sort order wins over a canvas made later",
         [](uitest::EventTest&) {
             // The higher order is given to the canvas made first, so creation order alone would
             // give the wrong answer.
             T::MakeImage("high", T::MakeCanvas("C1", 5)->transform());
             T::MakeImage("low", T::MakeCanvas("C2", 0)->transform());
             return kCentre;
         },
         "high"},
        {"equal sort order: the canvas enabled later",
         [](uitest::EventTest&) {
             // Equal orders leave only the time of enabling to decide, and the later canvas wins.
             T::MakeImage("first", T::MakeCanvas("C1", 3)->transform());
             T::MakeImage("second", T::MakeCanvas("C2", 3)->transform());
             return kCentre;
         },
         "second"},
        {"a nested canvas overriding the sorting goes over later siblings",
         [](uitest::EventTest&) {
             Canvas* c = T::MakeCanvas("C");
             // Without the override the sibling, which comes later, would lie on top; order 10
             // lifts the nested canvas above its parent's order 0.
             T::MakeImage("raised", NestedCanvas("N", c->transform(), true, 10, true)->transform());
             T::MakeImage("sibling", c->transform());
             return kCentre;
         },
         "raised"},
        {"a nested canvas without its own raycaster is covered by its parent's",
         [](uitest::EventTest&) {
             Canvas* c = T::MakeCanvas("C");
             // The outer canvas's raycaster answers for the images of a nested canvas that has
             // none.
             T::MakeImage("inner", NestedCanvas("N", c->transform(), false, 0, false)->transform());
             return kCentre;
         },
         "inner"},
        {"a nested canvas whose own raycaster is off takes no pointers",
         [](uitest::EventTest&) {
             Canvas* c = T::MakeCanvas("C");
             T::MakeImage("under", c->transform());
             Canvas* n = NestedCanvas("N", c->transform(), false, 0, true);
             // A raycaster that is present but off still claims its canvas: the parent's does not
             // step in, and the pointer falls through to the image below.
             n->GetComponent<GraphicRaycaster>()->SetEnabled(false);
             T::MakeImage("inner", n->transform());
             return kCentre;
         },
         "under"},
        {"raycastTarget off lets the pointer through",
         [](uitest::EventTest&) {
             Canvas* c = T::MakeCanvas("C");
             T::MakeImage("below", c->transform());
             // The image on top stays visible but takes no part in the raycast.
             T::MakeImage("glass", c->transform())->SetRaycastTarget(false);
             return kCentre;
         },
         "below"},
        {"a canvas group that blocks no raycasts lets its subtree through",
         [](uitest::EventTest&) {
             Canvas* c = T::MakeCanvas("C");
             T::MakeImage("below", c->transform());
             Image* panel = T::MakeImage("panel", c->transform());
             // The group sits on the panel itself, so both the panel and the item in it drop out.
             panel->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
             T::MakeImage("item", panel->transform());
             return kCentre;
         },
         "below"},
        {"a group ignoring its parents blocks again under one that does not",
         [](uitest::EventTest&) {
             Canvas* c = T::MakeCanvas("C");
             Image* panel = T::MakeImage("panel", c->transform());
             panel->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
             Image* item = T::MakeImage("item", panel->transform());
             // The item's own group blocks by default, and ignoring its parents ends the walk
             // before the panel's setting is reached. The panel itself stays transparent to the
             // pointer.
             item->gameObject()->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
             return kCentre;
         },
         "item"},
        {"a RectMask2D clips what lies outside it",
         [](uitest::EventTest&) {
             Canvas* c = T::MakeCanvas("C");
             T::MakeImage("below", c->transform(), {1000.0f, 1000.0f});
             RectTransform* mask = uitest::UiTest::MakeRect("mask", c->transform(), {100.0f, 100.0f});
             mask->gameObject()->AddComponent<RectMask2D>();
             T::MakeImage("wide", mask, {1000.0f, 1000.0f});
             // The mask reaches 50 to each side, the image inside it 500. At 200 from the centre
             // the image's rect still covers the point, but the mask cuts it off there.
             return Vector2(540.0f + 200.0f, 960.0f);
         },
         "below"},
        {"inside the mask the clipped element is hit",
         [](uitest::EventTest&) {
             Canvas* c = T::MakeCanvas("C");
             RectTransform* mask = uitest::UiTest::MakeRect("mask", c->transform(), {100.0f, 100.0f});
             mask->gameObject()->AddComponent<RectMask2D>();
             T::MakeImage("wide", mask, {1000.0f, 1000.0f});
             // At 20 from the centre the point is within the mask's 50.
             return Vector2(540.0f + 20.0f, 960.0f);
         },
         "wide"},
        {"a disabled RectMask2D clips nothing",
         [](uitest::EventTest&) {
             Canvas* c = T::MakeCanvas("C");
             RectTransform* mask = uitest::UiTest::MakeRect("mask", c->transform(), {100.0f, 100.0f});
             mask->gameObject()->AddComponent<RectMask2D>()->SetEnabled(false);
             T::MakeImage("wide", mask, {1000.0f, 1000.0f});
             // The same distance of 200 that is clipped by an enabled mask hits here.
             return Vector2(540.0f + 200.0f, 960.0f);
         },
         "wide"},
        {"mask padding narrows the clip",
         [](uitest::EventTest&) {
             Canvas* c = T::MakeCanvas("C");
             RectTransform* mask = uitest::UiTest::MakeRect("mask", c->transform(), {100.0f, 100.0f});
             // The third component pulls in the right side: the edge moves from 50 to 10 right of
             // the centre, so a point at 20 is cut off although the mask's rect contains it.
             mask->gameObject()->AddComponent<RectMask2D>()->SetPadding(Vector4(0.0f, 0.0f, 40.0f, 0.0f));
             T::MakeImage("wide", mask, {1000.0f, 1000.0f});
             return Vector2(540.0f + 20.0f, 960.0f);  // inside the rect, in the padded-off strip
         },
         ""},
        {"an inactive object is not hit",
         [](uitest::EventTest&) {
             Canvas* c = T::MakeCanvas("C");
             T::MakeImage("below", c->transform());
             // Here the whole object is switched off; the row after this one switches off only its
             // graphic component.
             T::MakeImage("gone", c->transform())->gameObject()->SetActive(false);
             return kCentre;
         },
         "below"},
        {"a disabled graphic is not hit",
         [](uitest::EventTest&) {
             Canvas* c = T::MakeCanvas("C");
             T::MakeImage("below", c->transform());
             T::MakeImage("off", c->transform())->SetEnabled(false);
             return kCentre;
         },
         "below"},
        {"a disabled raycaster makes its whole canvas deaf",
         [](uitest::EventTest&) {
             T::MakeImage("back", T::MakeCanvas("Back", 0)->transform());
             Canvas* front = T::MakeCanvas("Front", 10);
             T::MakeImage("front", front->transform());
             // The front canvas has the higher order and would win; with its raycaster off the
             // pointer goes on to the canvas behind.
             front->GetComponent<GraphicRaycaster>()->SetEnabled(false);
             return kCentre;
         },
         "back"},
        {"a canvas without a raycaster takes no pointers",
         [](uitest::EventTest&) {
             Canvas* c = T::MakeCanvas("C");
             // MakeCanvas adds a raycaster, so it has to be removed to get a canvas without one.
             Object::DestroyImmediate(c->GetComponent<GraphicRaycaster>());
             T::MakeImage("img", c->transform());
             return kCentre;
         },
         ""},
        {"outside every rect nothing is hit",
         [](uitest::EventTest&) {
             T::MakeImage("img", T::MakeCanvas("C")->transform());
             return Vector2(10.0f, 10.0f);
         },
         ""},
        {"the rect is half-open: its right edge is outside",
         [](uitest::EventTest&) {
             T::MakeImage("img", T::MakeCanvas("C")->transform());
             // The image is 200 wide, so its right edge is at 640. That exact value is already
             // outside; the left edge would count as inside.
             return Vector2(540.0f + 100.0f, 960.0f);
         },
         ""},
        {"negative raycast padding widens the hit area",
         [](uitest::EventTest&) {
             T::MakeImage("img", T::MakeCanvas("C")->transform())
                 ->SetRaycastPadding(Vector4(0.0f, 0.0f, -50.0f, 0.0f));
             return Vector2(540.0f + 120.0f, 960.0f);
         },
         "img"},
        {"an overlay canvas is over a camera canvas of higher order",
         [](uitest::EventTest&) {
             Camera* cam = GameObject::Create("Cam")->AddComponent<Camera>();
             // Order 50 against 0 shows that the render mode is compared before the sorting order.
             Canvas* world = T::MakeCanvas("CamCanvas", 50);
             world->SetRenderMode(RenderMode::ScreenSpaceCamera);
             world->SetWorldCamera(cam);
             T::MakeImage("camImg", world->transform());
             T::MakeImage("overlayImg", T::MakeCanvas("Overlay", 0)->transform());
             return kCentre;
         },
         "overlayImg"},
        {"a camera canvas is hit under its camera",
         [](uitest::EventTest&) {
             Camera* cam = GameObject::Create("Cam")->AddComponent<Camera>();
             Canvas* world = T::MakeCanvas("CamCanvas", 0);
             world->SetRenderMode(RenderMode::ScreenSpaceCamera);
             world->SetWorldCamera(cam);
             // The image is 300 off the centre and 200 wide, so it spans x from 740 to 940; the
             // point at 840 has to be mapped through the camera to land on it.
             T::MakeImage("camImg", world->transform(), {200.0f, 200.0f}, {300.0f, 0.0f});
             return Vector2(540.0f + 300.0f, 960.0f);
         },
         "camImg"},
    };
    for (const RaycastCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears before building, so that no canvas of an earlier row can answer for this one.
        ClearScene();
        const Vector2 point = c.build(*this);
        Step();  // canvases follow the screen
        EXPECT_EQ(TopAt(point), c.expectedTop);
    }
}

TEST_F(EventSystemTest, RaycastListsEveryHitTopMostFirstWithIndicesAndDepths) {
    Canvas* back = MakeCanvas("Back", 0);
    MakeImage("b1", back->transform());
    Canvas* front = MakeCanvas("Front", 1);
    Image* panel = MakeImage("panel", front->transform());
    MakeImage("button", panel->transform(), {50.0f, 50.0f});
    Step();
    const auto hits = eventSystem->RaycastAll(kCentre);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->name(), "button");
    EXPECT_EQ(hits[1].gameObject->name(), "panel");
    EXPECT_EQ(hits[2].gameObject->name(), "b1");
    // The index runs on across both canvases rather than starting again for each.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(hits[i].index, i);
    // Depth grows towards the top within a canvas: the button is a child of the panel and lies
    // deeper in the draw order.
    EXPECT_GT(hits[0].depth, hits[1].depth);
    EXPECT_EQ(hits[0].sortingOrder, 1);
    // A hit names the raycaster that found it, which ties it to the front canvas.
    EXPECT_EQ(hits[0].module.get(), front->GetComponent<GraphicRaycaster>());
    EXPECT_FLOAT_EQ(hits[0].screenPosition.x, 540.0f);
}

// -- pointer sequences -------------------------------------------------------------------------------

TEST_F(EventSystemTest, TapOnOneObjectIsEnterDownUpClickExit) {
    Image* img = MakeImage("btn", MakeCanvas("C")->transform());
    EventRecorder* rec = Record(img);
    Step();
    TouchDown(kCentre);
    // Enter comes before down in the same frame, since a finger has no hover phase in which it
    // could have entered earlier.
    EXPECT_EQ(TakeTrace(), (Trace{"btn:enter", "btn:down"}));
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject(0));
    EXPECT_EQ(rec->last.pointerPressRaycast.gameObject.get(), img->gameObject());
    TouchUp();
    // The exit follows the click at once: a lifted finger is over nothing, whereas a mouse would
    // stay on the button.
    EXPECT_EQ(TakeTrace(), (Trace{"btn:up", "btn:click", "btn:exit"}));
    EXPECT_EQ(rec->last.clickCount, 1);
    EXPECT_EQ(eventSystem->GetPointerData(0), nullptr);  // a lifted finger is forgotten
    // Idle frames after the release must not repeat or add events.
    Step(3);
    EXPECT_TRUE(trace.empty());
}

TEST_F(EventSystemTest, ReleaseOverAnotherObjectIsNoClick) {
    Canvas* c = MakeCanvas("C");
    // PressRecorder has no drag handlers, so the 600 pixel move below cannot turn into a drag. A
    // is centred at x = 240 and B at x = 840.
    MakeImage("A", c->transform(), {200.0f, 200.0f}, {-300.0f, 0.0f})
        ->gameObject()
        ->AddComponent<PressRecorder>()
        ->trace = &trace;
    MakeImage("B", c->transform(), {200.0f, 200.0f}, {300.0f, 0.0f})
        ->gameObject()
        ->AddComponent<PressRecorder>()
        ->trace = &trace;
    Step();
    TouchDown({240.0f, 960.0f});
    TouchMove({840.0f, 960.0f});
    TouchUp();
    // The release goes to A, which took the press, though the finger is over B by then. With press
    // and release on different objects, neither gets a click.
    EXPECT_EQ(trace, (Trace{"A:enter", "A:down", "A:exit", "B:enter", "A:up", "B:exit"}));
}

TEST_F(EventSystemTest, ARepeatedQuickMouseClickCountsClicks) {
    Input::SetMousePresent(true);
    EventRecorder* rec = Record(MakeImage("btn", MakeCanvas("C")->transform()));
    Step();
    InputQueue::ClickMouse(0, kCentre);
    // The second click follows within a few frames, close enough for the count to go on to 2.
    Step(2);
    InputQueue::ClickMouse(0, kCentre);
    Step(2);
    EXPECT_EQ(rec->last.clickCount, 2);
    Step(30);  // half a second later the count starts again
    InputQueue::ClickMouse(0, kCentre);
    Step(2);
    EXPECT_EQ(rec->last.clickCount, 1);
}

TEST_F(EventSystemTest, DragStartsPastTheThresholdAndEndsWithDropWhereItLands) {
    Canvas* c = MakeCanvas("C");
    // D is centred at (540, 1260) and T at (540, 660); with D reaching down to 1060 and T up to
    // 760 they do not overlap.
    EventRecorder* drag = Record(MakeImage("D", c->transform(), {400.0f, 400.0f}, {0.0f, 300.0f}));
    Record(MakeImage("T", c->transform(), {200.0f, 200.0f}, {0.0f, -300.0f}));
    Step();
    const Vector2 start{540.0f, 1260.0f};
    TouchDown(start);
    TouchMove(start + Vector2(0.0f, 5.0f));  // under the 10 pixel threshold
    EXPECT_EQ(TakeTrace(), (Trace{"D:enter", "D:down"}));
    TouchMove(start + Vector2(0.0f, 15.0f));
    // The begin and the first drag arrive in the same frame. The earlier 5 pixel move left no
    // trace at all.
    EXPECT_EQ(TakeTrace(), (Trace{"D:begin-drag", "D:drag"}));
    EXPECT_TRUE(drag->last.dragging);
    // Delta is the movement since the last frame, 15 - 5 = 10, not the 15 covered since the press;
    // pressPosition stays at the start.
    EXPECT_FLOAT_EQ(drag->last.delta.y, 10.0f);
    EXPECT_FLOAT_EQ(drag->last.pressPosition.y, start.y);
    TouchMove({540.0f, 660.0f});
    // The hover is brought up to date before the drag is sent, and the drag still goes to D
    // although the pointer is now over T.
    EXPECT_EQ(TakeTrace(), (Trace{"D:exit", "T:enter", "D:drag"}));
    TouchUp();
    // The press belonged to the dragged object itself: it is released, but over another click handler.
    EXPECT_EQ(TakeTrace(), (Trace{"D:up", "T:drop", "D:end-drag", "T:exit"}));
}

TEST_F(EventSystemTest, ADragOfAParentTakesThePressFromTheChild) {
    Canvas* c = MakeCanvas("C");
    Image* list = MakeImage("list", c->transform(), {600.0f, 600.0f});
    Image* item = MakeImage("item", list->transform(), {600.0f, 100.0f});
    Record(list);
    // The item presses and clicks; only the list drags.
    item->gameObject()->AddComponent<PressRecorder>()->trace = &trace;
    Step();
    TouchDown(kCentre);
    // Enter reaches both handlers, innermost first, while down stops at the nearest one.
    EXPECT_EQ(TakeTrace(), (Trace{"item:enter", "list:enter", "item:down"}));
    TouchMove(kCentre + Vector2(0.0f, 30.0f));
    // The threshold is passed, so the list starts to drag and the item gets its up early. This is
    // what keeps scrolling a list from clicking the item under the finger.
    EXPECT_EQ(TakeTrace(), (Trace{"list:begin-drag", "item:up", "list:drag"}));
    TouchMove(kCentre);
    TouchUp();
    // The finger is back on the item when it lifts, and still there is no item:click, because the
    // item had lost the press. The drop goes to the list as the nearest drop handler under the
    // pointer.
    EXPECT_EQ(TakeTrace(), (Trace{"list:drag", "list:drop", "list:end-drag", "item:exit", "list:exit"}));
}

TEST_F(EventSystemTest, TheMouseEntersAndLeavesAlongTheHierarchy) {
    Input::SetMousePresent(true);
    Canvas* c = MakeCanvas("C");
    Image* a = MakeImage("A", c->transform(), {200.0f, 200.0f}, {-300.0f, 0.0f});
    // B spans x from 640 to 1040 and inner from 790 to 890, so x = 740 is on B alone and x = 840
    // on both.
    Image* b = MakeImage("B", c->transform(), {400.0f, 400.0f}, {300.0f, 0.0f});
    Image* inner = MakeImage("inner", b->transform(), {100.0f, 100.0f});
    Record(a);
    Record(b);
    Record(inner);
    Step();
    InputQueue::MoveMouse({240.0f, 960.0f});
    Step();
    EXPECT_EQ(TakeTrace(), (Trace{"A:enter"}));
    InputQueue::MoveMouse({740.0f, 960.0f});
    Step();
    EXPECT_EQ(TakeTrace(), (Trace{"A:exit", "B:enter"}));
    InputQueue::MoveMouse({840.0f, 960.0f});
    Step();
    EXPECT_EQ(TakeTrace(), (Trace{"inner:enter"}));  // B stays entered: inner is below it
    InputQueue::MoveMouse({740.0f, 960.0f});
    Step();
    // Leaving the child for its parent sends no second B:enter, as B was never left.
    EXPECT_EQ(TakeTrace(), (Trace{"inner:exit"}));
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject());
    InputQueue::MoveMouse({10.0f, 10.0f});
    Step();
    EXPECT_EQ(TakeTrace(), (Trace{"B:exit"}));
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, MouseButtonsPressApartAndOnlyThePrimaryClicksAButton) {
    Input::SetMousePresent(true);
    Button* button = MakeImage("btn", MakeCanvas("C")->transform())->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    // Recorded after the Button was added, so that the button's handler runs first on a shared
    // event; the trace at the end relies on it.
    EventRecorder* rec = Record(button);
    Step();
    InputQueue::ClickMouse(1, kCentre);
    Step(2);
    // The right click runs through the full event sequence, as the trace below shows, but the
    // Button acts on the primary one only.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(rec->last.button, PointerEventData::InputButton::Right);
    // The right button has a pointer id of its own, so its press is kept apart from that of the
    // left button.
    EXPECT_EQ(rec->last.pointerId, EventSystem::kMouseRightId);
    InputQueue::ClickMouse(0, kCentre);
    Step(2);
    EXPECT_EQ(clicks, 1);
    // The button's own down handler runs first and selects it.
    EXPECT_EQ(TakeTrace(), (Trace{"btn:enter", "btn:down", "btn:up", "btn:click", "btn:select", "btn:down",
                                  "btn:up", "btn:click"}));
}

TEST_F(EventSystemTest, HandlersAreTheNearestUpTheHierarchy) {
    Canvas* c = MakeCanvas("C");
    Image* panel = MakeImage("panel", c->transform(), {400.0f, 400.0f});
    Image* row = MakeImage("row", panel->transform(), {400.0f, 100.0f});
    // The icon is what the raycast hits. Neither it nor the row handles events, so they climb to
    // the panel.
    MakeImage("icon", row->transform(), {50.0f, 50.0f});
    Record(panel);
    Step();
    Tap(kCentre);
    // Enter and exit reach the handlers along the entered chain; the rest the nearest handler.
    EXPECT_EQ(trace, (Trace{"panel:enter", "panel:down", "panel:up", "panel:click", "panel:exit"}));
}

// -- selection and navigation ------------------------------------------------------------------------

TEST_F(EventSystemTest, APressSelectsTheButtonAndAPressElsewhereDeselectsIt) {
    Canvas* c = MakeCanvas("C");
    Image* img = MakeImage("btn", c->transform(), {200.0f, 200.0f}, {0.0f, 300.0f});
    auto* button = img->gameObject()->AddComponent<Button>();
    // An image without handlers: a press that nobody takes must still clear the selection.
    MakeImage("empty", c->transform(), {200.0f, 200.0f}, {0.0f, -300.0f});
    Record(button);
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    Step();
    TouchDown({540.0f, 1260.0f});
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), button->gameObject());
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    TouchUp();
    EXPECT_EQ(clicks, 1);
    // The finger is gone, but the button remains the selected object and shows that instead of the
    // normal state.
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Selected);
    Tap({540.0f, 660.0f});
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal);
    EXPECT_EQ(trace, (Trace{"btn:enter", "btn:select", "btn:down", "btn:up", "btn:click", "btn:exit",
                            "btn:deselect"}));
}

TEST_F(EventSystemTest, ANonInteractableButtonNeitherSelectsNorClicks) {
    auto* button = MakeImage("btn", MakeCanvas("C")->transform())->gameObject()->AddComponent<Button>();
    button->SetInteractable(false);
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    Step();
    // The tap lands on the button, so its own interactable flag has to refuse both the selection
    // and the click.
    Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, TheSelectedObjectGetsUpdatesSubmitsAndRepeatedMoves) {
    EventRecorder* rec = Record(MakeImage("sel", MakeCanvas("C")->transform()));
    eventSystem->SetSelectedGameObject(rec->gameObject());
    // Setting the selection sends the event at once, with no Step in between.
    EXPECT_EQ(TakeTrace(), (Trace{"sel:select"}));
    // Updates come with every frame, so they are recorded only here; otherwise they would swamp
    // the traces that follow.
    rec->recordUpdates = true;
    Step(2);
    EXPECT_EQ(TakeTrace(), (Trace{"sel:update-selected", "sel:update-selected"}));
    rec->recordUpdates = false;

    InputQueue::TapKey(KeyCode::Return);
    // Two frames cover the key's press and release, and only one submit may come of them.
    Step(2);
    EXPECT_EQ(TakeTrace(), (Trace{"sel:submit"}));

    // Held right: one move at once, the next after the repeat delay, then ten a second (every frame
    // here). The delay is set off the frame boundaries.
    constexpr float dt = 0.125f;
    // The first move comes in frame 1. Frames 2, 3 and 4 are 0.125, 0.25 and 0.375 s later, still
    // short of 0.45; frame 5 is at 0.5 s and moves. From then on a frame of 0.125 s is longer than
    // the 0.1 s between repeats, so frames 6, 7 and 8 move as well.
    eventSystem->SetRepeatDelay(0.45f);
    InputQueue::SetAxis("Horizontal", 1.0f);
    std::vector<int> frames;
    for (int f = 1; f <= 8; ++f) {
        Step(1, dt);
        // TakeTrace also empties the list, so a frame is noted only for its own events.
        if (!TakeTrace().empty()) frames.push_back(f);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 5, 6, 7, 8}));
    InputQueue::SetAxis("Horizontal", 0.0f);
    InputQueue::SetAxis("Vertical", -0.9f);
    Step(1, dt);
    // A strong but not full deflection still gives one clear direction.
    EXPECT_EQ(TakeTrace(), (Trace{"sel:move-down"}));
    InputQueue::SetAxis("Vertical", 0.3f);  // inside the dead zone
    Step(1, dt);
    EXPECT_TRUE(trace.empty());
}

TEST_F(EventSystemTest, SubmitPressesTheButtonAndShowsThePressedStateForTheFade) {
    auto* button = MakeImage("btn", MakeCanvas("C")->transform())->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    eventSystem->SetSelectedGameObject(button->gameObject());
    const Color pressed = button->colors().pressedColor;
    const Color selected = button->colors().selectedColor;
    InputQueue::TapKey(KeyCode::Return);
    Step();
    EXPECT_EQ(clicks, 1);
    // A submit has no release to end the pressed look, so the button shows it for the length of
    // the fade and then falls back by itself.
    EXPECT_FLOAT_EQ(button->targetGraphic()->canvasRendererColor().r, pressed.r);
    Step(10);  // past the 0.1 s fade
    // It returns to the selected colour, not the normal one, because the button is still the
    // selected object.
    EXPECT_FLOAT_EQ(button->targetGraphic()->canvasRendererColor().r, selected.r);
}

TEST_F(EventSystemTest, SelectingFromASelectHandlerIsRefused) {
    class Greedy : public MonoBehaviour, public ISelectHandler {
    public:
        GameObject* other = nullptr;
        // Calls back into the event system while the selection of this very object is being
        // carried out.
        void OnSelect(BaseEventData& d) override { d.eventSystem()->SetSelectedGameObject(other, d); }
    };
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->AddComponent<Greedy>()->other = b;
    eventSystem->SetSelectedGameObject(a);
    // The nested request is dropped with a log message, and the outer selection of a stands.
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), a);
    EXPECT_TRUE(log().Contains("Attempting to select b while already selecting an object."));
}

TEST_F(EventSystemTest, TheEventSystemEnabledLastIsCurrentAndADisabledOneSendsNothing) {
    EXPECT_EQ(EventSystem::current(), eventSystem);
    auto* second = GameObject::Create("ES2")->AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::current(), second);
    second->SetEnabled(false);
    // Disabling the current event system hands the role back to the one enabled before it; with
    // both off there is no current one.
    EXPECT_EQ(EventSystem::current(), eventSystem);
    Record(MakeImage("btn", MakeCanvas("C")->transform()));
    eventSystem->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    Step();
    Tap(kCentre);
    // The tap was queued and frames ran, but no enabled event system was left to dispatch it.
    EXPECT_TRUE(trace.empty());
}

TEST_F(EventSystemTest, SwitchedOffWhilePressedItLetsGoOfThePressAndTheSelection) {
    Image* img = MakeImage("btn", MakeCanvas("C")->transform());
    auto* button = img->gameObject()->AddComponent<Button>();
    Record(img);
    Step();
    TouchDown(kCentre);
    ASSERT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    // Drops the events of the press, so the next check sees only what switching off sends.
    TakeTrace();
    eventSystem->SetEnabled(false);
    // These are sent by SetEnabled itself, before another frame runs. Without the up the button
    // would be left looking pressed; there is no click, as the finger never lifted.
    EXPECT_EQ(TakeTrace(), (Trace{"btn:up", "btn:exit", "btn:deselect"}));
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), nullptr);
    // The finger lifts after the fact, and the press must not be finished a second time.
    TouchUp();
    EXPECT_TRUE(trace.empty());
}

TEST_F(EventSystemTest, AnObjectDestroyedByItsOwnDownHandlerEndsThePressQuietly) {
    class Vanish : public MonoBehaviour, public IPointerDownHandler {
    public:
        // Destroys the object, and this handler with it, while its down event is still being
        // dispatched.
        void OnPointerDown(PointerEventData&) override { Object::DestroyImmediate(gameObject()); }
    };
    Canvas* c = MakeCanvas("C");
    // Sits on the canvas, above the button, to catch whatever might climb past the destroyed
    // object.
    EventRecorder* below = Record(c);
    MakeImage("btn", c->transform())->gameObject()->AddComponent<Vanish>();
    Step();
    Tap(kCentre);
    // C gets no down, since the button's own handler was the nearest. No up or click is passed on
    // to C in place of the vanished object, only the exit when the finger lifts.
    EXPECT_EQ(trace, (Trace{"C:enter", "C:exit"}));
    EXPECT_EQ(below->last.pointerPress(), nullptr);
}

// -- Click and control taps --------------------------------------------------------------------------

TEST_F(EventSystemTest, ClickSendsAWholeTapWithoutRaycasting) {
    Canvas* c = MakeCanvas("C");
    Image* img = MakeImage("btn", c->transform());
    EventRecorder* rec = Record(img);
    // Covered and on a deaf canvas: Click does not care.
    MakeImage("cover", c->transform());
    // A raycast would now find nothing here, and the cover would win even if the raycaster were
    // on.
    c->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    Step();
    EXPECT_TRUE(eventSystem->Click(img->gameObject()));
    // The full sequence is sent within the call; no Step is needed.
    EXPECT_EQ(TakeTrace(), (Trace{"btn:enter", "btn:down", "btn:up", "btn:click", "btn:exit"}));
    // No real pointer was involved, so the event carries the centre of the object's rect as its
    // position.
    EXPECT_FLOAT_EQ(rec->last.position.x, 540.0f);
    EXPECT_FLOAT_EQ(rec->last.position.y, 960.0f);
    img->gameObject()->SetActive(false);
    // An inactive or null target is answered with false and sends no events.
    EXPECT_FALSE(eventSystem->Click(img->gameObject()));
    EXPECT_FALSE(eventSystem->Click(nullptr));
    EXPECT_TRUE(trace.empty());
}

TEST_F(EventSystemTest, ClickOnALabelPressesTheButtonAboveIt) {
    Canvas* c = MakeCanvas("C");
    auto* button = MakeImage("btn", c->transform())->gameObject()->AddComponent<Button>();
    RectTransform* label = MakeRect("label", button->transform());
    label->gameObject()->AddComponent<Text>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    // The label handles no clicks, so the call climbs to the button, which is then both clicked
    // and selected.
    EXPECT_TRUE(eventSystem->Click(label->gameObject()));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), button->gameObject());
    EXPECT_FALSE(eventSystem->Click(c->gameObject()));  // nothing above the canvas handles clicks
}

TEST_F(EventSystemTest, ControlTapsAreRefusedWithTheReason) {
    struct TapCase {
        const char* name;
        // Changes one thing about an otherwise reachable button, so that the reported problem can
        // have only that cause.
        std::function<void(Canvas*, Button*)> spoil;
        const char* problem;  // "" when the tap goes through
    };
    const TapCase cases[] = {
        {"a reachable button", [](Canvas*, Button*) {}, ""},
        {"inactive", [](Canvas*, Button* b) { b->gameObject()->SetActive(false); },
         "'C/btn' is hidden: it is not active"},
        {"transparent",
         [](Canvas* c, Button*) { c->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.0f); },
         "'C/btn' is hidden: its canvas group alpha is 0"},
        {"empty",
         [](Canvas*, Button* b) {
             // One side of zero length is enough for an empty rectangle, although the height
             // remains 40.
             b->rectTransform()->SetSizeDelta({0.0f, 40.0f});
         },
         "'C/btn' is hidden: its rectangle is empty"},
        {"off the screen",
         [](Canvas*, Button* b) {
             // The centre moves to 540 + 2000 = 2540, beyond the 1080 wide screen; the message
             // quotes that point.
             b->rectTransform()->SetAnchoredPosition({2000.0f, 0.0f});
         },
         "'C/btn' is hidden: its centre (2540, 960) is off the screen"},
        {"clipped",
         [](Canvas* c, Button* b) {
             RectTransform* mask = uitest::UiTest::MakeRect("mask", c->transform(), {100.0f, 100.0f});
             mask->SetAnchoredPosition({0.0f, 400.0f});
             mask->gameObject()->AddComponent<RectMask2D>();
             // Passing true keeps the button where it was on the screen, at (540, 960), while the
             // mask spans y from 1310 to 1410. The new parent also shows in the path of the
             // message.
             b->transform()->SetParent(mask, true);
         },
         "'C/mask/btn' is hidden: the mask 'C/mask' clips its centre"},
        {"input off", [](Canvas* c, Button*) { c->GetComponent<GraphicRaycaster>()->SetEnabled(false); },
         "'C/btn' cannot be reached: pointer input to its canvas is off"},
        {"no raycaster",
         [](Canvas* c, Button*) { Object::DestroyImmediate(c->GetComponent<GraphicRaycaster>()); },
         "'C/btn' cannot be reached: its canvas has no pointer raycaster"},
        {"groups block raycasts",
         [](Canvas* c, Button*) { c->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
         "'C/btn' takes no pointers: a canvas group above it blocks raycasts"},
        {"no raycast target", [](Canvas*, Button* b) { b->targetGraphic()->SetRaycastTarget(false); },
         "'C/btn' takes no pointers at its centre: no raycast target there"},
        {"covered", [](Canvas* c, Button*) { uitest::EventTest::MakeImage("cover", c->transform()); },
         "'C/btn' is covered by 'C/cover'"},
        {"not interactable", [](Canvas*, Button* b) { b->SetInteractable(false); },
         "'C/btn' is not interactable"},
        {"a group not interactable",
         [](Canvas* c, Button*) { c->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false); },
         "'C/btn' is not interactable"},
    };
    for (const TapCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        ClearScene();
        Canvas* c = MakeCanvas("C");
        auto* button = MakeImage("btn", c->transform())->gameObject()->AddComponent<Button>();
        Step();
        // Runs after the Step, and the check follows without another frame, so CheckTap has to see
        // the change at once.
        tc.spoil(c, button);
        const EventSystem::ControlTap tap = eventSystem->CheckTap(button->rectTransform());
        EXPECT_EQ(tap.problem, tc.problem);
        // An empty problem and acceptance must go together; a refusal without a reason would fail
        // here.
        EXPECT_EQ(tap.accepted, std::string(tc.problem).empty());
    }
    EXPECT_EQ(eventSystem->CheckTap(nullptr).problem, "no control to press");
}

TEST_F(EventSystemTest, AnAcceptedControlTapGoesThroughTheInputQueue) {
    Canvas* c = MakeCanvas("C");
    auto* button = MakeImage("btn", c->transform(), {200.0f, 100.0f}, {100.0f, -200.0f})
                       ->gameObject()
                       ->AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    Step();
    const EventSystem::ControlTap tap = eventSystem->Tap(button->rectTransform());
    ASSERT_TRUE(tap.accepted) << tap.problem;
    // The tap aims at the middle of the control: 540 + 100 = 640 and 960 - 200 = 760.
    EXPECT_FLOAT_EQ(tap.screenPoint.x, 640.0f);
    EXPECT_FLOAT_EQ(tap.screenPoint.y, 760.0f);
    // Tap only queues the input. The first Step delivers the press and the second the release, and
    // only then does the click count.
    EXPECT_EQ(clicks, 0);
    Step();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    Step();
    EXPECT_EQ(clicks, 1);
    // A refused tap queues nothing.
    button->SetInteractable(false);
    EXPECT_FALSE(eventSystem->Tap(button->rectTransform()).accepted);
    // An accepted tap would have left its input waiting here.
    EXPECT_EQ(InputQueue::pendingCount(), 0u);
}

}  // namespace
