#pragma once

#include "config/ConfigSeams.h"
#include "config/UnitData.h"
#include "lua/LuaInterfaces.h"

namespace QVLua {

// The scripts' "EquipSuitConfig" table as the equipment-suit table. A suit comes back as a suit record
// or a table with its field names; nil is no suit.
class LuaEquipSuitConfig : public IEquipSuitConfig, public LuaTableProxy {
public:
    using LuaTableProxy::LuaTableProxy;

    SuitPtr GetSuit(int32_t suitId) const override { return Suit(Invoke("GetSuit", {suitId}), "GetSuit"); }
    SuitPtr GetBelongedSuitByFighter(int32_t fighterId) const override {
        return Suit(Invoke("GetBelongedSuitByFighter", {fighterId}), "GetBelongedSuitByFighter");
    }
    SuitPtr GetBelongedSuitByEquipComp(int32_t compId) const override {
        return Suit(Invoke("GetBelongedSuitByEquipComp", {compId}), "GetBelongedSuitByEquipComp");
    }
    int32_t GetBelongedSuit(int32_t fighterId, const std::vector<int32_t>& equipIds,
                            int32_t suitCount) const override {
        return Result<int32_t>(Invoke("GetBelongedSuit", {fighterId, equipIds, suitCount}), 0,
                               "GetBelongedSuit");
    }

    // Registers the cast with LuaInterfaces.
    static void RegisterCast();

private:
    static SuitPtr Suit(const std::vector<LuaValue>& results, std::string_view operation) {
        return Result<std::shared_ptr<UnitData::EquipSuitDef>>(results, 0, operation);
    }
};

}  // namespace QVLua
