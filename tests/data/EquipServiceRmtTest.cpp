/*
 * Runs the equipment commands through the remote service against a reference server and checks the
 * request body, the local result and the events raised. A command only sends its request: local
 * data changes once StepUntilIdle() has brought the answer back, so checks on results come after
 * it. LocalEqualsServer() then compares both copies, which shows changes applied on one side
 * alone. Some tests force an answer or edit the server's data to reach cases that normal play
 * would not give.
 */
#include <gtest/gtest.h>

#include "RmtServiceFixture.h"
#include "data/EquipServiceRmt.h"
#include "data/RmtRequest.h"
#include "foundation/QVMessage.h"

namespace modelstest {
namespace {

namespace bj = boost::json;

// The equipment commands against the reference game server, each followed by the comparison a verifying
// fetch makes.
class EquipServiceRmtTest : public RmtServiceTest {
protected:
    void SetUp() override {
        RmtServiceTest::SetUp();
        // The service is built on models that the base SetUp creates, so it must come after that
        // call.
        service = std::make_shared<EquipServiceRmt>(equip, proxy, common);
        EquipService::SetInstance(service);
        proxy->onEquipUpgraded().AddListener([this](int32_t id) { upgraded.push_back(id); });
        proxy->onEquipDataChanged().AddListener([this](int32_t flag) { equipFlags.push_back(flag); });
        proxy->onItemDataChanged().AddListener([this](int32_t flag) { itemFlags.push_back(flag); });
    }
    void TearDown() override {
        // The fixture lets go of the service before the base class takes down the models it was
        // built on.
        service.reset();
        RmtServiceTest::TearDown();
    }
    // A missing id fails the test but hands back an empty static piece, so the caller does not
    // read through null. The reference points to the model's own piece, so fetch it again after
    // each command.
    const QVConfig::EquipData::CompEntity& Owned(int32_t id) {
        const auto* entity = equip->GetOwnedEquipEntity(id);
        EXPECT_NE(entity, nullptr) << id;
        static QVConfig::EquipData::CompEntity none;
        return entity ? *entity : none;
    }

