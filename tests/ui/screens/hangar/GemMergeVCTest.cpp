/*
 * Tests the merge window from choosing gems to the result panel. Taps on grid cells, or the quick
 * button, fill selectedGems, and the cell states, the sockets and the merge button have to follow
 * that list. A merge then waits for the server: success plays the result and, once that is closed,
 * starts over with fresh candidates, while failure leaves the selection alone. The tests take the
 * result panel's close button becoming interactable as the signal that its rows can be read.
 */
#include <gtest/gtest.h>

#include "GemScreensFixture.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/Image.h"
#include "foundation/ObjExtensions.h"
#include "ui/framework/widgets/GridView.h"

namespace hangartest {
namespace {

using SlotState = SelectableGemSlot::SlotState;

// Four gems of the first definition (type 1, rating 1) and one of another (g4, type 2).
constexpr const char* kFourOfOneKind = R"({"airGemData": {"owned_gems": [
    {"uuid": "g1", "slotId": 0, "type": 1, "level": 1}, {"uuid": "g2", "slotId": 0, "type": 1, "level": 1},
    {"uuid": "g3", "slotId": 0, "type": 1, "level": 1}, {"uuid": "g5", "slotId": 0, "type": 1, "level": 1},
    {"uuid": "g4", "slotId": 0, "type": 2, "level": 1}]}})";

class GemMergeVCTest : public GemScreensTest {
protected:
    // Goes through the hub double, which fills the window's properties from the game context. Two
    // frames let the window open.
    GemMergeVC* Open() {
        hub.ShowGemMergeView();
        Step(2);
        return MergeWindow();
    }
    // Gives null for an index with no grid item. States() uses the result unchecked, so it needs
    // an item for each candidate.
    SelectableGemSlot* Cell(int index) const {
        engine::GameObject* cell = MergeWindow()->gemGridView->GetItem(index);
        return cell != nullptr ? cell->GetComponent<SelectableGemSlot>() : nullptr;
    }
    std::vector<SlotState> States() const {
        std::vector<SlotState> out;
        for (size_t i = 0; i < MergeWindow()->canMergeGems.size(); ++i) out.push_back(Cell(static_cast<int>(i))->state);
        return out;
    }
    void Tap(int index) { Press("GemMergeView/GemGrid/Content/GemCell" + std::to_string(index) + "/Root"); }
    bool MergeReady() const { return MergeWindow()->mergeBtn->interactable(); }
    GemMergeDonePanel* Done() const { return MergeWindow()->gemMergeDonePanel.get(); }
    // An active panel may still be playing its reveal, so the close button has to be interactable
    // as well.
    bool RevealDone() {
        return StepUntil([&] { return Done()->gameObject()->activeInHierarchy() && Done()->closeBtn->interactable(); });
    }
    // Steps at most 600 frames, about 10 s at 60 a second, and stops early when the condition
    // holds. The check after the loop covers a condition met by the final frame.
    bool StepUntil(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames && !done(); ++i) Step(1);
        return done();
    }
    // Row 0 is the rating and the attributes start at row 1. A missing child gives an empty
    // string, so a wrong name fails the comparison.
    std::string RowText(int row, const char* child) const {
        engine::Transform* t = ObjExtensions::FindAChild(Done()->attrItems[row]->transform(), child);
        return t != nullptr ? t->GetComponent<engine::Text>()->text() : "";
    }
};

