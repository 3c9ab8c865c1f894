#include <cstdint>
#include <functional>
#include <optional>

#include "config/DailyGiftConfig.h"
#include "config/EquipData.h"
#include "config/FighterConfig.h"
#include "config/ItemDropBundle.h"
#include "config/ItemUtil.h"
#include "data/EquipModel.h"
#include "data/ProductModel.h"
#include "foundation/GameContext.h"
#include "lua/LuaBinding.h"
#include "lua/LuaBoundTypes.h"
#include "lua/LuaEnv.h"
#include "lua/LuaGameTypes.h"
#include "lua/LuaObjectTypes.h"

// What the shop's script controller needs to serve the screens' requests: the product service's
// operations (through the product model, which forwards them), the gift template that a daily gift
// request carries, and the conversions from an answer's contents to the faces and parts the result
// windows show. The answers themselves arrive as the model proxy's events (onEquipChestOpened, ...).

namespace QVLua {

namespace {

template <class T, class R, class... A>
void Method(const char* name, R (*fn)(T&, A...)) {
    LuaObjectTypes::Method<T, R, A...>(name, std::function<R(T&, A...)>(fn));
}

using CompEntity = QVConfig::EquipData::CompEntity;
using Veltrane::Data::ItemUtil;

}  // namespace

void RegisterShopScriptTypes(LuaEnv& env) {
    lua_State* L = env.L();
    LuaBinding::Record<DailyGiftTemplate>(L, "DailyGiftTemplate");
    LuaBinding::Record<CompEntity>(L, "EquipData.CompEntity");
    static const bool conversions = [] {
        AddAnyType<DailyGiftTemplate>();
        return true;
    }();
    (void)conversions;

    Method<ProductModel>(
        "OpenChest", +[](ProductModel& m, int32_t chestId, bool byRv, int32_t continuousCount) {
            m.OpenChest(chestId, byRv, continuousCount);
        });
    Method<ProductModel>(
        "ExchangeStoreItems", +[](ProductModel& m, int32_t storeId) { m.ExchangeStoreItems(storeId); });
    Method<ProductModel>(
        "OpenDailyGiftBox", +[](ProductModel& m, int32_t boxId, bool byRv) { m.OpenDailyGiftBox(boxId, byRv); });
    Method<ProductModel>(
        "StartLuckyLottery", +[](ProductModel& m, int32_t chestId) { m.StartLuckyLottery(chestId); });
    Method<ProductModel>(
        "GetChestInfo", +[](ProductModel& m) { m.GetChestInfo(); });
    // A fighter for the pieces its table row asks (its getRequiredItems); false, sending nothing, for a
    // fighter the table lacks.
    Method<ProductModel>(
        "ExchangeFighter", +[](ProductModel& m, int32_t fighterId) -> bool {
            const auto fighters = GameContext::TryRetrieve<Veltrane::Data::FighterConfig>();
            const auto def = fighters ? fighters->GetFighterDef(fighterId) : nullptr;
            if (!def) return false;
            m.ExchangeFighter(fighterId, {def->getRequiredItems});
            return true;
        });

    // An owned part by its entity id; nil when the player has none by that id.
    Method<EquipModel>(
        "GetOwnedEquipEntity", +[](EquipModel& m, int32_t id) -> std::optional<CompEntity> {
            const CompEntity* entity = m.GetOwnedEquipEntity(id);
            return entity ? std::optional<CompEntity>(*entity) : std::nullopt;
        });

    LuaBinding::Function(L, "ItemUtil", "DropToItemViewInfo",
                         [](QVConfig::ItemDropBundle b) { return ItemUtil::ToItemViewInfo(b); });
    LuaBinding::Function(L, "ItemUtil", "EquipToItemViewInfo",
                         [](CompEntity entity, int32_t count) { return ItemUtil::EquipToItemViewInfo(entity, count); });
}

}  // namespace QVLua
