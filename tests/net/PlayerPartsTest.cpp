#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Debug.h"
#include "server/GameServer.h"
#include "server/PlayerParts.h"
#include "server/TalentOperation.h"
#include "support/ScratchFolder.h"

namespace {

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
TEST(PlayerPartsTest, ListsOfIdsTakeWholeNumbersInAnyForm) {
    const SeedFolder folder(R"("default_fighter_property": [1, 0])");
    std::ofstream(folder.dir() / "stage_config.json")
        << R"({"array": [{"id": 10001, "waveId": [100011.0, 100012, 1.5, "x", 5000000000], "dropitemids": [7e0]}]})";
    const testsupport::SampleTables tables = testsupport::LoadSampleTables(folder.dir().string());
    ASSERT_EQ(tables.stages.count(10001), 1u);
    EXPECT_EQ(tables.stages.at(10001).waves, (std::vector<int32_t>{100011, 100012}));
    EXPECT_EQ(tables.stages.at(10001).dropItemIds, (std::vector<int32_t>{7}));
}

}  // namespace