TEST_F(GemMergeVCTest, OneDefinitionCanBeChosenAtMostThreeTimesAndTheOthersLock) {
    Seed(kFourOfOneKind);
    GemMergeVC* vc = Open();
    ASSERT_NE(vc, nullptr);
    EXPECT_EQ(Ids(vc->canMergeGems), (std::vector<std::string>{"g1", "g2", "g3", "g5", "g4"}));
    const auto N = SlotState::Normal, S = SlotState::Selected, L = SlotState::Locked;
    EXPECT_EQ(States(), (std::vector<SlotState>{N, N, N, N, N}));
    EXPECT_FALSE(MergeReady());
    // The grey material goes with a button that is off; once three gems are in, the image has no
    // material set.
    EXPECT_EQ(vc->mergeBtn->GetComponent<engine::Image>()->materialShared(), vc->uiGreyMat);

    Tap(0);
    // g1 is in. Its own kind stays open for choice, while g4, of another type, locks.
    EXPECT_EQ(States(), (std::vector<SlotState>{S, N, N, N, L}));
    EXPECT_FALSE(Cell(4)->slotBtn->interactable());
    // Called directly, because the button is off and a tap would not test the handler's own
    // refusal.
    Cell(4)->OnClickSlotBtn();  // a locked gem does not join
    EXPECT_EQ(Ids(vc->selectedGems), std::vector<std::string>{"g1"});
    Tap(1);
    Tap(2);
    EXPECT_TRUE(MergeReady());
    EXPECT_EQ(vc->mergeBtn->GetComponent<engine::Image>()->materialShared(), nullptr);
    Tap(3);  // a fourth of the same definition
    // Three are in already, so g5 is left out and the order of choosing stands.
    EXPECT_EQ(Ids(vc->selectedGems), (std::vector<std::string>{"g1", "g2", "g3"}));
    for (size_t i = 0; i < 3; ++i) {
        GemSlot* socket = vc->readyToMergeSlots[i].get();
        ASSERT_TRUE(socket->gemEntity);
        EXPECT_EQ(socket->gemEntity->uniqueId, vc->selectedGems[i].uniqueId);
        // The frame effect marks an empty socket: it is off while a gem fills the socket and comes
        // back when g3 is taken out below.
        EXPECT_FALSE(socket->frameEffect->activeSelf());
    }
    Tap(2);
    EXPECT_FALSE(MergeReady());
    EXPECT_FALSE(vc->readyToMergeSlots[2]->gemEntity);
    EXPECT_TRUE(vc->readyToMergeSlots[2]->frameEffect->activeSelf());
    Tap(1);
    Tap(0);
    EXPECT_EQ(States(), (std::vector<SlotState>{N, N, N, N, N})) << "the last one out unlocks them all";
}

TEST_F(GemMergeVCTest, QuickPutInTakesTheFirstThreeOfOneDefinitionOrChangesNothing) {
    Seed(kFourOfOneKind);
    GemMergeVC* vc = Open();
    ASSERT_NE(vc, nullptr);
    // g4 is chosen first to show that the quick button replaces a selection of another definition.
    Tap(4);
    Press("GemMergeView/QuickPutInBtn");
    // Of g1, g2, g3 and g5 the first three are taken, and they stand in the selection in reverse
    // order.
    EXPECT_EQ(Ids(vc->selectedGems), (std::vector<std::string>{"g3", "g2", "g1"}));
    EXPECT_TRUE(MergeReady());

    // Now no definition has three gems: type 1 has two and type 2 has one. The window is opened
    // again on the new records, where g4 is at index 2.
    Seed(R"({"airGemData": {"owned_gems": [{"uuid": "g1", "slotId": 0, "type": 1, "level": 1},
                                           {"uuid": "g2", "slotId": 0, "type": 1, "level": 1},
                                           {"uuid": "g4", "slotId": 0, "type": 2, "level": 1}]}})");
    vc = Open();
    Tap(2);
    Press("GemMergeView/QuickPutInBtn");
    EXPECT_EQ(Ids(vc->selectedGems), std::vector<std::string>{"g4"});
}

TEST_F(GemMergeVCTest, AMergeGoesOutAndItsAnswerPlaysTheResultReportsItAndStartsOver) {
    GemMergeVC* vc = Open();
    ASSERT_NE(vc, nullptr);
    Press("GemMergeView/QuickPutInBtn");
    // Taken before the merge, so that Logged() looks at lines written from here on.
    const size_t mark = platform::EventLog::Lines().size();
    Press("GemMergeView/MergeBtn");
    EXPECT_EQ(vc->selectedGems.size(), 3u) << "the selection waits for the answer";
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_TRUE(RevealDone());
    EXPECT_EQ(Requests("GEM_MERGE"), 1u);
    EXPECT_TRUE(vc->composePanel->activeSelf());
    ASSERT_TRUE(Done()->newGemEntity);
    EXPECT_EQ(Done()->newGemEntity->GetRating(), 2);
    EXPECT_EQ(RowText(0, "OldValueText"), "1");
    EXPECT_EQ(RowText(0, "NewValueText"), "2");
    EXPECT_TRUE(Done()->closeTipsText->gameObject()->activeSelf());
    // The panel repeats the one old gem in its slots instead of showing g1, g2 and g3 separately.
    for (GemSlot* slot : vc->beforeMergePanel->GetComponentsInChildren<GemSlot>(true))
        EXPECT_EQ(slot->gemEntity->uniqueId, vc->tempOldGemEntity->uniqueId);
    const auto merged = Logged(mark, "TrackGemMerge");
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0].PropsText(), R"({"gem_id":{"int":2}})");
    // Four gems less the three merged, plus the new one, leaves 2.
    EXPECT_EQ(gem->GetOwnedGemCount(), 2);
    EXPECT_TRUE(LocalEqualsServer());

    Press("GemMergeView/ComposePanel/DonePanel/CloseBtn");
    EXPECT_FALSE(vc->composePanel->activeSelf());
    EXPECT_FALSE(Done()->gameObject()->activeSelf());
    EXPECT_TRUE(vc->selectedGems.empty());
    // Fresh candidates: g4 alone, the new gem stands at the sample's top rating.
    EXPECT_EQ(Ids(vc->canMergeGems), std::vector<std::string>{"g4"});
    EXPECT_EQ(vc->gemGridView->items.size(), 1u);
}

