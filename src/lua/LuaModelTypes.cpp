/*
 * Binds five player model classes to Lua, giving each a type table and methods that forward
 * straight to the C++ object. RegisterPlayerModelTypes is the way in and runs one register
 * function per model. Each of those first calls Type, which builds the table in the given state
 * and lets registered objects of the class be pushed, then adds the methods to the class's box
 * type. That box type belongs to the process and not to a state, so a run for another state builds
 * new tables but writes the same method entries again.
 */
#include <functional>
#include <string>
#include <vector>

#include "data/BattleModel.h"
#include "data/CombatPowerModel.h"
#include "data/EquipModel.h"
#include "data/FighterModel.h"
#include "data/ProductModel.h"
#include "lua/LuaBoundTypes.h"
#include "lua/LuaEnv.h"
#include "lua/LuaObjectTypes.h"

// The player's models as the scripts query them: each found with GameContext.Retrieve(ProductModel)
// and asked with a colon. The scripts read through them; changes go through the game's services.

namespace QVLua {

namespace {

// Takes a plain function pointer so that R and A are deduced while the caller names just T. The
// unary plus at the call sites is needed for this: it turns a lambda without captures into a
// pointer, and deduction would fail on the closure itself. The bound call keeps `name` as a
// pointer, so it must be a literal or live as long as the binding.
template <class T, class R, class... A>
void Method(const char* name, R (*fn)(T&, A...)) {
    LuaObjectTypes::Method<T, R, A...>(name, std::function<R(T&, A...)>(fn));
}

void RegisterProduct(lua_State* L) {
    LuaObjectTypes::Type<ProductModel>(L, "ProductModel");
    // In `model:HasBoughtStoreItem(7)` the model is at stack index 1 and 7 at index 2. The object
    // is checked against ProductModel, the argument is read as int32_t and one result is pushed; a
    // nil object throws LuaCastError.
    Method<ProductModel>(
        "HasBoughtStoreItem", +[](ProductModel& m, int32_t id) { return m.HasBoughtStoreItem(id); });
    Method<ProductModel>(
        "IsNoAdsItemAvaliable", +[](ProductModel& m) { return m.IsNoAdsItemAvaliable(); });
    Method<ProductModel>(
        "IsFreeChestCanOpen", +[](ProductModel& m, int32_t id) { return m.IsFreeChestCanOpen(id); });
    Method<ProductModel>(
        "HaveCanGetLuckyLottery", +[](ProductModel& m, int32_t id) { return m.HaveCanGetLuckyLottery(id); });
    Method<ProductModel>(
        "GetDailyGiftOpenCount", +[](ProductModel& m, int32_t id) { return m.GetDailyGiftOpenCount(id); });
    Method<ProductModel>(
        "HaveCanGetDailyGift", +[](ProductModel& m) { return m.HaveCanGetDailyGift(); });
    Method<ProductModel>(
        "IsShowFighterUpView", +[](ProductModel& m) { return m.IsShowFighterUpView(); });
}

void RegisterCombatPower(lua_State* L) {
    LuaObjectTypes::Type<CombatPowerModel>(L, "CombatPowerModel");
    Method<CombatPowerModel>(
        "GetTotalPower", +[](CombatPowerModel& m) { return m.GetTotalPower(); });
    Method<CombatPowerModel>(
        "GetFighterPower", +[](CombatPowerModel& m, int32_t id) { return m.GetFighterPower(id); });
    Method<CombatPowerModel>(
        "GetDefaultFighterPower",
        +[](CombatPowerModel& m, int32_t id) { return m.GetDefaultFighterPower(id); });
    Method<CombatPowerModel>(
        "GetActorPower", +[](CombatPowerModel& m, int32_t aid) { return m.GetActorPower(aid); });
    Method<CombatPowerModel>(
        "GetGemSystemPower", +[](CombatPowerModel& m) { return m.GetGemSystemPower(); });
    // The power is taken as int64_t, unlike the 32-bit ids above, so the lambda does not narrow a
    // value over 2147483647.
    Method<CombatPowerModel>(
        "GetDisplayRank", +[](CombatPowerModel& m, int64_t power) { return m.GetDisplayRank(power); });
}

void RegisterBattle(lua_State* L) {
    LuaObjectTypes::Type<BattleModel>(L, "BattleModel");
    Method<BattleModel>(
        "HasBattlingStage", +[](BattleModel& m) { return m.HasBattlingStage(); });
    Method<BattleModel>(
        "GetStageRecordCount", +[](BattleModel& m) { return m.GetStageRecordCount(); });
    Method<BattleModel>(
        "IsStageFinished", +[](BattleModel& m, int32_t id) { return m.IsStageFinished(id); });
    Method<BattleModel>(
        "IsStageSettled", +[](BattleModel& m, int32_t id) { return m.IsStageSettled(id); });
    // Scripts pass the mode as a plain integer. The cast does not check it, so it has to be the
    // number of a StageMode enumerator.
    Method<BattleModel>(
        "GetTopFinishedStageId",
        +[](BattleModel& m, int32_t mode) { return m.GetTopFinishedStageId(static_cast<StageMode>(mode)); });
    Method<BattleModel>(
        "GetLastUnlockStageId",
        +[](BattleModel& m, int32_t mode) { return m.GetLastUnlockStageId(static_cast<StageMode>(mode)); });
    Method<BattleModel>(
        "IsGuideBattle", +[](BattleModel& m) { return m.IsGuideBattle(); });
    Method<BattleModel>(
        "IsFirstStage", +[](BattleModel& m) { return m.IsFirstStage(); });
    Method<BattleModel>(
        "IsOfflineDataCleared", +[](BattleModel& m) { return m.IsOfflineDataCleared(); });
}

void RegisterEquip(lua_State* L) {
    LuaObjectTypes::Type<EquipModel>(L, "EquipModel");
    Method<EquipModel>(
        "GetOwnedCount", +[](EquipModel& m) { return m.GetOwnedCount(); });
    Method<EquipModel>(
        "GetOwnedEquipEntityCount",
        +[](EquipModel& m, int32_t compId) { return m.GetOwnedEquipEntityCount(compId); });
    Method<EquipModel>(
        "GetUsedEquipEntityId",
        +[](EquipModel& m, int32_t placeId) { return m.GetUsedEquipEntityId(placeId); });
    Method<EquipModel>(
        "HaveCanMergeEquipComp", +[](EquipModel& m) { return m.HaveCanMergeEquipComp(); });
    Method<EquipModel>(
        "HaveUpgradeableEquipComp", +[](EquipModel& m) { return m.HaveUpgradeableEquipComp(); });
}

void RegisterFighter(lua_State* L) {
    LuaObjectTypes::Type<FighterModel>(L, "FighterModel");
    Method<FighterModel>(
        "GetUsedFighterId", +[](FighterModel& m) { return m.GetUsedFighterId(); });
    Method<FighterModel>(
        "GetOwnedFighterCount", +[](FighterModel& m) { return m.GetOwnedFighterCount(); });
    Method<FighterModel>(
        "IsOwnedFighter", +[](FighterModel& m, int32_t id) { return m.IsOwnedFighter(id); });
    Method<FighterModel>(
        "GetOwnedFighterIds", +[](FighterModel& m) {
            // The model fills a vector it is given, while a binding pushes what the lambda
            // returns, so a local list bridges the two. It starts empty.
            std::vector<int32_t> ids;
            m.GetOwnedFighterIds(ids);
            return ids;
        });
    // The lambda's deduced return type drops any reference, so the binding gets a value of its own
    // to push.
    Method<FighterModel>(
        "GetUnitName", +[](FighterModel& m, int32_t id) { return m.GetUnitName(id); });
    Method<FighterModel>(
        "HaveUpgradableEntity", +[](FighterModel& m) { return m.HaveUpgradableEntity(); });
}

}  // namespace

void RegisterPlayerModelTypes(LuaEnv& env) {
    lua_State* L = env.L();
    RegisterProduct(L);
    RegisterCombatPower(L);
    RegisterBattle(L);
    RegisterEquip(L);
    RegisterFighter(L);
}

}  // namespace QVLua
