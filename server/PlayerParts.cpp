/*
 * Reads the config tables into a seed for new players and lookup tables for the operations, and
 * keeps each player's record as one JSON object that both typed and raw code work on.
 * LoadSampleTables gathers the game tables and takes in LoadPlayerSeed's result; table files that
 * cannot be read leave their part empty or at its defaults. HandleOnParts wraps an operation so
 * that EnsureParts seeds the player and AirData fills in missing members before the handler runs.
 * Handlers then either take a typed copy with ReadParts and store it with WriteParts, or change
 * the record in place through the item, equipment, gem and fighter helpers, which all go through
 * AirData.
 */
#include "server/PlayerParts.h"

#include <algorithm>
#include <boost/json.hpp>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>

#include "config/ItemUtil.h"
#include "config/OtherConfig.h"
#include "data/ItemKeys.h"
#include "engine/core/Debug.h"
#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/Math.h"
#include "engine/text/Utf.h"
#include "foundation/CodingUtil.h"
#include "foundation/Settings.h"
#include "server/GameServer.h"

namespace testsupport {
namespace bj = boost::json;

namespace {
// Where the player's record keeps the UTC day of the last login, for the seven-day login.
constexpr const char* kSevenDaysLoginDay = "seven_days_login_day";
// Timestamps are in seconds, so dividing one by this gives a UTC day number: 172799 is still day
// 1, 172800 is day 2.
constexpr int32_t kDaySec = 86400;

// A row's list of item bundles as (item type, count) pairs.
std::vector<std::pair<int32_t, int32_t>> Costs(const bj::object& row, std::string_view key) {
    std::vector<std::pair<int32_t, int32_t>> costs;
    // A missing key or a value that is not a list gives an empty cost, which Pay accepts as
    // nothing to pay.
    if (const bj::value* list = row.if_contains(key); list && list->is_array())
        for (const bj::value& c : list->as_array())
            if (c.is_object())
                costs.emplace_back(IntOf(c.as_object(), "itemType"), IntOf(c.as_object(), "itemCount"));
    return costs;
}
}  // namespace

// Gives a JSON null both for a file that cannot be opened and for text that does not parse, so
// callers cannot tell the two apart. TableRows turns that null into a null pointer, and the loops
// over the rows are then skipped.
bj::value ReadTable(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::stringstream text;
    text << in.rdbuf();
    boost::system::error_code ec;
    bj::value parsed = bj::parse(text.str(), ec);
    return ec ? bj::value(nullptr) : parsed;
}

// The pointer leads into the given table and is valid only while that table lives, which is why
// callers keep the table in a named local for the whole loop.
const bj::array* TableRows(const bj::value& table) {
    if (!table.is_object()) return nullptr;
    const bj::value* rows = table.as_object().if_contains("array");
    return rows && rows->is_array() ? &rows->as_array() : nullptr;
}

// Reads a number whatever JSON kind it was written as, with true and false as 1 and 0. A null, a
// text, a list or an object counts as missing and gives the fallback.
int32_t IntOf(const bj::object& o, std::string_view key, int32_t fallback) {
    const bj::value* v = o.if_contains(key);
    if (!v) return fallback;
    if (v->is_int64()) return static_cast<int32_t>(v->as_int64());
    if (v->is_uint64()) return static_cast<int32_t>(v->as_uint64());
    if (v->is_double()) return engine::Math::SaturatingToInt32(v->as_double());
    if (v->is_bool()) return v->as_bool() ? 1 : 0;
    return fallback;
}

// A missing member, one that is not a text and an empty text all come back as the empty string.
std::string TextOf(const bj::object& o, std::string_view key) {
    const bj::value* v = o.if_contains(key);
    return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

// A timestamp set in the server state takes precedence over the system clock, so energy recovery
// and day changes can be run at a chosen time.
int32_t NowOf(const OpContext& ctx) {
    return ctx.state.info.timestamp ? *ctx.state.info.timestamp : static_cast<int32_t>(std::time(nullptr));
}

namespace {
// The base row as the game reads it, with the game's own record and conversions, so a value the game
// accepts seeds the same player on both sides; none when the table is missing or the game would refuse it.
std::optional<GameBaseConfig> ReadBaseRow(const std::string& configDir) {
    const bj::value table = ReadTable(configDir + "/game_base_config.json");
    // A missing or unparsable table ends here without a log entry; only a table that parses but
    // fails the conversion is logged below.
    if (table.is_null()) return std::nullopt;
    try {
        GameBaseConfigArray rows = engine::json::FromValue<GameBaseConfigArray>(table, "game_base_config");
        if (rows.array.empty()) return std::nullopt;
        // Only the first row counts; later rows are ignored.
        return std::move(rows.array.front());
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("the reference server cannot read game_base_config as the game "
                                            "does, so its players start from the built-in seed: ") +
                                e.what());
        return std::nullopt;
    }
}
}  // namespace

// Brings the list to exactly kSevenDays entries, padding with 0 or cutting the tail, and the day
// into 1 to kSevenDays, so current_day - 1 is a valid index into claimed_rewards afterwards.
void NormaliseSevenDays(RmtUserData::SevenDaysLoginInfo& days) {
    days.claimed_rewards.resize(kSevenDays, 0);
    days.current_day = std::clamp(days.current_day, 1, kSevenDays);
}

// Moves the login day on by one step when the UTC day has changed since the stored one. The day
// mark goes straight into player.data, while current_day changes only in the caller's parts, so
// the caller has to store those with WriteParts for the step to last.
void AdvanceSevenDays(ServerPlayer& player, RmtUserData::VerifiedData& parts, int32_t now) {
    RmtUserData::SevenDaysLoginInfo& days = parts.seven_days_login_info;
    NormaliseSevenDays(days);
    const int32_t today = now / kDaySec;
    // A player without a stored day is treated as having logged in today, so the first call only
    // records the day and does not advance.
    const int32_t last = IntOf(player.data, kSevenDaysLoginDay, today);
    // Missed days do not count: with a stored day of 100 and today 103, current_day goes from 2 to
    // 3, not to 5. The last day is a ceiling and does not wrap round to the first.
    if (today > last) days.current_day = std::min(days.current_day + 1, kSevenDays);
    player.data[kSevenDaysLoginDay] = today;
}

namespace {

// The seven-day table is stored scrambled as the client reads it: UTF-16 after a byte-order mark, the
// scrambler's header, then the body XORed with the table key. A plain table is read as it is.
bj::value ReadScrambledTable(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string text = bytes;
    // The bytes FF FE mark little-endian UTF-16. Without them the bytes go to the parser
    // unchanged.
    if (bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFF &&
        static_cast<uint8_t>(bytes[1]) == 0xFE) {
        // Each unit is built low byte first, so the bytes 41 00 become 0x0041 whatever the byte
        // order of the machine. The two mark bytes are skipped, and an odd byte at the end is
        // dropped by the division.
        std::u16string units((bytes.size() - 2) / 2, u'\0');
        for (size_t i = 0; i < units.size(); ++i)
            units[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 + 2 * i]) |
                                             (static_cast<uint8_t>(bytes[3 + 2 * i]) << 8));
        const std::u16string key = engine::Utf8ToUtf16(Settings::Get(CodingUtil::ScrambleKeySetting));
        std::optional<std::u16string> plain;
        try {
            // There are three outcomes: a decrypted text, no value, in which case the units are
            // taken as plain text below, or an exception, which makes the table count as
            // unreadable.
            plain = CodingUtil::CharXorDecrypt(units, key);
        } catch (const std::exception&) {
            return nullptr;
        }
        text = engine::Utf16ToUtf8(plain ? *plain : units);
    }
    boost::system::error_code ec;
    bj::value parsed = bj::parse(text, ec);
    return ec ? bj::value(nullptr) : parsed;
}

