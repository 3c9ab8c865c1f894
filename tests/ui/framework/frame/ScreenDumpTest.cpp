/*
 * Checks the text and JSON listings of the open screens and the pressing of a control by its path.
 * SetUp builds one window whose children each bring out a different part of a listing, and adds a
 * panel; the tests then open them. A path is the screen id followed by object names, as in
 * Level/Start/RedDot. Press answers at once whether it was accepted, but the click arrives only
 * after some frames.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/FrameFixture.h"
#include "ui/framework/frame/ScreenDump.h"

namespace frametest {
namespace {

class ScreenDumpTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        window = AddWindow("Level");
        auto* start = Child("Start", window->gameObject());
        start->AddComponent<engine::Image>();
        button = start->AddComponent<engine::Button>();
        button->onClick().AddListener([this] { ++clicks; });
        auto* label = Child("Title", window->gameObject());
        auto* loc = label->AddComponent<TextLocalization>();
        loc->key = "level_title";
        // Title comes after Start among the siblings and could cover it, so it gives up raycasts
        // to leave the button tappable.
        loc->SetRaycastTarget(false);
        loc->aP = {LocalizationArg(3)};
        auto* locked = Child("Locked", window->gameObject());
        locked->AddComponent<engine::Image>();
        locked->AddComponent<engine::Button>()->SetInteractable(false);
        // Moved away from Start for the same reason: this image does take raycasts and could catch
        // a tap meant for the button.
        locked->transform()->SetLocalPosition(engine::Vector3(0, 300, 0));
        auto* bar = Child("Bar", window->gameObject())->AddComponent<engine::Slider>();
        // The maximum goes first, so that a slider keeping its value within range does not cut 50
        // down. 50 of 200 is the fill=0.25 in the listing.
        bar->SetMaxValue(200.0f);
        bar->SetValue(50.0f);
        auto* dot = Child("RedDot", start);
        dot->AddComponent<engine::Image>()->SetRaycastTarget(false);
        // Shares its name with the slider's object; the listing tells them apart as "panel Bar"
        // and the indented "Level/Bar".
        AddPanel("Bar");
    }
    TraceWindow* window = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ScreenDumpTest, TheTreeListsOpenScreensWithTheirControls) {
    // Both screens are registered by now, but none is open, so the text is empty.
    EXPECT_EQ(ScreenDump::Text(*frame), "");
    frame->OpenWindow("Level");
    frame->ShowPanel("Bar");
    const std::string text = ScreenDump::Text(*frame);
    EXPECT_NE(text.find("window Level (current)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  Level/Start [Button]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  Level/Start/RedDot [Image] red-dot\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Level/Title [Text] \"\" key=level_title arg=3"), std::string::npos) << text;
    EXPECT_NE(text.find("  Level/Locked [Button] disabled\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  Level/Bar [Slider] fill=0.25\n"), std::string::npos) << text;
    EXPECT_NE(text.find("panel Bar\n"), std::string::npos) << text;
    const std::string json = ScreenDump::Json(*frame);
    EXPECT_NE(json.find(R"({"path":"Level/Start","kind":"Button","active":true,"interactable":true})"),
              std::string::npos)
        << json;
    // The number 3 given as an argument appears in the JSON as a string.
    EXPECT_NE(json.find(R"("key":"level_title","args":["3"])"), std::string::npos) << json;
}

TEST_F(ScreenDumpTest, PressingByPathTapsThroughTheEventSystem) {
    frame->OpenWindow("Level");
    auto pressed = ScreenDump::Press(*frame, "Level/Start");
    EXPECT_TRUE(pressed.accepted) << pressed.message;
    // Gives the tap frames in which to become a click.
    Step(3);
    EXPECT_EQ(clicks, 1);
    struct Case {
        const char* path;
        const char* problem;
    };
    // An unknown control and a screen that is not open get the same wording; a disabled control is
    // found but refused.
    for (const Case& c : {Case{"Level/Nope", "no open screen has a control at Level/Nope"},
                          Case{"Other/Start", "no open screen has a control at Other/Start"},
                          Case{"Level/Locked", "not interactable"}}) {
        auto r = ScreenDump::Press(*frame, c.path);
        EXPECT_FALSE(r.accepted) << c.path;
        EXPECT_NE(r.message.find(c.problem), std::string::npos) << r.message;
    }
    frame->CloseWindow("Level");
    EXPECT_FALSE(ScreenDump::Press(*frame, "Level/Start").accepted);
}

// A window shown goes last among its siblings, the pop-up layer among them; it must not lie over the
// pop-ups.
TEST_F(ScreenDumpTest, APopUpIsTappedAboveTheWindowsShownBeforeIt) {
    TraceWindow* reward = AddWindow("Reward", WindowPriority::ForceForeground, true, false);
    auto* close = Child("Close", reward->gameObject());
    close->AddComponent<engine::Image>();
    int closes = 0;
    close->AddComponent<engine::Button>()->onClick().AddListener([&closes] { ++closes; });
    // Opened before the pop-up and given an image that takes raycasts, so if this window lay on
    // top it would catch the tap and closes would stay 0.
    TraceWindow* late = AddWindow("Settle");
    Child("Cell", late->gameObject())->AddComponent<engine::Image>();
    frame->OpenWindow("Level");
    frame->OpenWindow("Settle");
    frame->OpenWindow("Reward");
    const auto pressed = ScreenDump::Press(*frame, "Reward/Close");
    EXPECT_TRUE(pressed.accepted) << pressed.message;
    Step(3);
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace frametest
