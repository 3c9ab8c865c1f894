/*
 * Registers the configuration rows, the holders that look them up and the item helpers with a Lua
 * state. Lookups go from a script through a holder method to the C++ table, and come back through
 * Row as a copied record or as nothing. The item helpers need no holder and are plain functions
 * under one name.
 */
#include <memory>
#include <optional>
#include <string>

#include "config/BaseConfig.h"
#include "config/FighterConfig.h"
#include "config/ItemDef.h"
#include "config/ItemUtil.h"
#include "config/OpenChestChanceConfig.h"
#include "config/OpenChestConfig.h"
#include "config/PurchaseConfig.h"
#include "config/StoreConfig.h"
#include "config/UnitData.h"
#include "lua/LuaBinding.h"
#include "lua/LuaBoundTypes.h"
#include "lua/LuaEnv.h"
#include "lua/LuaObjectTypes.h"

// The configuration holders the scripts read (found with GameContext.Retrieve(StoreConfig)), their rows
// and the item helpers. A row crosses as a copy: a script cannot change the tables.

namespace QVLua {

namespace {

using namespace Veltrane::Data;

// Turns a shared row into a value the script owns. A null pointer, which is how a lookup reports
// an unknown id, becomes an empty optional and is never dereferenced.
template <class T>
std::optional<T> Row(const std::shared_ptr<const T>& row) {
    if (!row) return std::nullopt;
    return *row;
}

// Lets a call name only the holder type: R and A are deduced from the function pointer. Deduction
// does not see through a lambda, which is why the callers put a + before theirs to convert it to a
// pointer first.
template <class T, class R, class... A>
void Method(const char* name, R (*fn)(T&, A...)) {
    LuaObjectTypes::Method<T, R, A...>(name, std::function<R(T&, A...)>(fn));
}

// Every record type that a holder method below returns needs a line here, including StoreItemDef,
// which also crosses inside a vector.
void RegisterRows(lua_State* L) {
    LuaBinding::Record<QVConfig::ItemDef>(L, "ItemDef");
    LuaBinding::Record<OpenChestDef>(L, "OpenChestDef");
    LuaBinding::Record<OpenChestChanceDef>(L, "OpenChestChanceDef");
    LuaBinding::Record<StoreItemDef>(L, "StoreItemDef");
    LuaBinding::Record<PurchaseItemDef>(L, "PurchaseItemDef");
    LuaBinding::Record<UnitData::FighterDef>(L, "UnitData.FighterDef");
    LuaBinding::Record<UnitData::FighterRarityDef>(L, "UnitData.FighterRarityDef");
    LuaBinding::Record<FighterUpRecord>(L, "FighterUpRecord");
}

// Each Type line is followed by the methods of that holder. Method takes no lua_State, so the
// holder type alone ties a method to its class.
void RegisterHolders(lua_State* L) {
    LuaObjectTypes::Type<BaseConfig>(L, "BaseConfig");
    Method<BaseConfig>(
        "GetItemDef", +[](BaseConfig& c, int32_t id) { return Row(c.GetItemDef(id)); });
    LuaObjectTypes::Type<OpenChestConfig>(L, "OpenChestConfig");
    Method<OpenChestConfig>(
        "GetOpenChestDef", +[](OpenChestConfig& c, int32_t id) { return Row(c.GetOpenChestDef(id)); });
    LuaObjectTypes::Type<OpenChestChanceConfig>(L, "OpenChestChanceConfig");
    Method<OpenChestChanceConfig>(
        "GetOpenChestChanceDef",
        +[](OpenChestChanceConfig& c, int32_t id) { return Row(c.GetOpenChestChanceDef(id)); });
    LuaObjectTypes::Type<StoreConfig>(L, "StoreConfig");
    Method<StoreConfig>(
        "GetStoreItemDef", +[](StoreConfig& c, int32_t id) { return Row(c.GetStoreItemDef(id)); });
    Method<StoreConfig>(
        "GetStoreItems", +[](StoreConfig& c, int32_t type) {
            // Null entries are skipped, so the script gets a list without gaps that can be shorter
            // than the table's: three rows with one null give two.
            std::vector<StoreItemDef> rows;
            for (const auto& row : c.GetStoreItems(type))
                if (row) rows.push_back(*row);
            return rows;
        });
    Method<StoreConfig>(
        "GetStoreItemDefByPurchaseId",
        +[](StoreConfig& c, int32_t id) { return Row(c.GetStoreItemDefByPurchaseId(id)); });
    LuaObjectTypes::Type<FighterConfig>(L, "FighterConfig");
    Method<FighterConfig>(
        "GetFighterDef", +[](FighterConfig& c, int32_t id) { return Row(c.GetFighterDef(id)); });
    // Returns the plain id, so Row is not involved.
    Method<FighterConfig>(
        "PieceToFighterId", +[](FighterConfig& c, int32_t piece) { return c.PieceToFighterId(piece); });
    LuaObjectTypes::Type<PurchaseConfig>(L, "PurchaseConfig");
    Method<PurchaseConfig>(
        "GetPurchaseItemDef", +[](PurchaseConfig& c, int32_t id) { return Row(c.GetPurchaseItemDef(id)); });
    // The C++ side overloads GetPurchaseItemDef on int and string. The scripts get two names, so
    // the choice does not depend on how a Lua value converts.
    Method<PurchaseConfig>(
        "GetPurchaseItemDefByKey",
        +[](PurchaseConfig& c, std::string key) { return Row(c.GetPurchaseItemDef(key)); });
}

// The lambdas fix one parameter type for each helper, which also settles which C++ overload is
// called.
void RegisterItemUtil(lua_State* L) {
    LuaBinding::Function(L, "ItemUtil", "TypeToKey", [](int32_t type) { return ItemUtil::TypeToKey(type); });
    LuaBinding::Function(L, "ItemUtil", "KeyToIntType",
                         [](std::string key) { return ItemUtil::KeyToIntType(key); });
    LuaBinding::Function(L, "ItemUtil", "ToIntItemType",
                         [](int32_t id) { return ItemUtil::ToIntItemType(id); });
    LuaBinding::Function(L, "ItemUtil", "ToItemId", [](int32_t type) { return ItemUtil::ToItemId(type); });
    LuaBinding::Function(L, "ItemUtil", "GetItemValue",
                         [](int32_t id) { return ItemUtil::GetItemValue(id); });
    LuaBinding::Function(L, "ItemUtil", "IsFighterPiece",
                         [](int32_t t) { return ItemUtil::IsFighterPiece(t); });
    LuaBinding::Function(L, "ItemUtil", "IsEquipModule",
                         [](int32_t t) { return ItemUtil::IsEquipModule(t); });
    LuaBinding::Function(L, "ItemUtil", "IsMaterial", [](int32_t t) { return ItemUtil::IsMaterial(t); });
    LuaBinding::Function(L, "ItemUtil", "IsCanDropItem",
                         [](int32_t id) { return ItemUtil::IsCanDropItem(id); });
    LuaBinding::Function(L, "ItemUtil", "ToItemViewInfo",
                         [](QVConfig::ItemBundle b) { return ItemUtil::ToItemViewInfo(b); });
    LuaBinding::Function(L, "ItemUtil", "GetItemViewBgByRating",
                         [](int32_t rarity) { return ItemUtil::GetItemViewBgByRating(rarity); });
}

}  // namespace

// Has the shape LuaClient::AddTypeRegistration accepts, so it can run again for each new state.
void RegisterConfigTypes(LuaEnv& env) {
    lua_State* L = env.L();
    RegisterRows(L);
    RegisterHolders(L);
    RegisterItemUtil(L);
}

}  // namespace QVLua