// Reads a single bundle object, not a list as Costs does, and gives zero or one pair. A bundle
// whose type or count is not positive is treated as no reward.
std::vector<std::pair<int32_t, int32_t>> ItemsOf(const bj::object& row, const char* key) {
    std::vector<std::pair<int32_t, int32_t>> items;
    const bj::value* bundle = row.if_contains(key);
    if (bundle == nullptr || !bundle->is_object()) return items;
    const int32_t type = IntOf(bundle->as_object(), "itemType");
    const int32_t count = IntOf(bundle->as_object(), "itemCount");
    if (type > 0 && count > 0) items.emplace_back(type, count);
    return items;
}

}  // namespace

// Each table fills its own part of the seed, but the order matters for equipment: the component
// types must be read before pieces are placed, and the starting pieces must be in the seed before
// the stock is numbered after them.
PlayerSeed LoadPlayerSeed(const std::string& configDir) {
    PlayerSeed seed;
    // Rows are keyed by their day, so of two rows for the same day the later one replaces the
    // earlier.
    const bj::value sevenDays = ReadScrambledTable(configDir + "/seven_days_login_config.txt");
    if (const bj::array* rows = TableRows(sevenDays))
        for (const bj::value& r : *rows)
            if (r.is_object())
                seed.sevenDays[IntOf(r.as_object(), "day")] = {ItemsOf(r.as_object(), "rewards"),
                                                               ItemsOf(r.as_object(), "extraRewards")};
    // Parallel lists: entry i of one gives the component and entry i of the other the id of the
    // same piece. Both stay empty when the base row cannot be read, and the player then has no
    // starting equipment.
    std::vector<int32_t> comps, ids;
    if (const std::optional<GameBaseConfig> row = ReadBaseRow(configDir)) {
        seed.stars = row->playerStarInit;
        seed.diamonds = row->playerDiamondInit;
        seed.energy = row->playerEnergyInit;
        seed.energyLimit = row->playerEnergyLimit;
        seed.energyRecoverInterval = row->playerEnergyRecoverInterval;
        seed.freeEnergyCount = row->freeEnergyCount;
        seed.fighterId = row->default_fighter;
        seed.energyDiamondCount = row->EnergyDiamondCount;
        seed.energyDiamondCost = row->EnergyDiamondCost;
        seed.adsEnergyCount = row->AdsEnergyCount;
        // The level and star a new fighter starts at, truncated as the game truncates them.
        const std::vector<float>& property = row->default_fighter_property;
        seed.fighterLevel = property.size() > 0 ? engine::Math::SaturatingToInt32(property[0]) : 1;
        seed.fighterStar = property.size() > 1 ? engine::Math::SaturatingToInt32(property[1]) : 0;
        comps = row->default_equipment;
        ids = row->default_equipment_ids;
    }
    // The place a piece is worn in: the first free place that takes its component type.
    std::map<int32_t, int32_t> compType;
    const bj::value compDefs = ReadTable(configDir + "/equip_comp_def.json");
    if (const bj::array* rows = TableRows(compDefs))
        for (const bj::value& r : *rows)
            if (r.is_object()) compType[IntOf(r.as_object(), "id")] = IntOf(r.as_object(), "compType");
    std::vector<std::pair<int32_t, int32_t>> places;  // place id, component type it takes
    const bj::value placeDefs = ReadTable(configDir + "/equip_place_def.json");
    if (const bj::array* rows = TableRows(placeDefs))
        for (const bj::value& r : *rows)
            if (r.is_object())
                places.emplace_back(IntOf(r.as_object(), "id"), IntOf(r.as_object(), "canEquipped"));
    std::map<int32_t, bool> taken;
    // Pairs are made only up to the shorter list; an entry without its partner is left out.
    for (size_t i = 0; i < comps.size() && i < ids.size(); ++i) {
        PlayerSeed::Piece piece{ids[i], comps[i], 0};
        // With places 5 and 6 both taking type 3, the first piece of type 3 goes to 5, the second
        // to 6, and a third keeps place 0 and is owned but not worn. The count test comes before
        // the lookup because compType[...] would insert an unknown component as type 0, which
        // could then match a place.
        for (const auto& [place, type] : places)
            if (!taken[place] && compType.count(comps[i]) && compType[comps[i]] == type) {
                piece.place = place;
                taken[place] = true;
                break;
            }
        seed.equipment.push_back(piece);
    }
    // Rows of {"type", "level", "count"}; a row of a gem the gem table lacks would give the player a gem
    // the game cannot show, so only rows the table has are taken.
    std::set<std::pair<int32_t, int32_t>> gemDefs;
    // The known (type, level) pairs have to be collected before the new player's gems are read,
    // since each of those is checked against them.
    const bj::value gemTable = ReadTable(configDir + "/gem_def.json");
    if (const bj::array* rows = TableRows(gemTable))
        for (const bj::value& r : *rows)
            if (r.is_object()) gemDefs.emplace(IntOf(r.as_object(), "type"), IntOf(r.as_object(), "level"));
    const bj::value newPlayerGems = ReadTable(configDir + "/new_player_gems.json");
    if (const bj::array* rows = TableRows(newPlayerGems))
        for (const bj::value& r : *rows) {
            if (!r.is_object()) continue;
            const PlayerSeed::Gem gem{IntOf(r.as_object(), "type"), IntOf(r.as_object(), "level")};
            if (!gemDefs.count({gem.type, gem.level})) {
                engine::Debug::LogError("new_player_gems: no gem of type " + std::to_string(gem.type) +
                                        " at rating " + std::to_string(gem.level) + " in gem_def; left out");
                continue;
            }
            // A row without a count gives one gem, a count of zero or less gives none, and a large
            // count is capped, so a count of 250 gives 100 gems.
            for (int32_t n = std::min(IntOf(r.as_object(), "count", 1), 100); n > 0; --n) seed.gems.push_back(gem);
        }
    // This server's sample players also hold a stock of spare parts in the bag (enough to try the compose
    // window's merge, quick upgrade and transfer), numbered after the starting ones, with their grades by
    // position (grade 1 where none is given).
    const bj::value baseTable = ReadTable(configDir + "/game_base_config.json");
    // The stock is taken from the raw JSON row and not from GameBaseConfig, so it is still added
    // when ReadBaseRow refuses the table.
    if (const bj::array* rows = TableRows(baseTable); rows && !rows->empty() && rows->front().is_object()) {
        const bj::object& base = rows->front().as_object();
        int32_t nextId = 0;
        // Numbering goes on from the highest starting id so that no stock piece shares an id with
        // a starting one: after starting ids 1, 2 and 7 the first stock piece is 8.
        for (const PlayerSeed::Piece& piece : seed.equipment) nextId = std::max(nextId, piece.id);
        const bj::value* stock = base.if_contains("sample_stock_equipment");
        const bj::value* grades = base.if_contains("sample_stock_equipment_grades");
        if (stock && stock->is_array())
            for (size_t i = 0; i < stock->as_array().size(); ++i) {
                const bj::value& comp = stock->as_array()[i];
                // A skipped entry uses up no id, but it keeps its position, so the grades that
                // follow still line up with their own components.
                if (!comp.is_int64() || !compType.count(static_cast<int32_t>(comp.as_int64()))) continue;
                PlayerSeed::Piece piece{++nextId, static_cast<int32_t>(comp.as_int64()), 0};
                if (grades && grades->is_array() && i < grades->as_array().size()) {
                    const bj::value& g = grades->as_array()[i];
                    // Only whole grades from 2 to 99 are taken; anything else leaves the piece at
                    // its default grade.
                    if (g.is_int64() && g.as_int64() > 1 && g.as_int64() < 100) piece.grade = static_cast<int32_t>(g.as_int64());
                }
                seed.equipment.push_back(piece);
            }
    }
    const bj::value itemDefs = ReadTable(configDir + "/item_def.json");
    if (const bj::array* rows = TableRows(itemDefs))
        for (const bj::value& r : *rows)
            if (r.is_object()) seed.itemTypeById[IntOf(r.as_object(), "id")] = IntOf(r.as_object(), "type");
    const bj::value rewardDefs = ReadTable(configDir + "/stage_rewards.json");
    if (const bj::array* rows = TableRows(rewardDefs))
        for (const bj::value& r : *rows) {
            if (!r.is_object()) continue;
            // The bare lookup creates the entry, so a reward id with no items is present with an
            // empty list and can be told apart from an id the table does not have.
            seed.stageRewards[IntOf(r.as_object(), "id")];
            if (const bj::value* list = r.as_object().if_contains("rewards"); list && list->is_array())
                for (const bj::value& item : list->as_array())
                    if (item.is_object())
                        seed.stageRewards[IntOf(r.as_object(), "id")].emplace_back(
                            IntOf(item.as_object(), "itemId"), IntOf(item.as_object(), "itemCount"));
        }
    const bj::value activityDefs = ReadTable(configDir + "/activity_config.json");
    if (const bj::array* rows = TableRows(activityDefs))
        for (const bj::value& r : *rows) {
            if (!r.is_object()) continue;
            const bj::object& o = r.as_object();
            PlayerSeed::Activity& a = seed.activities[IntOf(o, "id")];
            a.purchaseCost = Costs(o, "countPurchaseConsume");
            a.enterCost = Costs(o, "enterConsume");
            a.purchaseLimit = IntOf(o, "countPurchaseLimit");
        }
    return seed;
}

