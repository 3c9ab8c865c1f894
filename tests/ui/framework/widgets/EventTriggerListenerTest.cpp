/*
 * Checks the component that hands UI events on an object to one callback per event, set from C++
 * or from Lua. The first test sends events through the same dispatcher the UI uses and records
 * which callback ran with which arguments. The other two set the callbacks from scripts, once on
 * the component and once through the script-side UI library, then call the handlers directly and
 * read the results back from a Lua table. In both script tests the types or library must be
 * registered before the script that uses them runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/ui/ExecuteEvents.h"
#include "lua/LuaEnv.h"
#include "lua/lib/LuaUIUtil.h"
#include "ui/framework/widgets/EventTriggerListener.h"
#include "ui/framework/widgets/SmallWidgetTypes.h"

namespace widgettest {
namespace {

using namespace engine;

class EventTriggerListenerTest : public WidgetTest {};

TEST_F(EventTriggerListenerTest, EveryEventCallsItsCallbackWithItsArgumentsAndNoAuthoredEntry) {
    GameObject* go = MakeRect("Btn")->gameObject();
    // The first Get adds the component and later ones return it, so callers can use Get freely
    // without stacking listeners. A null object gives null back.
    EventTriggerListener* l = EventTriggerListener::Get(go);
    EXPECT_EQ(EventTriggerListener::Get(go), l);
    EXPECT_EQ(go->GetComponents<EventTriggerListener>().size(), 1u);
    EXPECT_EQ(EventTriggerListener::Get(nullptr), nullptr);

    std::vector<std::string> trace;
    PointerEventData pointer(nullptr);
    AxisEventData axis(nullptr);
    // Builds callbacks that write their tag, with a "!" added when the object or the event data is
    // not the expected one. One comparison of trace thus checks order and arguments together. The
    // tag is captured by value because the parameter is gone once the outer lambda returns.
    auto goPointer = [&](const char* tag) {
        return [&, tag](GameObject* o, PointerEventData* d) {
            trace.push_back(std::string(tag) + (o == go && d == &pointer ? "" : "!"));
        };
    };
    auto goOnly = [&](const char* tag) {
        return [&, tag](GameObject* o) { trace.push_back(std::string(tag) + (o == go ? "" : "!")); };
    };
    auto pointerOnly = [&](const char* tag) {
        return
            [&, tag](PointerEventData* d) { trace.push_back(std::string(tag) + (d == &pointer ? "" : "!")); };
    };
    l->onClick = goPointer("click");
    l->onDown = goPointer("down");
    l->onEnter = goPointer("enter");
    l->onExit = goPointer("exit");
    l->onUp = goPointer("up");
    l->onSelect = goOnly("select");
    l->onDeselect = goOnly("deselect");
    l->onUpdateSelect = goOnly("update");
    l->onBeginDrag = pointerOnly("begin");
    l->onDrag = pointerOnly("drag");
    l->onDrop = pointerOnly("drop");
    l->onEndDrag = pointerOnly("end");
    l->onMove = [&](AxisEventData* d) { trace.push_back(d == &axis ? "move" : "move!"); };
    int authored = 0;
    // Registers an entry of the authored kind for the click that is sent below. It must not run:
    // the listener answers events through its own callbacks, so authored stays 0.
    l->Add(EventTriggerType::PointerClick).AddListener([&](BaseEventData*) { ++authored; });

    using E = ExecuteEvents;
    E::Execute<IPointerClickHandler>(go, pointer, &E::PointerClick);
    E::Execute<IPointerDownHandler>(go, pointer, &E::PointerDown);
    E::Execute<IPointerEnterHandler>(go, pointer, &E::PointerEnter);
    E::Execute<IPointerExitHandler>(go, pointer, &E::PointerExit);
    E::Execute<IPointerUpHandler>(go, pointer, &E::PointerUp);
    // The select events are sent with the pointer data too, but their callbacks receive just the
    // object.
    E::Execute<ISelectHandler>(go, pointer, &E::Select);
    E::Execute<IDeselectHandler>(go, pointer, &E::Deselect);
    E::Execute<IUpdateSelectedHandler>(go, pointer, &E::UpdateSelected);
    E::Execute<IBeginDragHandler>(go, pointer, &E::BeginDrag);
    E::Execute<IDragHandler>(go, pointer, &E::Drag);
    E::Execute<IDropHandler>(go, pointer, &E::Drop);
    E::Execute<IEndDragHandler>(go, pointer, &E::EndDrag);
    // Move is the one event here that needs axis data, and its callback gets that data without the
    // object.
    E::Execute<IMoveHandler>(go, axis, &E::Move);
    EXPECT_EQ(trace, (std::vector<std::string>{"click", "down", "enter", "exit", "up", "select", "deselect",
                                               "update", "begin", "drag", "drop", "end", "move"}));
    EXPECT_EQ(authored, 0);

    // Unset callbacks are skipped.
    l->onClick = nullptr;
    // The click now has no callback; the trace staying at 13 entries shows that the event was
    // dropped quietly.
    E::Execute<IPointerClickHandler>(go, pointer, &E::PointerClick);
    EXPECT_EQ(trace.size(), 13u);
}

TEST_F(EventTriggerListenerTest, ScriptsSetCallbacksThatGetTheObjectAndAPointerCopy) {
    QVLua::LuaEnv env;
    RegisterSmallWidgetScriptTypes(env);
    GameObject* go = MakeRect("Btn")->gameObject();
    // The script compares the object it is handed with this global, so both must stand for the
    // same object in Lua.
    env.SetGlobal("go", QVLua::LuaArg(go));
    // Each handler stores one value that is right only if its arguments are: "(o == go) and
    // d.clickCount" gives the count for the right object and false for another. The move handler
    // gets the move vector itself, so it reads v.x and not a field of event data.
    env.DoString(
        "hits = {}\n"
        "local l = EventTriggerListener.Get(go)\n"
        "l.onClick = function(o, d) hits[#hits + 1] = (o == go) and d.clickCount end\n"
        "l.onMove = function(v) hits[#hits + 1] = v.x end\n");
    auto* l = go->GetComponent<EventTriggerListener>();
    ASSERT_NE(l, nullptr);
    PointerEventData pointer(nullptr);
    pointer.clickCount = 2;
    AxisEventData axis(nullptr);
    axis.moveVector = {1.0f, 0.0f};
    l->OnPointerClick(pointer);
    l->OnMove(axis);
    // The local l ended with the first chunk, so here the name is an unset global. Reading onClick
    // from a script gives a boolean that tells whether a callback is set, not the function.
    auto hits = env.DoString("return hits[1], hits[2], l == nil, EventTriggerListener.Get(go).onClick");
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].integer(), 2);
    EXPECT_DOUBLE_EQ(hits[1].number(), 1.0);
    EXPECT_TRUE(hits[3].boolean());
}

TEST_F(EventTriggerListenerTest, TheScriptsUILibrarySetsSlotsThroughTheListener) {
    // The script below never names EventTriggerListener; it reaches the listener through the
    // library, for which the widget types are installed first.
    InstallSmallWidgetTypes();
    QVLua::LuaEnv env;
    QVLua::RegisterLuaUIUtil(env);
    GameObject* go = MakeRect("Btn")->gameObject();
    env.SetGlobal("go", QVLua::LuaArg(go));
    // Without a third argument AddClick fills the click slot; "Move" and "Select" pick others, so
    // three calls on one object leave three callbacks side by side. The select handler checks that
    // its second argument is nil.
    env.DoString(
        "hits = {}\n"
        "QVLua.LuaUIUtil.AddClick(go, function(o, d) hits[#hits + 1] = (o == go) and d.clickCount end)\n"
        "QVLua.LuaUIUtil.AddClick(go, function(v) hits[#hits + 1] = v.x end, 'Move')\n"
        "QVLua.LuaUIUtil.AddClick(go, function(o, extra) hits[#hits + 1] = (o == go) and extra == nil end, "
        "'Select')\n");
    auto* l = go->GetComponent<EventTriggerListener>();
    ASSERT_NE(l, nullptr);
    PointerEventData pointer(nullptr);
    pointer.clickCount = 3;
    AxisEventData axis(nullptr);
    axis.moveVector = {-1.0f, 0.0f};
    l->OnPointerClick(pointer);
    l->OnMove(axis);
    l->OnSelect(pointer);
    auto hits = env.DoString("return hits[1], hits[2], hits[3]");
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].integer(), 3);
    EXPECT_DOUBLE_EQ(hits[1].number(), -1.0);
    EXPECT_TRUE(hits[2].boolean());
    env.DoString("QVLua.LuaUIUtil.RemoveListener(go)");
    // Removal marks the component and leaves the destruction for later, which is why l can still
    // be read here.
    EXPECT_TRUE(l->IsDestroyPending());
}

}  // namespace
}  // namespace widgettest
