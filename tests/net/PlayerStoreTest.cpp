#include <gtest/gtest.h>

#include <fstream>

#include "server/GameServer.h"
#include "server/PlayerStore.h"
#include "support/ScratchFolder.h"

namespace {

namespace bj = boost::json;
using testsupport::GameServer;
using testsupport::PlayerStore;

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

}  // namespace
