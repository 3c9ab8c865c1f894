#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EquipCompPanelFixture.h"
#include "config/GameConst.h"
#include "config/ItemType.h"

ENGINE_COMPONENT_DEFINE(hangartest::EquipDetailRecorder)

namespace hangartest {
namespace {

using EquipSortType = Veltrane::UI::EquipCompPanel::EquipSortType;

TEST_F(EquipPanelTest, ListsUnusedPartsInEitherOrderAndKeepsTheChosenOrder) {
    // Two of one kind differing in grade, one of another type, and the tutorial's kind.
    const int32_t mainLow = Acquire(101, 3, 1);
    const int32_t mainHigh = Acquire(101, 2, 2);
    const int32_t assist = Acquire(201, 9, 1);
    const int32_t guideKind = Acquire(120, 1, 1);
    Show();
    ASSERT_EQ(panel->curSortType(), EquipSortType::Place);
    // By place: type, then kind, then grade and level, higher first.
    EXPECT_EQ(ListedIds(), (std::vector<int32_t>{mainHigh, mainLow, guideKind, assist}));
    EXPECT_EQ(Control("MainScroll/Viewport/Content/Header1/SortBtn/Text")->textKey, "sort_by_place");

    ASSERT_TRUE(Press("MainScroll/Viewport/Content/Header1/SortBtn").accepted);
    // By quality: grade, then level, higher first, then type and kind.
    EXPECT_EQ(ListedIds(), (std::vector<int32_t>{mainHigh, assist, mainLow, guideKind}));
    EXPECT_EQ(Control("MainScroll/Viewport/Content/Header1/SortBtn/Text")->textKey, "sort_by_level");
    EXPECT_EQ(activeProxy->LastChooseSortType(), static_cast<int32_t>(EquipSortType::Quality));

    // The next showing, as after closing and reopening the hangar, keeps the stored order.
    Show();
    EXPECT_EQ(panel->curSortType(), EquipSortType::Quality);
    EXPECT_EQ(ListedIds(), (std::vector<int32_t>{mainHigh, assist, mainLow, guideKind}));
    ASSERT_TRUE(Press("MainScroll/Viewport/Content/Header1/SortBtn").accepted);
    EXPECT_EQ(activeProxy->LastChooseSortType(), static_cast<int32_t>(EquipSortType::Place));
}

// The outer content is the headers, then each list's title and its full height; the equipment list,
// virtualised, follows the outer scroll so that it covers only what is in sight.
TEST_F(EquipPanelTest, BothListsShareOneScrollAndTheEquipmentListFollowsIt) {
    for (int i = 0; i < 48; ++i) Acquire(101 + (i % 2) * 100, 1 + i % 9, 1);
    common->AddItemCount(static_cast<int32_t>(Veltrane::Data::ItemType::MainModule), 37, true);
    Show();
    Kestrum::UI::UIListView* equipList = panel->m_EquipListView.get();
    Kestrum::UI::UIListView* moduleList = panel->m_ModuleListView.get();
    ASSERT_EQ(equipList->ItemCount(), 48);
    ASSERT_EQ(moduleList->ItemCount(), 1);
    const auto minHeight = [&](size_t i) { return panel->m_LayoutElements[i]->minHeight(); };
    const float equipHeight = equipList->ContentSize().y;
    const float moduleHeight = moduleList->ContentSize().y;
    ASSERT_GT(equipHeight, 360.0f);
    EXPECT_FLOAT_EQ(panel->elemHeight3(), minHeight(0) + minHeight(1));
    EXPECT_FLOAT_EQ(panel->m_EquipLayoutElement->minHeight(), equipHeight);
    EXPECT_FLOAT_EQ(panel->m_ModuleLayoutElement->minHeight(), moduleHeight);
    EXPECT_FLOAT_EQ(panel->allContentHeight(),
                    panel->elemHeight3() + minHeight(2) + equipHeight + minHeight(4) + moduleHeight);
    EXPECT_FLOAT_EQ(panel->m_MainScrollRect->content()->rect().height, panel->allContentHeight());

    engine::ScrollRect* outer = panel->m_MainScrollRect.get();
    auto* listRect = dynamic_cast<engine::RectTransform*>(equipList->transform());
    const float room = outer->contentSize().y - outer->viewportSize().y;
    ASSERT_GT(room, 0.0f);
    // From the top, within the headers, past them by part of the list, and at the bottom.
    for (float share : {0.0f, 0.3f, 0.75f, 1.0f}) {
        SCOPED_TRACE(share);
        outer->SetVerticalNormalizedPosition(1.0f - share);
        panel->OnMainScrollRectChanged(outer->normalizedPosition());
        const float y = share * room;
        const float offset = std::max(0.0f, y - panel->elemHeight3() - minHeight(2));
        EXPECT_NEAR(listRect->anchoredPosition().y, -offset, 0.01f);
        const float expected =
            std::max(360.0f, std::min(equipHeight - offset, y + (outer->viewportSize().y - panel->elemHeight3())));
        EXPECT_NEAR(listRect->rect().height, expected, 0.01f);
        if (share >= 0.75f) EXPECT_GT(offset, 0.0f);
    }
}

TEST_F(EquipPanelTest, WithoutUnusedPartsTheContentEndsWithTheModules) {
    common->AddItemCount(static_cast<int32_t>(Veltrane::Data::ItemType::MainModule), 2, true);
    Show();
    ASSERT_EQ(panel->m_EquipListView->ItemCount(), 0);
    EXPECT_FALSE(panel->m_LayoutElements[2]->gameObject()->activeSelf());
    EXPECT_FALSE(panel->m_EquipLayoutElement->gameObject()->activeSelf());
    EXPECT_TRUE(panel->m_LayoutElements[4]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(panel->allContentHeight(), panel->elemHeight3() + panel->m_LayoutElements[4]->minHeight() +
                                                   panel->m_ModuleListView->ContentSize().y);
}

TEST_F(EquipPanelTest, PlaceTapsWithinTheDelayOpenOneDetailWindowAndAnEmptyPlaceNone) {
    const int32_t mainId = equip->GetUsedEquipEntityId(1);
    Show();
    testsupport::FakeScriptCell* main = PlaceCell(1);
    ASSERT_NE(main, nullptr);
    main->Click();
    StepSeconds(0.1f);
    main->Click();
    EXPECT_EQ(DetailShows(), 0);
    StepSeconds(0.2f);
    ASSERT_EQ(DetailShows(), 1);
    EXPECT_EQ(LastDetail()->compEntityId, mainId);
    StepSeconds(0.5f);
    EXPECT_EQ(DetailShows(), 1);

    // A tap after the delay is a new tap.
    CloseDetail();
    main->Click();
    StepSeconds(0.3f);
    EXPECT_EQ(DetailShows(), 2);

    std::map<int32_t, int32_t> used;
    for (int32_t place = 1; place <= 6; ++place) used[place] = equip->GetUsedEquipEntityId(place);
    equip->ReplaceAllUsedEquipEntities(used);
    CloseDetail();
    Show();
    PlaceCell(7)->Click();
    StepSeconds(0.3f);
    EXPECT_EQ(DetailShows(), 2);
    EXPECT_FALSE(panel->openDetailPending());
}

TEST_F(EquipPanelTest, TheTutorialPartGoesToTheTopAndTheScrollStaysLockedUntilTheStepIsOver) {
    Acquire(101, 5, 1);
    Acquire(101, 1, 1);
    const int32_t guideKind = Acquire(120, 1, 1);
    common->SetGuideId(GameConst::GUIDE_6);
    Show();
    Step(3);
    ASSERT_FALSE(ListedIds().empty());
    EXPECT_EQ(ListedIds().front(), guideKind);
    EXPECT_EQ(ListedIds().size(), 3u);
    EXPECT_FALSE(panel->m_MainScrollRect->enabled());
    ASSERT_FALSE(guide.lines.empty());
    EXPECT_EQ(guide.lines.back(), "show 0");

    // The tap on a part moves the step on and hides the pointer; the detail window opens.
    panel->OnEquipEntityClick(panel->m_EquipListView->GetItem(0));
    EXPECT_EQ(common->GuideId(), GameConst::GUIDE_7);
    EXPECT_EQ(guide.lines.back(), "hide");
    EXPECT_EQ(LastDetail()->compEntityId, guideKind);

    // Past the panel's steps, the next showing unlocks the scroll.
    common->SetGuideId(GameConst::GUIDE_10);
    panel->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(true);
    Show();
    Step(3);
    EXPECT_TRUE(panel->m_MainScrollRect->enabled());
}

TEST_F(EquipPanelTest, TheTutorialWithoutPartsLocksTheScrollAndItsPlaceStepPointsAtAUsedPlace) {
    common->SetGuideId(GameConst::GUIDE_7);
    Show();
    Step(3);
    EXPECT_FALSE(panel->m_MainScrollRect->enabled());
    EXPECT_TRUE(guide.lines.empty());

    common->SetGuideId(GameConst::GUIDE_8);
    panel->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(true);
    Step(3);
    ASSERT_FALSE(guide.lines.empty());
    EXPECT_EQ(guide.lines.back(), "show 180");
    PlaceCell(1)->Click();
    EXPECT_EQ(common->GuideId(), GameConst::GUIDE_9);
    EXPECT_EQ(guide.lines.back(), "hide");
}

TEST_F(EquipPanelTest, BadgeBitOneRefreshesPlacesAndListFlagsBitTwoOnlyTheComposeDot) {
    Acquire(201, 1, 1);
    Show();
    testsupport::FakeScriptCell* main = PlaceCell(1);
    ASSERT_NE(main, nullptr);
    engine::GameObject* dot = panel->m_ComposeFlag.get();
    ASSERT_NE(dot, nullptr);
    struct Case {
        int32_t flag;
        bool placesRedrawn;
        bool dotFollows;
    };
    for (const Case& c : {Case{1, true, false}, Case{2, false, true}, Case{255, true, true}, Case{4, false, false}}) {
        SCOPED_TRACE(c.flag);
        const size_t before = main->refreshes.size();
        // Three of a kind can be merged: the compose dot should show once it is refreshed.
        dot->SetActive(false);
        hub.badge.Invoke(c.flag);
        EXPECT_EQ(main->refreshes.size() > before, c.placesRedrawn);
        EXPECT_EQ(dot->activeSelf(), c.dotFollows && equip->HaveCanMergeEquipComp());
    }
    // The list flags: no upgrade mark on a listed part once the stars run out.
    common->SetItemCount(static_cast<int32_t>(Veltrane::Data::ItemType::Star), 0);
    hub.badge.Invoke(1);
    const int32_t listed = ListedIds().front();
    EXPECT_FALSE(equip->GetOwnedEquipEntity(listed)->upgradeable);
    const auto info = panel->m_EquipListView->GetItem(0)->CustomObjectAs<QVConfig::ItemViewInfo>();
    EXPECT_EQ(const_cast<QVConfig::ItemViewInfo&>(info).GetCustomParam(QVConfig::ItemViewInfo::CustomParam_Upgradeable), 0);
}

TEST_F(EquipPanelTest, APlaceIsChosenOnlyWhileTheDetailWindowAsksForOne) {
    const int32_t spare = Acquire(401, 1, 1);
    Show();
    const std::string choseMain = "WaitChosePanel/ChoseMain";
    // Outside the choice the layer is hidden, and a direct call without a chosen part does nothing.
    EXPECT_FALSE(Press(choseMain).accepted);
    panel->OnChosePlaceBtnClick(5);
    EXPECT_TRUE(service->uses.empty());
    EXPECT_TRUE(Control("MainScroll/Viewport/Content/Header1/SortBtn")->active);

    // The detail window's request enters the choice: the collect bar goes, the layer shows.
    panel->OnEquipEntityClick(panel->m_EquipListView->GetItem(0));
    ASSERT_NE(LastDetail(), nullptr);
    ASSERT_TRUE(LastDetail()->WaitChangeEquip);
    LastDetail()->WaitChangeEquip(*equip->GetOwnedEquipEntity(spare));
    CloseDetail();
    ASSERT_TRUE(panel->waitForChangeEquipState());
    EXPECT_FALSE(Control("MainScroll/Viewport/Content/Header1/SortBtn")->active);
    const int32_t shownBefore = panel->showCount();
    const auto chosen = Press("WaitChosePanel/ChoseUavL");
    ASSERT_TRUE(chosen.accepted) << chosen.message;
    EXPECT_EQ(service->uses, (std::vector<std::string>{"use 5 " + std::to_string(spare)}));
    EXPECT_FALSE(panel->waitForChangeEquipState());
    EXPECT_EQ(panel->curChoseEquip(), nullptr);
    EXPECT_EQ(panel->showCount(), shownBefore + 1);

    // A cancel ends the choice without a request.
    LastDetail()->WaitChangeEquip(*equip->GetOwnedEquipEntity(spare));
    ASSERT_TRUE(Press("WaitChosePanel/CancelBtn").accepted);
    EXPECT_FALSE(panel->waitForChangeEquipState());
    EXPECT_EQ(service->uses.size(), 1u);
}

TEST_F(EquipPanelTest, ComposeAndSuitButtonsReachTheHubAndTheScripts) {
    activeProxy->SetIsComposeBtnShow(true);
    Show();
    ASSERT_TRUE(Press("MainScroll/Viewport/Content/Header1/ComposeBtn").accepted);
    EXPECT_EQ(hub.calls.back(), "compose");
    ASSERT_TRUE(Press("MainScroll/Viewport/Content/Header1/SuitBtn").accepted);
    ASSERT_EQ(scripts.openedWindows.size(), 1u);
    EXPECT_EQ(scripts.openedWindows[0].first, "EquipSuitShowView");
    ASSERT_EQ(scripts.openedWindows[0].second.size(), 1u);
    EXPECT_EQ(scripts.openedWindows[0].second[0].first, "suitId");
    EXPECT_EQ(std::any_cast<int32_t>(scripts.openedWindows[0].second[0].second), 1);

    activeProxy->SetIsComposeBtnShow(false);
    Show();
    EXPECT_FALSE(Control("MainScroll/Viewport/Content/Header1/ComposeBtn")->active);
}

}  // namespace
}  // namespace hangartest
