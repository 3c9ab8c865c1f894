/*
 * Tests the gem tab's panel, made from its template and shown by calling OnShow directly, mostly
 * through the one group cell the template has. State is put straight into the gem model with no
 * request to a server, and the panel has to pick it up on OnShow or, for red dots, when the hub's
 * badge event fires. Several tests call OnShow again, because a repeated showing must not register
 * or listen twice, nor restart an entrance that is still running.
 */
#include <gtest/gtest.h>

#include "GemScreensFixture.h"
#include "data/CombatPowerModel.h"
#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/framework/TextLocalization.h"

namespace hangartest {
namespace {

class GemMainPanelTest : public GemScreensTest {
protected:
    // The base comes first: it builds the frame that MakePanel parents the panel to and the model
    // the cells read. The size checks guard the tests, which use cell 0 and slots 0 and 1 without
    // looking.
    void SetUp() override {
        GemScreensTest::SetUp();
        panel = MakePanel();
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->gemGroupCells.size(), 1u);
        cell = panel->gemGroupCells[0].get();
        ASSERT_NE(cell, nullptr);
        ASSERT_EQ(cell->gemSlots.size(), 2u);
    }
    // Reads the flag from the script double behind the slot. A slot whose table is not that double
    // counts as having no dot.
    bool RedDot(size_t slot) const {
        auto* c = dynamic_cast<testsupport::FakeScriptCell*>(cell->gemSlots[slot]->itemLuaTable.get());
        return c != nullptr && c->redDot;
    }
    // Neither pointer owns anything: the base TearDown destroys the panel's object.
    GemMainPanel* panel = nullptr;
    GemGroupCell* cell = nullptr;
};

TEST_F(GemMainPanelTest, ShowingTheTabFillsTheCellsTheAttributesAndThePower) {
    // The model is changed directly, so g1 and g2 are in sockets 1 and 2 before the first OnShow
    // reads them.
    gem->UseGemEntity(1, *gem->GetOwnedGemEntity("g1"));
    gem->UseGemEntity(2, *gem->GetOwnedGemEntity("g2"));
    panel->OnShow(proxy, nullptr);
    ASSERT_TRUE(cell->groupEntity);
    EXPECT_EQ(cell->titleText->key, "gem_group_1_name");
    for (size_t i = 0; i < 2; ++i) {
        GemSlot* slot = cell->gemSlots[i].get();
        ASSERT_TRUE(slot->slotEntity);
        // Index 0 stands for socket 1 and index 1 for socket 2.
        EXPECT_EQ(slot->slotEntity->slotId, static_cast<int32_t>(i + 1));
        ASSERT_TRUE(slot->gemEntity);
        EXPECT_EQ(slot->gemEntity->uniqueId, i == 0 ? "g1" : "g2");
        EXPECT_FALSE(slot->slotBtn->interactable()) << "the cell's slots are not tapped";
    }
    // Both gems' attack on the main gun stacked, and the group's critical chance (ratings 1 + 1 reach 2).
    std::vector<CombineAttr> all;
    gem->GetMergedAllCombineAttrs(all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(panel->totalAttrText->text(), CombineAttr::CombineAttrUtil::GetFormattedDescStringList(all, "white", false));
    EXPECT_NE(panel->totalAttrText->text().find("\n"), std::string::npos);
    EXPECT_EQ(panel->totalPowerText->text(), std::to_string(power->GetGemSystemPower()));
    EXPECT_GT(power->GetGemSystemPower(), 0);
    EXPECT_EQ(powerViews.views, std::vector<ICombatPowerView*>{panel});
    panel->OnShow(proxy, nullptr);
    EXPECT_EQ(powerViews.views.size(), 1u) << "registered once";
}

TEST_F(GemMainPanelTest, TheGemBadgeBitRefreshesTheSlotRedDotsAndOtherBitsDoNot) {
    // One loose gem is enough to mark both sockets, as both are free.
    gem->SetRedDotInfo(std::vector<GemData::GemEntity>{*gem->GetOwnedGemEntity("g1")});
    panel->OnShow(proxy, nullptr);
    EXPECT_TRUE(RedDot(0));
    EXPECT_TRUE(RedDot(1));
    // The model's dot is cleared without an event, so the slots now show a stale one. That tells a
    // refresh from a bit that is passed over.
    gem->ClearGroupRedDot(1);
    hub.badge.Invoke(Veltrane::BattleCore::ViewBadgeFlag::EquipCompose);
    EXPECT_TRUE(RedDot(0)) << "not the gem bit";
    // Two bits at once: the gem bit has to be tested by mask, as a comparison for equality would
    // miss it here.
    hub.badge.Invoke(Veltrane::BattleCore::ViewBadgeFlag::Gem | Veltrane::BattleCore::ViewBadgeFlag::EquipCompose);
    EXPECT_FALSE(RedDot(0));
    EXPECT_FALSE(RedDot(1));
    // A second showing listens once.
    panel->OnShow(proxy, nullptr);
    EXPECT_EQ(hub.badge.Count(), 1u);
}

TEST_F(GemMainPanelTest, ShowingAgainWhileTheEntranceRunsDoesNotRestartIt) {
    panel->OnShow(proxy, nullptr);
    // Kept from the first showing, to tell a running entrance from a new one by identity.
    const engine::TweenPtr fade = panel->lastCellFadeTween;
    const engine::TweenPtr scale = panel->lastCellScaleTween;
    ASSERT_TRUE(fade && scale);
    Step(6);  // 0.1 s: still in the 0.2 s delay of the only cell
    EXPECT_LT(cell->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
    panel->OnShow(proxy, nullptr);
    EXPECT_EQ(panel->lastCellFadeTween, fade);
    EXPECT_EQ(panel->lastCellScaleTween, scale);
    // Six frames are 0.1 s, so 40 more are about 0.67 s, which takes the entrance past its delay
    // and to its end.
    Step(40);
    EXPECT_FLOAT_EQ(cell->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(cell->transform()->localScale().x, 1.0f);
    panel->OnShow(proxy, nullptr);
    EXPECT_NE(panel->lastCellFadeTween, fade) << "a finished entrance plays again";
}

TEST_F(GemMainPanelTest, FewerGroupsThanCellsLogsOnceAndLeavesTheSpareCellAsItWas) {
    // A copy of the cell gives two cells for the sample's one group. The log is cleared after the
    // copy, so that messages from making it are not counted.
    engine::GameObject* spare = engine::Instantiate(cell->gameObject(), cell->transform()->parent(), false);
    auto* spareCell = spare->GetComponent<GemGroupCell>();
    panel->gemGroupCells.emplace_back(spareCell);
    log().Clear();
    panel->OnShow(proxy, nullptr);
    const auto errors = log().Messages(engine::LogType::Error);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "gemGroupEntities Count does not match gemGroupCells count"), 1);
    EXPECT_TRUE(cell->groupEntity);
    EXPECT_FALSE(spareCell->groupEntity) << "the cell without a group keeps what it had";
}

// A cell with more slots than its group has sockets hides the extra ones and never reads past the
// group's sockets for them.
TEST_F(GemMainPanelTest, SlotsBeyondTheGroupsSocketsStayHidden) {
    // The sample's group has two sockets, so this third slot, at index 2, has no socket to show.
    engine::GameObject* extra =
        engine::Instantiate(cell->gemSlots[1]->gameObject(), cell->gemSlots[1]->transform()->parent(), false);
    cell->gemSlots.emplace_back(extra->GetComponent<GemSlot>());
    panel->OnShow(proxy, nullptr);
    EXPECT_TRUE(cell->gemSlots[1]->gameObject()->activeSelf());
    EXPECT_FALSE(extra->activeSelf());
    EXPECT_FALSE(cell->gemSlots[2]->slotEntity);
    hub.badge.Invoke(Veltrane::BattleCore::ViewBadgeFlag::Gem);  // red dots skip it too
}

TEST_F(GemMainPanelTest, TheMergeButtonHidesTheTabsAndOpensTheMergeWindow) {
    panel->OnShow(proxy, nullptr);
    hub.calls.clear();
    panel->mergeBtn->Click();
    Step(2);
    // The hub double records an opener's name before it opens the window. The tabs are therefore
    // hidden ahead of the window, and the second hide comes after the opener was called.
    EXPECT_EQ(hub.calls, (std::vector<std::string>{"ChangeNavigationBarState 1 0", "ShowGemMergeView",
                                                   "ChangeNavigationBarState 1 0"}));
    EXPECT_EQ(Current(), "GemMergeView");
}

TEST_F(GemMainPanelTest, TappingAGroupCellOpensItsWindowWithTheTabsHidden) {
    panel->OnShow(proxy, nullptr);
    hub.calls.clear();
    cell->cellBtn->Click();
    Step(2);
    // Guards the two indexed reads below; further calls may follow as the window opens.
    ASSERT_GE(hub.calls.size(), 2u);
    EXPECT_EQ(hub.calls[0], "ChangeNavigationBarState 1 0");
    EXPECT_EQ(hub.calls[1], "ShowGemGroupView");
    EXPECT_EQ(Current(), "GemGroupView");
}

}  // namespace
}  // namespace hangartest
