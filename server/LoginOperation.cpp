/*
 * Registers the operations for login, reading and saving player data, account binding, WeChat
 * sign-in and account deletion. Login turns the stored JSON into typed parts, changes them, writes
 * them back and then builds the reply from the same parts, while fetching, saving and deleting
 * work on the JSON directly. WEIXIN_LOGIN records open ids in the server state, and binding or
 * switching later searches them there, so the sign-in has to come first. Handlers report a failed
 * request by throwing OpFailure with its code.
 */
#include "server/LoginOperation.h"

#include <boost/json.hpp>
#include <ctime>
#include <set>
#include <string>

#include "data/RmtResults.h"
#include "engine/json/JsonRecord.h"
#include "server/GameServer.h"

namespace testsupport {
namespace bj = boost::json;

namespace {

// Adds the counts for sign 1 and takes them away for -1, stopping at zero: holding 3 and spending
// 5 leaves 0. Item pieces are appended only when adding; a subtraction leaves them alone.
void AddItems(RmtUserData::ItemData& to, const RmtUserData::ItemData& from, int32_t sign) {
    for (const auto& [key, count] : from.items())
        if (count != 0) to.SetItem(key, std::max(0, to.Item(key) + sign * count));
    if (sign > 0)
        for (const auto& piece : from.item_pieces) to.item_pieces.push_back(piece);
}

// The battles the client settled offline, each applied once: the stage record and the items got.
void ApplyOfflineBattles(ServerPlayer& player, RmtUserData::VerifiedData& parts, const bj::object& body,
                         RmtUserData::LoginResult& result) {
    const bj::value* info = body.if_contains("offlineBattleInfo");
    // Without battle info the verified state keeps its default, and neither the parts nor the
    // settled ids change.
    if (info == nullptr || !info->is_object()) return;
    RmtUserData::BattleSettleInfo battles;
    try {
        battles = engine::json::FromValue<RmtUserData::BattleSettleInfo>(*info);
    } catch (const std::exception&) {
        // Nothing has been applied yet at this point, so the login goes on with the stored parts
        // and only reports -1.
        result.offlineBattleVerifiedState = -1;
        return;
    }
    bj::array applied;
    if (const bj::value* seen = player.data.if_contains(kSettledBattles); seen && seen->is_array())
        applied = seen->as_array();
    std::set<std::string> known;
    for (const bj::value& id : applied)
        if (id.is_string()) known.insert(std::string(id.as_string()));
    bool any = false;
    for (const auto& stage : battles.battle_stages) {
        // A battle without an id could not be recognised when sent again, so it is skipped. Adding
        // each id to the known set at once also catches a repeat within the same request.
        if (stage.battle_id.empty() || known.count(stage.battle_id)) continue;
        known.insert(stage.battle_id);
        applied.emplace_back(stage.battle_id);
        any = true;
        bool found = false;
        for (auto& record : parts.airCoreData.stage_records) {
            if (record.stage_id != stage.stage_id) continue;
            found = true;
            // A record only improves: with a best wave of 7, a lost battle that passed 5 leaves it
            // at 7, and a finished stage stays finished.
            record.finished = record.finished || stage.is_victory;
            record.wave_highest = std::max(record.wave_highest, stage.passed_wave_count);
        }
        if (!found)
            parts.airCoreData.stage_records.push_back(
                {stage.stage_id, stage.passed_wave_count, stage.is_victory});
        AddItems(parts.airItemData, stage.acquired_items, 1);
        AddItems(result.got_items, stage.acquired_items, 1);
        result.verified_stage_ids.push_back(stage.stage_id);
    }
    // The upgrade reward and the energy and diamonds spent belong to the whole batch, not to one
    // battle, so they are applied once and only if some battle was new. Resending an unchanged
    // batch alters no items.
    if (any) {
        AddItems(parts.airItemData, battles.player_upgrade_reward, 1);
        RmtUserData::ItemData spent;
        spent.SetItem("item_energy", battles.consumed_energy);
        spent.SetItem("item_diamond", battles.consumed_diamond);
        AddItems(parts.airItemData, spent, -1);
    }
    player.data[kSettledBattles] = std::move(applied);
    result.offlineBattleVerifiedState = any ? 1 : 0;
}

// The device-owned fields of a minor-data part, written over the stored part of the same name.
void MergeMinorPart(bj::object& stored, const bj::object& sent) {
    // The merge is one level deep: stored {a:1, b:2} with sent {b:3} becomes {a:1, b:3}, but a
    // nested object is replaced whole.
    for (const auto& member : sent) stored[member.key()] = member.value();
}

}  // namespace

std::string WxOpenIdForCode(const std::string& code) {
    // FNV-1a: the same code gives the same id in every run and build.
    uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : "arclane-wx:" + code) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    static const char* kHex = "0123456789abcdef";
    std::string id = "oWX";
    // Sixteen hex digits from the highest four bits down, leading zeros included, so an id is 19
    // characters long with its prefix.
    for (int shift = 60; shift >= 0; shift -= 4) id += kHex[(hash >> shift) & 0xF];
    return id;
}

