/*
 * Sends pointer and axis events through ExecuteEvents to an object holding an EventTrigger, then
 * checks which listeners ran, in what order, and with which data object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventTrigger.h"
#include "engine/ui/ExecuteEvents.h"
#include "UiFixture.h"

namespace {

using namespace engine;

class EventTriggerTest : public uitest::UiTest {};

TEST_F(EventTriggerTest, EachEntryAnswersItsOwnEventWithTheEventData) {
    GameObject* go = MakeRect("Target")->gameObject();
    auto* trigger = go->AddComponent<EventTrigger>();
    std::vector<std::string> trace;
    BaseEventData* got = nullptr;
    trigger->Add(EventTriggerType::PointerClick).AddListener([&](BaseEventData* d) {
        trace.push_back("click");
        got = d;
    });
    trigger->Add(EventTriggerType::Drag).AddListener([&](BaseEventData*) { trace.push_back("drag"); });
    trigger->Add(EventTriggerType::Move).AddListener([&](BaseEventData*) { trace.push_back("move"); });
    // Drag was added second, so its entry is at index 1; asking for it again must hand back that
    // same callback.
    EXPECT_EQ(&trigger->Add(EventTriggerType::Drag), &trigger->triggers()[1].callback);  // no second entry

    PointerEventData pointer(nullptr);
    AxisEventData axis(nullptr);
    // Pointer down has no entry here, so this call must leave nothing in the trace.
    ExecuteEvents::Execute<IPointerDownHandler>(go, pointer, &ExecuteEvents::PointerDown);
    ExecuteEvents::Execute<IPointerClickHandler>(go, pointer, &ExecuteEvents::PointerClick);
    ExecuteEvents::Execute<IDragHandler>(go, pointer, &ExecuteEvents::Drag);
    ExecuteEvents::Execute<IMoveHandler>(go, axis, &ExecuteEvents::Move);
    EXPECT_EQ(trace, (std::vector<std::string>{"click", "drag", "move"}));
    // Addresses are compared, so a copy of the event data would fail.
    EXPECT_EQ(got, &pointer);
}

}  // namespace
