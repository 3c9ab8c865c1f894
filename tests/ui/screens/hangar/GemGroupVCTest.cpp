/*
 * Drives the gem group window and the gem detail window by taps and checks three sides: the
 * widgets, the calls the hub recorded, and the local and server records. A test seeds records
 * where the sample will not do, opens the group window through the hub and then presses controls
 * by path. Embedding and taking out go through a request, so those tests step until the answer is
 * in and let the windows settle before they look. Slot and cell numbers in the paths count from 0,
 * while socket ids count from 1.
 */
#include <gtest/gtest.h>

#include "GemScreensFixture.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/widgets/GridView.h"

namespace hangartest {
namespace {

// g1 in socket 1, the others loose, on the server and in the local records.
constexpr const char* kG1InSocket1 = R"({"airGemData": {"owned_gems": [
    {"uuid": "g1", "slotId": 1, "type": 1, "level": 1}, {"uuid": "g2", "slotId": 0, "type": 1, "level": 1},
    {"uuid": "g3", "slotId": 0, "type": 1, "level": 1}, {"uuid": "g4", "slotId": 0, "type": 2, "level": 1}]}})";

using GemGroupVCTest = GemScreensTest;

TEST_F(GemGroupVCTest, TheWindowShowsTheSocketedGemsTheLooseOnesAndTheGroupsPendingAttribute) {
    Seed(kG1InSocket1);
    // A red dot has to be standing before the window opens, otherwise the check that opening
    // clears it would prove nothing.
    gem->SetRedDotInfo(std::vector<GemData::GemEntity>{*gem->GetOwnedGemEntity("g2")});
    ASSERT_TRUE(gem->CheckRedDot(2));
    // Counted before the test adds its own listener, so the count plus one at the end shows that
    // the window adds none.
    const size_t badgeListeners = hub.badge.Count();
    std::vector<int32_t> badges;
    hub.badge.AddListener([&](int32_t flag) { badges.push_back(flag); });
    GemGroupVC* vc = OpenGroup();
    ASSERT_NE(vc, nullptr);
    EXPECT_EQ(Current(), "GemGroupView");
    EXPECT_EQ(vc->titleText->key, "gem_group_1_name");
    GemSlot* socket1 = vc->gemSlots[0].get();
    GemSlot* socket2 = vc->gemSlots[1].get();
    ASSERT_TRUE(socket1->gemEntity);
    EXPECT_EQ(socket1->gemEntity->uniqueId, "g1");
    // A filled socket can be tapped to open its gem, while the empty socket 2 has its button off.
    EXPECT_TRUE(socket1->slotBtn->interactable());
    EXPECT_FALSE(socket2->gemEntity);
    EXPECT_FALSE(socket2->slotBtn->interactable());
    // g1 sits in a socket and drops out; the loose gems keep the order of the records.
    EXPECT_EQ(Ids(vc->ownedGemEntities), (std::vector<std::string>{"g2", "g3", "g4"}));
    EXPECT_EQ(vc->gemGridView->items.size(), 3u);
    EXPECT_EQ(vc->gemAttrText->text(), gem->GetOwnedGemEntity("g1")->GetAttrDescString());
    // Rating 1 of the 2 the group's row needs: the row is pending, grey, with no line break before it.
    const std::string groupText = vc->gemGroupAttrText->text();
    EXPECT_FALSE(groupText.empty());
    EXPECT_NE(groupText.front(), '\n');
    EXPECT_NE(groupText.find("<color=grey>"), std::string::npos);
    // Opening clears the group's red dots and tells the badges; the tabs are hidden.
    EXPECT_FALSE(gem->CheckRedDot());
    EXPECT_EQ(badges, std::vector<int32_t>{Veltrane::BattleCore::ViewBadgeFlag::Gem});
    EXPECT_EQ(hub.badge.Count(), badgeListeners + 1);
    // The final 0 hides the tabs, and the final 1 after BackBtn shows them again.
    EXPECT_EQ(hub.calls.back(), "ChangeNavigationBarState 1 0");

    Press("GemGroupView/BackBtn");
    EXPECT_EQ(Current(), "");
    EXPECT_EQ(hub.calls.back(), "ChangeNavigationBarState 1 1");
}

