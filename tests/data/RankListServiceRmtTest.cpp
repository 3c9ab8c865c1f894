#include <gtest/gtest.h>

#include <algorithm>
#include <boost/json.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/PostData.h"
#include "data/PostDataExt.h"
#include "data/RankListFixture.h"
#include "data/RankListServiceRmt.h"
#include "net/Md5Codec.h"

using namespace ranklisttest;
using testsupport::ServerAnswer;

namespace {

using RankListServiceRmtTest = RankListTest;

TEST_F(RankListServiceRmtTest, TheSignDigestsThePowerAColonAndThePlayerId) {
    EXPECT_EQ(RankListServiceRmt::SignText(12345, "P100001"), "12345:P100001");
    EXPECT_EQ(RankListServiceRmt::SignText(-7, "x"), "-7:x");
    EXPECT_EQ(RankListServiceRmt::Sign(12345, "P100001"), Md5Codec::GetMD5FromStr("12345:P100001"));

    RankListService::GetInstance().FetchRankList(12345);
    ASSERT_TRUE(Received(1));
    const boost::json::object body = SentBody(0);
    EXPECT_EQ(body.at("opType"), "FETCH_RANK_LIST");
    EXPECT_EQ(body.at("playerID"), kPlayer);
    EXPECT_EQ(body.at("token"), "tk1");
    EXPECT_EQ(body.at("combatPower"), 12345);
    EXPECT_EQ(body.at("sign").as_string(), Md5Codec::GetMD5FromStr(std::string("12345:") + kPlayer));
    // The base fields first, then the power and the sign.
    std::vector<std::string> names;
    for (const auto& member : body) names.emplace_back(member.key());
    EXPECT_EQ(names, (std::vector<std::string>{"gameID", "token", "timestamp", "opType", "playerID",
                                               "combatPower", "sign"}));
    // Asked without the waiting panel; the server accepted the sign.
    EXPECT_EQ(std::count(waitPanel.begin(), waitPanel.end(), true), 0);
    EXPECT_EQ(received.at(0).result, 1);
}

TEST_F(RankListServiceRmtTest, TheReplyRanksThePlayersByTheirSentPower) {
    AddRankedPlayer("P-high", 20000, "Ann");
    AddRankedPlayer("P-low", 5000);

    RankListService::GetInstance().FetchRankList(12345);
    ASSERT_TRUE(Received(1));
    ASSERT_EQ(received.size(), 1u);
    const RankListResult& r = received[0];
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.myRank, 2);
    ASSERT_EQ(r.rankListDatas.size(), 3u);
    EXPECT_EQ(r.rankListDatas[0].userName, "Ann");
    EXPECT_EQ(r.rankListDatas[0].userCombatPower, 20000);
    EXPECT_EQ(r.rankListDatas[1].userName, kPlayer);
    EXPECT_EQ(r.rankListDatas[1].userCombatPower, 12345);
    EXPECT_EQ(r.rankListDatas[2].userName, "P-low");
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(r.rankListDatas[static_cast<size_t>(i)].userRank, i + 1);
    EXPECT_EQ(r.pointServer, testsupport::kRankPointServer);
    EXPECT_EQ(r.serverIndex, testsupport::kRankServerIndex);
    EXPECT_EQ(r.serverName, testsupport::kRankServerName);
}

TEST_F(RankListServiceRmtTest, TwoRequestsRaiseTwoEventsInReplyOrder) {
    AddRankedPlayer("P-high", 20000);
    RankListService::GetInstance().FetchRankList(100);
    RankListService::GetInstance().FetchRankList(30000);
    ASSERT_TRUE(Received(2));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].myRank, 2);
    EXPECT_EQ(received[1].myRank, 1);
    EXPECT_EQ(received[1].rankListDatas.at(0).userCombatPower, 30000);
    EXPECT_EQ(SentBody(0).at("combatPower"), 100);
    EXPECT_EQ(SentBody(1).at("combatPower"), 30000);
}

TEST_F(RankListServiceRmtTest, AFailedOrCutRequestRaisesOneFailureEvent) {
    struct Case {
        const char* name;
        std::optional<ServerAnswer> answer;  // none: the request is dropped before it is sent
    };
    const std::string unreadable = testsupport::GameServer::EncodeReply(
        R"({"result":{"result":1,"rankListDatas":7},"response":"FETCH_RANK_LIST","desc":"success"})");
    const std::vector<Case> cases = {
        {"failure reply", ServerAnswer::Fail(105)}, {"HTTP error", ServerAnswer::HttpStatus(500)},
        {"connection cut", ServerAnswer::Drop()},   {"unreadable ranking", ServerAnswer::Body(unreadable)},
        {"dropped from the queue", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        received.clear();
        const size_t before = server.requestCount();
        if (c.answer) server.Answer(*c.answer);
        RankListService::GetInstance().FetchRankList(12345);
        if (!c.answer) RemoteService::ClearRequestQueue();
        ASSERT_TRUE(Received(1));
        Step(3);
        ASSERT_EQ(received.size(), 1u);
        const RankListResult& r = received[0];
        EXPECT_EQ(r.result, -1);
        EXPECT_EQ(r.myRank, -1);
        EXPECT_TRUE(r.rankListDatas.empty());
        EXPECT_EQ(r.pointServer, 0);
        EXPECT_EQ(r.serverIndex, 0);
        EXPECT_TRUE(r.serverName.empty());
        EXPECT_EQ(server.requestCount(), before + (c.answer ? 1u : 0u));
    }
    // Nothing was kept of the failed requests: the next one ranks as usual.
    received.clear();
    RankListService::GetInstance().FetchRankList(12345);
    ASSERT_TRUE(Received(1));
    EXPECT_EQ(received.at(0).result, 1);
}

TEST_F(RankListServiceRmtTest, TheServerRefusesASignThatDoesNotMatch) {
    PostData::RankListPostData data;
    data.opType = std::string(PostData::OP_FETCH_RANK_LIST);
    data.combatPower = 12345;
    data.sign = RankListServiceRmt::Sign(12346, kPlayer);
    std::optional<Service::ServiceError> error;
    ServiceRequest::Send<RankListResult>(
        PostDataExt::Build(data), [](int32_t, const RankListResult&) { ADD_FAILURE() << "accepted"; },
        [&](int32_t, const Service::ServiceError& e) { error = e; });
    ASSERT_TRUE(StepUntil([&] { return error.has_value(); }));
    EXPECT_EQ(error->code, static_cast<int32_t>(Service::ServiceError::Type::ServerResponseError));
    EXPECT_FALSE(server.Snapshot().players.at(kPlayer).data.contains(testsupport::kRankPowerKey));
}

}  // namespace