TEST_F(GemMergeVCTest, AFailedMergeRaisesNoEventAndKeepsTheSelection) {
    GemMergeVC* vc = Open();
    ASSERT_NE(vc, nullptr);
    Press("GemMergeView/QuickPutInBtn");
    const size_t mark = platform::EventLog::Lines().size();
    server.Answer(testsupport::ServerAnswer::HttpStatus(500));
    Press("GemMergeView/MergeBtn");
    ASSERT_TRUE(StepUntilIdle());
    // Another 60 frames, about a second, give a result panel started by mistake the time to show.
    Step(60);
    EXPECT_EQ(vc->selectedGems.size(), 3u);
    EXPECT_TRUE(MergeReady());
    EXPECT_FALSE(Done()->gameObject()->activeSelf());
    EXPECT_TRUE(Logged(mark, "TrackGemMerge").empty());
    EXPECT_EQ(gem->GetOwnedGemCount(), 4);
    EXPECT_TRUE(LocalEqualsServer());
}

TEST_F(GemMergeVCTest, AttributesTheOldGemLacksShowZeroAsTheirOldValue) {
    GemMergeVC* vc = Open();
    ASSERT_NE(vc, nullptr);
    // The definitions are copied before they are changed, so the model's own stay as they were.
    // The new gem gets the old one's attribute plus one that the old gem lacks.
    auto oldDef = std::make_shared<GemData::GemDef>(*gem->GetOwnedGemEntity("g1")->ownDef);
    auto newDef = std::make_shared<GemData::GemDef>(*oldDef);
    newDef->id = 99;
    newDef->level = 2;
    CombineAttr::CombineAttrDef hp;
    hp.id = 5;
    hp.compType = 0;
    hp.valueType = 3;
    hp.value = 150.0f;
    newDef->cmbAttrDefs.push_back(hp);
    GemData::GemEntity oldGem("old", 0, 1, 1), newGem("new", 0, 1, 2);
    oldGem.ownDef = oldDef;
    newGem.ownDef = newDef;
    vc->ShowMergeAnime(&oldGem, &newGem);
    ASSERT_TRUE(RevealDone());
    // The rows follow the new gem: rating in row 0, the shared attribute in row 1, the added one
    // in row 2. With no partner among the old attributes, row 2 shows 0 as its old value.
    ASSERT_EQ(Done()->newAttrs.size(), 2u);
    ASSERT_EQ(Done()->oldAttrs.size(), 1u);
    EXPECT_TRUE(Done()->attrItems[2]->activeSelf());
    EXPECT_EQ(RowText(1, "OldValueText"), Done()->oldAttrs[0].GetValueString());
    EXPECT_EQ(RowText(2, "OldValueText"), "0");
    EXPECT_EQ(RowText(2, "NewValueText"), Done()->newAttrs[1].GetValueString());
    EXPECT_EQ(RowText(2, "AttrNameText"), Done()->newAttrs[1].ToFormatedDescString());
    EXPECT_FALSE(Done()->attrItems[3]->activeSelf()) << "no fourth row";
    vc->ShowMergeAnime(nullptr, &newGem);  // nothing without the old gem
}

TEST_F(GemMergeVCTest, BackingOutToTheHangarShowsTheTabsAndElsewhereLeavesThemHidden) {
    // The window underneath decides the outcome. Going back to FighterView has to bring the tabs
    // back; going back to the gem group window, which keeps them hidden, must not.
    frame->OpenWindow("FighterView", std::make_shared<FighterViewProperties>());
    Step(2);
    ASSERT_EQ(Current(), "FighterView");
    ASSERT_NE(Open(), nullptr);
    // Cleared after the opening, since opening windows records tab changes too.
    hub.calls.clear();
    Press("GemMergeView/BackBtn");
    EXPECT_EQ(Current(), "FighterView");
    EXPECT_EQ(hub.calls, std::vector<std::string>{"ChangeNavigationBarState 1 1"});

    // Over the gem group window instead.
    ASSERT_NE(OpenGroup(), nullptr);
    ASSERT_NE(Open(), nullptr);
    hub.calls.clear();
    Press("GemMergeView/BackBtn");
    EXPECT_EQ(Current(), "GemGroupView");
    EXPECT_EQ(std::count(hub.calls.begin(), hub.calls.end(), "ChangeNavigationBarState 1 1"), 0);
}

}  // namespace
}  // namespace hangartest
