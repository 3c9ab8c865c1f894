/*
 * Opens the reward window and the duplicate-fighter window through the screen frame and checks
 * what they list, how they size themselves and how they close. The reward window fills its list
 * from three sources in its properties and runs an optional callback on closing. The
 * duplicate-fighter window leads on to it through a callback of its own. Both are opened more than
 * once on the same frame, so handlers that pile up would show as extra entries in the recorded
 * closes or log.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "support/ScreenHarness.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/screens/shop/ChestResults.h"
#include "ui/screens/shop/FighterToPiecesVC.h"
#include "ui/screens/shop/GetRewardVC.h"
#include "ui/screens/shop/ShopScreenTypes.h"

namespace {

// Sets only the type and the count, the two values these tests give a drop.
QVConfig::ItemDropBundle Drop(int32_t itemType, int32_t count) {
    QVConfig::ItemDropBundle b;
    b.itemType = itemType;
    b.itemCount = count;
    return b;
}

QVConfig::ItemViewInfo RewardFace(int32_t id) {
    QVConfig::ItemViewInfo info;
    info.id = id;
    return info;
}

class GetRewardVCTest : public testsupport::ScreenHarness {
protected:
    void InstallScreenTypes() override { InstallShopScreenTypes(); }
    void SetUp() override {
        ScreenHarness::SetUp();
        ASSERT_TRUE(LoadSampleTables());
        // The window closes through the UI front's frame, as the pop-up queue hears it.
        front = engine::GameObject::Create("UIManager")->AddComponent<Veltrane::UIManager>();
        // Joined to the harness's frame, so a close through the front reaches the same frame that
        // opened the window.
        front->uiFrame = frame;
    }
    // Runs a frame between opening and looking the window up, so callers get it after its first
    // update.
    GetRewardVC* Open(std::shared_ptr<GetRewardProperties> p) {
        frame->OpenWindow("GetRewardView", std::move(p));
        Step();
        return Window<GetRewardVC>("GetRewardView");
    }
    Veltrane::UIManager* front = nullptr;
};

// Drop bundles, then item bundles, then ready faces, tagged by their running index; the grid grows by a
// row height for each row past the first.
TEST_F(GetRewardVCTest, TheListTakesEveryKindInOrderAndTheViewGrowsByRows) {
    struct Case {
        int drops, bundles, faces;
        int extraRows;
    };
    // With five columns, 3 + 2 + 2 = 7 items take two rows, one more than the first. Exactly 5
    // items still fit one row, and 11 need three, so two extra.
    for (const Case& c : {Case{3, 2, 2, 1}, Case{5, 0, 0, 0}, Case{0, 0, 11, 2}, Case{1, 0, 0, 0}}) {
        const int n = c.drops + c.bundles + c.faces;
        SCOPED_TRACE(std::to_string(n) + " items");
        auto p = std::make_shared<GetRewardProperties>();
        // Each kind gets its own range of numbers, counts from 10 and from 20 and ids from 900, so
        // a cell's face tells which source it came from.
        for (int i = 0; i < c.drops; ++i) p->itemDropBundles.push_back(Drop(14, 10 + i));
        for (int i = 0; i < c.bundles; ++i) p->itemBundles.push_back({1, 20 + i});
        for (int i = 0; i < c.faces; ++i) p->itemViewInfos.push_back(RewardFace(900 + i));
        GetRewardVC* window = Open(p);
        ASSERT_NE(window, nullptr);
        Kestrum::UI::UIListView& list = *window->listView;
        ASSERT_EQ(list.ItemCount(), n);
        // The tag runs on across all three kinds and does not start again with each.
        for (int i = 0; i < n; ++i) EXPECT_EQ(list.GetItem(i)->IntTag(), i);
        auto face = [&](int index) { return list.GetItem(index)->CustomObjectAs<QVConfig::ItemViewInfo>(); };
        if (c.drops > 0) {
            EXPECT_EQ(face(0).count, 10);
        }
        if (c.bundles > 0) {
            // The first item bundle sits right after the last drop, so its index is the number of
            // drops; the ready faces follow after both.
            EXPECT_EQ(face(c.drops).count, 20);
        }
        if (c.faces > 0) {
            EXPECT_EQ(face(c.drops + c.bundles).id, 900);
        }
        // 100 high cells 10 apart in five columns.
        EXPECT_FLOAT_EQ(window->viewRect->rect().height, window->defaultViewHeigh() + 110.0f * c.extraRows);
        // Closed before the next case, so each one opens the window afresh and a height left from
        // a longer list would be noticed.
        frame->CloseAllWindows(false);
        Step();
    }
}

TEST_F(GetRewardVCTest, ATapOnTheWindowClosesItAndRunsTheCloseActionOnce) {
    int closed = 0;
    std::vector<std::string> closes;
    // Added once, outside the loop, so the list holds the closes of both openings and a repeated
    // one would stand out.
    frame->viewClose.AddListener([&](const std::string& id) { closes.push_back(id); });
    for (int opening = 0; opening < 2; ++opening) {
        auto p = std::make_shared<GetRewardProperties>();
        p->itemDropBundles = {Drop(14, 5)};
        p->closeCallback = [&] { ++closed; };
        GetRewardVC* window = Open(p);
        ASSERT_NE(window, nullptr);
        // The bot presses the button on the window's own object.
        auto* tap = window->gameObject()->GetComponent<engine::Button>();
        ASSERT_EQ(tap, window->closeBtn.get());
        tap->onClick().Invoke();
        // A second tap within the same frame, before the close has had a step to run. The callback
        // and the close still have to happen once.
        tap->onClick().Invoke();
        Step();
        EXPECT_EQ(closed, opening + 1);
        EXPECT_NE(CurrentWindow(), "GetRewardView");
    }
    EXPECT_EQ(closes, (std::vector<std::string>{"GetRewardView", "GetRewardView"}));
    // Nothing to run and nothing to show: still closes.
    GetRewardVC* window = Open(std::make_shared<GetRewardProperties>());
    // These properties have neither items nor a callback, so the list is empty, the view keeps its
    // default height and closing has to manage without an action.
    EXPECT_EQ(window->listView->ItemCount(), 0);
    EXPECT_FLOAT_EQ(window->viewRect->rect().height, window->defaultViewHeigh());
    window->Close();
    Step();
    EXPECT_NE(CurrentWindow(), "GetRewardView");
}

// The duplicate-fighter window shows both faces and its OK leads on to the rewards it was bound with.
TEST_F(GetRewardVCTest, TheDuplicateFighterWindowComesBeforeTheRewards) {
    auto rewards = std::make_shared<GetRewardProperties>();
    rewards->itemDropBundles = {Drop(14, 5)};
    auto pieces = std::make_shared<FigterToPiecesVCProperties>();
    pieces->fighterItemVI = RewardFace(2);
    pieces->pieceItemVI = RewardFace(102);
    // The rewards are captured by shared pointer, so they stay alive until OK is pressed, and for
    // a second showing too.
    pieces->onClickCloseBtn = [this, rewards] { frame->OpenWindow("GetRewardView", rewards); };
    frame->OpenWindow("FighterToPiecesView", pieces);
    Step();
    auto* window = Window<FigterToPiecesVC>("FighterToPiecesView");
    ASSERT_NE(window, nullptr);
    // The cells are test doubles that remember what they were given, so the faces can be read back
    // through them.
    auto* fighter = dynamic_cast<testsupport::FakeScriptCell*>(window->fighterCell().get());
    auto* piece = dynamic_cast<testsupport::FakeScriptCell*>(window->piecesCell().get());
    ASSERT_NE(fighter, nullptr);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(fighter->kind, ScriptCellKind::Extra);
    EXPECT_EQ(fighter->Shown()->id, 2);
    EXPECT_EQ(piece->Shown()->id, 102);
    // Only the first window has been shown so far; the rewards wait for its button.
    EXPECT_EQ(shown.log, std::vector<std::string>{"show FighterToPiecesView"});

    // Shown again, its button still holds one close and one lead-on.
    frame->CloseAllWindows(false);
    frame->OpenWindow("FighterToPiecesView", pieces);
    Step();
    // Cleared after the second showing, so the log below holds just what the press causes.
    shown.log.clear();
    window->okBtn->onClick().Invoke();
    Step();
    // The order matters as well: the window closes first and only then are the rewards shown.
    EXPECT_EQ(shown.log, (std::vector<std::string>{"close FighterToPiecesView", "show GetRewardView"}));
    EXPECT_EQ(CurrentWindow(), "GetRewardView");
}

}  // namespace