// Credits the energy regained since the last recovery time and returns how much was added. With an
// interval of 300, a last time of 1000, now at 1700 and 10 energy, it adds 2 and moves the last
// time to 1600, so the 100 seconds left over count towards the next point.
int32_t RecoverEnergy(RmtUserData::VerifiedData& parts, const PlayerSeed& seed, int32_t now) {
    const std::string& key = Veltrane::Data::ItemUtil::TypeToKey(Veltrane::Data::ItemType::Energy);
    const int32_t energy = parts.airItemData.Item(key);
    int32_t& last = parts.airRunningData.rung_energy_rcvr_time;
    // At or above the limit the recovery time follows the clock, so time spent full is not paid
    // out once energy is used. Energy above the limit is kept as it is.
    if (energy >= seed.energyLimit) {
        last = now;
        return 0;
    }
    // A clock set back regains nothing and takes nothing.
    if (seed.energyRecoverInterval <= 0 || now <= last) return 0;
    // Widened before subtracting, because the difference of two 32-bit times can pass 32 bits.
    const int64_t gain = (static_cast<int64_t>(now) - last) / seed.energyRecoverInterval;
    if (gain <= 0) return 0;
    // Once the limit is reached the leftover seconds are dropped and recovery starts afresh from
    // now. With 28 of 30 energy and a gain of 5, the result is 30 and the return value 2.
    if (energy + gain > seed.energyLimit) {
        last = now;
        parts.airItemData.SetItem(key, seed.energyLimit);
        return seed.energyLimit - energy;
    }
    // Moved on by whole intervals and not to now; otherwise frequent calls would throw away the
    // part of an interval already waited.
    last = static_cast<int32_t>(last + gain * seed.energyRecoverInterval);
    parts.airItemData.SetItem(key, static_cast<int32_t>(energy + gain));
    return static_cast<int32_t>(gain);
}