void AddLoginOperations(GameServer& server, const PlayerSeed& seed) {
    // The seed is captured by copy because the handler runs long after this function has returned.
    server.Handle("LOGIN", [seed](OpContext& ctx) {
        ServerPlayer& player = *ctx.player;
        const int32_t now = NowOf(ctx);
        const bool isNew = EnsureParts(player, seed, now);
        RmtUserData::VerifiedData parts = ReadParts(player);
        RmtUserData::LoginResult result;
        ApplyOfflineBattles(player, parts, ctx.body, result);
        // The energy the player regained while away; the hub's countdown goes on from the moment kept.
        RecoverEnergy(parts, seed, now);
        AdvanceSevenDays(player, parts, now);
        WriteParts(player, parts);
        // Set after WriteParts, so the flag goes into this reply and not into the parts just
        // stored.
        parts.isNewPlayer = isNew;
        result.user_regist_time = IntOf(player.data, "user_regist_time", now);
        result.haveMail = player.haveMail;
        result.isOpenTugFunc = player.isOpenTugFunc;
        result.isOpenPiggyBank = player.isOpenPiggyBank;
        result.serverTime = now;
        result.playerName = parts.airCoreData.player_name;
        result.changNameCount = parts.airCoreData.change_name_count;
        // The parts are moved away here, so whatever is read from them, such as the player name,
        // has to be copied before.
        result.verifiedData = std::move(parts);
        return engine::json::ToValue(result);
    });
    server.Handle("FETCH_DATA", [](OpContext& ctx) {
        bj::object air;
        // Keys the player has no data for are left out of the reply, and without a dataType array
        // airData is an empty object.
        if (const bj::value* keys = ctx.body.if_contains("dataType"); keys && keys->is_array())
            for (const bj::value& key : keys->as_array())
                if (key.is_string())
                    if (const bj::value* part = ctx.player->data.if_contains(key.as_string()))
                        air[key.as_string()] = *part;
        bj::object r;
        r["airData"] = std::move(air);
        return bj::value(std::move(r));
    });
    server.Handle("SAVE_MINOR_DATA", [seed](OpContext& ctx) {
        ServerPlayer& player = *ctx.player;
        EnsureParts(player, seed, NowOf(ctx));
        const bj::value* air = ctx.body.if_contains("airData");
        if (air == nullptr || !air->is_object()) throw OpFailure{-3, {}};
        for (const auto& part : air->as_object()) {
            if (!part.value().is_object()) continue;
            // Indexing inserts null for a part not stored yet; the next line turns that, or any
            // other non-object, into an empty object to merge into.
            bj::value& stored = player.data[part.key()];
            if (!stored.is_object()) stored = bj::object{};
            MergeMinorPart(stored.as_object(), part.value().as_object());
        }
        player.data["minor_data_saves"] = IntOf(player.data, "minor_data_saves") + 1;
        bj::object r;
        r["saved_result"] = 1;
        return bj::value(std::move(r));
    });
    auto accountReply = [](OpContext& ctx) {
        // A WeChat account is one this server signed in; anything else could take over another's data.
        std::string openId;
        if (const bj::value* v = ctx.body.if_contains("wxOpenId"); v != nullptr && v->is_string())
            openId = std::string(v->as_string());
        const bool handedOut = [&] {
            for (const auto& [code, id] : ctx.state.wxOpenIds)
                if (id == openId) return true;
            return false;
        }();
        const bool isSwitch = ctx.opType == "SWITCH_TO_PLATFORM";
        // Binding may come without an open id, but one that is given must have been handed out.
        // Switching needs a handed-out id in every case.
        if ((isSwitch || !openId.empty()) && !handedOut) throw OpFailure{1004, {}};
        bj::object r;
        r["result"] = 1;
        r["userAccountStatus"] = 1;
        r["uniquePlayerId"] = ctx.player->playerID;
        return bj::value(std::move(r));
    };
    server.Handle("BIND_TO_PLATFORM", accountReply);
    server.Handle("SWITCH_TO_PLATFORM", accountReply);
    // Open to callers without a player, so ctx.player is null here and the handler works on the
    // shared state alone.
    server.Handle(
        "WEIXIN_LOGIN",
        [](OpContext& ctx) {
            std::string code;
            if (const bj::value* v = ctx.body.if_contains("code"); v != nullptr && v->is_string())
                code = std::string(v->as_string());
            if (code.empty()) throw OpFailure{1004, {}};
            // Indexing creates an empty entry for a new code, and the reference fills it in place.
            // A code seen before gets its stored id back. The empty code is rejected above, before
            // it could leave an entry.
            std::string& openId = ctx.state.wxOpenIds[code];
            if (openId.empty()) openId = WxOpenIdForCode(code);
            bj::object r;
            r["access_token"] = "";
            r["expires_in"] = 7200;
            r["refresh_token"] = "";
            r["openid"] = openId;
            r["scope"] = "snsapi_userinfo";
            r["unionid"] = "";
            r["errcode"] = 0;
            r["errmsg"] = "";
            return bj::value(std::move(r));
        },
        GameServer::Access::Open);
    server.Handle("DELETE_ACCOUNT", [](OpContext& ctx) {
        // Clears the data only, settled battle ids included; the player's entry, id and token
        // remain, so the same token still works and the next LOGIN starts from empty data.
        ctx.player->data = bj::object{};
        bj::object r;
        r["result"] = 1;
        return bj::value(std::move(r));
    });
}

}  // namespace testsupport
