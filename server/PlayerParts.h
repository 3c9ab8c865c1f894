#pragma once

#include <boost/json/value.hpp>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/RmtUserDataParts.h"

namespace testsupport {

struct ServerPlayer;

// What the reference server needs of the sample tables to seed a new player the way the client seeds its
// own, and to price and reward the operations.
struct PlayerSeed {
    int32_t stars = 0;
    int32_t diamonds = 0;
    int32_t energy = 0;
    int32_t energyLimit = 30;
    int32_t freeEnergyCount = 5;
    int32_t fighterId = 1;
    int32_t fighterLevel = 1;
    int32_t fighterStar = 0;
    struct Piece {
        int32_t id = 0;
        int32_t compId = 0;
        int32_t place = 0;  // 0: worn nowhere
    };
    std::vector<Piece> equipment;
    // Item type by the tables' item id (stage and chest rewards name items by id).
    std::map<int32_t, int32_t> itemTypeById;
    // Stage rewards by reward id: item id and count.
    std::map<int32_t, std::vector<std::pair<int32_t, int32_t>>> stageRewards;
    struct Activity {
        std::vector<std::pair<int32_t, int32_t>> purchaseCost;  // item type, count
        std::vector<std::pair<int32_t, int32_t>> enterCost;
        int32_t purchaseLimit = 0;
    };
    std::map<int32_t, Activity> activities;
    int32_t energyDiamondCount = 20;
    int32_t energyDiamondCost = 100;
    int32_t adsEnergyCount = 5;
};

// The tables of a configuration folder; defaults where a file is missing or unreadable.
PlayerSeed LoadPlayerSeed(const std::string& configDir);

// Table reading shared by the operations: the parsed file (null when unreadable), its "array" rows, and
// an integer member (the fallback when absent or not a number).
boost::json::value ReadTable(const std::string& path);
const boost::json::array* TableRows(const boost::json::value& table);
int32_t IntOf(const boost::json::object& o, std::string_view key, int32_t fallback = 0);

// A player's data parts live in ServerPlayer::data under their part names ("airCoreData", ...), with the
// chests, gifts, activities and seven-day state beside them. A player without them is seeded as a new
// player first; true then.
bool EnsureParts(ServerPlayer& player, const PlayerSeed& seed, int32_t now);
RmtUserData::VerifiedData ReadParts(const ServerPlayer& player);
void WriteParts(ServerPlayer& player, const RmtUserData::VerifiedData& parts);

}  // namespace testsupport