    std::shared_ptr<EquipServiceRmt> service;
    std::vector<int32_t> upgraded, equipFlags, itemFlags;
};

TEST_F(EquipServiceRmtTest, LevelUpsTakeTheServersCostAndLevel) {
    // Both sides must match at the start, or the later comparisons would say nothing about the
    // commands.
    ASSERT_TRUE(LocalEqualsServer());
    const int32_t stars = common->StarCount();
    equip->UpgradeEquipComp(13, false, false);
    EXPECT_EQ(Owned(13).lv, 1) << "nothing changes before the answer";
    ASSERT_TRUE(StepUntilIdle());
    const bj::object body = LastBody("UPGRADE_EQUIP");
    EXPECT_EQ(body.at("equip_id"), 13);
    EXPECT_EQ(body.at("isUpMaxLv"), false);
    EXPECT_EQ(body.at("requestVer"), 2);
    EXPECT_EQ(Owned(13).lv, 2);
    EXPECT_LT(common->StarCount(), stars);
    EXPECT_EQ(upgraded, std::vector<int32_t>{13});
    EXPECT_EQ(equipFlags.back(), EquipDataChangedFlag::CompLevel);
    EXPECT_EQ(analytics->calls.back(), "item cost 0 x1");
    EXPECT_TRUE(LocalEqualsServer());

    // The quick upgrade: the server climbs to the grade's top level and answers it.
    equip->UpgradeEquipComp(13, false, true);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_GT(Owned(13).lv, 2);
    EXPECT_TRUE(LocalEqualsServer());
}

TEST_F(EquipServiceRmtTest, ALevelAnswerOfZeroRaisesOneLevel) {
    const int32_t before = Owned(12).lv;
    // A level of 0 means one more than the present level, and 7 is taken as it stands. The second
    // result does not depend on the first having raised the piece.
    for (const auto& [level, expected] : {std::pair{0, before + 1}, std::pair{7, 7}}) {
        RmtUserData::UpgradeEquipResult answer;
        answer.upgraded_result = 1;
        answer.equip_id = 12;
        answer.level = level;
        // The answer is supplied by the test and not worked out by the server, so the checks use
        // fixed levels instead of comparing with the server's copy.
        AnswerWith("UPGRADE_EQUIP", engine::json::ToJson(answer));
        equip->UpgradeEquipComp(12, false, false);
        ASSERT_TRUE(StepUntilIdle());
        EXPECT_EQ(Owned(12).lv, expected) << level;
    }
    // An answer for a handle no longer pending changes nothing.
    RmtUserData::UpgradeEquipResult late;
    late.upgraded_result = 1;
    late.equip_id = 12;
    // The result names an owned piece and reports success, so the unknown handle alone must make
    // the service ignore it.
    service->OnUpgradeSucceeded(9999, late);
    EXPECT_EQ(Owned(12).lv, 7);
}

TEST_F(EquipServiceRmtTest, PlaceChangesSendTheExtraInfoAndApplyTheServersCopy) {
    // Cleared first, so the equipment bit checked below must come from this change.
    common->ClearMinorDataChangedFlag();
    equip->UseEquipEntity(2, 13);
    ASSERT_TRUE(StepUntilIdle());
    // The whole text is compared, so member order and types count: uuid is a string while entityId
    // is a number.
    bj::object info = LastBody("UPDATE_PLAYER_EXTRAL_INFO").at("info").as_object();
    EXPECT_EQ(bj::serialize(info),
              R"({"systemType":"1","uuid":"13","useType":1,"slotId":2,"entityId":13,"powerNum":0})");
    EXPECT_FALSE(LastBody("UPDATE_PLAYER_EXTRAL_INFO").contains("timestamp"));
    EXPECT_EQ(equip->GetUsedEquipEntityId(2), 13);
    EXPECT_NE(common->MinorDataChangedFlag() & RmtUserData::TypeFlag::EQUIP, 0);
    EXPECT_TRUE(LocalEqualsServer());

    service->UseEquip(false, 2, 13);
    ASSERT_TRUE(StepUntilIdle());
    info = LastBody("UPDATE_PLAYER_EXTRAL_INFO").at("info").as_object();
    // Putting on is sent as 1 and taking off as 2.
    EXPECT_EQ(info.at("useType"), 2);
    // An empty place may read as 0 or as a negative id; callers should test for a positive one.
    EXPECT_LE(equip->GetUsedEquipEntityId(2), 0);
    EXPECT_TRUE(LocalEqualsServer());
}

TEST_F(EquipServiceRmtTest, GradeUpgradeAndRollbackMoveTheMaterials) {
    // Set beforehand so that the upgrade can be seen to clear it.
    power->equipCompose = true;
    std::vector<int32_t> gradeEvents;
    proxy->onEquipUpgradeGrade().AddListener(
        [&](const QVConfig::EquipData::UpgradeGradeData& d) { gradeEvents.push_back(d.equipIds.front()); });
    // 12 rises to grade 2, consuming 14 and one material standing in for the second copy the grade asks
    // for; neither was worn.
    equip->UpgradeGradeEquipComp({12, 14}, {PrstData::PieceRecord(2, 1, 1)});
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(Owned(12).gr, 2);
    EXPECT_EQ(equip->GetOwnedEquipEntity(14), nullptr);
    EXPECT_EQ(common->GetPieceCount(PrstData::ItemPieceType::Equip, 1), 39);
    EXPECT_EQ(gradeEvents, std::vector<int32_t>{12});
    EXPECT_FALSE(power->equipCompose) << "an upgrade of unworn pieces clears the compose flag";
    EXPECT_EQ(itemFlags.back(), ItemChangeFlag::All) << "materials were taken";
    EXPECT_TRUE(LocalEqualsServer());

    std::vector<int32_t> preRollback;
    proxy->onEquipPreRollbackGrade().AddListener([&](const std::vector<int32_t>& ids) { preRollback = ids; });
    equip->RollbackGradeEquipComp({12});
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(preRollback, std::vector<int32_t>{12});
    EXPECT_EQ(Owned(12).gr, 1);
    // The count was 39 after the upgrade, so the rollback gives back 5 of this material.
    EXPECT_EQ(common->GetPieceCount(PrstData::ItemPieceType::Equip, 1), 44);
    ASSERT_EQ(controller->rewardWindows.size(), 1u);
    EXPECT_EQ(controller->rewardWindows.back(), 3u) << "the material, the restored piece, the copy it gives back";
    EXPECT_EQ(equip->GetOwnedEquipEntityCount(101), 3) << "the copy the grade upgrade took is back";
    EXPECT_TRUE(LocalEqualsServer());
}

TEST_F(EquipServiceRmtTest, ComposeAndDecomposeApplyTheClientsProposal) {
    std::vector<int32_t> composed;
    proxy->onEquipComposed().AddListener(
        [&](const QVConfig::EquipData::ComposeData& d) { composed = d.compEntityIds; });
    // Piece 11 is worn, which leads to the follow-up request below; the other two are not.
    equip->ComposeEquipComp({11, 12, 14});
    ASSERT_TRUE(StepUntilIdle());
    const bj::object body = LastBody("EQUIP_COMP");
    EXPECT_EQ(bj::serialize(body.at("equip_ids")), "[11,12,14]");
    for (const auto& member : body.at("return_items").as_object())
        EXPECT_NE(member.value(), 0) << "zero counts are trimmed: " << member.key();
    EXPECT_EQ(composed, (std::vector<int32_t>{11, 12, 14}));
    EXPECT_EQ(equip->GetOwnedEquipEntity(11), nullptr);
    EXPECT_NE(common->MinorDataChangedFlag() & RmtUserData::TypeFlag::EQUIP, 0) << "11 was worn";
    // Putting on the new piece is a request of its own, and the two sides can be compared only
    // after that is answered too.
    ASSERT_TRUE(StepUntilIdle());  // the worn place goes to the new piece
    EXPECT_TRUE(LocalEqualsServer());

    // Raised first because a level 1 piece would have nothing to refund. The stars are read after
    // this cost, so the later gain is the refund alone.
    equip->UpgradeEquipComp(13, false, false);
    ASSERT_TRUE(StepUntilIdle());
    const int32_t stars = common->StarCount();
    equip->DecomposeEquipComp({13});
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(LastBody("EQUIP_DECOMP").at("new_levels"), bj::array{1});
    EXPECT_EQ(Owned(13).lv, 1);
    EXPECT_GT(common->StarCount(), stars) << "the client's own refund";
    // The count runs over the whole test: composing and decomposing together opened one window.
    EXPECT_EQ(controller->rewardWindows.size(), 1u);
    EXPECT_TRUE(LocalEqualsServer());
}

TEST_F(EquipServiceRmtTest, TransfersAndTheirCount) {
    int32_t refreshes = 0;
    // The delegate is kept in a variable because the same one must be removed at the end; it
    // refers to a local counter that ends with the test.
    const auto onRefresh = MessageDispatcher::DelBroadcastDelivery0::FromLambda(this, [&] { ++refreshes; });
    MessageDispatcher::AddListener0(QVMessage::ProductController::RefreshChangeEquipNum, onRefresh);
    // Piece 13 climbs first, so that the transfer has levels to move: afterwards 12 is above level
    // 1 and 13 is back at it.
    equip->UpgradeEquipComp(13, false, true);
    ASSERT_TRUE(StepUntilIdle());
    std::vector<QVConfig::EquipData::CompEntity> pairs;
    proxy->onEquipChange().AddListener(
        [&](const std::vector<QVConfig::EquipData::CompEntity>& p) { pairs = p; });
    equip->ChangeEquip(12, 13, true);
    ASSERT_TRUE(StepUntilIdle());
    // Four entries for two pieces; for piece 12 the copy from before comes first, then the piece
    // as it now stands.
    ASSERT_EQ(pairs.size(), 4u);
    EXPECT_EQ(pairs[0].id, -1) << "an unstored copy of the piece before";
    EXPECT_EQ(pairs[1].id, 12);
    EXPECT_GT(Owned(12).lv, 1);
    EXPECT_EQ(Owned(13).lv, 1);
    EXPECT_TRUE(LocalEqualsServer());

    equip->GetChangeEquipNum();
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(equip->getChangeEquipFreeNum() >= 0, true);
    EXPECT_EQ(refreshes, 1);
    // A count of 0 is stored and broadcast too.
    server.Update([](auto& s) { s.players.at(kRmtPlayer).data["equip_exchange_num"] = 0; });
    equip->GetChangeEquipNum();
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(refreshes, 2);
    MessageDispatcher::RemoveListener0(QVMessage::ProductController::RefreshChangeEquipNum, onRefresh);
}

TEST_F(EquipServiceRmtTest, FailedCommandsChangeNothingAndAskForAVerifyingFetch) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
    };
    const std::vector<Case> cases = {
        {"too few stars (2001)",
         [&] {
             // Only the server's stars are zeroed. The local count can still pay, so the request
             // goes out and the server refuses it.
             server.Update(
                 [](auto& s) { s.players.at(kRmtPlayer).data["airItemData"].as_object()["item_star"] = 0; });
         }},
        {"HTTP 500", [&] { server.Answer(testsupport::ServerAnswer::HttpStatus(500)); }},
        {"dropped connection", [&] { server.Answer(testsupport::ServerAnswer::Drop()); }},
        {"malformed body", [&] { server.Answer(testsupport::ServerAnswer::Body("not a reply")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // Cleared in each pass, so the failed request found below belongs to this case and not to
        // an earlier one.
        RemoteService::ClearFailedRequestHistory();
        power->equipCompose = true;
        // The stored text of both areas is compared as a whole, so even a partly applied upgrade
        // would show.
        const std::string before = Stored("equip") + Stored("core");
        equip->UpgradeEquipComp(13, false, false);
        ASSERT_TRUE(StepUntilIdle());
        // A failed request has to leave the pending list as well, or its entry would stay behind.
        EXPECT_EQ(service->PendingCount(), 0u);
        EXPECT_EQ(Stored("equip") + Stored("core"), before);
        EXPECT_TRUE(RemoteService::HaveFailedRequest(RmtRequest::kStateChangingFlag));
        // A failed place change also clears the compose flag.
        server.Answer(testsupport::ServerAnswer::Fail(2002));
        service->UseEquip(true, 2, 13);
        ASSERT_TRUE(StepUntilIdle());
        EXPECT_FALSE(power->equipCompose);
        EXPECT_LE(equip->GetUsedEquipEntityId(2), 0);
    }
    // The server's stars have been 0 since the first case. Both sides get the same amount, so the
    // comparison can succeed only if nothing else has drifted.
    server.Update(
        [](auto& s) { s.players.at(kRmtPlayer).data["airItemData"].as_object()["item_star"] = 100000; });
    common->SetStarCount(100000);
    EXPECT_TRUE(LocalEqualsServer());
    // Covers all the cases at once: no failed upgrade may raise the upgraded event.
    EXPECT_TRUE(upgraded.empty());
}

}  // namespace
}  // namespace modelstest
