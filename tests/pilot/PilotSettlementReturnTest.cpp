/*
 * Checks that the pilot leaves a battle's settlement window by pressing its return button, and
 * that it gives up when the press is refused. Make builds the window on a canvas and hands the
 * pilot a lookup for it, ShowBattleVictoryView starts the pilot's part, and Fly runs frames so the
 * press has time to come. One fixture and one pilot serve all the cases, so the loop removes the
 * canvas and clears the counter after each.
 */
#include <gtest/gtest.h>

#include <string>

#include "../engine/ui/UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "pilot/HeadlessPilot.h"

namespace {

// A settlement window on the screen with its "ReturnBtn" one group down, whose press closes the window as
// the return does; the pilot sees it while it is open.
class PilotSettlementReturnTest : public uitest::EventTest {
protected:
    void Make(bool covered) {
        engine::Canvas* canvas = MakeCanvas("UIRoot");
        window = MakeRect("BattleVictoryView(Clone)", canvas->transform(), {1080.0f, 1920.0f})->gameObject();
        group = window->AddComponent<engine::CanvasGroup>();
        engine::RectTransform* bottom = MakeRect("Bottom", window->transform(), {1080.0f, 400.0f});
        auto* button = MakeImage("ReturnBtn", bottom)->gameObject()->AddComponent<engine::Button>();
        button->onClick().AddListener([this] {
            ++returns;
            window->SetActive(false);
        });
        // A later sibling of the same size lies over it.
        if (covered) MakeImage("RestartBtn", bottom);
        HeadlessPilot::Windows windows;
        // Reads the window member at the moment the pilot asks, so a window built by a later Make
        // is found too, and a closed one yields null although its object still exists.
        windows.settlement = [this] { return window->activeSelf() ? window : nullptr; };
        pilot.SetWindows(windows);
    }
    void Fly(int frames) {
        for (int i = 0; i < frames; ++i) {
            pilot.Tick();
            Step();
        }
    }
    std::string Log() const { return testing::PrintToString(pilot.screenLog()); }

    HeadlessPilot pilot;
    engine::GameObject* window = nullptr;
    engine::CanvasGroup* group = nullptr;
    int returns = 0;
};

TEST_F(PilotSettlementReturnTest, TheReturnIsPressedByItsPathOnceShownAndARefusedPressEndsThePilotsPart) {
    struct Case {
        const char* what;
        bool fadingIn;
        bool covered;
        int returns;
        const char* said;
    };
    const Case cases[] = {
        {"a shown window", false, false, 1, "pressed UIRoot/BattleVictoryView(Clone)/Bottom/ReturnBtn"},
        {"a window still fading in", true, false, 1, "pressed UIRoot/BattleVictoryView(Clone)/Bottom/ReturnBtn"},
        {"a return under another control", false, true, 0,
         "the settlement's return refused the press: 'UIRoot/BattleVictoryView(Clone)/Bottom/ReturnBtn' is "
         "covered by 'UIRoot/BattleVictoryView(Clone)/Bottom/RestartBtn'; the pilot stops there"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Make(c.covered);
        // Alpha 0 holds the window at the start of its fade: ten frames must pass without a press,
        // and raising it to 1 must then bring exactly one.
        if (c.fadingIn) group->SetAlpha(0.0f);
        pilot.ShowBattleVictoryView({});
        Fly(10);
        if (c.fadingIn) {
            EXPECT_EQ(returns, 0) << "nothing is pressed while the window fades in";
            EXPECT_FALSE(pilot.doneWithSettlement());
            group->SetAlpha(1.0f);
            Fly(10);
        }
        EXPECT_EQ(returns, c.returns);
        EXPECT_TRUE(pilot.doneWithSettlement()) << Log();
        EXPECT_NE(Log().find(c.said), std::string::npos) << Log();
        // The window's parent is the canvas, so this removes the whole tree; a canvas left behind
        // would share its name and paths with the next case's.
        engine::Object::DestroyImmediate(window->transform()->parent()->gameObject());
        returns = 0;
    }
}

}  // namespace
