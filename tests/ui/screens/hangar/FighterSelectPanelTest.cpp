#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "FighterScreensFixture.h"
#include "config/GameConst.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/QVMessage.h"
#include "platform/EventLines.h"
#include "ui/framework/frame/UIUtil.h"

namespace hangartest {
namespace {

TEST(FighterStarLookTest, TheTierAndTheImagesShownFollowTheStarCount) {
    struct Case {
        int32_t images, star, tier, shown;
    };
    for (const Case& c : std::vector<Case>{{5, 0, 0, 0},
                                           {5, 1, 1, 1},
                                           {5, 5, 1, 5},
                                           {5, 7, 2, 2},
                                           {5, 10, 2, 5},
                                           {5, 11, 3, 1},
                                           {0, 3, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.images << " images, star " << c.star);
        const FighterStarLook look = FighterStarLookOf(c.images, c.star);
        EXPECT_EQ(look.tier, c.tier);
        EXPECT_EQ(look.shown, c.shown);
    }
}

// Fighter 1 (sort 1) and 3 (sort 3) owned with 3 in use; fighter 2 has exactly the pieces it needs; 4 has
// none.
constexpr const char* kOwnedThree = R"(, {"id": 3, "level": 1, "star": 0, "star_progress": 0.0, "energy": 0,
                                          "next_energy_recover_time": 0})";

TEST_F(FighterScreensTest, TheListPutsComposableFirstThenOwnedWithTheUsedOneAtTheHeadThenLocked) {
    struct Case {
        int32_t used;
        std::vector<int32_t> order;
        int32_t selected;
    };
    for (const Case& c : {Case{3, {2, 3, 1, 4}, 1}, Case{1, {2, 1, 3, 4}, 1}}) {
        SCOPED_TRACE(c.used);
        Seed(Player(1, 0, 0, 50, 100000, kOwnedThree));
        fighter->SetUsedFighterId(c.used);
        ShowPanel();
        EXPECT_EQ(ListedIds(), c.order);
        ASSERT_NE(panel->m_FighterListView->SelectedItem(), nullptr);
        EXPECT_EQ(panel->m_FighterListView->SelectedItem()->CustomObjectAs<QVConfig::ItemViewInfo>().id,
                  c.used);
        ASSERT_TRUE(panel->currFighterEntity);
        EXPECT_EQ(panel->currFighterEntity->def->id, c.used) << "the tab opens on the fighter in use";
    }
}

// Pieces that arrive move a fighter from the locked ones to the composable ones at the top; a change of
// other items leaves the list as it is.
TEST_F(FighterScreensTest, PiecesThatArriveMoveAFighterToTheComposableOnes) {
    Seed(Player(1, 0, 0, 10));
    ShowPanel();
    ASSERT_EQ(ListedIds(), (std::vector<int32_t>{1, 2, 3, 4}));
    Seed(Player(1, 0, 0, 50));
    proxy->onItemDataChanged().Invoke(ItemChangeFlag::Diamond);
    EXPECT_EQ(ListedIds(), (std::vector<int32_t>{1, 2, 3, 4}));
    proxy->onItemDataChanged().Invoke(ItemChangeFlag::FighterModules);
    EXPECT_EQ(ListedIds(), (std::vector<int32_t>{2, 1, 3, 4}));
}

// The tab shows the fighter's stars in the tier's sprite, or its pieces when not owned.
TEST_F(FighterScreensTest, StarsShowByTierAndANotOwnedFighterShowsItsPieces) {
    Seed(Player(2, 7, 0, 12));
    ShowPanel();
    int32_t shown = 0;
    for (const auto& image : panel->m_StarImgs) {
        ASSERT_NE(image.get(), nullptr);
        shown += image->gameObject()->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 2) << "star 7 of five images: two of tier 2";
    EXPECT_EQ(UIUtil::GetFighterStarSprite(FighterStarLookOf(5, 7).tier), "common_star_img4");
    EXPECT_TRUE(Shown(panel->m_StarGroup));
    EXPECT_FALSE(Shown(panel->m_PieceGroup));

    panel->OnListItemClick(panel->m_FighterListView->GetItem(1));  // fighter 2, locked with 12 of 50
    ASSERT_EQ(panel->currFighterEntity->def->id, 2);
    EXPECT_FALSE(Shown(panel->m_StarGroup));
    EXPECT_TRUE(Shown(panel->m_PieceGroup));
    EXPECT_EQ(panel->m_PieceText->text(), "<color=#EF382C>12</color>/50");
}

// The used fighter, another owned one and one not owned (each needs its own pieces) show their own buttons.
TEST_F(FighterScreensTest, TheButtonsFollowOwnershipAndUse) {
    struct Case {
        int32_t fighter;
        bool use, useInteractable, upgrade, buy, reset;
    };
    Seed(Player(1, 0, 0, 0, 100000, kOwnedThree));
    ShowPanel();
    for (const Case& c : {Case{1, false, false, true, false, true}, Case{3, true, true, true, false, true},
                          Case{2, false, false, false, true, false}}) {
        SCOPED_TRACE(c.fighter);
        const auto ids = ListedIds();
        const auto at = std::find(ids.begin(), ids.end(), c.fighter);
        ASSERT_NE(at, ids.end());
        panel->OnListItemClick(panel->m_FighterListView->GetItem(static_cast<int32_t>(at - ids.begin())));
        Step();
        EXPECT_EQ(Listed(std::string(kPanel) + "Buttons/UseBtn"), c.use);
        if (c.use) EXPECT_EQ(panel->m_UseBtn->interactable(), c.useInteractable);
        EXPECT_EQ(Listed(std::string(kPanel) + "Buttons/UpgradeBtn"), c.upgrade);
        EXPECT_EQ(Listed(std::string(kPanel) + "Buttons/BuyPiecesBtn"), c.buy);
        EXPECT_EQ(Shown(panel->m_ResetBtn), c.reset);
    }
}

TEST_F(FighterScreensTest, ResetIsOfferedOnlyToAFighterAboveItsStartingState) {
    struct Case {
        int32_t level, star;
        bool resettable;
    };
    for (const Case& c : {Case{1, 0, false}, Case{2, 0, true}, Case{1, 1, true}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " star " << c.star);
        Seed(Player(c.level, c.star, 0, 0));
        ShowPanel();
        EXPECT_EQ(panel->m_ResetBtn->interactable(), c.resettable);
    }
}

// The buttons by their paths: upgrade opens the window for the selected fighter, the show button the
// show window, buy pieces asks the script product controller for the shown fighter.
TEST_F(FighterScreensTest, TheButtonsOpenTheUpgradeAndShowWindowsAndAskForPieces) {
    Seed(Player(1, 0, 0, 10));
    ShowPanel();
    Press(std::string(kPanel) + "Buttons/UpgradeBtn");
    EXPECT_EQ(hub.calls.back(), "upgrade window 1");

    Press(std::string(kPanel) + "Skill/ShowBtn");
    const auto* show = dynamic_cast<FighterShowVC*>(frame->WindowLayer()->Find("FighterShowView"));
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->selFighterId, 1);
    frame->CloseWindow("FighterShowView");
    Step(10);
    // Back in the hangar, which shows its tab again.
    ShowPanel();
    panel->OnListItemClick(panel->m_FighterListView->GetItem(1));  // fighter 2
    ASSERT_EQ(panel->currFighterEntity->def->id, 2);
    Press(std::string(kPanel) + "Buttons/BuyPiecesBtn");
    ASSERT_EQ(scripts.products.size(), 1u);
    EXPECT_EQ(scripts.products[0].first, QVMessage::ProductController::ExchangeFighter);
    EXPECT_EQ(std::any_cast<int32_t>(scripts.products[0].second), 2);
}

