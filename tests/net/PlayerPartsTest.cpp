#include <gtest/gtest.h>
#include <httplib.h>

#include <boost/json.hpp>
#include <fstream>
#include <string>

#include "engine/core/Debug.h"
#include "server/GameServer.h"
#include "server/PlayerParts.h"
#include "server/TalentOperation.h"
#include "support/ScratchFolder.h"

namespace {

namespace bj = boost::json;

// A content folder whose base row is the sample's with these members in place of its own.
class SeedFolder {
public:
    explicit SeedFolder(const std::string& members) : folder_("player-seed") {
        std::filesystem::create_directories(dir());
        std::ofstream(dir() / "game_base_config.json")
            << R"({"array": [{"playerStarInit": 500, "default_fighter": 1, )" << members << "}]}";
    }
    std::filesystem::path root() const { return folder_.root(); }
    std::filesystem::path dir() const { return folder_.root() / "Config_QUILLON"; }

private:
    testsupport::ScratchFolder folder_;
};

// The server reads the base row with the game's own record: every value the game takes seeds the same
// fighter, truncated as the game truncates it; a row the game refuses seeds the built-in player and says
// so, and never stops the server.
TEST(PlayerPartsTest, TheBaseRowSeedsThePlayerAsTheGameReadsIt) {
    struct Case {
        const char* members;
        int32_t stars, level, star;
        std::vector<int32_t> equipment;  // component ids of the seeded pieces
        bool refused;
    };
    const Case cases[] = {
        {R"("default_fighter_property": [1.5, 0])", 500, 1, 0, {}, false},
        {R"("default_fighter_property": [2.0, 3.9, 0.5])", 500, 2, 3, {}, false},
        {R"("default_fighter_property": [7])", 500, 7, 0, {}, false},
        {R"("default_fighter_property": [])", 500, 1, 0, {}, false},
        {R"("default_equipment": [101.0, 201], "default_equipment_ids": [1, 2.0])",
         500,
         1,
         0,
         {101, 201},
         false},
        {R"("playerDiamondInit": 1.5)", 0, 1, 0, {}, true},
        {R"("default_fighter_property": ["one"])", 0, 1, 0, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        const SeedFolder folder(c.members);
        engine::LogCapture log;
        const testsupport::PlayerSeed seed = testsupport::LoadPlayerSeed(folder.dir().string());
        EXPECT_EQ(seed.stars, c.stars);
        EXPECT_EQ(seed.fighterLevel, c.level);
        EXPECT_EQ(seed.fighterStar, c.star);
        std::vector<int32_t> comps;
        for (const auto& piece : seed.equipment) comps.push_back(piece.compId);
        EXPECT_EQ(comps, c.equipment);
        EXPECT_EQ(log.Contains(engine::LogType::Error, "game_base_config"), c.refused);

        // The whole server over that content starts and answers.
        testsupport::SetSampleContentFolder(folder.root().string());
        {
            testsupport::GameServer server;
            server.Start();
            server.AddPlayer("P1", "tk1");
        }
        testsupport::SetSampleContentFolder("");
    }
}

// Lists of ids are read as the game reads them: 3.0 is 3; what the game would refuse is left out.
// A new player's gems come from the server's own list, each row repeated by its count; a row of a gem the
// gem table lacks is left out and named.
TEST(PlayerPartsTest, StartingGemsAreTheListsRowsOfKnownGems) {
    const SeedFolder folder(R"("default_fighter_property": [1, 0])");
    std::ofstream(folder.dir() / "gem_def.json")
        << R"({"array": [{"id": 1, "type": 1, "level": 1}, {"id": 3, "type": 2, "level": 1}]})";
    std::ofstream(folder.dir() / "new_player_gems.json")
        << R"({"array": [{"type": 1, "level": 1, "count": 2}, {"type": 9, "level": 1}, {"type": 2, "level": 1}]})";
    engine::LogCapture log;
    const testsupport::PlayerSeed seed = testsupport::LoadPlayerSeed(folder.dir().string());
    std::vector<std::pair<int32_t, int32_t>> gems;
    for (const auto& g : seed.gems) gems.emplace_back(g.type, g.level);
    EXPECT_EQ(gems, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {1, 1}, {2, 1}}));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no gem of type 9 at rating 1"));
    // The sample's new player: three gems of one kind, enough for a merge.
    EXPECT_EQ(testsupport::LoadPlayerSeed(testsupport::SampleConfigDir()).gems.size(), 3u);
}

TEST(PlayerPartsTest, ListsOfIdsTakeWholeNumbersInAnyForm) {
    const SeedFolder folder(R"("default_fighter_property": [1, 0])");
    std::ofstream(folder.dir() / "stage_config.json")
        << R"({"array": [{"id": 10001, "waveId": [100011.0, 100012, 1.5, "x", 5000000000], "dropitemids": [7e0]}]})";
    const testsupport::SampleTables tables = testsupport::LoadSampleTables(folder.dir().string());
    ASSERT_EQ(tables.stages.count(10001), 1u);
    EXPECT_EQ(tables.stages.at(10001).waves, (std::vector<int32_t>{100011, 100012}));
    EXPECT_EQ(tables.stages.at(10001).dropItemIds, (std::vector<int32_t>{7}));
}

