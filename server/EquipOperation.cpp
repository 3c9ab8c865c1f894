/*
 * Registers the commands that level, merge, grade, roll back, trade and put on a player's
 * equipment, as handlers that read the request's JSON body and edit the player's JSON records in
 * place. Checks come first, then payment and edits, then the reply: GameServer::Run does not undo
 * changes when a handler throws OpFailure, so a refusal has to come before the first edit. Pieces
 * are reached by id through OwnedEquip, whose references point into the owned array and go stale
 * once a piece is added or erased. Prices and limits come from the shared SampleTables, which the
 * handlers only read.
 */
#include "server/EquipOperation.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "data/ItemKeys.h"
#include "server/GameServer.h"
#include "server/PlayerParts.h"

namespace testsupport {
namespace bj = boost::json;

namespace {

constexpr int32_t kPieceEquip = 2;  // the piece kind of equipment materials
constexpr int32_t kGuideDone = 10;  // the tutorial step after the equipment upgrade

// Returns a reference into the player's owned array, so edits through it change the stored piece.
// Adding or erasing a piece can move the elements; after that the piece has to be looked up again
// by id. Because an unowned id throws 1004, several handlers call this just as an ownership check
// and drop the result.
bj::object& OwnedEquip(ServerPlayer& player, int32_t id) {
    bj::object* equip = FindById(OwnedEquips(player), "id", bj::value(id));
    if (!equip) throw OpFailure{1004, {}};
    return *equip;
}

// Takes the piece out of the owned array and clears the places that still name it, so that no
// place points at a consumed piece. An id that is not in the array erases nothing; the callers
// check ownership beforehand.
void RemoveEquip(ServerPlayer& player, int32_t id) {
    bj::array& owned = OwnedEquips(player);
    for (auto it = owned.begin(); it != owned.end(); ++it)
        if (it->is_object() && IntOf(it->as_object(), "id") == id) {
            // Erasing invalidates the iterator, so the loop has to end here.
            owned.erase(it);
            break;
        }
    // A worn piece leaves its place.
    bj::object& equips = AirData(player)["airEquipData"].as_object();
    // Changing a member's value while iterating is fine, as no key is added or removed. A place is
    // emptied by writing 0 and keeps its key.
    for (auto& member : equips)
        if (member.key().starts_with("equip_place_") && member.value().is_int64() &&
            member.value().as_int64() == id)
            member.value() = 0;
}

// Reads an array of integers; a missing key or a value that is no array gives an empty list.
// Elements that are not integers are skipped, so the result can be shorter than what was sent: [4,
// "x", 6] gives 4 and 6.
std::vector<int32_t> Ids(const bj::object& body, std::string_view key) {
    std::vector<int32_t> ids;
    if (const bj::value* v = body.if_contains(key); v && v->is_array())
        for (const bj::value& id : v->as_array())
            if (id.is_int64()) ids.push_back(static_cast<int32_t>(id.as_int64()));
    return ids;
}

// Turns a place number, counted from 1, into its member name in airEquipData: 3 reads keys[2],
// "equip_place_missile". Numbers outside 1 to 7 give null, which the caller has to check before
// using it as a key.
const char* PlaceKey(int32_t placeId) {
    static const char* const keys[] = {
        "equip_place_main",  "equip_place_assistant", "equip_place_missile",       "equip_place_armor",
        "equip_place_UAV_L", "equip_place_UAV_R",     "equip_place_ultimate_skill"};
    return placeId >= 1 && placeId <= 7 ? keys[placeId - 1] : nullptr;
}

// Builds the one record shape used both for stored pieces and for the pieces listed in replies, so
// the two cannot differ in their member names.
bj::object EquipRecord(int32_t id, int32_t compId, int32_t lv, int32_t gr) {
    bj::object comp;
    comp["id"] = id;
    comp["comp_id"] = compId;
    comp["lv"] = lv;
    comp["gr"] = gr;
    return comp;
}

// The item counts and pieces a request hands back to the player ("return_items").
void AddItemRecord(ServerPlayer& player, const bj::object& body, std::string_view key) {
    // A request without the record, or with something other than an object there, hands nothing
    // back and is no failure.
    const bj::value* v = body.if_contains(key);
    if (!v || !v->is_object()) return;
    for (const auto& member : v->as_object()) {
        if (member.key() == "item_pieces") {
            if (member.value().is_array())
                for (const bj::value& p : member.value().as_array())
                    if (p.is_object())
                        AddPiece(player, IntOf(p.as_object(), "piece_type"), IntOf(p.as_object(), "id"),
                                 IntOf(p.as_object(), "count"));
        } else if (member.value().is_int64()) {
            // Counts are added to what the player holds, not written over it: 30 held and 12
            // returned make 42. Members that are not integers are passed over.
            bj::object& items = ItemPart(player);
            items[member.key()] =
                IntOf(items, member.key()) + static_cast<int32_t>(member.value().as_int64());
        }
    }
}

}  // namespace

// Each handler that needs the tables captures the shared pointer by value, so the rows stay alive
// as long as the handler is registered.
void AddEquipOperation(GameServer& server, std::shared_ptr<const SampleTables> tables) {
    HandleOnParts(server, tables->seed, "UPGRADE_EQUIP", [tables](OpContext& ctx) {
        ServerPlayer& player = *ctx.player;
        const int32_t id = IntOf(ctx.body, "equip_id");
        bj::object& equip = OwnedEquip(player, id);
        // The level and grade rows are keyed by a group, not by the comp itself. A comp without a
        // group entry uses group 1.
        const int32_t compId = IntOf(equip, "comp_id");
        const int32_t group = tables->compGroup.count(compId) ? tables->compGroup.at(compId) : 1;
        const auto grade = tables->grades.find({group, IntOf(equip, "gr")});
        // Without a grade row the top is 0, so a piece of level 1 or more cannot climb and is
        // refused with 1004 below.
        const int32_t top = grade == tables->grades.end() ? 0 : grade->second.maxLevel;
        int32_t level = IntOf(equip, "lv");
        // The tutorial's upgrades are free on the client's word while this server's own record of the
        // player's tutorial step (it lags the client's, never leads it) is not past the equipment steps.
        const bj::value* core = AirData(player).if_contains("airCoreData");
        // A missing core record counts as step -1, which is below 10, so the client's claim is
        // then accepted.
        const int32_t guideStep = core && core->is_object() ? IntOf(core->as_object(), "curr_guide_id", -1) : -1;
        const bool free = IntOf(ctx.body, "isInGuide") != 0 && guideStep < kGuideDone;
        // Collects the prices of all levels climbed, with one item type possibly listed several
        // times. Nothing is taken until the loop is done.
        SampleTables::Cost total;
        // The quick upgrade climbs while the player can pay, one level otherwise. A level row prices the
        // step that leaves it, as the client's check reads it.
        do {
            const auto cost = tables->equipLevelCost.find({group, level});
            // The top level and a missing price row both end the climb, on the free path too.
            if (level >= top || cost == tables->equipLevelCost.end()) break;
            if (free) {
                ++level;
                // In a do-while, continue goes to the condition, so a free request without
                // isUpMaxLv still stops after one level.
                continue;
            }
            bool affordable = true;
            for (const auto& [type, count] : cost->second) {
                // What earlier steps of this climb already claimed is subtracted, as the stored
                // count has not changed yet. With 100 of a type and steps of 40, 50 and 30, the
                // third step sees 100 - 90 = 10, less than 30, and the climb ends two levels up
                // with 90 to pay.
                int32_t spent = 0;
                for (const auto& [t, c] : total)
                    if (t == type) spent += c;
                affordable = affordable && ItemCount(player, type) - spent >= count;
            }
            // A step is taken whole or not at all: its price joins the total only after each of
            // its items was found affordable.
            if (!affordable) break;
            total.insert(total.end(), cost->second.begin(), cost->second.end());
            ++level;
        } while (IntOf(ctx.body, "isUpMaxLv") != 0);
        // No level was gained. At the top that is a request that cannot be met (1004); below it
        // the answer is 2001.
        if (level == IntOf(equip, "lv")) {
            if (level >= top) throw OpFailure{1004, {}};
            throw OpFailure{2001, {}};
        }
        // Payment comes before the level is written, so a failure thrown while paying leaves the
        // piece at its old level.
        Pay(player, total);
        equip["lv"] = level;
        bj::object r;
        r["upgraded_result"] = 1;
        r["equip_id"] = id;
        r["level"] = level;
        r["cost_item"] = ChangeItems(total);
        return bj::value(std::move(r));
    });

    HandleOnParts(server, tables->seed, "EQUIP_COMP", [](OpContext& ctx) {
        ServerPlayer& player = *ctx.player;
        const std::vector<int32_t> ids = Ids(ctx.body, "equip_ids");
        if (ids.empty()) throw OpFailure{1004, {}};
        // Called for its throw only: every piece must be owned before the first one is removed.
        for (int32_t id : ids) OwnedEquip(player, id);
        const bj::value* made = ctx.body.if_contains("new_equip_comp");
        if (!made || !made->is_object()) throw OpFailure{1004, {}};
        // The new piece's record lies in the request body, not in the player's data, so these
        // removals leave it intact.
        for (int32_t id : ids) RemoveEquip(player, id);
        const bj::object& comp = made->as_object();
        // The merged piece is stored with the id, comp, level and grade that the client sent; no
        // table is consulted here.
        OwnedEquips(player).push_back(
            EquipRecord(IntOf(comp, "id"), IntOf(comp, "comp_id"), IntOf(comp, "lv"), IntOf(comp, "gr")));
        AddItemRecord(player, ctx.body, "return_items");
        bj::object r;
        r["composed_result"] = 1;
        return bj::value(std::move(r));
    });

    HandleOnParts(server, tables->seed, "EQUIP_DECOMP", [](OpContext& ctx) {
        ServerPlayer& player = *ctx.player;
        const std::vector<int32_t> ids = Ids(ctx.body, "equip_ids");
        const std::vector<int32_t> levels = Ids(ctx.body, "new_levels");
        // The two lists are paired by position, so they must be equally long. As Ids skips
        // elements that are not integers, this also catches an entry dropped from just one list:
        // [4, "x"] against [2, 3] is one id against two levels.
        if (ids.empty() || ids.size() != levels.size()) throw OpFailure{1004, {}};
        for (int32_t id : ids) OwnedEquip(player, id);
        // The pieces stay owned and only take the level sent for them; the items they give back
        // come from "return_items".
        for (size_t i = 0; i < ids.size(); ++i) OwnedEquip(player, ids[i])["lv"] = levels[i];
        AddItemRecord(player, ctx.body, "return_items");
        bj::object r;
        r["decomposed_result"] = 1;
        // The reply carries the whole item record as it stands after the return, not just the
        // difference.
        r["current_items"] = ItemPart(player);
        return bj::value(std::move(r));
    });

    HandleOnParts(server, tables->seed, "EQUIP_GRADE_UPGRADE", [tables](OpContext& ctx) {
        ServerPlayer& player = *ctx.player;
        const std::vector<int32_t> ids = Ids(ctx.body, "equip_ids");
        if (ids.empty()) throw OpFailure{1004, {}};
        // A part named twice would be consumed by its own upgrade.
        for (size_t i = 0; i < ids.size(); ++i)
            for (size_t j = i + 1; j < ids.size(); ++j)
                if (ids[i] == ids[j]) throw OpFailure{1004, {}};
        for (int32_t id : ids) OwnedEquip(player, id);
        // The first id names the piece that is kept and upgraded; the others are consumed.
        bj::object& first = OwnedEquip(player, ids.front());
        const int32_t compId = IntOf(first, "comp_id");
        const int32_t group = tables->compGroup.count(compId) ? tables->compGroup.at(compId) : 1;
        const auto current = tables->grades.find({group, IntOf(first, "gr")});
        const int32_t nextGrade = IntOf(first, "gr") + 1;
        // Both the present grade and the next one need a row, so a piece at the last grade of its
        // group is refused.
        if (current == tables->grades.end() || !tables->grades.count({group, nextGrade})) throw OpFailure{1004, {}};
        // The materials the client placed stand in for copies of the part: together they fill what the
        // grade asks for, and the player must hold them.
        SampleTables::Cost mats;
        if (const bj::value* sent = ctx.body.if_contains("equip_mats"); sent && sent->is_array())
            for (const bj::value& m : sent->as_array()) {
                if (!m.is_object()) throw OpFailure{1004, {}};
                const int32_t matId = IntOf(m.as_object(), "id");
                const int32_t count = IntOf(m.as_object(), "count");
                // A count of zero or less has to be refused, since the pieces are taken below by
                // adding -count and a negative count would hand out pieces.
                if (count <= 0) throw OpFailure{1004, {}};
                mats.emplace_back(matId, count);
            }
        // The kept piece does not count as placed. Three ids and a material with count 1 make 2 +
        // 1 = 3, which must equal the present grade's partsAsked exactly; too many are refused
        // like too few.
        int32_t placed = static_cast<int32_t>(ids.size()) - 1;
        for (const auto& [matId, count] : mats) {
            // Entries of the same material are summed before comparing with the stock. Two entries
            // of 2 with 3 held would each pass alone, but together they ask for 4 and fail with
            // 2001.
            int32_t asked = 0;
            for (const auto& [id, c] : mats)
                if (id == matId) asked += c;
            if (PieceCount(player, kPieceEquip, matId) < asked) throw OpFailure{2001, {}};
            placed += count;
        }
        if (placed != current->second.partsAsked) throw OpFailure{1004, {}};
        bj::array matRecords;
        // From here on the request changes the player; the checks above have covered every id and
        // material.
        for (const auto& [matId, count] : mats) {
            AddPiece(player, kPieceEquip, matId, -count);
            bj::object mat;
            mat["pieceType"] = kPieceEquip;
            mat["id"] = matId;
            mat["count"] = count;
            matRecords.push_back(std::move(mat));
        }
        // Read before the removals: erasing shifts the array's elements, so the reference may then
        // stand for another piece. That is also why the kept piece is found again by id to set its
        // grade.
        const int32_t lv = IntOf(first, "lv");
        for (size_t i = 1; i < ids.size(); ++i) RemoveEquip(player, ids[i]);
        OwnedEquip(player, ids.front())["gr"] = nextGrade;
        bj::object r;
        r["upgrade_result"] = 1;
        r["equip_ids"] = ctx.body.at("equip_ids");
        r["equip_mats"] = std::move(matRecords);
        r["new_equip_comp"] = EquipRecord(ids.front(), compId, lv, nextGrade);
        return bj::value(std::move(r));
    });

    HandleOnParts(server, tables->seed, "EQUIP_GRADE_ROLLBACK", [tables](OpContext& ctx) {
        ServerPlayer& player = *ctx.player;
        const std::vector<int32_t> ids = Ids(ctx.body, "equip_ids");
        // A rollback works on exactly one piece, though the request names it in a list.
        if (ids.size() != 1) throw OpFailure{1004, {}};
        bj::object& equip = OwnedEquip(player, ids.front());
        const int32_t compId = IntOf(equip, "comp_id");
        const int32_t group = tables->compGroup.count(compId) ? tables->compGroup.at(compId) : 1;
        const auto row = tables->grades.find({group, IntOf(equip, "gr")});
        // A rollbackTo of zero or less marks a grade that cannot be rolled back.
        if (row == tables->grades.end() || row->second.rollbackTo <= 0) throw OpFailure{1004, {}};
        // What the client's preview lists comes back: the grade's rollback materials, its copies of the
        // part, and the price of every level above the first.
        bj::object items;
        bj::array pieces;
        for (const auto& [matId, count] : row->second.rollbackMaterials) {
            AddPiece(player, kPieceEquip, matId, count);
            bj::object piece;
            piece["piece_type"] = kPieceEquip;
            piece["id"] = matId;
            piece["count"] = count;
            pieces.push_back(std::move(piece));
        }
        items["item_pieces"] = std::move(pieces);
        // A level row prices the step that leaves it, so a piece of level 4 gets back rows 1, 2
        // and 3, and one of level 1 gets none. Levels without a row add nothing.
        for (int32_t level = 1; level < IntOf(equip, "lv"); ++level) {
            const auto cost = tables->equipLevelCost.find({group, level});
            if (cost == tables->equipLevelCost.end()) continue;
            for (const auto& [type, count] : cost->second) {
                const std::optional<std::string_view> key = ItemKeys::TypeToKey(type);
                // An item type without a key cannot be named in the reply, so it is left out
                // before AddItem; the counts granted and the counts listed stay the same.
                if (!key) continue;
                AddItem(player, type, count);
                // The same item can appear in several level rows, so the listed count grows: 50
                // from one level and 70 from the next are listed as 120.
                items[*key] = IntOf(items, *key) + count;
            }
        }
        // The level is reset only after the refund loop, which reads it on each pass.
        equip["gr"] = row->second.rollbackTo;
        equip["lv"] = 1;
        // The reply lists the rolled back piece first, then the copies made below.
        bj::array comps{EquipRecord(ids.front(), compId, 1, row->second.rollbackTo)};
        // New ids continue after the highest one owned: with 17 as the highest, the copies become
        // 18, 19 and so on, and cannot clash with a piece still held.
        int32_t nextId = 0;
        for (const bj::value& owned : OwnedEquips(player))
            if (owned.is_object()) nextId = std::max(nextId, IntOf(owned.as_object(), "id"));
        for (const SampleTables::GradeRow::Copy& copy : row->second.rollbackSelf)
            for (int32_t k = 0; k < copy.count; ++k) {
                bj::object made = EquipRecord(++nextId, compId, std::max(1, copy.level), copy.grade);
                // Adding can reallocate the owned array, so the equip reference must not be used
                // from here on. The array gets a copy of the record, which is then moved into the
                // reply.
                OwnedEquips(player).push_back(made);
                comps.push_back(std::move(made));
            }
        bj::object r;
        r["rollback_result"] = 1;
        r["equip_ids"] = ctx.body.at("equip_ids");
        r["rollback_comp"] = std::move(comps);
        r["rollback_items"] = std::move(items);
        return bj::value(std::move(r));
    });

    HandleOnParts(server, tables->seed, "EQUIP_QUICK_GRADE_UPGRADE", [](OpContext& ctx) {
        ServerPlayer& player = *ctx.player;
        const bj::value* list = ctx.body.if_contains("upgrade_list");
        if (!list || !list->is_array()) throw OpFailure{1004, {}};
        // Everything is checked before anything changes: a refusal leaves the player as it was. Each
        // triple is of one comp and grade, and no part is named twice in the request (a part consumed
        // by one triple cannot be kept or consumed by another).
        std::vector<int32_t> named;
        for (const bj::value& entry : list->as_array()) {
            if (!entry.is_object()) throw OpFailure{1004, {}};
            const std::vector<int32_t> ids = Ids(entry.as_object(), "equip_ids");
            if (ids.empty()) continue;
            // This pass changes nothing, so the references stay valid while the entry's parts are
            // compared with its first one.
            const bj::object& first = OwnedEquip(player, ids.front());
            for (int32_t id : ids) {
                const bj::object& part = OwnedEquip(player, id);
                if (IntOf(part, "comp_id") != IntOf(first, "comp_id") || IntOf(part, "gr") != IntOf(first, "gr"))
                    throw OpFailure{1004, {}};
                // The list of named ids spans all entries, so this catches a repeat inside one
                // entry as well as one shared by two.
                if (std::find(named.begin(), named.end(), id) != named.end()) throw OpFailure{1004, {}};
                named.push_back(id);
            }
        }
        // An empty list (the player unticked every proposal) is answered with an empty result.
        bj::array made;
        for (const bj::value& entry : list->as_array()) {
            // The entries can be read as objects without a test because the first pass refused
            // anything else.
            const std::vector<int32_t> ids = Ids(entry.as_object(), "equip_ids");
            if (ids.empty()) continue;
            bj::object& first = OwnedEquip(player, ids.front());
            // The result is copied out before the removals, which can leave the reference to the
            // first part stale. It keeps that part's id, comp and level and goes one grade up.
            const bj::object comp =
                EquipRecord(ids.front(), IntOf(first, "comp_id"), IntOf(first, "lv"), IntOf(first, "gr") + 1);
            for (size_t i = 1; i < ids.size(); ++i) RemoveEquip(player, ids[i]);
            OwnedEquip(player, ids.front())["gr"] = comp.at("gr");
            made.push_back(comp);
        }
        bj::object r;
        r["upgrade_result"] = 1;
        r["upgrade_list"] = *list;
        r["new_equip_comp_list"] = std::move(made);
        return bj::value(std::move(r));
    });

    HandleOnParts(server, tables->seed, "EQUIP_EXCHANGE", [tables](OpContext& ctx) {
        ServerPlayer& player = *ctx.player;
        const int32_t mainId = IntOf(ctx.body, "main_equip_id");
        const int32_t assistantId = IntOf(ctx.body, "assistant_equip_id");
        // A part cannot trade with itself (the count would still go up).
        if (mainId == assistantId) throw OpFailure{1004, {}};
        bj::object& main = OwnedEquip(player, mainId);
        bj::object& assistant = OwnedEquip(player, assistantId);

        const int32_t done = IntOf(player.data, "equip_exchange_num");
        // With a free count of 3, the trades that find 0, 1 or 2 done are free and the fourth is
        // paid. A free trade leaves the cost empty, and the reply's item record is built from that
        // same list.
        const bool free = done < tables->transferFreeCount;
        SampleTables::Cost cost;
        if (!free) cost.emplace_back(14, tables->transferCost);
        // Paid before the swap and the count, so a failure thrown here leaves both pieces and the
        // number of trades as they were.
        Pay(player, cost);
        // The two pieces swap their levels and grades.
        const bj::value lv = main["lv"], gr = main["gr"];
        main["lv"] = assistant["lv"];
        main["gr"] = assistant["gr"];
        assistant["lv"] = lv;
        assistant["gr"] = gr;
        player.data["equip_exchange_num"] = done + 1;
        bj::object r;
        r["result"] = 1;
        r["newEquips"] = bj::array{main, assistant};
        r["current_items"] = ItemRecord(cost);
        return bj::value(std::move(r));
    });

    HandleOnParts(server, tables->seed, "EQUIP_GET_EXCHANGE_NUM", [](OpContext& ctx) {
        bj::object r;
        r["exchangeNum"] = IntOf(ctx.player->data, "equip_exchange_num");
        return bj::value(std::move(r));
    });

    HandleOnParts(server, tables->seed, "UPDATE_PLAYER_EXTRAL_INFO", [](OpContext& ctx) {
        ServerPlayer& player = *ctx.player;
        const bj::value* infoValue = ctx.body.if_contains("info");
        if (!infoValue || !infoValue->is_object()) throw OpFailure{1004, {}};
        const bj::object& info = infoValue->as_object();
        const std::string system = TextOf(info, "systemType");
        // A useType of 1 puts the entity on; anything else takes it off.
        const bool use = IntOf(info, "useType") == 1;
        const int32_t slot = IntOf(info, "slotId");
        if (system == "1") {
            const char* place = PlaceKey(slot);
            const int32_t id = IntOf(info, "entityId");
            if (!place) throw OpFailure{1004, {}};
            // Taking off a piece that is gone (merged, consumed) only empties its place.
            if (use) OwnedEquip(player, id);
            // A place is emptied only while it still holds the named piece, so a late take-off
            // cannot remove another piece put there since. It is answered as a success either way.
            bj::object& equips = AirData(player)["airEquipData"].as_object();
            if (use)
                equips[place] = id;
            else if (IntOf(equips, place) == id)
                equips[place] = 0;
        } else if (system == "2") {
            const int32_t id = IntOf(info, "entityId");
            if (!FindById(FighterRecords(player), "id", bj::value(id))) throw OpFailure{1004, {}};
            // The fighter in use is simply replaced; useType and slotId play no part for this
            // system.
            AirData(player)["airCoreData"].as_object()["fighter_id"] = id;
        } else if (system == "3") {
            bj::object* gem = FindById(OwnedGems(player), "uuid", bj::value(TextOf(info, "uuid")));
            if (!gem) throw OpFailure{1004, {}};
            // A gem goes into a socket; "no socket" (0) is no place to put it.
            if (use && slot <= 0) throw OpFailure{1004, {}};
            // A socket holds one gem: whichever gem has this slot is set to 0 first, then the
            // chosen one takes it. A gem moved from socket 2 to 5 needs no extra step, as its
            // single slotId is overwritten.
            if (use) {
                for (bj::value& other : OwnedGems(player))
                    if (other.is_object() && IntOf(other.as_object(), "slotId") == slot)
                        other.as_object()["slotId"] = 0;
                (*gem)["slotId"] = slot;
            } else if (IntOf(*gem, "slotId") == slot) {
                (*gem)["slotId"] = 0;
            }
        } else {
            throw OpFailure{1004, {}};
        }
        bj::object r;
        r["result"] = 1;
        // The client's own info is echoed back unchanged.
        r["info"] = info;
        return bj::value(std::move(r));
    });
}

}  // namespace testsupport
