/*
 * Keeps the latest combat power each player has sent and answers a ranking built afresh on every
 * request. The handler checks the request's sign, stores the power in the player's data, then
 * collects everyone with a stored power, sorts them and fills the rows through FillCore. Storing
 * comes before collecting, so the caller is ranked with the value just sent.
 */
#include "server/RankListOperation.h"

#include <algorithm>
#include <boost/json.hpp>
#include <string>
#include <vector>

#include "net/Md5Codec.h"
#include "server/GameServer.h"

namespace testsupport {

namespace bj = boost::json;

namespace {

// One code for a missing or mistyped field and for a wrong sign.
constexpr int32_t kBadRequest = -3;

// Points at the server's own record instead of copying it, so the caller can be found by address.
// It is valid only while the player map stays unchanged, here within one request.
struct Standing {
    const ServerPlayer* player;
    int64_t power;
};

// The player's name and level as far as the server keeps its core data.
void FillCore(const ServerPlayer& player, bj::object& row) {
    // Defaults for a player without usable core data: the player id as name and level 1. An empty
    // stored name also falls back to the id.
    std::string name = player.playerID;
    int64_t level = 1;
    if (const bj::value* core = player.data.if_contains("airCoreData");
        core != nullptr && core->is_object()) {
        const bj::object& c = core->get_object();
        if (const bj::value* n = c.if_contains("player_name");
            n != nullptr && n->is_string() && !n->get_string().empty())
            name = std::string(n->get_string());
        if (const bj::value* l = c.if_contains("curr_level"); l != nullptr && l->is_int64())
            level = l->get_int64();
    }
    row["userName"] = name;
    row["userLv"] = level;
}

}  // namespace

void AddRankListOperation(GameServer& server) {
    server.Handle("FETCH_RANK_LIST", [](OpContext& ctx) {
        const bj::value* power = ctx.body.if_contains("combatPower");
        const bj::value* sign = ctx.body.if_contains("sign");
        // Only a JSON integer passes: 1200 is accepted, 1200.0 or "1200" is refused.
        if (power == nullptr || !power->is_int64() || sign == nullptr || !sign->is_string())
            throw OpFailure{kBadRequest, {}};
        // The sign is the MD5 of power, colon and player id, so player p1 with 1200 signs
        // "1200:p1". A sign made for another player or power does not match.
        const std::string expected =
            Md5Codec::GetMD5FromStr(std::to_string(power->get_int64()) + ":" + ctx.player->playerID);
        if (sign->get_string() != expected) throw OpFailure{kBadRequest, {}};
        // Replaces the earlier value even when the new one is lower.
        ctx.player->data[kRankPowerKey] = power->get_int64();

        std::vector<Standing> standings;
        for (const auto& [id, player] : ctx.state.players) {
            const bj::value* sent = player.data.if_contains(kRankPowerKey);
            if (sent != nullptr && sent->is_int64()) standings.push_back({&player, sent->get_int64()});
        }
        // Players are kept by id, so equal powers stay in id order.
        std::stable_sort(standings.begin(), standings.end(),
                         [](const Standing& a, const Standing& b) { return a.power > b.power; });

        bj::array rows;
        int32_t myRank = -1;
        for (size_t i = 0; i < standings.size(); ++i) {
            const int32_t rank = static_cast<int32_t>(i) + 1;
            // The loop runs past the last row so that a caller further down still learns the rank:
            // the 73rd of 80 gets myRank 73 and 50 rows. Equal powers get successive ranks, not a
            // shared one.
            if (standings[i].player == ctx.player) myRank = rank;
            if (rank > kRankRows) continue;
            bj::object row;
            FillCore(*standings[i].player, row);
            row["userCombatPower"] = standings[i].power;
            row["userRank"] = rank;
            row["headID"] = 0;
            rows.push_back(std::move(row));
        }
        bj::object r;
        r["result"] = 1;
        r["myRank"] = myRank;
        r["rankListDatas"] = std::move(rows);
        r["pointServer"] = kRankPointServer;
        r["serverIndex"] = kRankServerIndex;
        r["serverName"] = kRankServerName;
        return bj::value(std::move(r));
    });
}

}  // namespace testsupport
