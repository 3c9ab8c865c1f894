#include <gtest/gtest.h>
#include <httplib.h>

#include <stdexcept>

#include "engine/core/Debug.h"
#include "server/GameServer.h"

namespace {

namespace bj = boost::json;
using testsupport::GameServer;

bj::object Post(const GameServer& server, const bj::object& body) {
    httplib::Client client("127.0.0.1", server.port());
    const auto reply = client.Post(std::string(GameServer::kPath), bj::serialize(body), "application/json");
    if (!reply || reply->status != 200) return {};
    return bj::parse(reply->body).at("result").as_object();
}

// An operation that throws is answered with the error reply and leaves nothing half done; the reason
// is logged and the server goes on answering.
TEST(GameServerTest, AnOperationThatThrowsFailsItsRequestAndChangesNothing) {
    GameServer server;
    server.Handle(
        "HALF_DONE",
        [](testsupport::OpContext& ctx) -> bj::value {
            ctx.state.nextPlayerNumber += 7;
            ctx.state.players["ghost"].playerID = "ghost";
            return bj::value(bj::array{1.5}).as_array()[0].to_number<int64_t>();
        },
        GameServer::Access::Open);
    server.Start();
    const testsupport::ServerState before = server.Snapshot();
    engine::LogCapture log;
    const bj::object failed = Post(server, {{"opType", "HALF_DONE"}});
    ASSERT_TRUE(failed.contains("Error"));
    EXPECT_FALSE(failed.at("Error").as_string().empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "HALF_DONE"));
    const testsupport::ServerState after = server.Snapshot();
    EXPECT_EQ(after.nextPlayerNumber, before.nextPlayerNumber);
    EXPECT_EQ(after.players.count("ghost"), 0u);
    EXPECT_TRUE(Post(server, {{"opType", "sysconfig"}}).contains("token")) << "the server carries on";
}

}  // namespace
