/*
 * Opens screens of the sample frame by id with the kind of record each one takes, then presses
 * buttons on two of them. A table of factories drives the first test: windows are opened and
 * checked as the current window, panels are shown and checked as open, and each is closed before
 * the next. The second test binds callbacks in a settlement record and reaches the buttons through
 * the screen's own object tree.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "ui/framework/frame/BattleViewProperties.h"
#include "ui/framework/frame/FrontViews.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/SampleFrameFixture.h"
#include "ui/framework/frame/ToolAccess.h"
#include "ui/framework/frame/UILayers.h"
#include "ui/framework/frame/ViewConst.h"

namespace {

using namespace Ombrel::UIFramework;

class StubScreensTest : public frametest::SampleFrameTest {
protected:
    // An id is looked up among the windows first and among the panels only when no window has it.
    // The panel lookup's result is passed on unchecked, which is why Press tests for null.
    IUIScreenController* Screen(std::string_view id) const {
        if (IWindowController* w = frame->WindowLayer()->Find(std::string(id))) return w;
        return frame->PanelLayer()->Find(std::string(id));
    }
    // Presses the screen's child button as a player would.
    void Press(std::string_view id, std::string_view button) {
        // The fatal assertions need a function that returns void, and a failing one leaves Press
        // alone: the calling test carries on with its next line.
        IUIScreenController* screen = Screen(id);
        ASSERT_NE(screen, nullptr) << id;
        engine::Transform* child = screen->ScreenObject()->transform()->Find(button);
        ASSERT_NE(child, nullptr) << id << "/" << button;
        auto* b = child->gameObject()->GetComponent<engine::Button>();
        ASSERT_NE(b, nullptr);
        b->onClick().Invoke();
    }
};

TEST_F(StubScreensTest, EveryStandInOpensFromItsTemplateWithItsRecord) {
    // A row fills one of the two factories and leaves the other empty; the filled one tells
    // whether the id is a window or a panel.
    struct Case {
        std::string_view id;
        std::function<std::shared_ptr<IWindowProperties>()> window;
        std::function<std::shared_ptr<IPanelProperties>()> panel;
    };
    // The lambdas return a pointer to a concrete record type. Wrapping them here converts that to
    // the base pointer, so rows with different records fit in one table.
    auto w = [](auto make) { return std::function<std::shared_ptr<IWindowProperties>()>(make); };
    auto p = [](auto make) { return std::function<std::shared_ptr<IPanelProperties>()>(make); };
    const std::vector<Case> cases = {
        {ViewConst::VIEW_BUY_ENERGY, w([] { return std::make_shared<BuyEnergyProperties>(); }), {}},
        {ViewConst::VIEW_DAILY_MISSION, w([] { return std::make_shared<DailyMissionProperties>(); }), {}},
        {ViewConst::VIEW_BUY_ACTIVITY_COUNT,
         w([] { return std::make_shared<BuyActivityCountProperties>(); }),
         {}},
        {ViewConst::BATTLE_MENU_POP, w([] { return std::make_shared<BattleMenuProperties>(); }), {}},
        {ViewConst::BATTLE_REVIVAL, w([] { return std::make_shared<BattleRevivalProperties>(); }), {}},
        {ViewConst::VIEW_BATTLE_EQUIP_DETAIL,
         w([] { return std::make_shared<BattleEquipDetailProperties>(); }),
         {}},
        {ViewConst::BATTLE_VICTORY, w([] { return std::make_shared<BattleSettleProperties>(); }), {}},
        {ViewConst::BATTLE_FAILED, w([] { return std::make_shared<BattleSettleProperties>(); }), {}},
        {ViewConst::BATTLE_REWARD_POP, {}, p([] { return std::make_shared<BattleRewardProperties>(); })},
        {ViewConst::BATTLE_REWARD_SURP_POP, {}, p([] { return std::make_shared<BattleRewardProperties>(); })},
        {ViewConst::BATTLE_MULTI_REWARD_POP, {}, p([] {
             return std::make_shared<BattleRewardProperties>();
         })},
        {ViewConst::BATTLE_REWARD_DOUBLE_POP, {}, p([] {
             return std::make_shared<BattleRewardMoreProperties>();
         })},
        {ViewConst::INFINITE_BATTLE_REWARD_POP, {}, p([] {
             return std::make_shared<InfiniteBattleRewardProperties>();
         })},
        {ViewConst::INFINITE_BATTLE_SHOP_POP, {}, p([] {
             return std::make_shared<InfiniteBattleShopProperties>();
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id));
        const std::string id(c.id);
        if (c.window) {
            std::shared_ptr<IWindowProperties> record = c.window();
            frame->OpenWindow(id, record);
            // No Step lies between opening and reading, so the window has to be current as soon as
            // OpenWindow returns.
            EXPECT_EQ(Current(), id);
            // Clearing the windows keeps the next row from meeting one left over from this row.
            frame->CloseAllWindows(false);
        } else {
            frame->ShowPanel(id, c.panel());
            EXPECT_TRUE(frame->IsPanelOpen(id));
            frame->HidePanel(id);
        }
    }
}

TEST_F(StubScreensTest, TheSettlementsButtonsRunTheBoundReturnAndRestart) {
    std::vector<std::string> calls;
    for (std::string_view id : {ViewConst::BATTLE_VICTORY, ViewConst::BATTLE_FAILED}) {
        auto record = std::make_shared<BattleSettleProperties>();
        // The id is captured by value because the loop variable ends with its iteration, while the
        // list of calls outlives the loop and can be captured by reference.
        record->returnAction = [&calls, id] { calls.push_back("return " + std::string(id)); };
        record->restartAction = [&calls, id] { calls.push_back("restart " + std::string(id)); };
        frame->OpenWindow(std::string(id), record);
        Press(id, "ReturnBtn");
        Press(id, "RestartBtn");
        frame->CloseAllWindows(false);
    }
    // Comparing the whole list checks the order and also that each press ran its action once.
    EXPECT_EQ(calls, (std::vector<std::string>{"return BattleVictoryView", "restart BattleVictoryView",
                                               "return BattleFailedView", "restart BattleFailedView"}));
}

}  // namespace
