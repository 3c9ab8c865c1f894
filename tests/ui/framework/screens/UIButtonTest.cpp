/*
 * Feeds clicks, submits and pause messages to a UIButton and checks how often its listener runs
 * and whether it stays pressed. Clicks pass through a minimum interval, 0.3 s by default, which is
 * measured in unscaled time, while submits go round it. The tests step frames of 1/60 s between
 * clicks to land inside or outside that interval.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "ScreensFixture.h"
#include "ui/framework/screens/UIButton.h"

namespace screenstest {
namespace {

using namespace engine;
using namespace Kestrum::UI;

class UIButtonTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        button = MakeRect("btn", canvasGo->transform())->gameObject()->AddComponent<UIButton>();
        button->onClick().AddListener([this](UIButton* b) {
            EXPECT_EQ(b, button);
            ++clicks;
        });
    }
    // Hides the fixture header's free Click and adds the choice of mouse button.
    void Click(PointerEventData::InputButton which = PointerEventData::InputButton::Left) {
        PointerEventData data(nullptr);
        data.button = which;
        button->OnPointerClick(data);
    }
    UIButton* button = nullptr;
    int clicks = 0;
};

TEST_F(UIButtonTest, ClicksWithinTheIntervalAreDroppedInUnscaledTime) {
    Time::SetTimeScale(0.0f);  // the throttle keeps running with the game paused
    Click();  // the first click is never throttled
    Click();
    EXPECT_EQ(clicks, 1);
    Step(12);  // 0.2 s
    Click();
    EXPECT_EQ(clicks, 1);
    Step(7);
    // 19 frames, about 0.317 s, have passed since the counted click; the dropped one at 0.2 s did
    // not restart the interval.
    Click();
    EXPECT_EQ(clicks, 2);
    Step(30);
    // The half second before it rules out the throttle, so it is the right button itself that gets
    // refused.
    Click(PointerEventData::InputButton::Right);
    EXPECT_EQ(clicks, 2);
    button->SetClickMinInterval(0.0f);
    Click();
    Click();
    EXPECT_EQ(clicks, 4);
    Time::SetTimeScale(1.0f);
}

TEST_F(UIButtonTest, AnInactiveClickStillStartsTheIntervalAndSubmitsAreNotThrottled) {
    Step(30);
    button->SetInteractable(false);
    Click();
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);
    Click();
    EXPECT_EQ(clicks, 0);  // within 0.3 s of the refused click
    BaseEventData submit(nullptr);
    button->OnSubmit(submit);
    button->OnSubmit(submit);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(button->PlayClickAudio());
}

TEST_F(UIButtonTest, AResumeReleasesAButtonHeldWhenTheAppWentAway) {
    GameObject* es = GameObject::Create("EventSystem");
    es->AddComponent<EventSystem>();
    button->SetPointerDown(true);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    engine().SendApplicationPause(true);
    // Going away leaves the button held; the release comes with the resume message.
    EXPECT_TRUE(button->isPointerDown());
    engine().SendApplicationPause(false);
    EXPECT_FALSE(button->isPointerDown());
}

}  // namespace
}  // namespace screenstest
