/*
 * Drives gem merges and slot changes through the remote service against a reference server. A
 * merge builds the new gem on the client and sends it with the three old ids; the owned list
 * changes only once the server has accepted. A slot request instead ends in a broadcast, and the
 * fixture's listener then changes the slot locally. Tests therefore step until idle before
 * comparing both sides, and requests that must not be sent are checked by the pending and request
 * counts.
 */
#include <gtest/gtest.h>

#include "RmtServiceFixture.h"
#include "data/GemServiceRmt.h"
#include "data/RmtRequest.h"
#include "foundation/QVMessage.h"

namespace modelstest {
namespace {

// The gem commands against the reference game server. The gem detail window's listener is played by the
// test: on message 3001 for gems it sets the gem into (or takes it out of) the slot.
class GemServiceRmtTest : public RmtServiceTest {
protected:
    void SetUp() override {
        RmtServiceTest::SetUp();
        service = std::make_shared<GemServiceRmt>(gem, proxy, common);
        GemService::SetInstance(service);
        proxy->onGemMergeEnd().AddListener(
            [this](const GemData::GemEntity& g) { merged.push_back(g.uniqueId); });
        // The listener acts on detailGem and not on a gem named in the message, so a slot test has
        // to set it before sending its request. If that id is not owned, the message is only
        // recorded.
        onUse = MessageDispatcher::DelBroadcastDelivery3::FromLambda(
            this, [this](TransArg type, TransArg use, TransArg slot) {
                messages.push_back(type.StringVal() + " " + std::to_string(use.BoolVal()) + " " +
                                   std::to_string(slot.IntVal()));
                if (const auto* g = gem->GetOwnedGemEntity(detailGem)) {
                    if (use.BoolVal())
                        gem->UseGemEntity(slot.IntVal(), *g);
                    else
                        gem->UnuseGemEntity(*g);
                }
            });
        MessageDispatcher::AddListener3(QVMessage::UpdatePlayerInfo::UpdatePlayerExtralInfo, onUse);
    }
    // The listener captures this and is registered outside the fixture, so it goes first, while
    // the models it uses still exist.
    void TearDown() override {
        MessageDispatcher::RemoveListener3(QVMessage::UpdatePlayerInfo::UpdatePlayerExtralInfo, onUse);
        service.reset();
        RmtServiceTest::TearDown();
    }
    // The ids must be owned, since the lookup result is used without a null check. Copies are
    // returned, so the list stays valid when a merge removes the originals.
    std::vector<GemData::GemEntity> Gems(std::initializer_list<const char*> ids) {
        std::vector<GemData::GemEntity> gems;
        for (const char* id : ids) gems.push_back(*gem->GetOwnedGemEntity(id));
        return gems;
    }

    std::shared_ptr<GemServiceRmt> service;
    std::vector<std::string> merged, messages;
    std::string detailGem;
    MessageDispatcher::DelBroadcastDelivery3 onUse;
};

TEST_F(GemServiceRmtTest, AMergeSendsTheThreeGemsAndTheNewOne) {
    service->MergeGems(Gems({"g1", "g2"}));
    EXPECT_EQ(service->PendingCount(), 0u) << "two gems send nothing";
    gem->MergeGems(Gems({"g1", "g2", "g3"}));
    EXPECT_NE(gem->GetOwnedGemEntity("g1"), nullptr) << "the gems stay until the answer";
    ASSERT_TRUE(StepUntilIdle());
    const boost::json::object body = boost::json::parse(server.requests().back().body).as_object();
    EXPECT_EQ(boost::json::serialize(body.at("gemIds")), R"(["g1","g2","g3"])");
    const boost::json::object made = body.at("newGem").as_object();
    EXPECT_EQ(made.at("type"), 1);
    EXPECT_EQ(made.at("level"), 2);
    EXPECT_EQ(made.at("slotId"), 0);
    ASSERT_EQ(merged.size(), 1u);
    // The id announced locally is the one sent in the request, so both sides know the new gem by
    // the same name.
    EXPECT_EQ(merged.front(), made.at("uuid").as_string());
    EXPECT_EQ(gem->GetOwnedGemEntity("g1"), nullptr);
    ASSERT_NE(gem->GetOwnedGemEntity(merged.front()), nullptr);
    EXPECT_EQ(gem->GetOwnedGemEntity(merged.front())->level, 2);
    EXPECT_TRUE(LocalEqualsServer());
}

TEST_F(GemServiceRmtTest, ARefusedOrFailedMergeKeepsTheGems) {
    // g4 is of another type: the server refuses with result 0.
    gem->MergeGems(Gems({"g1", "g2", "g4"}));
    ASSERT_TRUE(StepUntilIdle());
    // The first merge was refused by the server's own rule; this prepared answer makes the second
    // fail at the HTTP level. Both must leave all four gems.
    server.Answer(testsupport::ServerAnswer::HttpStatus(500));
    gem->MergeGems(Gems({"g1", "g2", "g3"}));
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_TRUE(merged.empty());
    EXPECT_EQ(gem->GetOwnedGemCount(), 4);
    EXPECT_EQ(service->PendingCount(), 0u);
    EXPECT_TRUE(RemoteService::HaveFailedRequest(RmtRequest::kStateChangingFlag));
    EXPECT_TRUE(LocalEqualsServer());
}

TEST_F(GemServiceRmtTest, ATopRatingMergeSendsNothing) {
    Seed(R"({"airGemData": {"owned_gems": [{"uuid": "t1", "slotId": 0, "type": 1, "level": 2},
                                           {"uuid": "t2", "slotId": 0, "type": 1, "level": 2},
                                           {"uuid": "t3", "slotId": 0, "type": 1, "level": 2}]}})");
    const size_t before = server.requestCount();
    // Level 2 is the top of the sample table, so the service stops before building a request and
    // there is nothing to step through.
    service->MergeGems(Gems({"t1", "t2", "t3"}));
    EXPECT_EQ(service->PendingCount(), 0u);
    EXPECT_EQ(server.requestCount(), before);
}

