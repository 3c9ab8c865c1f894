#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "foundation/ContextObject.h"

namespace UnitData {
struct EquipSuitDef;
}
class IEquipSuitConfig;

// The stored texts of the table load by table key, as they came (a scrambled text is still scrambled).
// UTF-16, because descrambling works on UTF-16 units and may leave unpaired surrogates.
using ConfigContentDic = engine::OrderedMap<std::string, std::u16string>;

// The hot-resource record of "_hot_res_info" (a plain JSON object, never scrambled).
struct HotResInfo {
    std::string config_code;
    std::string hot_res_version;
};
BOOST_DESCRIBE_STRUCT(HotResInfo, (), (config_code, hot_res_version))

// The scripts' side of the table load. The script host implements it and hands it to the loader; the
// loader calls the two script entry points through it.
class IConfigScriptSide {
public:
    static constexpr std::string_view kInitEntry = "DataInitializer.Init";
    static constexpr std::string_view kSetConfigTablesEntry = "DataInitializer.SetConfigTables";

    virtual ~IConfigScriptSide() = default;
    // "DataInitializer.Init": the descrambling key and every stored text, before any holder parses. The
    // key is a secret: never log it.
    virtual void Init(const std::string& dk, const ConfigContentDic& contentDic) = 0;
    // "DataInitializer.SetConfigTables": after every holder has parsed.
    virtual void SetConfigTables() = 0;
    // The object the scripts registered as "EquipSuitConfig", seen as the suit table (a script table
    // becomes an object calling it); none when it is no such table.
    virtual std::shared_ptr<IEquipSuitConfig> AsEquipSuitConfig(const ContextObject& /*registered*/) {
        return nullptr;
    }
};

// The player-data side of the table load: the version record the models read and the static texts the
// hot-resource info fills (UserAttribute.validConfigCode, UserAttribute.validHotResVersion).
class IConfigPlayerDataSide {
public:
    virtual ~IConfigPlayerDataSide() = default;
    // Creates the version record, initialises it and registers it in the service locator; the first
    // step of PreinitConfig, before any holder exists.
    virtual void PrepareVersionData() = 0;
    virtual void SetValidHotResInfo(const std::string& validConfigCode,
                                    const std::string& validHotResVersion) = 0;
};

// The equipment-suit table, served by the scripts: the script object registered in the service locator
// as "EquipSuitConfig" is registered again under this interface at the end of the table load. Its
// lookups answer the suit records of the unit tables, or none.
class IEquipSuitConfig {
public:
    using SuitPtr = std::shared_ptr<const UnitData::EquipSuitDef>;
    static constexpr std::string_view kContextKey = "EquipSuitConfig";
    virtual ~IEquipSuitConfig() = default;
    virtual SuitPtr GetSuit(int32_t suitId) const = 0;
    virtual SuitPtr GetBelongedSuitByFighter(int32_t fighterId) const = 0;
    virtual SuitPtr GetBelongedSuitByEquipComp(int32_t compId) const = 0;
    // The suit that `suitCount` of the pieces (the fighter and the equipment components) complete, or 0.
    virtual int32_t GetBelongedSuit(int32_t fighterId, const std::vector<int32_t>& equipIds,
                                    int32_t suitCount) const = 0;
};

// What the chest draws and the item views ask of the player's fighters. The player-data layer registers
// its fighter model in the service locator under this interface.
class IFighterModel {
public:
    virtual ~IFighterModel() = default;
    // The fighter in use.
    virtual int32_t UsedFighterId() const = 0;
    // Appends the owned fighters' ids, in the order of the player's records.
    virtual void GetOwnedFighterIds(std::vector<int32_t>& list) const = 0;
};

// What the chest draws ask of the player's stage records; registered like IFighterModel.
class IBattleModel {
public:
    virtual ~IBattleModel() = default;
    // True when the player's record of the stage exists and is marked finished.
    virtual bool IsStageFinished(int32_t stageId) const = 0;
};