// Gives a player the starting parts once and returns true only when it did so. The presence of
// airItemData marks a player as seeded, so anything that creates that member earlier prevents the
// seeding.
bool EnsureParts(ServerPlayer& player, const PlayerSeed& seed, int32_t now) {
    if (player.data.contains("airItemData")) return false;
    RmtUserData::VerifiedData parts;
    RmtUserData::CoreData& core = parts.airCoreData;
    core.curr_level = 1;
    core.prev_level = 1;
    core.curr_stage_reward_id = 1;
    core.curr_guide_id = -1;
    core.fighter_id = seed.fighterId;
    core.player_name = player.playerID;
    RmtUserData::FighterRcd fighter;
    fighter.id = seed.fighterId;
    fighter.level = seed.fighterLevel;
    fighter.star = seed.fighterStar;
    core.fighter_records.emplace().push_back(fighter);
    using Veltrane::Data::ItemType;
    using Veltrane::Data::ItemUtil;
    parts.airItemData.SetItem(ItemUtil::TypeToKey(ItemType::Star), seed.stars);
    parts.airItemData.SetItem(ItemUtil::TypeToKey(ItemType::Diamond), seed.diamonds);
    parts.airItemData.SetItem(ItemUtil::TypeToKey(ItemType::Energy), seed.energy);
    // Indexed by place id, which starts at 1, so slot 0 is a filler: a piece with place 4 is
    // written to equip_place_armor.
    int32_t* placeFields[] = {nullptr,
                              &parts.airEquipData.equip_place_main,
                              &parts.airEquipData.equip_place_assistant,
                              &parts.airEquipData.equip_place_missile,
                              &parts.airEquipData.equip_place_armor,
                              &parts.airEquipData.equip_place_UAV_L,
                              &parts.airEquipData.equip_place_UAV_R,
                              &parts.airEquipData.equip_place_ultimate_skill};
    // The lists are there even when the seed leaves them empty: an empty list is what the player owns.
    auto& owned = parts.airEquipData.owned_equip_comps.emplace();
    for (const PlayerSeed::Piece& piece : seed.equipment) {
        owned.push_back({piece.id, piece.compId, 1, piece.grade});
        // Pieces with place 0 are owned but not worn. The range test also keeps a place id from
        // the config that lies outside 1 to 7 from indexing past the array.
        if (piece.place >= 1 && piece.place <= 7) *placeFields[piece.place] = piece.id;
    }
    // The list is there even when the seed gives no gems: an empty list is what the player owns.
    auto& gems = parts.airGemData.owned_gems.emplace();
    for (size_t i = 0; i < seed.gems.size(); ++i) {
        RmtUserData::GemComp gem;
        // Numbered from 1 within the player, so two gems of the same type and level can still be
        // told apart. The ids repeat from one player to the next.
        gem.uuid = "starter-gem-" + std::to_string(i + 1);
        gem.type = seed.gems[i].type;
        gem.level = seed.gems[i].level;
        gems.push_back(std::move(gem));
    }
    parts.airRunningData.rung_remain_free_energy_count = seed.freeEnergyCount;
    // Recovery starts counting from the moment of creation; an earlier time would give energy for
    // a period before the player existed.
    parts.airRunningData.rung_energy_rcvr_time = now;
    parts.seven_days_login_info.current_day = 1;
    NormaliseSevenDays(parts.seven_days_login_info);
    // Records the creation day as the last login day, so AdvanceSevenDays leaves the player on day
    // 1 until the next UTC day.
    player.data[kSevenDaysLoginDay] = now / kDaySec;
    WriteParts(player, parts);
    // Set after WriteParts, so the written parts cannot overwrite it.
    player.data["user_regist_time"] = now;
    return true;
}

// Gives a separate typed copy: changes to it reach the player only through WriteParts. A record
// that does not convert throws, and the exception is left to the caller.
RmtUserData::VerifiedData ReadParts(const ServerPlayer& player) {
    return engine::json::FromValue<RmtUserData::VerifiedData>(bj::value(player.data));
}