TEST_F(GemGroupVCTest, AFullGroupWithItsRowActiveHasNoTrailingLineBreakAndAnEmptyGrid) {
    // Two gems of rating 1 add up to the 2 the group's row needs, so the row is active and nothing
    // is left pending.
    Seed(R"({"airGemData": {"owned_gems": [{"uuid": "g1", "slotId": 1, "type": 1, "level": 1},
                                           {"uuid": "g2", "slotId": 2, "type": 1, "level": 1}]}})");
    GemGroupVC* vc = OpenGroup();
    ASSERT_NE(vc, nullptr);
    EXPECT_TRUE(vc->ownedGemEntities.empty());
    EXPECT_TRUE(vc->gemGridView->items.empty());
    ASSERT_EQ(vc->groupCombineAttrs.size(), 0u) << "no pending rows";
    const std::string groupText = vc->gemGroupAttrText->text();
    EXPECT_FALSE(groupText.empty());
    EXPECT_EQ(groupText.find("<color=grey>"), std::string::npos);
    // With no pending rows to follow, the active text must not end in a break.
    EXPECT_NE(groupText.back(), '\n');
    EXPECT_TRUE(vc->gemSlots[0]->gemEntity && vc->gemSlots[1]->gemEntity);
}

TEST_F(GemGroupVCTest, TappingASocketedOrLooseGemOpensItsDetailAndTheMergeButtonTheMergeWindow) {
    Seed(kG1InSocket1);
    ASSERT_NE(OpenGroup(), nullptr);
    // Slot0 is socket 1, which holds g1.
    Press("GemGroupView/Slots/Slot0/Root");
    EXPECT_EQ(hub.calls.back(), "ShowGemDetailView g1");
    EXPECT_EQ(Current(), "GemDetailView");
    Press("GemDetailView/CloseBtn");
    EXPECT_EQ(Current(), "GemGroupView");
    // Grid cell 0 shows the first loose gem, which is g2 while g1 is in its socket.
    Press("GemGroupView/GemGrid/Content/GemCell0/Root");
    EXPECT_EQ(hub.calls.back(), "ShowGemDetailView g2");
    Press("GemDetailView/CloseBtn");
    Press("GemGroupView/MergeBtn");
    EXPECT_EQ(Current(), "GemMergeView");
    // Back from the merge window to the group window: the tabs stay hidden.
    hub.calls.clear();
    Press("GemMergeView/BackBtn");
    EXPECT_EQ(Current(), "GemGroupView");
    EXPECT_EQ(std::count(hub.calls.begin(), hub.calls.end(), "ChangeNavigationBarState 1 1"), 0);
}

// -- the detail window against the server --

TEST_F(GemGroupVCTest, ALooseGemIsEmbeddedInTheFirstFreeSocketWhenTheServerAnswers) {
    // No seed here: the sample's g1 to g4 are loose, so cell 0 is g1 and socket 1 is the first
    // free one.
    ASSERT_NE(OpenGroup(), nullptr);
    Press("GemGroupView/GemGrid/Content/GemCell0/Root");
    GemDetailVC* detail = DetailWindow();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->embedBtnText->key, "gem_embed");
    EXPECT_EQ(detail->ratingText->key, "gem_rating");
    EXPECT_EQ(detail->ratingText->aP, (LocalizationArgs{"1"}));
    const int64_t p = power->GetGemPower(*detail->gemEntity);
    const int64_t q = power->GetGemNextLevelPower(*detail->gemEntity);
    // The text takes the present power and the gain, not the next level's total: with 100 now and
    // 130 next, the arguments would be 100 and 30.
    EXPECT_EQ(detail->powerText->aP, (LocalizationArgs{std::to_string(p), std::to_string(q - p)}));
    EXPECT_EQ(detail->gemNameText->key, "gem_atk_1_name");
    EXPECT_EQ(detail->descText->key, "gem_atk_desc");

    Press("GemDetailView/EmbedBtn");
    EXPECT_EQ(Current(), "GemDetailView") << "the window waits for the answer";
    // Nothing is written locally ahead of the server, so both sockets are still empty here.
    EXPECT_EQ(Sockets(), (std::vector<std::string>{"-", "-"}));
    ASSERT_TRUE(StepUntilIdle());
    Step(2);
    const auto info = LastBody("UPDATE_PLAYER_EXTRAL_INFO").at("info").as_object();
    // useType 1 puts the gem in and 2, in the next test, takes it out; slotId names the socket,
    // counted from 1.
    EXPECT_EQ(info.at("useType"), 1);
    EXPECT_EQ(info.at("slotId"), 1);
    EXPECT_EQ(Sockets(), (std::vector<std::string>{"g1", "-"}));
    EXPECT_EQ(Current(), "GemGroupView") << "the detail closed and the group window came back refreshed";
    ASSERT_TRUE(GroupWindow()->gemSlots[0]->gemEntity);
    EXPECT_EQ(GroupWindow()->gemSlots[0]->gemEntity->uniqueId, "g1");
    EXPECT_EQ(Ids(GroupWindow()->ownedGemEntities), (std::vector<std::string>{"g2", "g3", "g4"}));
    EXPECT_TRUE(LocalEqualsServer());
}