// Energy regained with time, by the rule the client's offline services and the hub's countdown follow: a
// point per whole interval below the limit, the rest of an interval carried over; at or above the limit,
// or with the clock set back, nothing is regained.
TEST(PlayerPartsTest, EnergyIsRegainedByWholeIntervalsUpToTheLimit) {
    testsupport::PlayerSeed seed;
    seed.energyLimit = 25;
    seed.energyRecoverInterval = 900;
    constexpr int32_t kNow = 1'800'000'000;
    struct Case {
        int32_t energy, secondsSinceLast;
        int32_t energyAfter, lastAfter, regained;
    };
    const Case cases[] = {
        {24, 1850, 25, kNow, 1},      {20, 1850, 22, kNow - 1850 + 1800, 2},
        {20, 899, 20, kNow - 899, 0}, {25, 5000, 25, kNow, 0},
        {30, 10, 30, kNow, 0},        {20, -100, 20, kNow + 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.energy) + " energy, " + std::to_string(c.secondsSinceLast) + " s");
        RmtUserData::VerifiedData parts;
        parts.airItemData.SetItem("item_energy", c.energy);
        parts.airRunningData.rung_energy_rcvr_time = kNow - c.secondsSinceLast;
        EXPECT_EQ(testsupport::RecoverEnergy(parts, seed, kNow), c.regained);
        EXPECT_EQ(parts.airItemData.Item("item_energy"), c.energyAfter);
        EXPECT_EQ(parts.airRunningData.rung_energy_rcvr_time, c.lastAfter);
    }
}

bj::object PostToParts(const testsupport::GameServer& server, const bj::object& body) {
    httplib::Client client("127.0.0.1", server.port());
    const auto reply =
        client.Post(std::string(testsupport::GameServer::kPath), bj::serialize(body), "application/json");
    if (!reply || reply->status != 200) return {};
    const bj::value parsed = bj::parse(reply->body);
    return parsed.as_object().at("result").as_object();
}

// The server keeps the player's energy as the game counts it: what was regained while away comes with the
// login, and the hub's request for a recovered point is granted only once the point is due.
TEST(PlayerPartsTest, TheServerGivesBackEnergyWithTimeAndOnlyWhenDue) {
    const int32_t interval =
        testsupport::LoadPlayerSeed(testsupport::SampleConfigDir()).energyRecoverInterval;
    ASSERT_GT(interval, 0);
    testsupport::GameServer server;
    constexpr int32_t kStart = 1'800'000'000;
    server.Update([&](testsupport::ServerState& s) { s.info.timestamp = kStart; });
    server.Start();
    const bj::object sys = PostToParts(server, {{"opType", "sysconfig"}});
    const bj::object who = {{"playerID", sys.at("uniquePlayerId")}, {"token", sys.at("token")}};
    auto op = [&](const char* type, bj::object extra = {}) {
        bj::object body = who;
        body["opType"] = type;
        for (const auto& member : extra) body[member.key()] = member.value();
        return PostToParts(server, body);
    };
    ASSERT_TRUE(op("LOGIN").contains("verifiedData"));
    const std::string id(sys.at("uniquePlayerId").as_string());
    // Down to 3 energy at the start.
    server.Update([&](testsupport::ServerState& s) {
        bj::object& data = s.players.at(id).data;
        data["airItemData"].as_object()["item_energy"] = 3;
        data["airRunningData"].as_object()["rung_energy_rcvr_time"] = kStart;
        s.info.timestamp = kStart + interval - 1;
    });
    EXPECT_FALSE(op("GET_ENERGY", {{"acquire_way", 1}}).contains("acquired_result")) << "not due yet";
    server.Update([&](testsupport::ServerState& s) { s.info.timestamp = kStart + interval + 5; });
    const bj::object got = op("GET_ENERGY", {{"acquire_way", 1}});
    ASSERT_TRUE(got.contains("acquired_result")) << bj::serialize(got);
    EXPECT_EQ(got.at("current_energy"), 4);
    EXPECT_EQ(got.at("recover_timestamp"), kStart + interval) << "the 5 s past the point carry over";
    EXPECT_FALSE(op("GET_ENERGY", {{"acquire_way", 1}}).contains("acquired_result")) << "asked twice";

    // Away for three more intervals: the login brings them.
    server.Update([&](testsupport::ServerState& s) { s.info.timestamp = kStart + 4 * interval + 10; });
    const bj::object login = op("LOGIN");
    ASSERT_TRUE(login.contains("verifiedData"));
    EXPECT_EQ(login.at("verifiedData").at("airItemData").at("item_energy"), 7);
    EXPECT_EQ(login.at("verifiedData").at("airRunningData").at("rung_energy_rcvr_time"),
              kStart + 4 * interval);
}

}  // namespace
