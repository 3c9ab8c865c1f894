#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "server/PlayerParts.h"

namespace testsupport {

class GameServer;

// What the reference server needs of the sample talent tables to price and cap an upgrade, and the
// stars a new player starts with.
struct TalentTables {
    struct Step {
        int32_t levelNeed = 0;
        int32_t costStars = 0;
        std::vector<std::pair<int32_t, int32_t>> limits;  // talent id, level cap at this step
    };
    std::map<int32_t, Step> steps;        // by step id (upgrade count + 1)
    std::map<int32_t, int32_t> levelMax;  // by talent id
    int32_t startStars = 0;
};

// The tables of a configuration folder ("talent_def_config.json", "talent_skill_config.json",
// "game_base_config.json"); empty tables where a file is missing or unreadable.
TalentTables LoadTalentTables(const std::string& configDir);
// The sample content's configuration folder: under the content folder given to SetSampleContentFolder,
// else under ARCLANE_SOURCE_DIR when set, else under the working folder.
std::string SampleConfigDir();
// The content folder whose tables the servers made from now on read (empty: the default above).
void SetSampleContentFolder(const std::string& contentFolder);

// "UPGRADE_SKILL": over the player's data parts (stars, level and talents), seeded like a new player on
// first use. Too few stars
// fail with 2001; no next step, a step above the player's level, or a skill the step does not offer or
// has capped fail with 1004.
void AddTalentOperation(GameServer& server, TalentTables tables, PlayerSeed seed);

}  // namespace testsupport
