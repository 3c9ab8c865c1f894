#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigSeams.h"
#include "data/IActorModel.h"
#include "data/IEquipSuitModel.h"
#include "data/ILuaDataStorage.h"
#include "data/IScriptCall.h"
#include "data/ITowerModel.h"

// What the program registers for the script-side models until the script host fills them: no pilot, no
// tower rewards, no suit for any id, no script records, and script calls logged and skipped.
class NoActorModel : public IActorModel {
public:
    int32_t GetUsedActorId() override { return 0; }
    void AddToUnitBattleAttr(int32_t, const UserEquippedData&, BattleAttr&) override {}
    void AddToESAttrs(int32_t, EmittingPartType, const UserEquippedData&, BattleAttr&, EmitAttr&) override {}
    void GetActivatedExtraSkill(int32_t, std::vector<BattleExtraSkill>&) override {}
    void AddToUnitSpecialAttr(int32_t, const UserEquippedData&, SpecialAttr&) override {}
};

class NoTowerModel : public ITowerModel {
public:
    std::vector<QVConfig::ItemDropBundle> GetCurrentTowerDefRewardsAsCSItemDropBundleArray() override {
        return {};
    }
};

class NoEquipSuitConfig : public IEquipSuitConfig {
public:
    SuitPtr GetSuit(int32_t) const override { return nullptr; }
    SuitPtr GetBelongedSuitByFighter(int32_t) const override { return nullptr; }
    SuitPtr GetBelongedSuitByEquipComp(int32_t) const override { return nullptr; }
    int32_t GetBelongedSuit(int32_t, const std::vector<int32_t>&, int32_t) const override { return 0; }
};

class NoEquipSuitModel : public IEquipSuitModel {};

class NoLuaDataStorage : public ILuaDataStorage {
public:
    ContextObject GetPart(const std::string& key) override;
};

class LoggingScriptCall : public IScriptCall {
public:
    void CallFunction(const std::string& dottedPath, const std::vector<std::any>& args) override;
    void CallMethod(const std::string& tableKey, const std::string& method,
                    const std::vector<std::any>& args) override;
};

// Registers every stand-in that nothing has registered yet: IActorModel and "ActorModel", ITowerModel and
// "TowerModel", IEquipSuitConfig and "EquipSuitConfig", IEquipSuitModel, ILuaDataStorage, IScriptCall.
void RegisterScriptModelStandIns();
// Forgets every registration RegisterScriptModelStandIns may have made, stand-in or not (tests).
void UnregisterScriptModelStandIns();