// Replaces each written member as a whole and leaves the others, such as the last login day and
// the draw seed, untouched. References taken earlier into a replaced member, for example from
// ItemPart or OwnedEquips, are no longer valid after this call.
void WriteParts(ServerPlayer& player, const RmtUserData::VerifiedData& parts) {
    bj::value written = engine::json::ToValue(parts);
    for (auto& member : written.as_object())
        if (member.key() != "isNewPlayer") player.data[member.key()] = member.value();
}

namespace {

// Returns a copy of the rows because the table is a local that ends with the call. This also lets
// callers loop directly over the result.
bj::array ReadRows(const std::string& path) {
    const bj::value table = ReadTable(path);
    const bj::array* rows = TableRows(table);
    return rows ? *rows : bj::array{};
}

// Returns a reference into the object, or to one shared empty list when the member is missing or
// not a list, so callers can loop without a check. The object must outlive the reference.
const bj::array& ArrayOf(const bj::object& o, std::string_view key) {
    static const bj::array empty;
    const bj::value* v = o.if_contains(key);
    return v && v->is_array() ? v->as_array() : empty;
}

// The whole numbers of a list as the game reads a list of int fields: 3 and 3.0 alike; what the game
// would refuse (a fraction, a text, a number past 32 bits) is left out.
std::vector<int32_t> IntsOf(const bj::object& o, std::string_view key) {
    std::vector<int32_t> out;
    for (const bj::value& v : ArrayOf(o, key)) {
        int64_t wide = 0;
        if (engine::json::ToInt64(v, wide) == engine::json::Conversion::Ok && wide >= INT32_MIN &&
            wide <= INT32_MAX)
            out.push_back(static_cast<int32_t>(wide));
    }
    return out;
}

// A missing or malformed bundle gives (0, 0). Type 0 then stands for no price, and the store rows
// below are filtered on it.
std::pair<int32_t, int32_t> Bundle(const bj::object& o, std::string_view key) {
    const bj::value* v = o.if_contains(key);
    if (!v || !v->is_object()) return {0, 0};
    return {IntOf(v->as_object(), "itemType"), IntOf(v->as_object(), "itemCount")};
}

// The server record's key of an item type; empty for a type without one.
std::string KeyOf(int32_t itemType) { return std::string(ItemKeys::TypeToKey(itemType).value_or("")); }

}  // namespace

