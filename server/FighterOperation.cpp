/*
 * Registers the fighter commands, which raise a fighter's level or star or reset both, working
 * directly on the player's fighter records. Each handler finds the owned record and its table row,
 * works out a price, pays, and only then writes the new level or star, so a failure while paying
 * leaves the fighter unchanged. A star position is not stored as an index but found again from the
 * record's star and progress by StarIndex, and Spent uses the same position to work out a reset's
 * refund.
 */
#include "server/FighterOperation.h"

#include "server/GameServer.h"
#include "server/PlayerParts.h"

namespace testsupport {
namespace bj = boost::json;

namespace {

// The reference points into the player's records, so the handlers' writes through it are the
// stored change.
bj::object& OwnedFighter(ServerPlayer& player, int32_t id) {
    bj::object* fighter = FindById(FighterRecords(player), "id", bj::value(id));
    if (!fighter) throw OpFailure{1004, {}};
    return *fighter;
}

const SampleTables::FighterRow& Row(const SampleTables& tables, int32_t id) {
    const auto row = tables.fighters.find(id);
    if (row == tables.fighters.end()) throw OpFailure{1004, {}};
    return row->second;
}

// A missing or non-numeric progress counts as 0.0, and an integer is converted, so a record
// holding 0 and one holding 0.0 match the same star row.
double Progress(const bj::object& fighter) {
    const bj::value* v = fighter.if_contains("star_progress");
    return v && v->is_number() ? v->to_number<double>() : 0.0;
}

// Star and progress together identify a row. The comparison of doubles is exact, which works for
// records written by these commands because they copy the row's own value. No match gives
// starRows.size(), one past the last index.
size_t StarIndex(const SampleTables::FighterRow& row, const bj::object& fighter) {
    for (size_t i = 0; i < row.starRows.size(); ++i)
        if (row.starRows[i].star == IntOf(fighter, "star") && row.starRows[i].progress == Progress(fighter))
            return i;
    return row.starRows.size();
}

// What the fighter's levels and stars above the first cost, handed back on a reset.
SampleTables::Cost Spent(const SampleTables::FighterRow& row, const bj::object& fighter) {
    // A level row here prices the step that reaches it, unlike the equipment rows: level 4 gives
    // back rows 2, 3 and 4. A star row prices the step that leaves it, so a fighter at index 2
    // gives back rows 0 and 1.
    SampleTables::Cost spent;
    for (const auto& [level, cost] : row.levelCost)
        if (level > 1 && level <= IntOf(fighter, "level"))
            spent.insert(spent.end(), cost.begin(), cost.end());
    const size_t at = StarIndex(row, fighter);
    for (size_t i = 0; i < at && i < row.starRows.size(); ++i)
        spent.insert(spent.end(), row.starRows[i].cost.begin(), row.starRows[i].cost.end());
    return spent;
}

// Has to be called after the payment and the write, since it reads the items and the fighter
// record as they are now.
bj::object Result(const char* outcome, ServerPlayer& player, int32_t id, const SampleTables::Cost& cost) {
    bj::object r;
    r[outcome] = 1;
    r["remaining_stars"] = ItemCount(player, 1);
    r["current_items"] = ItemPart(player);
    r["current_fighter_record"] = OwnedFighter(player, id);
    r["fighter_id"] = id;
    r["cost_item"] = ChangeItems(cost);
    return r;
}

}  // namespace

void AddFighterOperation(GameServer& server, std::shared_ptr<const SampleTables> tables) {
    HandleOnParts(server, tables->seed, "UPGRADE_FIGHTER_LEVEL", [tables](OpContext& ctx) {
        ServerPlayer& player = *ctx.player;
        const int32_t id = IntOf(ctx.body, "fighter_id");
        bj::object& fighter = OwnedFighter(player, id);
        const SampleTables::FighterRow& row = Row(*tables, id);
        SampleTables::Cost total;
        int32_t level = IntOf(fighter, "level");
        do {
            const auto cost = row.levelCost.find(level + 1);
            if (cost == row.levelCost.end()) break;
            // The step is tried on a copy, so a level that cannot be paid leaves the total at the
            // levels already won. With 100 held and steps of 40, 50 and 30, the needs are 40, 90
            // and 120; the third fails and 90 is paid.
            SampleTables::Cost next = total;
            next.insert(next.end(), cost->second.begin(), cost->second.end());
            bool affordable = true;
            for (const auto& [type, count] : cost->second) {
                int32_t need = 0;
                for (const auto& [t, c] : next)
                    if (t == type) need += c;
                affordable = affordable && ItemCount(player, type) >= need;
            }
            if (!affordable) break;
            total = std::move(next);
            ++level;
        } while (IntOf(ctx.body, "isUpMaxLv") != 0);
        // Without a gain, an existing row for the next level means the items were short (2001); no
        // row means the top is reached (1004).
        if (level == IntOf(fighter, "level"))
            throw OpFailure{row.levelCost.count(level + 1) ? 2001 : 1004, {}};
        Pay(player, total);
        fighter["level"] = level;
        return bj::value(Result("upgraded_result", player, id, total));
    });

    HandleOnParts(server, tables->seed, "UPGRADE_FIGHTER_STAR", [tables](OpContext& ctx) {
        ServerPlayer& player = *ctx.player;
        const int32_t id = IntOf(ctx.body, "fighter_id");
        bj::object& fighter = OwnedFighter(player, id);
        const SampleTables::FighterRow& row = Row(*tables, id);
        const size_t at = StarIndex(row, fighter);
        // With five rows, index 4 is the last and 4 + 1 >= 5 refuses it. A position that was not
        // found is 5 and is refused by the same test, as is an empty table.
        if (at + 1 >= row.starRows.size()) throw OpFailure{1004, {}};
        const SampleTables::Cost cost = row.starRows[at].cost;
        Pay(player, cost);
        fighter["star"] = row.starRows[at + 1].star;
        fighter["star_progress"] = row.starRows[at + 1].progress;
        return bj::value(Result("upgraded_result", player, id, cost));
    });

    HandleOnParts(server, tables->seed, "RESET_FIGHTER", [tables](OpContext& ctx) {
        ServerPlayer& player = *ctx.player;
        const int32_t id = IntOf(ctx.body, "fid");
        bj::object& fighter = OwnedFighter(player, id);
        const SampleTables::FighterRow& row = Row(*tables, id);
        // Worked out before the level and star are overwritten, as it is derived from them. A
        // fighter still at its first level and star row has nothing to return and is refused.
        const SampleTables::Cost spent = Spent(row, fighter);
        if (spent.empty()) throw OpFailure{1004, {}};
        const SampleTables::Cost price{row.resetCost};
        // The price is taken before the refund is added, so the returned items cannot be used to
        // pay for the reset.
        Pay(player, price);
        for (const auto& [type, count] : spent) AddItem(player, type, count);
        fighter["level"] = 1;
        // A fighter without star rows falls back to star 0 and progress 0.
        fighter["star"] = row.starRows.empty() ? 0 : row.starRows.front().star;
        fighter["star_progress"] = row.starRows.empty() ? 0.0 : row.starRows.front().progress;
        bj::object r;
        r["reset_result"] = 1;
        r["current_items"] = ItemPart(player);
        r["fighter_id"] = id;
        r["add_item"] = 0;
        r["cost_items"] = ItemRecord(price);
        r["got_items"] = ItemRecord(spent);
        return bj::value(std::move(r));
    });
}

}  // namespace testsupport
