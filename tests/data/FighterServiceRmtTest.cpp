/*
 * Drives the fighter commands through the remote service against a reference server and compares
 * both sides afterwards. A command only queues a request; StepUntilIdle lets the answer arrive,
 * and only then do the record, the events and the stored data change. The fixture collects the
 * events in vectors, which are not emptied within a test. Choosing the fighter in use differs from
 * the other commands: the answer is merely broadcast, and the local choice is left to a listener.
 */
#include <gtest/gtest.h>

#include "RmtServiceFixture.h"
#include "data/FighterServiceRmt.h"
#include "data/RmtRequest.h"
#include "foundation/QVMessage.h"

namespace modelstest {
namespace {

// The fighter commands against the reference game server.
class FighterServiceRmtTest : public RmtServiceTest {
protected:
    // The base set-up comes first because the service is built from the models it creates.
    // Installing the service as the singleton makes calls on the fighter model, such as
    // UpgradeFighterLevel, end up in it.
    void SetUp() override {
        RmtServiceTest::SetUp();
        service = std::make_shared<FighterServiceRmt>(fighter, proxy, common);
        FighterService::SetInstance(service);
        proxy->onFighterLevelUpgraded().AddListener([this](int32_t id) { levelled.push_back(id); });
        proxy->onFighterStarUpgraded().AddListener([this](int32_t id) { starred.push_back(id); });
        proxy->onCoreDataChanged().AddListener([this](int32_t flag) { coreFlags.push_back(flag); });
        onUse =
            MessageDispatcher::DelBroadcastDelivery2::FromLambda(this, [this](TransArg type, TransArg id) {
                useMessages.push_back(type.StringVal() + " " + std::to_string(id.IntVal()));
            });
        MessageDispatcher::AddListener2(QVMessage::UpdatePlayerInfo::UpdatePlayerExtralInfo, onUse);
    }
    // The dispatcher is shared beyond this fixture and the delegate captures this, so it must be
    // removed before the object goes away. Removal needs the same delegate, which is why onUse is
    // a member.
    void TearDown() override {
        MessageDispatcher::RemoveListener2(QVMessage::UpdatePlayerInfo::UpdatePlayerExtralInfo, onUse);
        service.reset();
        RmtServiceTest::TearDown();
    }
    // A missing record fails the test but still returns a default object, so the caller's
    // comparison runs on without a null access. ASSERT_NE cannot be used in a function that
    // returns a value.
    const PrstData::FighterRecord& Record(int32_t id) {
        static PrstData::FighterRecord none;
        const auto* record = fighter->GetFighterRecord(id);
        EXPECT_NE(record, nullptr);
        return record ? *record : none;
    }

