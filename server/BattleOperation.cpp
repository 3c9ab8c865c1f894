/*
 * Registers three battle commands on the game server, each a handler that changes the ServerPlayer
 * in its context and returns the reply object. ENTER_BATTLE takes the stage's price, numbers the
 * battle from a counter in the player's data and draws the drops. FIGHT_RESULT later walks the
 * reported stages, using a list of settled ids in the same data to add each battle's rewards once.
 * Refusals are thrown as OpFailure before the handler changes the player. The sample tables are
 * shared by the handlers and only read.
 */
#include "server/BattleOperation.h"

#include <string>

#include "server/GameServer.h"
#include "server/PlayerParts.h"

namespace testsupport {
namespace bj = boost::json;

namespace {

constexpr int32_t kDiamond = 14;
constexpr int32_t kEnergy = 2;

// A missing key or a value of another type gives a shared empty array, so callers can loop over
// the result without checking. Otherwise the reference points into `o` and lives no longer than
// it.
const bj::array& ArrayIn(const bj::object& o, std::string_view key) {
    static const bj::array empty;
    const bj::value* v = o.if_contains(key);
    return v && v->is_array() ? v->as_array() : empty;
}

// Makes the list on first use: operator[] inserts a null for a missing key, which is then replaced
// by an empty array. The reference points into the player's data, so what is appended stays there.
bj::array& Settled(ServerPlayer& player) {
    bj::value& v = player.data[kSettledBattles];
    if (!v.is_array()) v = bj::array{};
    return v.as_array();
}

// The level is worked out anew from the total, not stepped up from the stored one. With levelExp
// {100, 200}, a total of 150 pays 100 for level 1 and stops at level 2 with 50 in the level.
void AddExp(const SampleTables& tables, bj::object& core, int64_t exp) {
    const bj::value* total = core.if_contains("exp_total");
    const int64_t sum = (total && total->is_int64() ? total->as_int64() : 0) + exp;
    core["exp_total"] = sum;
    int32_t level = 1;
    int64_t left = sum;
    // levelExp[level - 1] is the price of leaving `level`. The size check comes first and ends the
    // climb one level past the table: with {100, 200}, a total of 350 gives level 3 and leaves 50
    // over.
    while (level <= static_cast<int32_t>(tables.levelExp.size()) && left >= tables.levelExp[level - 1]) {
        left -= tables.levelExp[level - 1];
        ++level;
    }
    // Must be read before curr_level is overwritten on the next line; a player without a level yet
    // counts as level 1.
    core["prev_level"] = IntOf(core, "curr_level", 1);
    core["curr_level"] = level;
    core["exp_in_level"] = left;
}

// Keeps one record for each stage id, made on the first report. The highest wave only rises: with
// 7 stored, a later run of 5 leaves 7.
void AddStageRecord(const SampleTables& tables, bj::object& core, const bj::object& stage) {
    bj::value& list = core["stage_records"];
    if (!list.is_array()) list = bj::array{};
    const int32_t id = IntOf(stage, "stage_id");
    const int32_t waves = IntOf(stage, "passed_wave_count");
    const auto row = tables.stages.find(id);
    // A stage missing from the tables, or one without waves, never counts as finished here;
    // without the empty check, zero passed waves would finish it.
    const bool finished = row != tables.stages.end() && !row->second.waves.empty() &&
                          waves >= static_cast<int32_t>(row->second.waves.size());
    bj::object* record = FindById(list.as_array(), "stage_id", bj::value(id));
    if (!record) {
        bj::object made;
        made["stage_id"] = id;
        made["wave_highest"] = 0;
        made["finished"] = false;
        list.as_array().push_back(std::move(made));
        // Taken after the push, since growing the array may move its elements.
        record = &list.as_array().back().as_object();
    }
    (*record)["wave_highest"] = std::max(IntOf(*record, "wave_highest"), waves);
    (*record)["finished"] = IntOf(*record, "finished") != 0 || finished;
}

}  // namespace

void AddBattleOperation(GameServer& server, std::shared_ptr<const SampleTables> tables) {
    HandleOnParts(server, tables->seed, "ENTER_BATTLE", [tables](OpContext& ctx) {
        ServerPlayer& player = *ctx.player;
        const int32_t stageId = IntOf(ctx.body, "stage_id");
        const auto stage = tables->stages.find(stageId);
        if (stage == tables->stages.end()) throw OpFailure{1004, {}};
        // A price of zero or less becomes an empty cost, so nothing is paid and the reply lists no
        // cost.
        const SampleTables::Cost cost =
            stage->second.cost.second > 0 ? SampleTables::Cost{stage->second.cost} : SampleTables::Cost{};
        // A player leaving the limit regains from this moment on, as the hub's countdown counts.
        if (ItemCount(player, kEnergy) >= tables->seed.energyLimit) {
            // Has to happen before Pay, because the test needs the energy as it was before the
            // price. With a limit of 30, a player at 30 gets a new start time, while one at 25
            // keeps the countdown already running.
            bj::value& running = AirData(player)["airRunningData"];
            if (running.is_object()) running.as_object()["rung_energy_rcvr_time"] = NowOf(ctx);
        }
        // Paying comes before the numbering, so a player with too few items uses up no battle
        // number.
        Pay(player, cost);
        bj::value& next = player.data["next_battle"];
        // The first battle is number 1 and leaves 2 stored for the next. With the player id in
        // front, player "7" gets "B7-1", then "B7-2".
        const int64_t number = next.is_int64() ? next.as_int64() : 1;
        next = number + 1;
        const std::string battleId = "B" + ctx.player->playerID + "-" + std::to_string(number);
        bj::array dropIds, landDrops;
        for (size_t w = 0; w < stage->second.waves.size(); ++w) {
            bj::array ids;
            // The stage's drop groups: one of each group's definitions, drawn by weight, for every wave.
            for (int32_t groupId : stage->second.dropItemIds) {
                const auto group = tables->dropGroups.find(groupId);
                // An unknown group, or one that draws nothing, is left out. The wave still gets
                // its entry, perhaps with an empty list, so both drop lists stay as long as the
                // stage's waves.
                if (group == tables->dropGroups.end()) continue;
                if (const SampleTables::Draw* draw = DrawRow(player, group->second)) ids.push_back(draw->id);
            }
            bj::object wave;
            wave["v"] = std::move(ids);
            dropIds.push_back(std::move(wave));
            bj::object land;
            land["w"] = bj::array{};
            landDrops.push_back(std::move(land));
        }
        bj::object r;
        r["battle_id"] = battleId;
        r["drop_ids"] = std::move(dropIds);
        r["land_drop_data"] = std::move(landDrops);
        r["cost_items"] = ItemRecord(cost);
        return bj::value(std::move(r));
    });

    HandleOnParts(server, tables->seed, "CONSUME_ITEM", [](OpContext& ctx) {
        ServerPlayer& player = *ctx.player;
        const int32_t type = IntOf(ctx.body, "item_type");
        // Checked before paying, so no other item type can be spent through this command.
        if (type != kDiamond && type != kEnergy) throw OpFailure{1004, {}};
        Pay(player, {{type, IntOf(ctx.body, "consumed_count")}});
        bj::object r;
        r["consumed_result"] = 1;
        r["current_items"] = ItemPart(player);
        return bj::value(std::move(r));
    });

    HandleOnParts(server, tables->seed, "FIGHT_RESULT", [tables](OpContext& ctx) {
        ServerPlayer& player = *ctx.player;
        const bj::value* infoValue = ctx.body.if_contains("battleInfo");
        if (!infoValue || !infoValue->is_object()) throw OpFailure{1004, {}};
        const bj::object& info = infoValue->as_object();
        bj::object& air = AirData(player);
        // airCoreData must already be an object; this handler does not create it.
        bj::object& core = air["airCoreData"].as_object();
        bj::array verifiedStages, gotEquips, gotGems;
        SampleTables::Cost gotItems;
        bj::array& settled = Settled(player);
        for (const bj::value& stageValue : ArrayIn(info, "battle_stages")) {
            if (!stageValue.is_object()) continue;
            const bj::object& stage = stageValue.as_object();
            const bj::value battleId(TextOf(stage, "battle_id"));
            // A battle id settles once: a resend of a result already taken adds nothing.
            bool seen = false;
            for (const bj::value& id : settled) seen = seen || id == battleId;
            if (seen) continue;
            // Noted before the rewards are added, so an id that appears twice within one queue
            // also settles just once: the second "B7-1" is found by the loop above.
            settled.push_back(battleId);
            verifiedStages.push_back(IntOf(stage, "stage_id"));
            if (const bj::value* items = stage.if_contains("acquired_items"); items && items->is_object()) {
                for (const auto& member : items->as_object()) {
                    // Only whole-number members are counts to add; item_pieces is passed over by
                    // name.
                    if (member.key() == "item_pieces" || !member.value().is_int64()) continue;
                    bj::object& own = ItemPart(player);
                    own[member.key()] =
                        IntOf(own, member.key()) + static_cast<int32_t>(member.value().as_int64());
                }
            }
            for (const bj::value& equip : ArrayIn(stage, "acquired_equip_comps")) {
                if (!equip.is_object()) continue;
                // The server's id replaces whatever id the client sent, and the owned copy and the
                // one in the reply carry the same number.
                const int32_t id = NextServerEquipId(player);
                bj::object comp = equip.as_object();
                comp["id"] = id;
                OwnedEquips(player).push_back(comp);
                gotEquips.push_back(std::move(comp));
            }
            for (const bj::value& gem : ArrayIn(stage, "acquired_gem_comps")) {
                if (!gem.is_object()) continue;
                OwnedGems(player).push_back(gem);
                gotGems.push_back(gem);
            }
            const bj::value* exp = stage.if_contains("acquired_exp");
            // Missing or non-integer experience counts as 0, but the level fields are still
            // refreshed.
            AddExp(*tables, core, exp && exp->is_int64() ? exp->as_int64() : 0);
            AddStageRecord(*tables, core, stage);
        }
        // Spending the client could not report earlier; never below nothing.
        for (const auto& [type, key] :
             {std::pair{kEnergy, "consumed_energy"}, std::pair{kDiamond, "consumed_diamond"}}) {
            // Runs after the rewards are in, so items won in this queue can cover the spending. A
            // report of 8 with 5 owned takes 5.
            const int32_t spent = std::min(IntOf(info, key), ItemCount(player, type));
            if (spent > 0) AddItem(player, type, -spent);
        }
        // A copy, taken last so that it holds every change above. Clearing isNewPlayer touches the
        // reply only, not the stored data.
        bj::object verified = AirData(player);
        verified["isNewPlayer"] = false;
        bj::object r;
        r["offlineBattleVerifiedState"] = 1;
        r["verifiedData"] = std::move(verified);
        r["verified_stage_ids"] = std::move(verifiedStages);
        r["got_items"] = ItemRecord(gotItems);
        r["got_equips"] = std::move(gotEquips);
        r["got_gems"] = std::move(gotGems);
        return bj::value(std::move(r));
    });
}

}  // namespace testsupport
