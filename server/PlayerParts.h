#pragma once

#include <boost/json.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/RmtUserDataParts.h"

namespace testsupport {

class GameServer;
struct OpContext;
struct ServerPlayer;

// What the reference server needs of the sample tables to seed a new player the way the client seeds its
// own, and to price and reward the operations.
struct PlayerSeed {
    int32_t stars = 0;
    int32_t diamonds = 0;
    int32_t energy = 0;
    int32_t energyLimit = 30;
    // Seconds per energy point regained while below the limit.
    int32_t energyRecoverInterval = 900;
    int32_t freeEnergyCount = 5;
    int32_t fighterId = 1;
    int32_t fighterLevel = 1;
    int32_t fighterStar = 0;
    struct Piece {
        int32_t id = 0;
        int32_t compId = 0;
        int32_t place = 0;  // 0: worn nowhere
        int32_t grade = 1;
    };
    std::vector<Piece> equipment;
    // The gems a new player starts with (the reference server's own sample, "new_player_gems.json"): the
    // gem type and rating of each, loose.
    struct Gem {
        int32_t type = 0;
        int32_t level = 0;
    };
    std::vector<Gem> gems;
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
    // The seven-day login by day (1 to 7): the day's items (type, count) and the extra a video adds.
    struct SevenDay {
        std::vector<std::pair<int32_t, int32_t>> rewards;
        std::vector<std::pair<int32_t, int32_t>> extraRewards;
    };
    std::map<int32_t, SevenDay> sevenDays;
    int32_t energyDiamondCount = 20;
    int32_t energyDiamondCost = 100;
    int32_t adsEnergyCount = 5;
};

// The battle ids the server has taken, from the offline battles a login carries or from a settle: a
// battle is applied once whichever way it comes again.
inline constexpr std::string_view kSettledBattles = "settled_battles";

// The tables of a configuration folder; defaults where a file is missing or unreadable.
PlayerSeed LoadPlayerSeed(const std::string& configDir);

// The seven-day login as the client keeps it: the day reached (1 to 7) and one entry per day, 1 once
// claimed. A record of another shape is brought to seven entries. A login on a later UTC day than the last
// one moves the day on by one, never past the seventh.
inline constexpr int32_t kSevenDays = 7;
void NormaliseSevenDays(RmtUserData::SevenDaysLoginInfo& days);
void AdvanceSevenDays(ServerPlayer& player, RmtUserData::VerifiedData& parts, int32_t now);

// Table reading shared by the operations: the parsed file (null when unreadable), its "array" rows, and
// an integer member (the fallback when absent or not a number; a flag counts 1 or 0) or a text member.
boost::json::value ReadTable(const std::string& path);
const boost::json::array* TableRows(const boost::json::value& table);
int32_t IntOf(const boost::json::object& o, std::string_view key, int32_t fallback = 0);
std::string TextOf(const boost::json::object& o, std::string_view key);

// The server's clock: the scripted time stamp when a test set one, the wall clock otherwise.
int32_t NowOf(const OpContext& ctx);

// A player's data parts live in ServerPlayer::data under their part names ("airCoreData", ...), with the
// chests, gifts, activities and seven-day state beside them. A player without them is seeded as a new
// player first; true then.
bool EnsureParts(ServerPlayer& player, const PlayerSeed& seed, int32_t now);
RmtUserData::VerifiedData ReadParts(const ServerPlayer& player);
// The energy regained with time since the running part's last recovery, by the rule the client's offline
// services and the hub's countdown follow: a point per whole interval up to the limit, the part of an
// interval already gone carried over (at or above the limit the recovery moment is now). The points
// regained.
int32_t RecoverEnergy(RmtUserData::VerifiedData& parts, const PlayerSeed& seed, int32_t now);
void WriteParts(ServerPlayer& player, const RmtUserData::VerifiedData& parts);

// What the reference server reads of the sample tables to price, cap and draw the player's commands.
struct SampleTables {
    using Cost = std::vector<std::pair<int32_t, int32_t>>;  // item type, count
    struct GradeRow {
        int32_t maxLevel = 0;
        Cost materials;  // equipment material id, count
        int32_t rollbackTo = 0;
        Cost rollbackMaterials;  // equipment material id, count: what restoring this grade gives back
        struct Copy {
            int32_t grade = 0, level = 0, count = 0;
        };
        std::vector<Copy> rollbackSelf;  // the copies of the part it gives back
        // Raising a part of this grade: the copies it asks for besides the part (materials may stand in).
        int32_t partsAsked = 0;
    };
    struct FighterRow {
        std::map<int32_t, Cost> levelCost;  // by the level reached
        struct StarRow {
            int32_t star = 0;
            double progress = 0;
            Cost cost;  // paid to leave this row
        };
        std::vector<StarRow> starRows;
        std::pair<int32_t, int32_t> resetCost;
        std::pair<int32_t, int32_t> price;  // the exchange price
    };
    struct Draw {
        int32_t id = 0;
        int32_t weight = 0;
        int32_t itemType = 0;
        int32_t count = 0;
        int32_t equipId = 0, equipLv = 0, equipGr = 0;
        int32_t gemId = 0;
        int32_t fighterId = 0;
    };
    struct Chest {
        int32_t chestType = 0;
        int32_t dailyCount = 0;
        int32_t openCD = 0;  // seconds a free opening waits after the last one; 0 or less: none
        std::pair<int32_t, int32_t> cost;
        int32_t discount = 0;  // taken off the price per opening in a row
        int32_t lowest = 0;    // the price's floor
        int32_t draws = 1;     // rewards per opening
        std::vector<Draw> rows;
    };
    struct StoreRow {
        std::pair<int32_t, int32_t> price;
        Cost goods;
        bool battleShop = false;
    };
    struct Stage {
        std::vector<int32_t> waves;
        std::vector<int32_t> dropItemIds;
        std::pair<int32_t, int32_t> cost;
    };