    std::shared_ptr<FighterServiceRmt> service;
    std::vector<int32_t> levelled, starred, coreFlags;
    std::vector<std::string> useMessages;
    MessageDispatcher::DelBroadcastDelivery2 onUse;
};

TEST_F(FighterServiceRmtTest, LevelUpStarUpAndResetFollowTheServer) {
    // Level-up: the server's record is taken as it is, one level or (quick) as many as affordable.
    fighter->UpgradeFighterLevel(1, false, {});
    EXPECT_EQ(Record(1).level, 1) << "nothing changes before the answer";
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(Record(1).level, 2);
    EXPECT_EQ(levelled, std::vector<int32_t>{1});
    EXPECT_EQ(coreFlags.back(), CoreDataChangeFlag::FighterLevel);
    // A find from the back that may start only at position 0 is a prefix test; the rest of the
    // call text is left open.
    EXPECT_EQ(analytics->calls.back().rfind("item cost 1", 0), 0u);
    EXPECT_TRUE(LocalEqualsServer());
    service->UpgradeFighterLevel(1, true, {});
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(Record(1).level, 3) << "the quick upgrade's top level";
    EXPECT_TRUE(LocalEqualsServer());

    // Star-up: one row on by the local rule, which the server's own rule matches.
    fighter->UpgradeFighterStar(1, {});
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(Record(1).star, 1);
    EXPECT_EQ(starred, std::vector<int32_t>{1});
    EXPECT_EQ(coreFlags.back(), CoreDataChangeFlag::FighterStar);
    EXPECT_TRUE(LocalEqualsServer());

    // Reset: the event carries the server's returned items, the fighter its first rows.
    std::vector<QVConfig::ItemBundle> returned;
    int32_t eventLevel = 0;
    // The level is read inside the listener to catch the state at the moment of the event: 1 means
    // the record was already reset, 3 would mean it was not, -1 an event without an entity, and 0
    // no event.
    proxy->onResetFighterEvent().AddListener([&](const UnitData::ResetFighterData& data) {
        returned = data.returnItems;
        eventLevel = data.fighterEntity ? fighter->GetFighterRecord(1)->level : -1;
    });
    fighter->ResetFighter(*fighter->GetFighterEntity(1));
    ASSERT_TRUE(StepUntilIdle());
    const boost::json::object body = boost::json::parse(server.requests().back().body).as_object();
    EXPECT_EQ(body.at("fid"), 1);
    EXPECT_EQ(body.at("requestVer"), 2);
    EXPECT_EQ(Record(1).level, 1);
    EXPECT_EQ(Record(1).star, 0);
    EXPECT_EQ(eventLevel, 1) << "the record is reset when the event comes";
    ASSERT_FALSE(returned.empty());
    EXPECT_EQ(returned.front().itemType, 1) << "the stars the level rows took";
    // The mask drops other bits, and 48 = 16 + 32 requires both the level and the star bit in one
    // flag.
    EXPECT_EQ(coreFlags.back() & (CoreDataChangeFlag::FighterLevel | CoreDataChangeFlag::FighterStar), 48);
    EXPECT_TRUE(LocalEqualsServer());
}

TEST_F(FighterServiceRmtTest, TheFighterInUseIsBroadcastOnceAndNotChosenLocally) {
    // Fighter 2 needs a record on the server before it can be chosen.
    Seed(R"({"airCoreData": {"fighter_records": [{"id": 1, "level": 1, "star": 0, "star_progress": 0.0},
                                                 {"id": 2, "level": 1, "star": 0, "star_progress": 0.0}]}})");
    fighter->UseFighter(2);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(useMessages, std::vector<std::string>{"2 2"});
    EXPECT_EQ(fighter->UsedFighterId(), 1) << "the hangar's listener makes the choice";
    EXPECT_EQ(ServerAir().airCoreData.fighter_id, 2);

    // A refused choice broadcasts nothing.
    RmtUserData::UpdatePlayerExtralInfoResult refused;
    refused.result = 0;
    refused.info.systemType = "2";
    refused.info.entityId = 1;
    // The refusal is handed straight to the answer handler, without a request; the count of 1 is
    // still the earlier broadcast.
    service->OnUpdatePlayerExtralInfoSuccess(77, refused);
    EXPECT_EQ(useMessages.size(), 1u);
}

TEST_F(FighterServiceRmtTest, FailuresLeaveTheFighterAndFlagTheRequest) {
    const std::vector<testsupport::ServerAnswer> answers = {
        testsupport::ServerAnswer::Fail(2001), testsupport::ServerAnswer::HttpStatus(500),
        testsupport::ServerAnswer::Drop(), testsupport::ServerAnswer::Body("{")};
    for (const auto& answer : answers) {
        server.Answer(answer);
        // Cleared in each round, so the failure found below belongs to this answer and not to an
        // earlier one.
        RemoteService::ClearFailedRequestHistory();
        const std::string before = Stored("core");
        fighter->UpgradeFighterLevel(1, false, {});
        ASSERT_TRUE(StepUntilIdle());
        EXPECT_EQ(Stored("core"), before);
        EXPECT_EQ(service->PendingCount(), 0u);
        EXPECT_TRUE(RemoteService::HaveFailedRequest(RmtRequest::kStateChangingFlag));
    }
    // Too few stars on the server: refused with 2001, nothing applied on either side.
    Seed(R"({"airItemData": {"item_star": 0}})");
    fighter->UpgradeFighterLevel(1, false, {});
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(Record(1).level, 1);
    // Covers the four failed rounds above as well, since the vector has been filling since set-up.
    EXPECT_TRUE(levelled.empty());
    EXPECT_TRUE(LocalEqualsServer());
}

}  // namespace
}  // namespace modelstest
