#include "server/ProductOperation.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "server/GameServer.h"
#include "server/PlayerParts.h"

namespace testsupport {
namespace bj = boost::json;

namespace {

constexpr int32_t kKindItem = 1, kKindEquip = 2, kKindFighter = 3, kKindGem = 4;

// The player's opening records are the info lists of the parts ("chest_infos", "lucky_lottery_infos",
// "daily_gift_infos"), so a login or a data fetch answers the same counts; a chest or box not opened yet
// gets its record on first use.
constexpr std::string_view kChestInfos = "chest_infos", kLotteryInfos = "lucky_lottery_infos",
                           kDailyGiftInfos = "daily_gift_infos";

bj::object& Opened(ServerPlayer& player, std::string_view book, int32_t id) {
    const bool gift = book == kDailyGiftInfos;
    const std::string_view idKey = gift ? "box_id" : "chest_id";
    bj::value& v = player.data[book];
    if (!v.is_array()) v = bj::array{};
    if (bj::object* found = FindById(v.as_array(), idKey, bj::value(id))) return *found;
    bj::object info;
    info[idKey] = id;
    info["last_open_time"] = 0;
    info["open_count"] = 0;
    if (!gift) {
        info["close_time"] = 0;
        info["fighter_id"] = 0;
        info["show_up_view"] = false;
        info["minimum_num"] = 0;
        info["minimum_type"] = 0;
    }
    v.as_array().push_back(std::move(info));
    return v.as_array().back().as_object();
}

constexpr int32_t kDailyCountSpent = 1001, kCoolingDown = 1003;

// The shop's fighter offer shows the fighter resource chest's free state (17) but opens the fighter family
// chest (27): the family chest's free openings are counted and timed on that record, so the offer's
// cool-down and count follow what was opened, and the answer carries the record the offer reads.
int32_t FreeRecordOf(int32_t chestId) {
    constexpr int32_t kFreeFighterRes = 17, kFreeFighterFamily = 27;
    return chestId == kFreeFighterFamily ? kFreeFighterRes : chestId;
}

// A record's count of openings belongs to the (UTC) day of its last opening: on a later day it starts
// again from nothing. A record without a time of its last opening keeps its count.
bj::object& Today(const OpContext& ctx, bj::object& opened) {
    constexpr int64_t kDay = 86400;
    const int64_t last = IntOf(opened, "last_open_time");
    if (last > 0 && last / kDay < static_cast<int64_t>(NowOf(ctx)) / kDay) opened["open_count"] = 0;
    return opened;
}

// Counts an opening against the daily count (negative: none).
bj::object& CountOpening(OpContext& ctx, std::string_view book, int32_t id, int32_t dailyCount) {
    bj::object& opened = Today(ctx, Opened(*ctx.player, book, id));
    if (dailyCount >= 0 && IntOf(opened, "open_count") >= dailyCount) throw OpFailure{kDailyCountSpent, {}};
    opened["open_count"] = IntOf(opened, "open_count") + 1;
    opened["last_open_time"] = NowOf(ctx);
    return opened;
}

// Refuses an opening whose cool-down since `lastOpen` has not run out yet.
void CheckCoolDown(const OpContext& ctx, int32_t lastOpen, int32_t coolDown) {
    if (coolDown > 0 && lastOpen > 0 && static_cast<int64_t>(NowOf(ctx)) < static_cast<int64_t>(lastOpen) + coolDown)
        throw OpFailure{kCoolingDown, {}};
}

bj::object FighterRecord(const SampleTables& tables, int32_t id) {
    bj::object fighter;
    fighter["id"] = id;
    fighter["level"] = 1;
    const auto row = tables.fighters.find(id);
    const bool hasStars = row != tables.fighters.end() && !row->second.starRows.empty();
    fighter["star"] = hasStars ? row->second.starRows.front().star : 0;
    fighter["star_progress"] = hasStars ? row->second.starRows.front().progress : 0.0;
    fighter["energy"] = 0;
    fighter["next_energy_recover_time"] = 0;
    return fighter;
}

struct Drawn {
    bj::array kinds, converted, itemSets, equips, gems, fighters;
    SampleTables::Cost items;
};

void Grant(OpContext& ctx, const SampleTables& tables, const SampleTables::Draw& draw, Drawn& out) {
    ServerPlayer& player = *ctx.player;
    if (draw.equipId > 0) {
        const int32_t id = NextServerEquipId(player);
        bj::object comp;
        comp["id"] = id;
        comp["comp_id"] = draw.equipId;
        comp["lv"] = draw.equipLv;
        comp["gr"] = draw.equipGr;
        OwnedEquips(player).push_back(comp);
        out.equips.push_back(std::move(comp));
        out.kinds.push_back(kKindEquip);
        out.converted.push_back(0);
        return;
    }
    if (draw.gemId > 0) {
        const auto gem = tables.gems.find(draw.gemId);
        if (gem == tables.gems.end()) return;
        bj::object comp;
        comp["uuid"] = "srv" + std::to_string(NextDraw(player));
        comp["slotId"] = 0;
        comp["type"] = gem->second.first;
        comp["level"] = gem->second.second;
        OwnedGems(player).push_back(comp);
        out.gems.push_back(std::move(comp));
        out.kinds.push_back(kKindGem);
        out.converted.push_back(0);
        return;
    }
    if (draw.fighterId > 0) {
        out.kinds.push_back(kKindFighter);
        if (!FindById(FighterRecords(player), "id", bj::value(draw.fighterId))) {
            bj::object fighter = FighterRecord(tables, draw.fighterId);
            FighterRecords(player).push_back(fighter);
            out.fighters.push_back(std::move(fighter));
            out.converted.push_back(0);
            return;
        }
        // An owned fighter comes as its pieces.
        const auto row = tables.fighters.find(draw.fighterId);
        const std::pair<int32_t, int32_t> pieces =
            row == tables.fighters.end() ? std::pair{0, 0} : row->second.price;
        AddItem(player, pieces.first, pieces.second);
        out.items.push_back(pieces);
        out.itemSets.push_back(ItemRecord({pieces}));
        out.converted.push_back(1);
        return;
    }
    AddItem(player, draw.itemType, draw.count);
    out.items.emplace_back(draw.itemType, draw.count);
    out.itemSets.push_back(ItemRecord({{draw.itemType, draw.count}}));
    out.kinds.push_back(kKindItem);
    out.converted.push_back(0);
}

const SampleTables::Chest& ChestRow(const SampleTables& tables, int32_t id) {
    const auto chest = tables.chests.find(id);
    if (chest == tables.chests.end()) throw OpFailure{1004, {}};
    return chest->second;
}

}  // namespace

void AddProductOperation(GameServer& server, std::shared_ptr<const SampleTables> tables) {
    HandleOnParts(server, tables->seed, "GET_BOX_INFO", [tables](OpContext& ctx) {
        bj::array infos;
        for (const auto& [id, chest] : tables->chests)
            if (chest.chestType != 3) infos.push_back(Today(ctx, Opened(*ctx.player, kChestInfos, id)));
        bj::object r;
        r["chest_infos"] = std::move(infos);
        return bj::value(std::move(r));
    });

    HandleOnParts(server, tables->seed, "OPEN_BOX", [tables](OpContext& ctx) {
        ServerPlayer& player = *ctx.player;
        const int32_t id = IntOf(ctx.body, "chest_id");
        const SampleTables::Chest& chest = ChestRow(*tables, id);
        if (chest.chestType == 3 || chest.rows.empty()) throw OpFailure{1004, {}};
        // The client's "open_by_rv" only says a video was watched; whether an opening is free is this
        // server's to decide: a chest without a price is the free one, held to its own daily count and
        // cool-down, and a priced chest is charged whatever the flag says.
        const bool free = chest.cost.second <= 0;
        // An opening in a row costs less, as the result window shows it: one step for each of at most
        // two earlier openings, never below the floor.
        const int32_t inRow = std::clamp(IntOf(ctx.body, "cont_open_count"), 0, 2);
        const std::pair<int32_t, int32_t> price{
            chest.cost.first,
            std::max(chest.cost.second - chest.discount * inRow, std::min(chest.lowest, chest.cost.second))};
        const SampleTables::Cost cost = free ? SampleTables::Cost{} : SampleTables::Cost{price};
        // Checked before anything changes: a refused opening leaves the player as it was.
        for (const auto& [type, count] : cost)
            if (ItemCount(player, type) < count) throw OpFailure{2001, {}};
        bj::object* record = nullptr;
        if (free) {
            const int32_t recordId = FreeRecordOf(id);
            CheckCoolDown(ctx, IntOf(Opened(player, kChestInfos, recordId), "last_open_time"), chest.openCD);
            record = &CountOpening(ctx, kChestInfos, recordId, chest.dailyCount);
        } else {
            record = &Opened(player, kChestInfos, id);
        }
        bj::object& opened = *record;
        Pay(player, cost);
        Drawn drawn;
        for (int32_t i = 0; i < chest.draws; ++i)
            if (const SampleTables::Draw* draw = DrawRow(player, chest.rows))
                Grant(ctx, *tables, *draw, drawn);
        bj::object r;
        r["collected_result"] = 1;
        r["collected_info"] = opened;
        r["chance_superior_types"] = drawn.kinds;
        r["chance_converted"] = drawn.converted;
        r["collected_items"] = ItemRecord(drawn.items);
        r["collected_items_array"] = drawn.itemSets;
        r["collected_equip_comps"] = drawn.equips;
        r["current_items"] = ItemPart(player);
        r["current_equip_comps"] = drawn.equips.empty() ? bj::array{} : OwnedEquips(player);
        r["collected_gem_comps"] = drawn.gems;
        r["current_gem_comps"] = drawn.gems.empty() ? bj::array{} : OwnedGems(player);
        r["collected_fighters"] = drawn.fighters;
        r["current_fighters"] = drawn.fighters.empty() ? bj::array{} : FighterRecords(player);
        r["exceeded_count"] = 0;
        r["cost_items"] = ItemRecord(cost);
        return bj::value(std::move(r));
    });

    HandleOnParts(server, tables->seed, "GET_LUCKY_LOTTERY", [tables](OpContext& ctx) {
        ServerPlayer& player = *ctx.player;
        const int32_t id = IntOf(ctx.body, "chest_id");
        const SampleTables::Chest& chest = ChestRow(*tables, id);
        if (chest.chestType != 3 || chest.rows.empty()) throw OpFailure{1004, {}};
        // The wheel waits its cool-down between spins as the free chests do.
        CheckCoolDown(ctx, IntOf(Opened(player, kLotteryInfos, id), "last_open_time"), chest.openCD);
        bj::object& opened = CountOpening(ctx, kLotteryInfos, id, chest.dailyCount);
        const SampleTables::Draw* draw = DrawRow(player, chest.rows);
        AddItem(player, draw->itemType, draw->count);
        bj::object r;
        r["collected_result"] = 1;
        r["collected_info"] = opened;
        r["chest_chance_id"] = draw->id;
        r["collected_items"] = ItemRecord({{draw->itemType, draw->count}});
        r["current_items"] = ItemPart(player);
        return bj::value(std::move(r));
    });

    HandleOnParts(server, tables->seed, "GET_DAILY_BOX_INFO", [tables](OpContext& ctx) {
        bj::array infos;
        for (const auto& [id, count] : tables->dailyGiftCount)
            infos.push_back(Today(ctx, Opened(*ctx.player, kDailyGiftInfos, id)));
        bj::object r;
        r["box_infos"] = std::move(infos);
        return bj::value(std::move(r));
    });

    HandleOnParts(server, tables->seed, "OPEN_DAILY_BOX", [tables](OpContext& ctx) {
        ServerPlayer& player = *ctx.player;
        const int32_t id = IntOf(ctx.body, "box_id");
        const auto box = tables->dailyGiftCount.find(id);
        if (box == tables->dailyGiftCount.end() || tables->dailyGiftDraws.empty()) throw OpFailure{1004, {}};
        // The gifts share one cool-down: any gift opened makes every gift wait.
        int32_t lastGift = 0;
        for (const auto& [giftId, count] : tables->dailyGiftCount)
            lastGift = std::max(lastGift, IntOf(Opened(player, kDailyGiftInfos, giftId), "last_open_time"));
        CheckCoolDown(ctx, lastGift, tables->dailyGiftInterval);
        bj::object& opened = CountOpening(ctx, kDailyGiftInfos, id, box->second);
        const SampleTables::Draw* draw = DrawRow(player, tables->dailyGiftDraws);
        AddItem(player, draw->itemType, draw->count);
        bj::object r;
        r["collected_result"] = 1;
        r["collected_info"] = opened;
        r["collected_items"] = ItemRecord({{draw->itemType, draw->count}});
        r["collected_equip_comps"] = bj::array{};
        r["current_items"] = ItemPart(player);
        r["current_equip_comps"] = bj::array{};
        return bj::value(std::move(r));
    });

    auto exchange = [tables](bool battleShop) {
        return [tables, battleShop](OpContext& ctx) {
            ServerPlayer& player = *ctx.player;
            const auto row = tables->store.find(IntOf(ctx.body, "storeItemID"));
            if (row == tables->store.end()) throw OpFailure{1004, {}};
            Pay(player, {row->second.price});
            // The battle shop's goods belong to the running battle, not to the player's items.
            if (!battleShop)
                for (const auto& [type, count] : row->second.goods) AddItem(player, type, count);
            bj::object r;
            r["exchange_result"] = 1;
            r["cost_items"] = ItemRecord({row->second.price});
            r["got_items"] = ItemRecord(row->second.goods);
            return bj::value(std::move(r));
        };
    };
    HandleOnParts(server, tables->seed, "EXCHANGE_ITEMS", exchange(false));
    HandleOnParts(server, tables->seed, "EXCHANGE_BATTLING_ITEMS", exchange(true));

    HandleOnParts(server, tables->seed, "EXCHANGE_FIGHTER", [tables](OpContext& ctx) {
        ServerPlayer& player = *ctx.player;
        const int32_t id = IntOf(ctx.body, "fighter_id");
        const auto row = tables->fighters.find(id);
        if (row == tables->fighters.end() || FindById(FighterRecords(player), "id", bj::value(id)))
            throw OpFailure{1004, {}};
        const SampleTables::Cost price{row->second.price};
        Pay(player, price);
        bj::object fighter = FighterRecord(*tables, id);
        FighterRecords(player).push_back(fighter);
        bj::object r;
        r["exchange_result"] = 1;
        r["current_items"] = ItemPart(player);
        r["fighter_record"] = std::move(fighter);
        r["cost_items"] = ItemRecord(price);
        return bj::value(std::move(r));
    });
}

}  // namespace testsupport