// The order of the loops is part of the result: item types must be loaded before the chest, daily
// gift and store rows look them up, and the chests before their draw rows. Most tables are keyed
// by assignment, so of two rows with the same key the later one stays.
SampleTables LoadSampleTables(const std::string& dir) {
    SampleTables t;
    for (const bj::value& row : ReadRows(dir + "/item_def.json"))
        if (row.is_object()) t.itemTypeById[IntOf(row.as_object(), "id")] = IntOf(row.as_object(), "type");
    for (const bj::value& row : ReadRows(dir + "/equip_comp_def.json"))
        if (row.is_object()) t.compGroup[IntOf(row.as_object(), "id")] = IntOf(row.as_object(), "group", 1);
    for (const bj::value& row : ReadRows(dir + "/equip_attr_levels.json")) {
        if (!row.is_object()) continue;
        const bj::object& o = row.as_object();
        t.equipLevelCost[{IntOf(o, "group"), IntOf(o, "levelValue")}] = Costs(o, "updConsumeItems");
    }
    for (const bj::value& row : ReadRows(dir + "/equip_stage.json")) {
        if (!row.is_object()) continue;
        const bj::object& o = row.as_object();
        SampleTables::GradeRow grade;
        grade.maxLevel = IntOf(o, "maxLevel");
        grade.rollbackTo = IntOf(o, "rollbackTo");
        for (const bj::value& m : ArrayOf(o, "materialId"))
            if (m.is_object())
                grade.materials.emplace_back(IntOf(m.as_object(), "equipMatId"),
                                             IntOf(m.as_object(), "equipMatCount"));
        for (const bj::value& m : ArrayOf(o, "rollbackMaterial"))
            if (m.is_object())
                grade.rollbackMaterials.emplace_back(IntOf(m.as_object(), "equipMatId"),
                                                     IntOf(m.as_object(), "equipMatCount"));
        // The total number of parts over all cost entries: entries asking for 2 and 1 give 3. A
        // negative count adds nothing and cannot lower the sum.
        for (const bj::value& c : ArrayOf(o, "cost"))
            if (c.is_object()) grade.partsAsked += std::max(0, IntOf(c.as_object(), "equipCount"));
        for (const bj::value& c : ArrayOf(o, "rollbackSelf"))
            if (c.is_object())
                grade.rollbackSelf.push_back({IntOf(c.as_object(), "equipGr"), IntOf(c.as_object(), "equipLv"),
                                              IntOf(c.as_object(), "equipCount")});
        t.grades[{IntOf(o, "group"), IntOf(o, "grade")}] = std::move(grade);
    }
    for (const bj::value& row : ReadRows(dir + "/fighter_def.json")) {
        if (!row.is_object()) continue;
        const bj::object& o = row.as_object();
        SampleTables::FighterRow fighter;
        for (const bj::value& level : ArrayOf(o, "attrLevels"))
            if (level.is_object())
                fighter.levelCost[IntOf(level.as_object(), "levelValue")] =
                    Costs(level.as_object(), "updConsumeItems");
        for (const bj::value& star : ArrayOf(o, "starLevels")) {
            if (!star.is_object()) continue;
            const bj::object& s = star.as_object();
            const bj::value* progress = s.if_contains("progress");
            // Kept in file order, unlike the level costs, which are keyed by level. The progress
            // may be written as 1 or 0.5; anything that is not a number becomes 0.
            fighter.starRows.push_back(
                {IntOf(s, "levelValue"),
                 progress && progress->is_number() ? progress->to_number<double>() : 0.0,
                 Costs(s, "updConsumeItems")});
        }
        fighter.resetCost = Bundle(o, "FighterReset");
        fighter.price = Bundle(o, "getRequiredItems");
        t.fighters[IntOf(o, "id")] = std::move(fighter);
    }
    for (const bj::value& row : ReadRows(dir + "/gem_def.json")) {
        if (!row.is_object()) continue;
        const bj::object& o = row.as_object();
        t.gems[IntOf(o, "id")] = {IntOf(o, "type"), IntOf(o, "level")};
        // The highest level found in the table, not the number of rows, so gaps between levels do
        // not matter.
        t.gemMaxRating = std::max(t.gemMaxRating, IntOf(o, "level"));
    }
    for (const bj::value& row : ReadRows(dir + "/open_chest_config.json")) {
        if (!row.is_object()) continue;
        const bj::object& o = row.as_object();
        SampleTables::Chest chest;
        chest.chestType = IntOf(o, "chestType");
        chest.dailyCount = IntOf(o, "dailyCount");
        chest.openCD = IntOf(o, "openCD");
        // Only chests of this consume type get a cost; the others keep the defaults of Chest. For
        // the discount and the lowest price only the count of the bundle is kept.
        if (IntOf(o, "consumeType") == 2) {
            chest.cost = Bundle(o, "itemConsumed");
            chest.discount = Bundle(o, "contOpenItemDiscount").second;
            chest.lowest = Bundle(o, "itemConsumedLowest").second;
        }
        // A chest gives at least one draw, even when its table says zero or less.
        chest.draws = std::max(1, IntOf(o, "drawCount", 1));
        // Replaces the whole entry, including its draw rows, so the loop over
        // open_chest_chance.json has to come after this one.
        t.chests[IntOf(o, "id")] = std::move(chest);
    }
    for (const bj::value& row : ReadRows(dir + "/open_chest_chance.json")) {
        if (!row.is_object()) continue;
        const bj::object& o = row.as_object();
        SampleTables::Draw draw;
        draw.id = IntOf(o, "id");
        draw.weight = IntOf(o, "weights");
        const int32_t itemId = IntOf(o, "itemID");
        // An item id missing from item_def.json yields type 0, as a row without an item does.
        draw.itemType = itemId > 0 ? t.itemTypeById[itemId] : 0;
        draw.count = IntOf(o, "count", 1);
        draw.equipId = IntOf(o, "equipID");
        draw.equipLv = IntOf(o, "equipLv", 1);
        draw.equipGr = IntOf(o, "equipGr", 1);
        draw.gemId = IntOf(o, "gemID");
        draw.fighterId = IntOf(o, "fighterID");
        // A chest id without a row in open_chest_config.json still gets an entry here, one with
        // draw rows and otherwise default values.
        t.chests[IntOf(o, "chestID")].rows.push_back(draw);
    }
    for (const bj::value& row : ReadRows(dir + "/daily_gift_config.json"))
        if (row.is_object())
            t.dailyGiftCount[IntOf(row.as_object(), "id")] = IntOf(row.as_object(), "openCount");
    for (const bj::value& row : ReadRows(dir + "/item_drop_def.json")) {
        if (!row.is_object()) continue;
        const bj::object& o = row.as_object();
        const int32_t itemId = IntOf(o, "itemId");
        if (itemId <= 0) continue;
        // The gift count is the lower bound of the drop definition, so a given row yields the same
        // amount each time.
        t.dailyGiftDraws.push_back({IntOf(o, "dropWeight"), t.itemTypeById[itemId], IntOf(o, "countMin")});
    }
    // The position in the list carries the meaning: the rows are taken in file order and no level
    // number is stored with them.
    for (const bj::value& row : ReadRows(dir + "/user_level_config.json"))
        if (row.is_object()) t.levelExp.push_back(IntOf(row.as_object(), "requiredExp"));
    // Collects the goods of each row from the list "goods" and from the single bundle "number",
    // both through addGood, which leaves out bundles without an item id.
    auto storeRows = [&](const std::string& file, bool battleShop) {
        for (const bj::value& row : ReadRows(dir + "/" + file)) {
            if (!row.is_object()) continue;
            const bj::object& o = row.as_object();
            SampleTables::StoreRow item;
            item.battleShop = battleShop;
            item.price = Bundle(o, "price");
            auto addGood = [&](const bj::object& g) {
                const int32_t itemId = IntOf(g, "itemId");
                if (itemId > 0) item.goods.emplace_back(t.itemTypeById[itemId], IntOf(g, "itemCount"));
            };
            for (const bj::value& g : ArrayOf(o, "goods"))
                if (g.is_object()) addGood(g.as_object());
            if (const bj::value* n = o.if_contains("number"); n && n->is_object()) addGood(n->as_object());
            // Rows without a price type are not sold and are left out. Unlike the assignments
            // above, emplace keeps the first of two rows with the same id.
            if (item.price.first > 0)
                t.store.emplace(IntOf(o, "id") + (battleShop ? 1000 : 0), std::move(item));
        }
    };
    storeRows("store.json", false);
    // Weights by definition id. Definitions without an item are included here, though the daily
    // gift draws above leave them out, because a group refers to definitions by id alone.
    std::map<int32_t, int32_t> dropWeights;
    for (const bj::value& row : ReadRows(dir + "/item_drop_def.json"))
        if (row.is_object()) dropWeights[IntOf(row.as_object(), "id")] = IntOf(row.as_object(), "dropWeight");
    for (const bj::value& row : ReadRows(dir + "/item_drop_group.json")) {
        if (!row.is_object()) continue;
        // The lookup creates the group even if none of its definitions is known; DrawRow answers
        // such an empty list with a null pointer.
        std::vector<SampleTables::Draw>& group = t.dropGroups[IntOf(row.as_object(), "id")];
        // An id listed twice is added twice and so has double the chance.
        for (const int32_t d : IntsOf(row.as_object(), "DropID")) {
            const auto weight = dropWeights.find(d);
            // A definition the table does not have cannot be dropped.
            if (weight == dropWeights.end()) continue;
            SampleTables::Draw draw;
            draw.id = weight->first;
            draw.weight = weight->second;
            group.push_back(draw);
        }
    }
    // The tower's stages are entered and settled as the main ones are.
    for (const char* table : {"/stage_config.json", "/tower_stage_config.json"}) {
        for (const bj::value& row : ReadRows(dir + table)) {
            if (!row.is_object()) continue;
            const bj::object& o = row.as_object();
            SampleTables::Stage stage;
            stage.waves = IntsOf(o, "waveId");
            stage.dropItemIds = IntsOf(o, "dropitemids");
            stage.cost = Bundle(o, "runConsume");
            t.stages[IntOf(o, "id")] = std::move(stage);
        }
    }
    if (const std::optional<GameBaseConfig> row = ReadBaseRow(dir)) {
        t.transferFreeCount = row->equip_transfer_free_count;
        t.transferCost = row->equip_transfer_cost;
    }
    t.seed = LoadPlayerSeed(dir);
    // An interval that is not positive keeps the default of SampleTables.
    if (const std::optional<GameBaseConfig> base = ReadBaseRow(dir); base && base->dailyGiftIntervalTime > 0)
        t.dailyGiftInterval = base->dailyGiftIntervalTime;
    return t;
}

