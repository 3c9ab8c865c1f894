#include "server/PlayerParts.h"

#include <boost/json.hpp>
#include <fstream>
#include <sstream>

#include "config/ItemUtil.h"
#include "engine/json/JsonRecord.h"
#include "server/GameServer.h"

namespace testsupport {
namespace bj = boost::json;

namespace {
std::vector<std::pair<int32_t, int32_t>> Costs(const bj::object& row, std::string_view key) {
    std::vector<std::pair<int32_t, int32_t>> costs;
    if (const bj::value* list = row.if_contains(key); list && list->is_array())
        for (const bj::value& c : list->as_array())
            if (c.is_object())
                costs.emplace_back(IntOf(c.as_object(), "itemType"), IntOf(c.as_object(), "itemCount"));
    return costs;
}
}  // namespace

bj::value ReadTable(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::stringstream text;
    text << in.rdbuf();
    boost::system::error_code ec;
    bj::value parsed = bj::parse(text.str(), ec);
    return ec ? bj::value(nullptr) : parsed;
}

const bj::array* TableRows(const bj::value& table) {
    if (!table.is_object()) return nullptr;
    const bj::value* rows = table.as_object().if_contains("array");
    return rows && rows->is_array() ? &rows->as_array() : nullptr;
}

int32_t IntOf(const bj::object& o, std::string_view key, int32_t fallback) {
    const bj::value* v = o.if_contains(key);
    if (!v) return fallback;
    if (v->is_int64()) return static_cast<int32_t>(v->as_int64());
    if (v->is_uint64()) return static_cast<int32_t>(v->as_uint64());
    if (v->is_double()) return static_cast<int32_t>(v->as_double());
    return fallback;
}

PlayerSeed LoadPlayerSeed(const std::string& configDir) {
    PlayerSeed seed;
    const bj::value base = ReadTable(configDir + "/game_base_config.json");
    std::vector<int32_t> comps, ids;
    if (const bj::array* rows = TableRows(base); rows && !rows->empty() && rows->front().is_object()) {
        const bj::object& row = rows->front().as_object();
        seed.stars = IntOf(row, "playerStarInit");
        seed.diamonds = IntOf(row, "playerDiamondInit");
        seed.energy = IntOf(row, "playerEnergyInit");
        seed.energyLimit = IntOf(row, "playerEnergyLimit", seed.energyLimit);
        seed.freeEnergyCount = IntOf(row, "freeEnergyCount", seed.freeEnergyCount);
        seed.fighterId = IntOf(row, "default_fighter", seed.fighterId);
        seed.energyDiamondCount = IntOf(row, "EnergyDiamondCount", seed.energyDiamondCount);
        seed.energyDiamondCost = IntOf(row, "EnergyDiamondCost", seed.energyDiamondCost);
        seed.adsEnergyCount = IntOf(row, "AdsEnergyCount", seed.adsEnergyCount);
        if (const bj::value* p = row.if_contains("default_fighter_property");
            p && p->is_array() && p->as_array().size() >= 2) {
            seed.fighterLevel = static_cast<int32_t>(p->as_array()[0].to_number<int64_t>());
            seed.fighterStar = static_cast<int32_t>(p->as_array()[1].to_number<int64_t>());
        }
        auto ints = [&](std::string_view key, std::vector<int32_t>& out) {
            if (const bj::value* list = row.if_contains(key); list && list->is_array())
                for (const bj::value& v : list->as_array())
                    if (v.is_int64()) out.push_back(static_cast<int32_t>(v.as_int64()));
        };
        ints("default_equipment", comps);
        ints("default_equipment_ids", ids);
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
    for (size_t i = 0; i < comps.size() && i < ids.size(); ++i) {
        PlayerSeed::Piece piece{ids[i], comps[i], 0};
        for (const auto& [place, type] : places)
            if (!taken[place] && compType.count(comps[i]) && compType[comps[i]] == type) {
                piece.place = place;
                taken[place] = true;
                break;
            }
        seed.equipment.push_back(piece);
    }
    const bj::value itemDefs = ReadTable(configDir + "/item_def.json");
    if (const bj::array* rows = TableRows(itemDefs))
        for (const bj::value& r : *rows)
            if (r.is_object()) seed.itemTypeById[IntOf(r.as_object(), "id")] = IntOf(r.as_object(), "type");
    const bj::value rewardDefs = ReadTable(configDir + "/stage_rewards.json");
    if (const bj::array* rows = TableRows(rewardDefs))
        for (const bj::value& r : *rows) {
            if (!r.is_object()) continue;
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
    core.fighter_records.push_back(fighter);
    using Veltrane::Data::ItemType;
    using Veltrane::Data::ItemUtil;
    parts.airItemData.SetItem(ItemUtil::TypeToKey(ItemType::Star), seed.stars);
    parts.airItemData.SetItem(ItemUtil::TypeToKey(ItemType::Diamond), seed.diamonds);
    parts.airItemData.SetItem(ItemUtil::TypeToKey(ItemType::Energy), seed.energy);
    int32_t* placeFields[] = {nullptr,
                              &parts.airEquipData.equip_place_main,
                              &parts.airEquipData.equip_place_assistant,
                              &parts.airEquipData.equip_place_missile,
                              &parts.airEquipData.equip_place_armor,
                              &parts.airEquipData.equip_place_UAV_L,
                              &parts.airEquipData.equip_place_UAV_R,
                              &parts.airEquipData.equip_place_ultimate_skill};
    for (const PlayerSeed::Piece& piece : seed.equipment) {
        parts.airEquipData.owned_equip_comps.push_back({piece.id, piece.compId, 1, 1});
        if (piece.place >= 1 && piece.place <= 7) *placeFields[piece.place] = piece.id;
    }
    parts.airRunningData.rung_remain_free_energy_count = seed.freeEnergyCount;
    parts.airRunningData.rung_energy_rcvr_time = now;
    parts.seven_days_login_info.current_day = 1;
    WriteParts(player, parts);
    player.data["user_regist_time"] = now;
    return true;
}

RmtUserData::VerifiedData ReadParts(const ServerPlayer& player) {
    return engine::json::FromValue<RmtUserData::VerifiedData>(bj::value(player.data));
}

void WriteParts(ServerPlayer& player, const RmtUserData::VerifiedData& parts) {
    bj::value written = engine::json::ToValue(parts);
    for (auto& member : written.as_object())
        if (member.key() != "isNewPlayer") player.data[member.key()] = member.value();
}

}  // namespace testsupport