TEST_F(GemGroupVCTest, TakingOutUsesTheGemsOwnSocketWhateverTheFirstFreeOneIs) {
    // g1 sits in socket 2 while socket 1 is free. A request built from the first free socket would
    // carry slotId 1, so the 2 checked below tells the two apart.
    Seed(R"({"airGemData": {"owned_gems": [{"uuid": "g1", "slotId": 2, "type": 1, "level": 1},
                                           {"uuid": "g2", "slotId": 0, "type": 1, "level": 1}]}})");
    ASSERT_NE(OpenGroup(), nullptr);
    Press("GemGroupView/Slots/Slot1/Root");
    ASSERT_NE(DetailWindow(), nullptr);
    EXPECT_EQ(DetailWindow()->embedBtnText->key, "gem_detach");
    Press("GemDetailView/EmbedBtn");
    ASSERT_TRUE(StepUntilIdle());
    Step(2);
    const auto info = LastBody("UPDATE_PLAYER_EXTRAL_INFO").at("info").as_object();
    EXPECT_EQ(info.at("useType"), 2);
    EXPECT_EQ(info.at("slotId"), 2);
    EXPECT_EQ(Sockets(), (std::vector<std::string>{"-", "-"}));
    EXPECT_EQ(Current(), "GemGroupView");
    // g1 is back among the loose gems, ahead of g2 as in the records.
    EXPECT_EQ(Ids(GroupWindow()->ownedGemEntities), (std::vector<std::string>{"g1", "g2"}));
    EXPECT_TRUE(LocalEqualsServer());
}

TEST_F(GemGroupVCTest, ALooseGemOfAFullGroupIsRefusedWithoutARequest) {
    Seed(R"({"airGemData": {"owned_gems": [{"uuid": "g1", "slotId": 1, "type": 1, "level": 1},
                                           {"uuid": "g2", "slotId": 2, "type": 1, "level": 1},
                                           {"uuid": "g3", "slotId": 0, "type": 1, "level": 1}]}})");
    ASSERT_NE(OpenGroup(), nullptr);
    // g1 and g2 fill the sockets, so the loose g3 is grid cell 0.
    Press("GemGroupView/GemGrid/Content/GemCell0/Root");
    Press("GemDetailView/EmbedBtn");
    // Waiting until idle gives a request that was sent after all the time to reach the server
    // before the count is taken.
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(hub.tips, std::vector<std::string>{"gem_no_empty_slot"});
    EXPECT_EQ(Requests("UPDATE_PLAYER_EXTRAL_INFO"), 0u);
    EXPECT_EQ(Current(), "GemDetailView");
}

TEST_F(GemGroupVCTest, AFailedRequestChangesNothingAndLeavesTheDetailOpen) {
    ASSERT_NE(OpenGroup(), nullptr);
    Press("GemGroupView/GemGrid/Content/GemCell0/Root");
    // The failing answer is set up once the windows are open and before the tap, so that it meets
    // the embed request.
    server.Answer(testsupport::ServerAnswer::HttpStatus(500));
    Press("GemDetailView/EmbedBtn");
    ASSERT_TRUE(StepUntilIdle());
    Step(2);
    EXPECT_EQ(Sockets(), (std::vector<std::string>{"-", "-"}));
    EXPECT_EQ(Current(), "GemDetailView");
    EXPECT_TRUE(LocalEqualsServer());
}

TEST_F(GemGroupVCTest, AnAnswerAfterTheDetailClosedStillReachesTheGemLastShown) {
    ASSERT_NE(OpenGroup(), nullptr);
    Press("GemGroupView/GemGrid/Content/GemCell0/Root");
    Press("GemDetailView/EmbedBtn");
    // The detail is closed while its request is still out. The answer then has no window to close,
    // and it must embed g1 without closing the group window instead.
    Press("GemDetailView/CloseBtn");
    EXPECT_EQ(Current(), "GemGroupView");
    ASSERT_TRUE(StepUntilIdle());
    Step(2);
    EXPECT_EQ(Sockets(), (std::vector<std::string>{"g1", "-"}));
    EXPECT_EQ(Current(), "GemGroupView") << "nothing more closed";
    EXPECT_TRUE(LocalEqualsServer());
}

}  // namespace
}  // namespace hangartest