// Registers a handler that can rely on a complete player record. The seed and the handler are held
// by the lambda itself, so they need not outlive this call on the caller's side. The operation
// must come with a player, since ctx.player is dereferenced without a check.
void HandleOnParts(GameServer& server, const PlayerSeed& seed, std::string opType,
                   std::function<bj::value(OpContext&)> handler) {
    server.Handle(std::move(opType), [seed, handler = std::move(handler)](OpContext& ctx) {
        // EnsureParts has to run before AirData: AirData creates an empty airItemData when there
        // is none, and EnsureParts would then take the player as seeded and give nothing.
        EnsureParts(*ctx.player, seed, NowOf(ctx));
        AirData(*ctx.player);
        return handler(ctx);
    });
}

// Returns player.data itself after filling in what is missing. Once the members exist a further
// call inserts nothing, which is why the helpers below can call it each time while references from
// an earlier call are still held.
bj::object& AirData(ServerPlayer& player) {
    // Every member the operations keep is made here at once: a reference into the player's data must not
    // be moved by a later insertion while an operation holds it.
    for (std::string_view book : {"chest_infos", "lucky_lottery_infos", "daily_gift_infos"})
        if (!player.data.contains(book)) player.data[book] = bj::array{};
    if (!player.data.contains(kSettledBattles)) player.data[kSettledBattles] = bj::array{};
    // Null means not started yet: NextServerEquipId and NextDraw look for an integer and begin
    // from their own first value otherwise.
    for (std::string_view counter : {"draw_seed", "next_equip_id", "next_battle", "equip_exchange_num"})
        if (!player.data.contains(counter)) player.data[counter] = nullptr;
    bj::object& o = player.data;
    // A player seeded by EnsureParts has every part; these only stand in where a part went missing.
    for (std::string_view part : {"airCoreData", "airItemData", "airEquipData", "airGemData"})
        if (!o.contains(part) || !o.at(part).is_object()) o[part] = bj::object{};
    return o;
}

namespace {
// Creates the list when it is missing and replaces a value of another kind with an empty one.
// Creating it can move the other members of the part, so take references to those after this call
// and not before.
bj::array& ListIn(bj::object& part, std::string_view key) {
    bj::value& v = part[key];
    if (!v.is_array()) v = bj::array{};
    return v.as_array();
}
}  // namespace

bj::object& ItemPart(ServerPlayer& player) { return AirData(player)["airItemData"].as_object(); }
bj::array& OwnedEquips(ServerPlayer& player) {
    return ListIn(AirData(player)["airEquipData"].as_object(), "owned_equip_comps");
}
bj::array& OwnedGems(ServerPlayer& player) {
    return ListIn(AirData(player)["airGemData"].as_object(), "owned_gems");
}
bj::array& FighterRecords(ServerPlayer& player) {
    return ListIn(AirData(player)["airCoreData"].as_object(), "fighter_records");
}

// A type without a record key counts as zero owned, so Pay refuses a positive cost in such a type.
int32_t ItemCount(ServerPlayer& player, int32_t itemType) {
    const std::string key = KeyOf(itemType);
    return key.empty() ? 0 : IntOf(ItemPart(player), key);
}

// The delta may be negative and the result is not limited at zero; Pay checks the balance before
// it subtracts. A type without a record key is ignored.
void AddItem(ServerPlayer& player, int32_t itemType, int32_t delta) {
    const std::string key = KeyOf(itemType);
    if (key.empty()) return;
    bj::object& items = ItemPart(player);
    items[key] = IntOf(items, key) + delta;
}

// A piece is identified by its type and id together, since the same id may occur under two piece
// types.
int32_t PieceCount(ServerPlayer& player, int32_t pieceType, int32_t id) {
    for (const bj::value& p : ListIn(ItemPart(player), "item_pieces"))
        if (p.is_object() && IntOf(p.as_object(), "piece_type") == pieceType &&
            IntOf(p.as_object(), "id") == id)
            return IntOf(p.as_object(), "count");
    return 0;
}