    std::map<int32_t, int32_t> itemTypeById;
    std::map<int32_t, int32_t> compGroup;
    std::map<std::pair<int32_t, int32_t>, Cost> equipLevelCost;  // (group, level): the price of leaving it
    std::map<std::pair<int32_t, int32_t>, GradeRow> grades;      // (group, grade)
    std::map<int32_t, FighterRow> fighters;
    std::map<int32_t, std::pair<int32_t, int32_t>> gems;  // gem id -> type, level
    int32_t gemMaxRating = 0;
    std::map<int32_t, Chest> chests;
    std::map<int32_t, int32_t> dailyGiftCount;
    std::vector<Draw> dailyGiftDraws;
    int32_t dailyGiftInterval = 300;  // every gift waits this long after any gift was opened
    std::map<int32_t, StoreRow> store;
    std::map<int32_t, Stage> stages;
    // The drop groups: each group's drop definitions with their weights.
    std::map<int32_t, std::vector<Draw>> dropGroups;
    std::vector<int32_t> levelExp;  // the experience each level needs, from level 1
    int32_t transferFreeCount = 0;
    int32_t transferCost = 0;
    // What a new player starts with.
    PlayerSeed seed;
};

// The tables of a configuration folder; empty tables where a file is missing or unreadable.
SampleTables LoadSampleTables(const std::string& configDir);

// Registers an operation on the player's parts: a player without them is seeded as a new player first.
void HandleOnParts(GameServer& server, const PlayerSeed& seed, std::string opType,
                   std::function<boost::json::value(OpContext&)> handler);

// The player's parts as JSON, in the shapes a data fetch answers: ServerPlayer::data itself, which holds
// them under their part names (see EnsureParts), with the chest, gift and battle bookkeeping beside them.
boost::json::object& AirData(ServerPlayer& player);
boost::json::object& ItemPart(ServerPlayer& player);
boost::json::array& OwnedEquips(ServerPlayer& player);
boost::json::array& OwnedGems(ServerPlayer& player);
boost::json::array& FighterRecords(ServerPlayer& player);

// Item counts by item type (the server's item key of the type); pieces by kind and id.
int32_t ItemCount(ServerPlayer& player, int32_t itemType);
void AddItem(ServerPlayer& player, int32_t itemType, int32_t delta);
int32_t PieceCount(ServerPlayer& player, int32_t pieceType, int32_t id);
void AddPiece(ServerPlayer& player, int32_t pieceType, int32_t id, int32_t delta);
// Refuses with 2001 (materials) when any count falls short; takes all of it otherwise.
void Pay(ServerPlayer& player, const SampleTables::Cost& cost);
// The answer's list of spent items ([{"itemCount", "itemType"}]).
boost::json::array ChangeItems(const SampleTables::Cost& cost);
// The item record of a cost list ({"item_star": n, ..., "item_pieces": []}).
boost::json::object ItemRecord(const SampleTables::Cost& items);

boost::json::object* FindById(boost::json::array& list, std::string_view idKey, const boost::json::value& id);

// The id of a piece the server makes (a chest's, a settled battle's): far above the ones the client makes.
int32_t NextServerEquipId(ServerPlayer& player);

// The next seeded draw of the player's generator: the same seed gives the same draws on every run.
uint32_t NextDraw(ServerPlayer& player);
// One row drawn by weight; null when there are none.
const SampleTables::Draw* DrawRow(ServerPlayer& player, const std::vector<SampleTables::Draw>& rows);

// Test support: merges the given members into the player's parts ("airItemData", ...) and bookkeeping, as
// a finished login would have left them; a player without parts starts from empty ones. The player must
// be known.
void SeedPlayerParts(GameServer& server, const std::string& playerID, const boost::json::object& airData);

}  // namespace testsupport