// Against the reference game server: using a fighter, resetting one and the exchange its pieces pay for.
TEST_F(FighterScreensTest, UseResetAndAnExchangeGoOutAndTheirAnswersRefreshTheList) {
    Seed(Player(2, 0, 0, 60, 100000, kOwnedThree));
    fighter->SetUsedFighterId(1);
    ShowPanel();
    ASSERT_EQ(ListedIds(), (std::vector<int32_t>{2, 1, 3, 4}));

    // Use fighter 3: the answer's use broadcast puts it at the head of the owned fighters.
    panel->OnListItemClick(panel->m_FighterListView->GetItem(2));
    Press(std::string(kPanel) + "Buttons/UseBtn");
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(Requests("UPDATE_PLAYER_EXTRAL_INFO"), 1u);
    EXPECT_EQ(fighter->UsedFighterId(), 3);
    EXPECT_EQ(ListedIds(), (std::vector<int32_t>{2, 3, 1, 4}));
    EXPECT_FALSE(Listed(std::string(kPanel) + "Buttons/UseBtn")) << "the fighter shown is now in use";

    // Reset fighter 1 (level 2): the dialog's confirm sends it, the rewards window shows what came back and
    // the diamonds paid are reported.
    panel->OnListItemClick(panel->m_FighterListView->GetItem(2));
    ASSERT_EQ(panel->currFighterEntity->def->id, 1);
    const int32_t stars = common->StarCount();
    const size_t mark = platform::EventLog::Lines().size();
    Press(std::string(kPanel) + "Buttons/ResetBtn");
    ASSERT_EQ(hub.calls.back(), "reset dialog 1");
    ASSERT_TRUE(hub.resetConfirm);
    hub.resetConfirm();
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(Requests("RESET_FIGHTER"), 1u);
    EXPECT_EQ(fighter->GetFighterEntity(1)->level, 1);
    EXPECT_GT(common->StarCount(), stars) << "the level's stars came back";
    EXPECT_EQ(hub.calls.back(), "ShowRewardWindow 1");
    EXPECT_FALSE(panel->m_ResetBtn->interactable());
    bool reported = false;
    for (const auto& l : platformtest::LoggedSince(mark))
        reported = reported || (l.name == "DiamondCost" &&
                                platformtest::PropText(l, "DiamondCostPoint") == R"({"int":12})");
    EXPECT_TRUE(reported);

    // The exchange (what the script controller sends for buy pieces): fighter 2 joins the owned ones.
    product->ExchangeFighter(2, {fighter->GetFighterEntity(2)->def->getRequiredItems});
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_TRUE(fighter->IsOwnedFighter(2));
    EXPECT_EQ(ListedIds(), (std::vector<int32_t>{3, 1, 2, 4}));
    EXPECT_TRUE(LocalEqualsServer());
}

// The answer's use broadcast names the fighter now in use: a fighter tapped while the request was out
// stays only shown.
TEST_F(FighterScreensTest, TheUseAnswerNamesTheFighterInUseWhateverTheTabShowsMeanwhile) {
    Seed(Player(1, 0, 0, 0, 100000, kOwnedThree));
    fighter->SetUsedFighterId(1);
    ShowPanel();
    ASSERT_EQ(ListedIds(), (std::vector<int32_t>{1, 3, 2, 4}));
    panel->OnListItemClick(panel->m_FighterListView->GetItem(1));
    Press(std::string(kPanel) + "Buttons/UseBtn");
    panel->OnListItemClick(panel->m_FighterListView->GetItem(0));
    ASSERT_EQ(panel->currFighterEntity->def->id, 1);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(fighter->UsedFighterId(), 3);
    EXPECT_EQ(ListedIds(), (std::vector<int32_t>{3, 1, 2, 4}));
    EXPECT_TRUE(LocalEqualsServer());
}

}  // namespace
}  // namespace hangartest
