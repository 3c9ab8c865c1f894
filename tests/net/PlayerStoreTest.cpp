#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/core/Debug.h"
#include "server/GameServer.h"
#include "server/PlayerStore.h"
#include "support/ScratchFolder.h"

namespace {

namespace bj = boost::json;
using testsupport::GameServer;
using testsupport::PlayerStore;

// One plain request to the server, as a client without encryption sends it; the reply's "result".
bj::object PostToStore(const GameServer& server, const bj::object& body) {
    httplib::Client client("127.0.0.1", server.port());
    const auto reply = client.Post(std::string(GameServer::kPath), bj::serialize(body), "application/json");
    if (!reply || reply->status != 200) return {};
    return bj::parse(reply->body).at("result").as_object();
}

unsigned Mode(const std::filesystem::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? (st.st_mode & 0777u) : 0u;
}

std::string Text(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The embedded server's players outlive the run: what one server saved, the next one knows.
TEST(PlayerStoreTest, PlayersSavedByOneServerAreKnownToTheNext) {
    testsupport::ScratchFolder folder("player-store");
    const auto file = folder.root() / "players.json";
    GameServer first;
    first.AddPlayer("P100001", "tk1");
    first.Update([](testsupport::ServerState& s) {
        s.nextPlayerNumber = 100002;
        s.nextTokenNumber = 2;
        testsupport::ServerPlayer& p = s.players.at("P100001");
        p.haveMail = true;
        p.mailTotal = 3;
        p.cheatWarningInfo = bj::object{{"reason", "speed"}};
        p.data["airCoreData"] = bj::object{{"curr_level", 4}};
    });
    std::string error;
    ASSERT_TRUE(PlayerStore::Save(first, file, error)) << error;

    GameServer next;
    ASSERT_TRUE(PlayerStore::Load(next, file, error)) << error;
    const testsupport::ServerState state = next.Snapshot();
    EXPECT_EQ(state.nextPlayerNumber, 100002);
    EXPECT_EQ(state.nextTokenNumber, 2);
    ASSERT_EQ(state.players.size(), 1u);
    const testsupport::ServerPlayer& p = state.players.at("P100001");
    EXPECT_EQ(p.token, "tk1");
    EXPECT_TRUE(p.haveMail);
    EXPECT_EQ(p.mailTotal, 3);
    ASSERT_TRUE(p.cheatWarningInfo.has_value());
    EXPECT_EQ(p.cheatWarningInfo->at("reason"), "speed");
    EXPECT_EQ(p.data.at("airCoreData").at("curr_level"), 4);
}

// No file is a first run; an unreadable one is kept aside (never overwritten by the next save) and the
// server starts with what it had.
TEST(PlayerStoreTest, AMissingFileLoadsNothingAndAnUnreadableOneIsMovedAside) {
    testsupport::ScratchFolder folder("player-store");
    const auto file = folder.root() / "players.json";
    GameServer server;
    server.AddPlayer("P1", "tk1");
    std::string error;
    EXPECT_TRUE(PlayerStore::Load(server, file, error));
    EXPECT_EQ(server.Snapshot().players.size(), 1u);

    for (const std::string text : {"{not json", "{\"players\": 3}", "[]"}) {
        std::ofstream(file) << text;
        error.clear();
        EXPECT_FALSE(PlayerStore::Load(server, file, error)) << text;
        EXPECT_NE(error.find("unreadable"), std::string::npos) << error;
        EXPECT_FALSE(std::filesystem::exists(file)) << text;
        auto aside = file;
        aside += ".unreadable";
        std::ifstream kept(aside);
        std::string back((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
        EXPECT_EQ(back, text);
        EXPECT_EQ(server.Snapshot().players.size(), 1u) << "the server keeps what it had";
    }
}

// The process dies without shutting down (its server is never stopped or saved): a server started over
// the same file knows every player and every change the first one answered.
TEST(PlayerStoreTest, EveryChangeIsInTheFileBeforeItsReply) {
    testsupport::ScratchFolder folder("player-store");
    const auto file = folder.root() / "players.json";
    std::string error;
    auto killed = std::make_unique<GameServer>();
    ASSERT_TRUE(PlayerStore::Load(*killed, file, error)) << error;
    killed->Start();
    const bj::object made = PostToStore(*killed, {{"opType", "sysconfig"}});
    const std::string id(made.at("uniquePlayerId").as_string());
    const std::string token(made.at("token").as_string());
    const bj::object saved = PostToStore(*killed, {{"opType", "SAVE_MINOR_DATA"},
                                            {"playerID", id},
                                            {"token", token},
                                            {"airData", {{"airCoreData", {{"sel_stage_id", 10002}}}}}});
    ASSERT_EQ(saved.at("saved_result"), 1);

    GameServer next;  // while the first still runs, as after a kill
    ASSERT_TRUE(PlayerStore::Load(next, file, error)) << error;
    const testsupport::ServerState state = next.Snapshot();
    ASSERT_EQ(state.players.count(id), 1u);
    EXPECT_EQ(state.players.at(id).token, token);
    EXPECT_EQ(state.players.at(id).data.at("airCoreData").at("sel_stage_id"), 10002);
    EXPECT_EQ(state.nextPlayerNumber, killed->Snapshot().nextPlayerNumber);
    killed.reset();
}

// The file holds every player's token: only its owner may read it, however it was written, and a file
// an older run left readable to all is still read and closed at once.
TEST(PlayerStoreTest, ThePlayerFileIsOwnerOnly) {
    testsupport::ScratchFolder folder("player-store");
    const auto file = folder.root() / "players.json";
    std::ofstream(file)
        << R"({"nextPlayerNumber":100002,"nextTokenNumber":2,"players":[{"playerID":"P100001",)"
           R"("token":"tk1","haveMail":false,"mailTotal":0,"purchase_idle_diamond":1,"idle_time":0,)"
           R"("isTugFuelFull":false,"haveGatherCenterNewEvent":false,"isOpenTugFunc":false,)"
           R"("isOpenPiggyBank":false,"data":{}}]})";
    std::filesystem::permissions(file, std::filesystem::perms(0644));
    std::ofstream(folder.root() / "players.json.tmp") << "left by a kill";
    std::filesystem::permissions(folder.root() / "players.json.tmp", std::filesystem::perms(0666));
    GameServer server;
    std::string error;
    ASSERT_TRUE(PlayerStore::Load(server, file, error)) << error;
    EXPECT_EQ(server.Snapshot().players.at("P100001").token, "tk1");
    EXPECT_EQ(Mode(file), 0600u);

    const auto saved = folder.root() / "saved.json";
    ASSERT_TRUE(PlayerStore::Save(server, saved, error)) << error;
    EXPECT_EQ(Mode(saved), 0600u);
    server.AddPlayer("P2", "tk2");
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_NE(Text(file).find("tk2"), std::string::npos);
}

// A change the server cannot keep is not acknowledged: the request fails with the error reply, the
// change is undone, and the file keeps the last good state.
TEST(PlayerStoreTest, AChangeThatCannotBeKeptIsUndoneAndFails) {
    testsupport::ScratchFolder folder("player-store");
    const auto file = folder.root() / "players.json";
    GameServer server;
    server.AddPlayer("P1", "tk1");
    std::string error;
    ASSERT_TRUE(PlayerStore::Load(server, file, error)) << error;
    server.Start();
    PostToStore(server, {{"opType", "sysconfig"}, {"playerID", "P1"}});
    const std::string before = Text(file);
    ASSERT_NE(before.find("\"P1\""), std::string::npos);

    std::filesystem::create_directory(folder.root() / "players.json.tmp");  // no file can be made there
    engine::LogCapture log;
    const bj::object failed = PostToStore(server, {{"opType", "sysconfig"}});
    EXPECT_FALSE(failed.at("Error").as_string().empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "could not be kept"));
    EXPECT_EQ(server.Snapshot().players.size(), 1u);
    EXPECT_EQ(Text(file), before);

    std::filesystem::remove(folder.root() / "players.json.tmp");
    EXPECT_EQ(PostToStore(server, {{"opType", "GET_TIME"}}).count("Error"), 0u) << "the server carries on";
    EXPECT_TRUE(PostToStore(server, {{"opType", "sysconfig"}}).contains("token"));
    EXPECT_EQ(server.Snapshot().players.size(), 2u);
}

}  // namespace