// Adds to the entry with the same type and id, or appends one that starts at the delta. An entry
// that reaches zero stays in the list, and PieceCount reports it like a missing one.
void AddPiece(ServerPlayer& player, int32_t pieceType, int32_t id, int32_t delta) {
    bj::array& pieces = ListIn(ItemPart(player), "item_pieces");
    for (bj::value& p : pieces) {
        if (!p.is_object()) continue;
        bj::object& o = p.as_object();
        if (IntOf(o, "piece_type") == pieceType && IntOf(o, "id") == id) {
            o["count"] = IntOf(o, "count") + delta;
            return;
        }
    }
    bj::object piece;
    piece["piece_type"] = pieceType;
    piece["id"] = id;
    piece["count"] = delta;
    pieces.push_back(std::move(piece));
}

// Checks the whole cost before taking anything, so a failure leaves the player unchanged: with a
// cost of 5 of one item and 3 of another, and 10 and 2 owned, it throws 2001 and the first item
// still stands at 10.
void Pay(ServerPlayer& player, const SampleTables::Cost& cost) {
    for (const auto& [type, count] : cost)
        if (ItemCount(player, type) < count) throw OpFailure{2001, {}};
    for (const auto& [type, count] : cost) AddItem(player, type, -count);
}

// Gives one object per pair in the order of the cost, and does not merge pairs of the same type,
// as ItemRecord does.
bj::array ChangeItems(const SampleTables::Cost& cost) {
    bj::array items;
    for (const auto& [type, count] : cost) {
        bj::object item;
        item["itemCount"] = count;
        item["itemType"] = type;
        items.push_back(std::move(item));
    }
    return items;
}

// Sums pairs of the same type under their record key, so counts of 5 and 3 give one member of 8.
// Types without a key are left out, and the piece list is present but empty.
bj::object ItemRecord(const SampleTables::Cost& items) {
    bj::object record;
    for (const auto& [type, count] : items) {
        const std::string key = KeyOf(type);
        if (!key.empty()) record[key] = IntOf(record, key) + count;
    }
    record["item_pieces"] = bj::array{};
    return record;
}

// Compares JSON values, so the same search serves number and text ids, but the text "7" does not
// match the number 7. The first match is returned, and the pointer holds only until the list is
// changed.
bj::object* FindById(bj::array& list, std::string_view idKey, const bj::value& id) {
    for (bj::value& v : list)
        if (v.is_object()) {
            const bj::value* own = v.as_object().if_contains(idKey);
            if (own && *own == id) return &v.as_object();
        }
    return nullptr;
}

// The first call gives 1000000, the next 1000001, and the counter is stored in the player's
// record. Starting there keeps these ids apart from starting equipment numbered below that value.
int32_t NextServerEquipId(ServerPlayer& player) {
    constexpr int32_t kFirstServerEquipId = 1000000;
    bj::value& next = player.data["next_equip_id"];
    const int32_t id = next.is_int64() ? static_cast<int32_t>(next.as_int64()) : kFirstServerEquipId;
    next = id + 1;
    return id;
}

uint32_t NextDraw(ServerPlayer& player) {
    // A linear congruential step over the player's stored seed: the draws repeat run after run.
    bj::value& seed = player.data["draw_seed"];
    // A player without a stored seed starts at 12345; the step below turns this into 1406932606,
    // and the call returns 5495830. Players with the same seed therefore see the same sequence.
    uint64_t s = seed.is_int64() ? static_cast<uint64_t>(seed.as_int64()) : 12345u;
    // The mask keeps 31 bits, so the state fits the signed integer it is stored as, and the next
    // product stays within 64 bits.
    s = (s * 1103515245u + 12345u) & 0x7fffffffu;
    seed = static_cast<int64_t>(s);
    // The low bits of such a generator repeat after short cycles, so eight are dropped. The result
    // is at most 8388607.
    return static_cast<uint32_t>(s >> 8);
}

// Picks a row with a chance in proportion to its weight. With weights 10, 0 and 30 and a draw of
// 5495830, the remainder by 40 is 30; subtracting 10 leaves 20, 0 leaves 20, and 30 takes it below
// zero, so the third row is chosen. The pointer leads into the given list.
const SampleTables::Draw* DrawRow(ServerPlayer& player, const std::vector<SampleTables::Draw>& rows) {
    int64_t total = 0;
    for (const auto& row : rows) total += std::max(0, row.weight);
    if (rows.empty()) return nullptr;
    // Without any positive weight the first row is taken and no draw is used up, so the player's
    // sequence does not move on.
    if (total <= 0) return &rows.front();
    int64_t pick = static_cast<int64_t>(NextDraw(player) % static_cast<uint32_t>(total));
    for (const auto& row : rows) {
        pick -= std::max(0, row.weight);
        if (pick < 0) return &row;
    }
    return &rows.back();
}

// Merges the given parts into an existing player's record inside one server update; an unknown
// player id throws from at().
void SeedPlayerParts(GameServer& server, const std::string& playerID, const bj::object& parts) {
    server.Update([&](ServerState& state) {
        ServerPlayer& player = state.players.at(playerID);
        // The given parts make up the player: a player without parts starts from empty ones, not from a
        // new player's.
        if (!player.data.contains("airItemData")) WriteParts(player, RmtUserData::VerifiedData{});
        // This follows the check for airItemData because AirData would create that member.
        // Afterwards the member exists, so a later EnsureParts leaves the player as set here.
        bj::object& air = AirData(player);
        for (const auto& member : parts) {
            // The merge goes one level deep. When both sides are objects, only the named fields
            // change and the others stay; a list inside a part, such as the owned gems, is
            // replaced as a whole.
            if (member.value().is_object() && air.contains(member.key()) &&
                air.at(member.key()).is_object()) {
                bj::object& into = air[member.key()].as_object();
                for (const auto& field : member.value().as_object()) into[field.key()] = field.value();
            } else {
                // Covers members the record lacks and those where either side is not an object;
                // the given value then takes the place of the old one.
                air[member.key()] = member.value();
            }
        }
    });
}

}  // namespace testsupport
