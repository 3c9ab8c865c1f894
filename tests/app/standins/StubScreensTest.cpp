#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/standins/StubScreens.h"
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
    IUIScreenController* Screen(std::string_view id) const {
        if (IWindowController* w = frame->WindowLayer()->Find(std::string(id))) return w;
        return frame->PanelLayer()->Find(std::string(id));
    }
    // Presses the screen's child button as a player would.
    void Press(std::string_view id, std::string_view button) {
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
    struct Case {
        std::string_view id;
        std::function<std::shared_ptr<IWindowProperties>()> window;
        std::function<std::shared_ptr<IPanelProperties>()> panel;
    };
    auto w = [](auto make) { return std::function<std::shared_ptr<IWindowProperties>()>(make); };
    auto p = [](auto make) { return std::function<std::shared_ptr<IPanelProperties>()>(make); };
    const std::vector<Case> cases = {
        {ViewConst::VIEW_FIGHTER_VIEW, w([] { return std::make_shared<FighterViewProperties>(); }), {}},
        {ViewConst::VIEW_TALENT, w([] { return std::make_shared<TalentProperties>(); }), {}},
        {ViewConst::VIEW_BUY_ENERGY, w([] { return std::make_shared<BuyEnergyProperties>(); }), {}},
        {ViewConst::VIEW_EQUIP_COMPOSE, w([] { return std::make_shared<EquipComposeProperties>(); }), {}},
        {ViewConst::VIEW_DAILY_MISSION, w([] { return std::make_shared<DailyMissionProperties>(); }), {}},
        {ViewConst::VIEW_BUY_ACTIVITY_COUNT,
         w([] { return std::make_shared<BuyActivityCountProperties>(); }),
         {}},
        {ViewConst::VIEW_GEM_GROUP_VIEW, w([] { return std::make_shared<GemGroupProperties>(); }), {}},
        {ViewConst::VIEW_GEM_DETAIL_VIEW, w([] { return std::make_shared<GemDetailProperties>(); }), {}},
        {ViewConst::VIEW_GEM_MERGE_VIEW, w([] { return std::make_shared<GemMergeProperties>(); }), {}},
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
            EXPECT_EQ(Current(), id);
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
        record->returnAction = [&calls, id] { calls.push_back("return " + std::string(id)); };
        record->restartAction = [&calls, id] { calls.push_back("restart " + std::string(id)); };
        frame->OpenWindow(std::string(id), record);
        Press(id, "ReturnBtn");
        Press(id, "RestartBtn");
        frame->CloseAllWindows(false);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"return BattleVictoryView", "restart BattleVictoryView",
                                               "return BattleFailedView", "restart BattleFailedView"}));
}

TEST_F(StubScreensTest, TheSkillChoicesDrawTheirCardsAndHandThePickedOnesToTheStage) {
    struct Case {
        std::string_view id;
        int32_t cards;
        // The card places pressed before each confirm, and the cards the stage is handed at the end.
        std::vector<std::vector<int32_t>> pressesPerConfirm;
        std::vector<int32_t> taken;
    };
    // The multi pick takes three: a second press of a card unpicks it, a fourth pick is refused.
    for (const Case& c : {Case{ViewConst::BATTLE_REWARD_POP, 3, {{}, {0}}, {10}},
                          Case{ViewConst::BATTLE_REWARD_SURP_POP, 2, {{}, {1, 0}}, {10}},
                          Case{ViewConst::BATTLE_MULTI_REWARD_POP, 6, {{}, {0, 4}, {4, 2, 5, 1}}, {10, 12, 15}}}) {
        SCOPED_TRACE(std::string(c.id));
        const std::string id(c.id);
        const bool multi = c.id == ViewConst::BATTLE_MULTI_REWARD_POP;
        int32_t offer = 0;
        std::vector<int32_t> taken;
        std::vector<std::string> closings;
        auto record = std::make_shared<BattleRewardProperties>();
        record->selectBattleSkills = [&](int32_t count, int32_t, battleviews::SkillDic& coll) {
            for (int32_t i = 0; i < count && i < offer; ++i) coll.Add(10 + i, nullptr);
        };
        record->selectedReward = [&](int32_t cardId, battleviews::SkillPtr) {
            taken.push_back(cardId);
            return false;
        };
        record->selectedMultiReward = [&](const battleviews::SkillDic& picks, const std::string& screen) {
            for (const auto& [cardId, skill] : picks) taken.push_back(cardId);
            closings.push_back(screen);
        };
        offer = c.cards;
        frame->ShowPanel(id, record);
        IUIScreenController* screen = Screen(id);
        // Tools find the panels that take cards at once by type; the surprise choice by its name.
        EXPECT_EQ(dynamic_cast<IBattleRewardPop*>(screen) != nullptr, c.id != ViewConst::BATTLE_REWARD_SURP_POP);
        engine::Transform* cards = screen->ScreenObject()->transform()->Find("Cards");
        ASSERT_NE(cards, nullptr);
        ASSERT_EQ(cards->childCount(), c.cards);
        EXPECT_EQ(cards->GetChild(0)->gameObject()->name(), "BattleRewardPrefab(Clone)");
        for (const std::vector<int32_t>& presses : c.pressesPerConfirm) {
            for (const int32_t place : presses)
                cards->GetChild(place)->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
            Press(id, "SureBtn");
            // Until the last confirm nothing is taken.
            if (&presses != &c.pressesPerConfirm.back()) EXPECT_TRUE(taken.empty());
        }
        EXPECT_EQ(taken, c.taken);
        if (multi) EXPECT_EQ(closings, (std::vector<std::string>{id}));
        frame->HidePanel(id);

        // A short draw: the multi pick takes every card drawn, in the order picked.
        if (multi) {
            offer = 2;
            taken.clear();
            frame->ShowPanel(id, record);
            for (const int32_t place : {1, 0})
                cards->GetChild(place)->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
            Press(id, "SureBtn");
            EXPECT_EQ(taken, (std::vector<int32_t>{11, 10}));
            frame->HidePanel(id);
        }

        // An empty deck: the confirm lets the battle go on without a card; the card buttons are kept.
        offer = 0;
        taken.clear();
        frame->ShowPanel(id, record);
        EXPECT_EQ(cards->childCount(), c.cards);
        EXPECT_FALSE(cards->GetChild(0)->gameObject()->activeSelf());
        Press(id, "SureBtn");
        EXPECT_EQ(taken, multi ? std::vector<int32_t>{} : std::vector<int32_t>{-1});
        if (multi) EXPECT_EQ(closings.size(), 3u);
        frame->HidePanel(id);
    }
}

TEST_F(StubScreensTest, TheDoubledCardOfferContinues) {
    int skipped = 0;
    auto offer = std::make_shared<BattleRewardMoreProperties>();
    offer->SkipDoubleReward = [&] { ++skipped; };
    frame->ShowPanel(std::string(ViewConst::BATTLE_REWARD_DOUBLE_POP), offer);
    Press(ViewConst::BATTLE_REWARD_DOUBLE_POP, "ContinueBtn");
    EXPECT_EQ(skipped, 1);
}

}  // namespace
