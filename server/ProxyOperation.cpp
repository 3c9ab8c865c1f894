/*
 * Serves a group of player commands by reading the player's parts into a working copy, changing
 * that copy and storing it once the command has succeeded. AddProxyOperations registers the
 * handlers, and those that need the parts run their work as a lambda inside WithParts. Pay, Add
 * and ActivityOf act on the copy, so an OpFailure thrown midway leaves the stored parts without
 * those changes. What a handler writes straight to ctx.player->data does not go through the copy.
 * Stage and seven-day rewards, prices and purchase limits come from PlayerSeed, while GET_REWARD
 * takes its goods from the request.
 */
#include "server/ProxyOperation.h"

#include <algorithm>
#include <boost/json.hpp>
#include <ctime>
#include <string>

#include "config/ItemUtil.h"
#include "data/PostData.h"
#include "data/RmtResults.h"
#include "engine/json/JsonRecord.h"
#include "server/GameServer.h"

namespace testsupport {
namespace bj = boost::json;
using Veltrane::Data::ItemUtil;

namespace {

// Covers a reward already taken and also a stage reward id that is not the one next in turn.
constexpr int32_t kRewardReceived = 1001;
// The seed has no row for the stage or day asked for.
constexpr int32_t kNoReward = 1003;
// An unknown activity, a day out of range, or an energy request that does not qualify.
constexpr int32_t kConditionError = 1004;
constexpr int32_t kNotEnoughMaterial = 2001;
// A counted allowance is used up: the free energy videos or the purchases of an activity.
constexpr int32_t kNotEnoughTimes = 4001;
// The reward of the first visit of the game's community page, and where the player's record keeps it.
constexpr int32_t kOpenedCommunityReward = 99003;
constexpr const char* kOpenedCommunityKey = "openedCommunityRewarded";
// The reward for rating the game, granted once per player whatever the client sends again.
constexpr int32_t kRateReward = 99001;
constexpr const char* kRateRewardKey = "rateRewarded";

// Items are kept under string keys, so the numeric type is mapped first. Add uses the same
// mapping, which keeps reads and writes on one entry.
int32_t Count(const RmtUserData::ItemData& items, int32_t type) {
    return items.Item(ItemUtil::TypeToKey(type));
}
// A negative count takes items away, which is how Pay charges. Nothing here stops at zero, so a
// caller that takes has to check the holding first.
void Add(RmtUserData::ItemData& items, int32_t type, int32_t count) {
    const std::string& key = ItemUtil::TypeToKey(type);
    items.SetItem(key, items.Item(key) + count);
}

// Takes the costs, or fails with 2001 and changes nothing.
void Pay(RmtUserData::ItemData& items, const std::vector<std::pair<int32_t, int32_t>>& costs,
         RmtUserData::ItemData& paid) {
    // The checks run to the end before anything is taken. With costs of 5 and 3 of two types and 5
    // and 2 held, the second check throws while both holdings are still whole.
    for (const auto& [type, count] : costs)
        if (Count(items, type) < count) throw OpFailure{kNotEnoughMaterial, {}};
    for (const auto& [type, count] : costs) {
        // The item loses the count and paid gains it as a positive number, ready for a reply that
        // lists the costs.
        Add(items, type, -count);
        Add(paid, type, count);
    }
}

// Finds the player's entry for an activity, or appends one with only its id set. The reference
// points into the vector, so a later push_back to activity_infos, including a call with another
// new id, can leave it dangling.
RmtUserData::ActivityInfo& ActivityOf(RmtUserData::VerifiedData& parts, int32_t id) {
    for (auto& info : parts.activity_infos)
        if (info.activity_id == id) return info;
    RmtUserData::ActivityInfo fresh;
    fresh.activity_id = id;
    parts.activity_infos.push_back(fresh);
    return parts.activity_infos.back();
}

// Runs an operation on the player's parts and stores them when it succeeds.
template <class F>
bj::value WithParts(OpContext& ctx, const PlayerSeed& seed, F&& f) {
    EnsureParts(*ctx.player, seed, NowOf(ctx));
    // This is a separate object, so the changes f makes reach the player only through WriteParts.
    // An exception from f leaves this function before that call, which is why handlers can throw
    // after they have begun to change parts.
    RmtUserData::VerifiedData parts = ReadParts(*ctx.player);
    bj::value reply = f(parts);
    WriteParts(*ctx.player, parts);
    return reply;
}

}  // namespace

// Each lambda that needs the seed captures its own copy, so the caller's object need not outlive
// this call. The inner lambdas capture by reference, which holds because WithParts runs them
// before it returns.
void AddProxyOperations(GameServer& server, const PlayerSeed& seed) {
    server.Handle("GET_STAGE_REWARD", [seed](OpContext& ctx) {
        return WithParts(ctx, seed, [&](RmtUserData::VerifiedData& parts) {
            const int32_t id = IntOf(ctx.body, "stage_reward_id");
            // Stage rewards are taken strictly in order. With 4 as the current id, asking for 3
            // again or skipping to 5 both fail, so a repeated request is not paid twice.
            if (id != parts.airCoreData.curr_stage_reward_id) throw OpFailure{kRewardReceived, {}};
            const auto reward = seed.stageRewards.find(id);
            // An id past the end of the table fails before the current id moves, so the player
            // stays at that id.
            if (reward == seed.stageRewards.end()) throw OpFailure{kNoReward, {}};
            // A positive collect_by_rv doubles each item: a row with 50 of an item gives 100.
            const int32_t times = IntOf(ctx.body, "collect_by_rv") > 0 ? 2 : 1;
            RmtUserData::CollectStageRewardResult r;
            for (const auto& [itemId, count] : reward->second) {
                const auto type = seed.itemTypeById.find(itemId);
                // The table lists item ids while the player's items go by type. An id without a
                // type is left out of both the holding and the reply, and the rest of the row is
                // still granted.
                if (type == seed.itemTypeById.end()) continue;
                Add(parts.airItemData, type->second, count * times);
                Add(r.got_items, type->second, count * times);
            }
            // Moving on to the next id is what marks this reward as taken; there is no separate
            // flag.
            parts.airCoreData.curr_stage_reward_id = id + 1;
            r.collected_result = 1;
            r.current_stage_reward_id = id + 1;
            r.current_items = parts.airItemData;
            return engine::json::ToValue(r);
        });
    });
    server.Handle("GET_REWARD", [seed](OpContext& ctx) {
        return WithParts(ctx, seed, [&](RmtUserData::VerifiedData& parts) {
            const auto sent = engine::json::FromValue<PostData::CollectReward>(bj::value(ctx.body));
            // The first visit of the community page is rewarded once per player, whatever the client
            // remembers of it.
            if (sent.reward_id == kOpenedCommunityReward) {
                // Only the presence of the key counts, not its value. It lives in the player's
                // data beside the parts, and it is set before the goods are added.
                if (ctx.player->data.contains(kOpenedCommunityKey)) throw OpFailure{kRewardReceived, {}};
                ctx.player->data[kOpenedCommunityKey] = true;
            }
            if (sent.reward_id == kRateReward) {
                if (ctx.player->data.contains(kRateRewardKey)) throw OpFailure{kRewardReceived, {}};
                ctx.player->data[kRateRewardKey] = true;
            }
            RmtUserData::CollectRewardResult r;
            // Items come from the request under their string keys, so no type mapping is needed.
            // Zero and negative counts are skipped and do not show up in got_items.
            for (const auto& [key, count] : sent.reward_items.items())
                if (count > 0) {
                    parts.airItemData.SetItem(key, parts.airItemData.Item(key) + count);
                    r.got_items.SetItem(key, count);
                }
            auto& owned = parts.airEquipData.owned_equip_comps;
            // The list is optional and may be absent; it has to exist before the loops below
            // dereference it.
            if (!owned) owned.emplace();
            int32_t nextId = 0;
            // New ids continue from the highest one owned, whatever ids the request carried. With
            // 3 and 7 owned, two new pieces become 8 and 9; with none owned, numbering starts at
            // 1.
            for (const auto& comp : *owned) nextId = std::max(nextId, comp.id);
            // Taken by value because the id is rewritten before the piece is stored.
            for (auto comp : sent.reward_equip_comps) {
                comp.id = ++nextId;
                owned->push_back(comp);
            }
            r.collected_result = 1;
            r.collected_timestamp = NowOf(ctx);
            r.current_items = parts.airItemData;
            r.current_equip_comps = *owned;
            return engine::json::ToValue(r);
        });
    });
    server.Handle("GET_ENERGY", [seed](OpContext& ctx) {
        return WithParts(ctx, seed, [&](RmtUserData::VerifiedData& parts) {
            constexpr int32_t kEnergy = 2, kDiamond = 14;
            RmtUserData::GetEnergyResult r;
            switch (IntOf(ctx.body, "acquire_way")) {
                case 1:  // recovered with time: only what is due since the last recovery
                    // At or above the limit the first test decides and RecoverEnergy is not
                    // called. Below it, a return of 0 means nothing was due, and the request fails
                    // instead of answering with no gain.
                    if (Count(parts.airItemData, kEnergy) >= seed.energyLimit ||
                        RecoverEnergy(parts, seed, NowOf(ctx)) == 0)
                        throw OpFailure{kConditionError, {}};
                    break;
                case 2:  // bought with diamonds
                    // Pay throws when diamonds are short, so the energy below is added only after
                    // the price is taken. This way does not look at energyLimit, so bought energy
                    // can go above it.
                    Pay(parts.airItemData, {{kDiamond, seed.energyDiamondCost}}, r.cost_items);
                    Add(parts.airItemData, kEnergy, seed.energyDiamondCount);
                    break;
                case 3:  // a rewarded video
                    // The counter is tested before it is lowered: with 1 left the video is granted
                    // and 0 remain, and the next request fails with 4001.
                    if (parts.airRunningData.rung_remain_free_energy_count <= 0)
                        throw OpFailure{kNotEnoughTimes, {}};
                    --parts.airRunningData.rung_remain_free_energy_count;
                    Add(parts.airItemData, kEnergy, seed.adsEnergyCount);
                    break;
                default:
                    throw OpFailure{kConditionError, {}};
            }
            // The reply is filled after the switch, so its energy, diamonds, remaining count and
            // recovery time are those after the change, whichever way was used.
            r.acquired_result = 1;
            r.current_energy = Count(parts.airItemData, kEnergy);
            r.remaining_diamonds = Count(parts.airItemData, kDiamond);
            r.remaining_free_energy_count = parts.airRunningData.rung_remain_free_energy_count;
            r.recover_timestamp = parts.airRunningData.rung_energy_rcvr_time;
            return engine::json::ToValue(r);
        });
    });
    server.Handle("GET_ACTIVITY_COUNT", [seed](OpContext& ctx) {
        return WithParts(ctx, seed, [&](RmtUserData::VerifiedData& parts) {
            const int32_t id = IntOf(ctx.body, "activity_id");
            const auto def = seed.activities.find(id);
            if (def == seed.activities.end()) throw OpFailure{kConditionError, {}};
            // May append a new entry for the activity. If the limit or the price then refuses the
            // request, that entry is dropped with the working copy.
            RmtUserData::ActivityInfo& info = ActivityOf(parts, id);
            // With a limit of 2, purchases at counts 0 and 1 go through and the one at 2 fails.
            // The test comes before Pay, so a spent limit is reported even when items are short
            // too.
            if (info.purchased_count >= def->second.purchaseLimit) throw OpFailure{kNotEnoughTimes, {}};
            // Pay needs somewhere to record the costs, but this reply has no field for them.
            RmtUserData::ItemData paid;
            Pay(parts.airItemData, def->second.purchaseCost, paid);
            ++info.purchased_count;
            RmtUserData::GetActivityCountResult r;
            r.acquired_result = 1;
            r.activity_id = id;
            r.purchased_count = info.purchased_count;
            r.current_items = parts.airItemData;
            return engine::json::ToValue(r);
        });
    });
    server.Handle("GET_ACTIVITY_INFO", [seed](OpContext& ctx) {
        return WithParts(ctx, seed, [&](RmtUserData::VerifiedData& parts) {
            RmtUserData::GetActivityInfoResult r;
            r.activity_infos = parts.activity_infos;
            return engine::json::ToValue(r);
        });
    });
    server.Handle("ENTER_ACTIVITY", [seed](OpContext& ctx) {
        return WithParts(ctx, seed, [&](RmtUserData::VerifiedData& parts) {
            const int32_t id = IntOf(ctx.body, "activity_id");
            const auto def = seed.activities.find(id);
            if (def == seed.activities.end()) throw OpFailure{kConditionError, {}};
            RmtUserData::EnterActivityResult r;
            // Paid before the entry is counted, so enter_count rises only for entries that could
            // be afforded.
            Pay(parts.airItemData, def->second.enterCost, r.cost_items);
            RmtUserData::ActivityInfo& info = ActivityOf(parts, id);
            ++info.enter_count;
            info.last_enter_time = NowOf(ctx);
            r.entered_result = 1;
            r.activity_id = id;
            r.enter_count = info.enter_count;
            r.enter_time = info.last_enter_time;
            r.current_items = parts.airItemData;
            // The raised enter_count is part of the id, so each stored entry of a player to an
            // activity gets another one. The second entry of player p1 to activity 3 gives
            // "p1-A3-2".
            r.battle_id =
                ctx.player->playerID + "-A" + std::to_string(id) + "-" + std::to_string(info.enter_count);
            return engine::json::ToValue(r);
        });
    });
    // Touches no player parts, so it runs without WithParts. The text is not kept; the result is 1
    // for a non-empty string and 0 when content is absent, empty or of another type.
    server.Handle("USER_FEEDBACK", [](OpContext& ctx) {
        bj::object r;
        const bj::value* content = ctx.body.if_contains("content");
        r["feedback_result"] = content && content->is_string() && !content->as_string().empty() ? 1 : 0;
        return bj::value(std::move(r));
    });
    server.Handle("GET_SEVEN_DAYS_LOGIN_REWARD", [seed](OpContext& ctx) {
        return WithParts(ctx, seed, [&](RmtUserData::VerifiedData& parts) {
            RmtUserData::SevenDaysLoginInfo& days = parts.seven_days_login_info;
            NormaliseSevenDays(days);
            const int32_t day = IntOf(ctx.body, "rewardDay");
            // Earlier days can still be claimed later, but not days ahead: with current_day 5,
            // days 1 to 5 pass. The test also keeps the index below from going under 0.
            if (day < 1 || day > days.current_day) throw OpFailure{kConditionError, {}};
            // Days count from 1 and the list from 0, so day 3 is entry 2. This is a reference, so
            // setting it to 1 marks the day in parts itself.
            int32_t& claimed = days.claimed_rewards[static_cast<size_t>(day - 1)];
            if (claimed != 0) throw OpFailure{kRewardReceived, {}};
            const auto row = seed.sevenDays.find(day);
            if (row == seed.sevenDays.end()) throw OpFailure{kNoReward, {}};
            claimed = 1;
            RmtUserData::ClaimSevenDaysRewardResult r;
            // A watched video adds the day's extra reward to the day's own.
            std::vector<std::pair<int32_t, int32_t>> got = row->second.rewards;
            // got is a copy, so the extra rewards are not appended to the shared seed row. A type
            // found in both lists is added twice, and the amounts sum up.
            if (IntOf(ctx.body, "claimByRv") != 0)
                got.insert(got.end(), row->second.extraRewards.begin(), row->second.extraRewards.end());
            for (const auto& [type, count] : got) {
                Add(parts.airItemData, type, count);
                Add(r.collected_items, type, count);
            }
            r.result = 1;
            r.claimed_rewards = days.claimed_rewards;
            r.current_items = parts.airItemData;
            r.current_equip_comps =
                parts.airEquipData.owned_equip_comps.value_or(std::vector<RmtUserData::EquipComp>{});
            return engine::json::ToValue(r);
        });
    });
    server.Handle("GET_SEVEN_DAYS_LOGIN_INFO", [seed](OpContext& ctx) {
        return WithParts(ctx, seed, [&](RmtUserData::VerifiedData& parts) {
            // WithParts stores the parts after this query too, so what the normalising changes is
            // kept.
            NormaliseSevenDays(parts.seven_days_login_info);
            RmtUserData::GetUpdateSevenDaysLoginInfoResult r;
            r.result = 1;
            r.current_day = parts.seven_days_login_info.current_day;
            r.claimed_rewards = parts.seven_days_login_info.claimed_rewards;
            return engine::json::ToValue(r);
        });
    });
}

}  // namespace testsupport
