/*
 * Checks the timing and control flow of the ten-draw window, which reveals its items one after
 * another and pauses for a fighter's own show. The tests advance frames by hand and compare the
 * number of revealed items with the window's showing, skipped and finished flags. The fighter show
 * is a separate panel, and how it is closed decides whether the reveal continues at its pace or
 * jumps to the end. The last test looks at a single result cell, from its transparent start to its
 * release.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/ScreenHarness.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/screens/shop/ChestResults.h"
#include "ui/screens/shop/ShopScreenTypes.h"

namespace ten_draw_test {

using Kind = Veltrane::Data::SuperiorItemType;
using OpenChestId = Veltrane::Data::OpenChestId;

QVConfig::ItemViewInfo Face(int32_t id, Kind kind = Kind::Item) {
    QVConfig::ItemViewInfo info;
    info.id = id;
    info.superiorItemType = kind;
    return info;
}

// Pieces of fighter 3 that the player already owned: shown as the fighter first.
QVConfig::ItemViewInfo FormerFighter() {
    // The entry itself stays an ordinary item with id 103. Only the raw fields name the fighter,
    // and the reveal has to read those to know that a show comes first.
    QVConfig::ItemViewInfo info = Face(103);
    info.rawSuperiorType = Kind::Fighter;
    info.rawFighterId = 3;
    return info;
}

class TenDrawTest : public testsupport::ScreenHarness {
protected:
    void InstallScreenTypes() override { InstallShopScreenTypes(); }
    void SetUp() override {
        ScreenHarness::SetUp();
        ASSERT_TRUE(LoadSampleTables());
        // The draw shows its fighters through the UI front's frame.
        front = engine::GameObject::Create("UIManager")->AddComponent<Veltrane::UIManager>();
        front->uiFrame = frame;
    }
    GetItemTenVC* Open(std::vector<QVConfig::ItemViewInfo> items,
                       OpenChestId chest = OpenChestId::DiamondMixBox10) {
        auto p = std::make_shared<GetItemTenProperties>();
        p->openChestId = chest;
        p->itemViewInfos = std::move(items);
        frame->OpenWindow("Get10ItemView", p);
        Step();
        return Window<GetItemTenVC>("Get10ItemView");
    }
    // Looks in the panel layer, since the show lies over the result window and is not a window
    // itself. The cast gives null for a missing screen; whether the panel is open is a separate
    // question for FighterShown.
    GetFighterShowVC* FighterShow() const {
        return dynamic_cast<GetFighterShowVC*>(frame->PanelLayer()->GetScreen("GetFighterShowView"));
    }
    bool FighterShown() const { return frame->IsPanelOpen("GetFighterShowView"); }

    Veltrane::UIManager* front = nullptr;
};

// Items 1 to 3 play 0.7 s apart after the 3 s wait; the fighter at 4 stops the reveal until its show
// closes. Cut short, the show skips the rest: each remaining item jumps to its end a frame apart.
TEST_F(TenDrawTest, AFighterPausesTheRevealAndCuttingItsShowShortSkipsTheRest) {
    GetItemTenVC* window =
        Open({Face(1001), Face(1003), Face(1002), Face(2, Kind::Fighter), Face(1001), Face(1003)});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->backCaption->key, "click_to_skip_animation");
    EXPECT_EQ(window->boxArt(), "box_mix_high");
    // The list holds all six items from the start; revealed() counts separately how many have been
    // played.
    EXPECT_EQ(window->listView->ItemCount(), 6);

    // 2.9 s is just inside the opening wait and 3.1 s just past it, so the first item must start
    // between the two checks.
    StepSeconds(2.9f);
    EXPECT_EQ(window->revealed(), 0);
    StepSeconds(0.2f);
    EXPECT_EQ(window->revealed(), 1);
    ASSERT_TRUE(StepUntil([&] { return window->fighterShowing(); }));
    EXPECT_EQ(window->revealed(), 3);
    ASSERT_TRUE(FighterShown());
    // One second is longer than the 0.7 s between items, so an unchanged count shows that the
    // reveal is really stopped and not merely between two steps.
    StepSeconds(1.0f);
    EXPECT_EQ(window->revealed(), 3);
    EXPECT_TRUE(window->fighterShowing());

    // The show's own clip is still running: back cuts it short.
    GetFighterShowVC* show = FighterShow();
    ASSERT_NE(show, nullptr);
    ASSERT_TRUE(show->animation->IsPlaying("GetFighterShowView"));
    show->backBtn->onClick().Invoke();
    // The button is disabled by the first press, so a second one cannot start another close while
    // the panel is still going away.
    EXPECT_FALSE(show->backBtn->interactable());
    ASSERT_TRUE(StepUntil([&] { return !window->fighterShowing(); }, 30));
    EXPECT_FALSE(FighterShown());
    EXPECT_TRUE(window->skipped());
    std::vector<int32_t> perFrame;
    // Records the count after each frame, with a limit of ten so that a reveal that never finishes
    // fails instead of hanging.
    while (!window->finished() && perFrame.size() < 10) {
        Step();
        perFrame.push_back(window->revealed());
    }
    // The fighter itself is the fourth item, followed by the fifth and sixth. One further frame at
    // 6 then sets finished.
    EXPECT_EQ(perFrame, (std::vector<int32_t>{4, 5, 6, 6}));
    EXPECT_EQ(window->backCaption->key, "tap_to_close");
    window->backBtn->onClick().Invoke();
    Step();
    EXPECT_NE(CurrentWindow(), "Get10ItemView");
}

TEST_F(TenDrawTest, AShowThatRanToItsEndLetsTheRevealGoOnAtItsPace) {
    GetItemTenVC* window = Open({FormerFighter(), Face(1001)}, OpenChestId::DiamondUpBox10);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->boxArt(), "box_up");
    ASSERT_TRUE(StepUntil([&] { return window->fighterShowing(); }, 400));
    // The show comes before its item, so nothing has been revealed yet although the first item's
    // turn has come.
    EXPECT_EQ(window->revealed(), 0);
    GetFighterShowVC* show = FighterShow();
    ASSERT_NE(show, nullptr);
    // The fighter comes from rawFighterId, not from the item id 103.
    EXPECT_EQ(show->Properties()->fighterDef->id, 3);
    StepSeconds(2.5f);
    // Back is read differently once the clip is over: it closes the panel at once, with no frames
    // in between, and does not mark the draw as skipped.
    ASSERT_FALSE(show->animation->isPlaying());
    show->backBtn->onClick().Invoke();
    EXPECT_FALSE(FighterShown());
    EXPECT_FALSE(window->skipped());
    // Former fighter pieces play as an ordinary item: 0.7 s to the next.
    Step();
    EXPECT_EQ(window->revealed(), 1);
    // 0.6 s is short of the 0.7 s pace and 0.8 s is past it, so the second item must appear
    // between these two checks.
    StepSeconds(0.6f);
    EXPECT_EQ(window->revealed(), 1);
    StepSeconds(0.2f);
    EXPECT_EQ(window->revealed(), 2);
}

TEST_F(TenDrawTest, BackBeforeTheEndSkipsWithoutFighterShowsAndThenCloses) {
    GetItemTenVC* window = Open({Face(1001), Face(2, Kind::Fighter), Face(1003)});
    ASSERT_NE(window, nullptr);
    // One second lies within the opening wait, so the skip happens before any item has played.
    StepSeconds(1.0f);
    window->backBtn->onClick().Invoke();
    EXPECT_TRUE(window->skipped());
    // The first back only skips. The window closes on back once the reveal has finished.
    EXPECT_EQ(CurrentWindow(), "Get10ItemView");
    ASSERT_TRUE(StepUntil([&] { return window->finished(); }, 10));
    EXPECT_EQ(window->revealed(), 3);
    EXPECT_FALSE(FighterShown());
    // Each item stands at its clip's end: faded in.
    for (int32_t i = 0; i < 3; ++i) {
        auto* cellView = dynamic_cast<ItemCellView*>(window->listView->ItemToView(i));
        ASSERT_NE(cellView, nullptr);
        EXPECT_FLOAT_EQ(cellView->m_ContentGroup->alpha(), 1.0f) << i;
    }
    window->backBtn->onClick().Invoke();
    Step();
    EXPECT_NE(CurrentWindow(), "Get10ItemView");

    // Opened again, the window starts over: the flags are cleared and its cells take the new items.
    window = Open({Face(1002)});
    // These flags were true in the previous run, so a reopened window that kept them would count
    // as finished before showing anything.
    EXPECT_FALSE(window->skipped());
    EXPECT_FALSE(window->finished());
    EXPECT_EQ(window->backCaption->key, "click_to_skip_animation");
    EXPECT_EQ(window->listView->ItemCount(), 1);
}

TEST_F(TenDrawTest, AFighterWithoutARowIsNotWaitedFor) {
    // Capturing begins before the window opens, so an error logged during opening is caught as
    // well.
    engine::LogCapture log;
    GetItemTenVC* window = Open({Face(987654, Kind::Fighter), Face(1001)});
    ASSERT_NE(window, nullptr);
    // Ten seconds at 60 frames each. A reveal that waited for a show that never opens would run
    // into this limit.
    ASSERT_TRUE(StepUntil([&] { return window->finished(); }, 60 * 10));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "drawn fighter 987654"));
}

// The result cells start transparent and rewind their clips when the list takes them back.
TEST_F(TenDrawTest, TheCellsTakeTheirItemsTransparentAndWithoutMarks) {
    QVConfig::ItemViewInfo marked = Face(1001);
    // The mark is set on the item that goes in, and the cell must show it as 0. The second item
    // carries no mark.
    marked.SetCustomParam(QVConfig::ItemViewInfo::CustomParam_Composed, 1);
    GetItemTenVC* window = Open({marked, Face(1003)});
    ASSERT_NE(window, nullptr);
    auto* cellView = dynamic_cast<ItemCellView*>(window->listView->ItemToView(0));
    ASSERT_NE(cellView, nullptr);
    ASSERT_TRUE(cellView->m_ContentGroup);
    ASSERT_TRUE(cellView->m_Animation);
    EXPECT_FLOAT_EQ(cellView->m_ContentGroup->alpha(), 0.0f);
    auto* cell = dynamic_cast<testsupport::FakeScriptCell*>(cellView->scriptCell().get());
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->Shown(), nullptr);
    EXPECT_EQ(cell->Shown()->id, 1001);
    QVConfig::ItemViewInfo shown = *cell->Shown();
    EXPECT_EQ(shown.GetCustomParam(QVConfig::ItemViewInfo::CustomParam_Composed), 0);
    // The 400 frames are about 6.7 s, enough for the 3 s wait before the first item.
    ASSERT_TRUE(StepUntil([&] { return window->revealed() == 1; }, 400));
    EXPECT_TRUE(cellView->m_Animation->IsPlaying("FighterMatCell_Anim_General"));
    // The reveal clip fades the content in.
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(cellView->m_ContentGroup->alpha(), 1.0f);
    // Releasing must undo both effects of the reveal, the running clip and the full opacity, or a
    // reused cell would show its next item too early.
    cellView->OnRelease();
    EXPECT_FALSE(cellView->m_Animation->isPlaying());
    EXPECT_FLOAT_EQ(cellView->m_ContentGroup->alpha(), 0.0f);
}

}  // namespace
