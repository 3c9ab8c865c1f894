/*
 * Sends request bodies through the service queue to the test's game server, then checks the
 * records read from the replies and the bodies the server received. Each test fills a request
 * record, builds its body, sends it with a typed success callback and steps frames until that
 * callback has stored a result. A service error is reported as a test failure by the error
 * callback, and the wait then ends with the optional still empty. The fixture pins the device id
 * and the app data so that the expected values are known beforehand.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <memory>
#include <optional>
#include <string>

#include "data/DataFixture.h"
#include "data/PostData.h"
#include "data/PostDataExt.h"
#include "data/RmtResults.h"
#include "net/NetFixture.h"
#include "net/SysRmtData.h"

using namespace datatest;
using Service::ServiceError;

namespace {

// The records over the wire: bodies built by the player data, answered by the reference game server and
// read back into result records.
class ServerExchangeTest : public nettest::NetTest {
protected:
    // Preferences are cleared here and again in TearDown, so values stored by one test do not
    // reach the next.
    void SetUp() override {
        NetTest::SetUp();
        engine::PlayerPrefs::DeleteAll();
        UserAttribute::Reset();
        engine::SystemInfo::SetDeviceUniqueIdentifier("device-0001");
        appData = std::make_shared<FixedAppData>();
        GameContext::Register<IAppData>(appData);
    }
    void TearDown() override {
        GameContext::Unregister<IAppData>();
        engine::PlayerPrefs::DeleteAll();
        NetTest::TearDown();
    }

    std::shared_ptr<FixedAppData> appData;
};

TEST_F(ServerExchangeTest, ASystemQueryFindsItsPlayerAndToken) {
    SysRmtData::PostData query;
    query.opType = SysRmtData::OP_SYSCONFIG;
    query.version = "2.0.1";
    query.os = "android";
    query.isTourist = true;
    std::optional<SysRmtData::SysInfoResult> info;
    // The reply arrives through the callback, which writes to a local by reference. The frames
    // have to be stepped before `info` is read.
    ServiceRequest::Send<SysRmtData::SysInfoResult>(
        PostDataExt::Build(query), [&](int32_t, const SysRmtData::SysInfoResult& r) { info = r; },
        [&](int32_t, const ServiceError& e) { ADD_FAILURE() << e.message; });
    ASSERT_TRUE(StepUntil([&] { return info.has_value(); }));
    EXPECT_EQ(info->uniquePlayerId, "device-0001");
    EXPECT_FALSE(info->token.empty());
    // The reply's 1.0.0 differs from the 2.0.1 the query sent, so this value was read from the
    // reply and not echoed.
    EXPECT_EQ(info->version, "1.0.0");
    EXPECT_EQ(server.requests().at(0).body, PostDataExt::ToJson(query));
}

TEST_F(ServerExchangeTest, AFetchReplyWithPartOfThePlayerDataIsReadIntoItsResult) {
    server.AddPlayer("device-0001", "tk1");
    // Answers with just the parts named in the request's dataType. Both expected parts below
    // therefore also prove that both names reached the server.
    server.Handle("FETCH_DATA", [](testsupport::OpContext& ctx) {
        boost::json::object core;
        core["curr_level"] = 9;
        core["player_name"] = "Ann";
        boost::json::object items;
        items["item_star"] = 120;
        items["item_pieces"] =
            boost::json::array{boost::json::object{{"piece_type", 1}, {"id", 3}, {"count", 2}}};
        boost::json::object airData;
        for (const auto& part : ctx.body.at("dataType").as_array()) {
            if (part == "airCoreData") airData["airCoreData"] = core;
            if (part == "airItemData") airData["airItemData"] = items;
        }
        return boost::json::value(boost::json::object{{"airData", airData}});
    });

    PostData::FetchData fetch;
    fetch.opType = PostData::OP_FETCH_DATA;
    fetch.dataType = {std::string(RmtUserData::TypeFlag::STR_CORE),
                      std::string(RmtUserData::TypeFlag::STR_ITEM)};
    std::optional<RmtUserData::FecthDataResult> result;
    ServiceRequest::Send<RmtUserData::FecthDataResult>(
        PostDataExt::Build(fetch), [&](int32_t, const RmtUserData::FecthDataResult& r) { result = r; },
        [&](int32_t, const ServiceError& e) { ADD_FAILURE() << e.code << " " << e.message; });
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));

    EXPECT_EQ(result->airData.airCoreData.curr_level, 9);
    EXPECT_EQ(result->airData.airCoreData.player_name, "Ann");
    EXPECT_EQ(result->airData.airItemData.Item("item_star"), 120);
    EXPECT_EQ(result->airData.airItemData.ToItemBundles(), (std::vector<QVConfig::ItemBundle>{{1, 120}}));
    EXPECT_EQ(result->airData.airItemData.pieceCount(), 1);
    EXPECT_FALSE(result->airData.airEquipData.owned_equip_comps.has_value())
        << "a part the reply lacks stays absent";

    // The test sets neither token, timestamp nor player id on `fetch`. They are filled in before
    // the body leaves, with the token matching the one given to AddPlayer.
    const boost::json::value body = boost::json::parse(server.requests().at(0).body);
    EXPECT_EQ(body.at("token"), "tk1");
    EXPECT_EQ(body.at("timestamp"), RequestTimestamp::Shared().last()) << "the shared stamp source";
    EXPECT_EQ(body.at("playerID"), "device-0001");
}

}  // namespace
