/*
 * Checks a gem slot's empty face, its state marks and its tap handling on copies of the grid
 * templates that the group and merge windows hold. A helper opens the merge window when there is
 * none yet and hands back a live copy placed under the frame. The tests then drive the copy
 * through Refresh, SetState and its button, and read the result from its images and from the fake
 * script cell behind it.
 */
#include <gtest/gtest.h>

#include "GemScreensFixture.h"
#include "engine/core/Instantiate.h"

namespace hangartest {
namespace {

using SlotState = SelectableGemSlot::SlotState;

class GemSlotTest : public GemScreensTest {
protected:
    // A merge-grid slot as the merge window's template has it, on its own object.
    SelectableGemSlot* MakeSlot() {
        MergeWindowOpened();
        engine::GameObject* cell = engine::Instantiate(MergeWindow()->gemGridItem.get(), frame->transform(), false);
        cell->SetActive(true);
        return cell->GetComponent<SelectableGemSlot>();
    }
    void MergeWindowOpened() {
        if (MergeWindow() == nullptr) {
            hub.ShowGemMergeView();
            Step(2);
        }
        // ASSERT_NE returns from the function it stands in, so it needs a void one; MakeSlot
        // returns a pointer and leaves the check to this helper.
        ASSERT_NE(MergeWindow(), nullptr);
    }
    // Reads the object's own flag and not its parents', so a mark counts as shown even if
    // something above it is inactive; a null pointer counts as hidden.
    static bool Shown(const engine::Ptr<engine::GameObject>& go) { return go && go->activeSelf(); }
};

TEST_F(GemSlotTest, AnEmptySlotShowsThePlusAndAnEmptyFaceAndItsButtonFollowsCanClick) {
    // A plain slot, as the group window's grid has it (a merge-grid slot's state decides its button).
    hub.ShowGemGroupView(Group());
    Step(2);
    ASSERT_NE(GroupWindow(), nullptr);
    engine::GameObject* copy = engine::Instantiate(GroupWindow()->gemGridItem.get(), frame->transform(), false);
    copy->SetActive(true);
    GemSlot* slot = copy->GetComponent<GemSlot>();
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(slot->itemLuaTable) << "the script cell is made with the slot";
    auto* cell = dynamic_cast<testsupport::FakeScriptCell*>(slot->itemLuaTable.get());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->kind, ScriptCellKind::Btn);
    // The false pass runs on the slot the true pass left tappable, so Refresh has to switch the
    // button off again.
    for (bool canClick : {true, false}) {
        slot->Refresh(nullptr, canClick);
        EXPECT_TRUE(Shown(slot->plusImage));
        ASSERT_NE(cell->Shown(), nullptr);
        EXPECT_EQ(cell->Shown()->id, 0) << "an empty view info";
        EXPECT_FALSE(slot->gemEntity.has_value());
        EXPECT_EQ(slot->slotBtn->interactable(), canClick);
    }
    slot->Refresh(gem->GetOwnedGemEntity("g1"), true);
    EXPECT_FALSE(Shown(slot->plusImage));
    EXPECT_EQ(cell->Shown()->gemEntityId, "g1");
    EXPECT_EQ(cell->Shown()->id, 1) << "the gem's definition";
}

TEST_F(GemSlotTest, EachStateShowsItsMarksAndOutlivesARefresh) {
    SelectableGemSlot* slot = MakeSlot();
    ASSERT_NE(slot, nullptr);
    struct Case {
        SlotState state;
        bool lock, mask, check, interactable;
    };
    // All three states run on one slot, so each has to undo the one before: Locked expects no
    // check although Selected has just shown it.
    for (const Case& c : {Case{SlotState::Normal, false, false, false, true},
                          Case{SlotState::Selected, false, false, true, true},
                          Case{SlotState::Locked, true, true, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        slot->SetState(c.state);
        // Another gem, tappable as the grid asks: the state stays.
        slot->Refresh(gem->GetOwnedGemEntity(c.state == SlotState::Selected ? "g2" : "g1"), true);
        EXPECT_EQ(slot->state, c.state);
        EXPECT_EQ(Shown(slot->lockImage), c.lock);
        EXPECT_EQ(Shown(slot->maskImage), c.mask);
        EXPECT_EQ(Shown(slot->checkImage), c.check);
        // Refresh was passed true in each case, yet the Locked row expects false: the state
        // outranks the argument.
        EXPECT_EQ(slot->slotBtn->interactable(), c.interactable);
    }
}

TEST_F(GemSlotTest, ATapReachesTheOwnersActionAndRedDotsGoToTheCell) {
    SelectableGemSlot* slot = MakeSlot();
    ASSERT_NE(slot, nullptr);
    std::vector<GemSlot*> tapped;
    // The action refers to a local vector, so it must not run once the test body has ended; it is
    // cleared below.
    slot->OnClickSlotBtnAction = [&](GemSlot* s) { tapped.push_back(s); };
    slot->Refresh(gem->GetOwnedGemEntity("g1"), true);
    slot->slotBtn->Click();
    EXPECT_EQ(tapped, std::vector<GemSlot*>{slot});
    slot->SetRedDot(true);
    EXPECT_TRUE(dynamic_cast<testsupport::FakeScriptCell*>(slot->itemLuaTable.get())->redDot);
    slot->OnClickSlotBtnAction = nullptr;
    slot->OnClickSlotBtn();  // no action: nothing happens
    EXPECT_EQ(tapped.size(), 1u);
}

}  // namespace
}  // namespace hangartest
