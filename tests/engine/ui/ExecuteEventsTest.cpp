/*
 * Checks how ExecuteEvents picks and runs handlers on one object or up a parent chain. Its click
 * component writes the name of its object into a trace owned by the fixture, so the trace shows
 * which handlers ran and how often.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ExecuteEvents.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class Clicks : public MonoBehaviour, public IPointerClickHandler {
public:
    ENGINE_COMPONENT(Clicks)
public:
    // Must be set before a click arrives, because OnPointerClick dereferences it unchecked; the
    // fixture's Handler() does so.
    std::vector<std::string>* trace = nullptr;
    bool fail = false;
    void OnPointerClick(PointerEventData&) override {
        trace->push_back(gameObject()->name());
        // Thrown after the push, so a failing handler still leaves its name in the trace.
        if (fail) throw std::runtime_error("handler failed");
    }
};

class ExecuteEventsTest : public testsupport::EngineTest {
protected:
    GameObject* Make(const std::string& name, GameObject* parent) {
        GameObject* go = GameObject::Create(name);
        if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    Clicks* Handler(GameObject* go) {
        auto* c = go->AddComponent<Clicks>();
        c->trace = &trace;
        return c;
    }
    std::vector<std::string> trace;
};

TEST_F(ExecuteEventsTest, TheNearestEnabledHandlerUpTheHierarchyGetsTheEvent) {
    GameObject* root = Make("root", nullptr);
    GameObject* mid = Make("mid", root);
    GameObject* leaf = Make("leaf", mid);
    Handler(root);
    Handler(mid)->SetEnabled(false);  // a disabled handler is passed over
    PointerEventData data;
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(leaf), root);
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy<IPointerClickHandler>(leaf, data, ExecuteEvents::PointerClick),
              root);
    EXPECT_EQ(trace, (std::vector<std::string>{"root"}));
    // Nothing in the chain handles drags, so both the search and the send end in null.
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IDragHandler>(leaf), nullptr);
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy<IDragHandler>(leaf, data, ExecuteEvents::Drag), nullptr);
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(nullptr), nullptr);
}

TEST_F(ExecuteEventsTest, EveryHandlerOfTheObjectRunsEvenWhenOneThrows) {
    GameObject* go = Make("go", nullptr);
    Handler(go)->fail = true;
    Handler(go);
    PointerEventData data;
    EXPECT_TRUE(ExecuteEvents::Execute<IPointerClickHandler>(go, data, ExecuteEvents::PointerClick));
    // Both components sit on one object, so its name appears twice; a single entry would mean the
    // exception had stopped the second handler.
    EXPECT_EQ(trace, (std::vector<std::string>{"go", "go"}));
    EXPECT_TRUE(log().Contains(LogType::Exception, "handler failed"));
}

TEST_F(ExecuteEventsTest, APointerEventWithoutPointerDataIsReportedNotRun) {
    GameObject* go = Make("go", nullptr);
    Handler(go);
    // The base type carries no pointer data, so the click must end in a log message instead of a
    // handler call.
    BaseEventData plain;
    ExecuteEvents::Execute<IPointerClickHandler>(go, plain, ExecuteEvents::PointerClick);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(log().Contains("a pointer event was sent without pointer data"));
}

}  // namespace