TEST_F(GemServiceRmtTest, SlotRequestsCarryTheGemAndReachTheDetailWindow) {
    detailGem = "g4";
    service->UseGemEntity(true, 1, "g4");
    ASSERT_TRUE(StepUntilIdle());
    boost::json::object info =
        boost::json::parse(server.requests().back().body).as_object().at("info").as_object();
    // Comparing the serialized text fixes the order of the fields as well as their values. A
    // useType of 1 sets the gem; taking it out below sends 2.
    EXPECT_EQ(boost::json::serialize(info),
              R"({"systemType":"3","uuid":"g4","useType":1,"slotId":1,"entityId":0,"powerNum":0})");
    // Type 3 stands for gems, then the use flag as 1, then slot 1.
    EXPECT_EQ(messages, std::vector<std::string>{"3 1 1"});
    EXPECT_TRUE(gem->IsUsedGemEntity(*gem->GetOwnedGemEntity("g4")));
    EXPECT_TRUE(LocalEqualsServer());

    service->UseGemEntity(false, 1, "g4");
    ASSERT_TRUE(StepUntilIdle());
    info = boost::json::parse(server.requests().back().body).as_object().at("info").as_object();
    EXPECT_EQ(info.at("useType"), 2);
    EXPECT_EQ(info.at("entityId"), 0);
    EXPECT_FALSE(gem->IsUsedGemEntity(*gem->GetOwnedGemEntity("g4")));
    EXPECT_TRUE(LocalEqualsServer());
}

// Gems synced from the server (a login, a verifying fetch) are stored at once, slots included.
TEST_F(GemServiceRmtTest, SyncedGemsAreStoredAtOnce) {
    Seed(R"({"airGemData": {"owned_gems": [{"uuid": "s1", "slotId": 2, "type": 1, "level": 1}]}})");
    // Read right after the seed, with no further call that could save. The missing g1 shows that a
    // sync replaces the owned list instead of adding to it.
    const std::string stored = Stored("gem");
    EXPECT_NE(stored.find("\"s1\""), std::string::npos) << stored;
    EXPECT_EQ(stored.find("\"g1\""), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"slotId\":2"), std::string::npos) << stored;
}

// Putting a gem into "no socket" (what a full group's first free socket reads as) is refused: the gem
// stays loose on both sides and no change is announced.
TEST_F(GemServiceRmtTest, AGemPutIntoNoSocketIsRefused) {
    // Named here so that a wrongly sent broadcast would really set the gem and make the checks
    // below fail.
    detailGem = "g1";
    service->UseGemEntity(true, 0, "g1");
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(gem->IsUsedGemEntity(*gem->GetOwnedGemEntity("g1")));
    EXPECT_EQ(service->PendingCount(), 0u);
    EXPECT_TRUE(LocalEqualsServer());
}

}  // namespace
}  // namespace modelstest
