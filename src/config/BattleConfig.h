#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/AssistSkillConfig.h"
#include "config/ConfigExceptions.h"
#include "config/EquipData.h"
#include "config/ItemBundle.h"
#include "config/SkillBase.h"
#include "engine/core/OrderedMap.h"
#include "engine/text/Format.h"
#include "foundation/ContextObject.h"

namespace Veltrane::Data {

// The price of another draw of a pool's group.
struct ReselectConfItem {
    int32_t group = 0;
    std::vector<QVConfig::ItemBundle> costItems;
};
BOOST_DESCRIBE_STRUCT(ReselectConfItem, (), (group, costItems))

}  // namespace Veltrane::Data

// The records of the in-battle skill cards and their pools.
namespace BattleSkillData {

// A card entry of a pool.
struct ConfItem {
    int32_t group = 0;
    int32_t kindId = 0;
    int32_t quantity = 0;
    int32_t waveMaxQuantity = 0;
    int32_t weight = 0;

    friend bool operator==(const ConfItem&, const ConfItem&) = default;
};
BOOST_DESCRIBE_STRUCT(ConfItem, (), (group, kindId, quantity, waveMaxQuantity, weight))

// The card kinds offered at one battle level.
struct WaveRestraint {
    int32_t level = 0;
    std::vector<int32_t> kindIds;
};
BOOST_DESCRIBE_STRUCT(WaveRestraint, (), (level, kindIds))

// A card pool ("battle_skill_pool").
struct StagePool {
    int32_t id = 0;
    int32_t normalGroup = 0;
    int32_t afterAdsGroup = 0;
    std::vector<WaveRestraint> waveRestraints;
    std::vector<ConfItem> cardConf;
    std::vector<Veltrane::Data::ReselectConfItem> reselectConf;
};
BOOST_DESCRIBE_STRUCT(StagePool, (), (id, normalGroup, afterAdsGroup, waveRestraints, cardConf, reselectConf))

// The second pool form ("battle_skill_pool_config").
struct StagePool2 {
    int32_t id = 0;
    std::vector<ConfItem> cardConf;
    std::vector<ConfItem> cardAfterAdsConf;
    std::vector<WaveRestraint> waveCardConf;
};
BOOST_DESCRIBE_STRUCT(StagePool2, (), (id, cardConf, cardAfterAdsConf, waveCardConf))

// One step of a card kind's cost ladder ("battle_skill_cost").
struct SkillCostItem {
    int32_t id = 0;
    int32_t kindId = 0;
    int32_t usedCount = 0;
    std::vector<QVConfig::ItemBundle> costItems;
};
BOOST_DESCRIBE_STRUCT(SkillCostItem, (), (id, kindId, usedCount, costItems))

}  // namespace BattleSkillData

// The equipment offered during a run.
namespace BattleEquipData {

struct ConfItem {
    int32_t group = 0;
    int32_t equipId = 0;
    int32_t equipLv = 0;
    int32_t equipGr = 0;
    int32_t weight = 0;
    bool needOwned = false;
    std::vector<QVConfig::ItemBundle> costItems;
};
BOOST_DESCRIBE_STRUCT(ConfItem, (), (group, equipId, equipLv, equipGr, weight, needOwned, costItems))

// "battle_equip_pool"
struct EquipPool {
    int32_t id = 0;
    int32_t normalGroup = 0;
    int32_t entryGroup = 0;
    std::vector<ConfItem> equipConf;
    std::vector<Veltrane::Data::ReselectConfItem> reselectConf;
};
BOOST_DESCRIBE_STRUCT(EquipPool, (), (id, normalGroup, entryGroup, equipConf, reselectConf))

}  // namespace BattleEquipData

// The equipment upgrades offered during a run.
namespace BattleEquipUpdData {

struct ConfItem {
    int32_t group = 0;
    QVConfig::EquipData::CompType equipType = QVConfig::EquipData::CompType::Unknown;
    int32_t weight = 0;
};
BOOST_DESCRIBE_STRUCT(ConfItem, (), (group, equipType, weight))

// "battle_equipupd_pool"
struct EquipUpdPool {
    int32_t id = 0;
    int32_t normalGroup = 0;
    std::vector<ConfItem> updConf;
};
BOOST_DESCRIBE_STRUCT(EquipUpdPool, (), (id, normalGroup, updConf))

}  // namespace BattleEquipUpdData

// The battle table: skill cards and their pools, the card cost ladders, ultimate skills, assist
// configurations and the equipment pools of a run. Every pool-based query does nothing for an absent
// pool; only the pool getters throw (engine::KeyNotFoundException).
class BattleConfig {
public:
    using SkillPtr = std::shared_ptr<const BattlingSkill>;
    using SkillList = std::vector<SkillPtr>;
    using ConfItem = BattleSkillData::ConfItem;
    using ConfItems = std::vector<ConfItem>;
    using IdList = std::vector<int32_t>;

    BattleConfig();

    void SkillConfFromJson(std::string_view skillDefJson, std::string_view poolJson,
                           std::string_view costJson, std::string_view assistJson);
    void UltimateSkillFromJson(std::string_view skillJson);
    void EquipConfFromJson(std::string_view equipPoolJson, std::string_view equipUpdPoolJson);
    void SkillPool2FromJson(std::string_view poolJson);

    bool ContainsSkillId(int32_t id) const { return skillDefDic.contains(id); }
    // The first card row whose cmptIds holds skillId; -1 when none.
    int32_t ConvertSkillIdFromCmpt(int32_t skillId) const;
    SkillPtr GetFirstSkillDefByKind(int32_t kindId) const;
    int32_t SkillKindOf(int32_t skillId) const;
    std::shared_ptr<const UltimateSkillDef> GetUltimateSkill(int32_t id) const;
    // The cost of taking the useCount-th card of a kind: use counts past the ladder take its last step.
    // None for a kind without a ladder, and (with a red line) for a use count below 1.
    const std::vector<QVConfig::ItemBundle>* GetSkillCost(int32_t skillKindId, int32_t useCount) const;

    std::shared_ptr<const BattleSkillData::StagePool> GetSkillPool(int32_t poolId) const;
    std::shared_ptr<const BattleEquipData::EquipPool> GetEquipPool(int32_t poolId) const;
    std::shared_ptr<const BattleEquipUpdData::EquipUpdPool> GetEquipUpdPool(int32_t poolId) const;

    // The stored configuration as T; none when the id is absent or its row had no config. A stored
    // configuration of another kind throws InvalidCastException.
    template <class T>
    std::shared_ptr<const T> GetAssistSkillConfig(int32_t id) const {
        auto it = assistConfigDic.find(id);
        if (it == assistConfigDic.end() || !it->second) return nullptr;
        auto config = std::dynamic_pointer_cast<const T>(it->second);
        if (!config)
            throw InvalidCastException(engine::Format("The assist configuration {0} is of type {1}.", id,
                                                      static_cast<int32_t>(it->second->type())));
        return config;
    }

    void GetSkillDefByKind(int32_t kindId, SkillList& coll) const;
    // Set-bound rows of the kind replace its generic rows for players who use that set.
    void GetSkillDefByKind(int32_t kindId, const IdList& usedSetIds, SkillList& coll);
    void GetSkillDefsByGroup(int32_t skillGroup, const IdList& usedSetIds, SkillList& coll);

    // The card filter: entries not yet in coll, of the group (when group >= 0), whose kind has a card row
    // the fighter and the equipment may use.
    void GetSkillConfItems(const ConfItems& cardConf, const IdList& equipPartIds, int32_t group,
                           int32_t fighterId, ConfItems& coll) const;
    void GetSkillConfItems(const ConfItems& cardConf, const IdList& equipPartIds, int32_t fighterId,
                           ConfItems& coll) const {
        GetSkillConfItems(cardConf, equipPartIds, -1, fighterId, coll);
    }
    void GetSkillConfItems(int32_t poolId, ConfItems& coll) const;
    void GetSkillConfItems(int32_t poolId, const IdList& equipPartIds, ConfItems& coll) const;
    void GetSkillConfItems(int32_t poolId, int32_t group, ConfItems& coll) const;
    // Nothing calls this form; it filters by the group, for any fighter.
    void GetSkillConfItems(int32_t poolId, const IdList& equipPartIds, int32_t group, ConfItems& coll) const;
    void GetSkillConfItems2(int32_t poolId, const IdList& equipPartIds, int32_t fighterId,
                            ConfItems& coll) const;
    void GetSkillConfItemsAfterAd2(int32_t poolId, const IdList& equipPartIds, int32_t fighterId,
                                   ConfItems& coll) const;
    void GetWaveSkillRestraint(int32_t poolId, int32_t battleLevel, const IdList& equipPartIds,
                               IdList& coll) const;
    void GetWaveSkillRestraint2(int32_t poolId, int32_t battleLevel, const IdList& equipPartIds,
                                IdList& coll) const;
    void GetEquipConfItems(int32_t poolId, int32_t group, std::vector<BattleEquipData::ConfItem>& coll) const;
    void GetEquipUpdConfItems(int32_t poolId, int32_t group,
                              std::vector<BattleEquipUpdData::ConfItem>& coll) const;

    engine::OrderedMap<int32_t, SkillPtr> skillDefDic;
    engine::OrderedMap<int32_t, std::shared_ptr<const BattleSkillData::StagePool2>> skillPoolDic2;
    engine::OrderedMap<int32_t, std::shared_ptr<const BattleSkillData::StagePool>> skillPoolDic;
    engine::OrderedMap<int32_t, std::vector<BattleSkillData::SkillCostItem>> skillCostDic;
    engine::OrderedMap<int32_t, std::shared_ptr<const UltimateSkillDef>> ultimateSkillDic;
    engine::OrderedMap<int32_t, std::shared_ptr<const AssistSkillConfig>> assistConfigDic;
    engine::OrderedMap<int32_t, std::shared_ptr<const BattleEquipData::EquipPool>> equipPoolDic;
    engine::OrderedMap<int32_t, std::shared_ptr<const BattleEquipUpdData::EquipUpdPool>> equipUpdPoolDic;

private:
    void GetSkillRestraint(const std::vector<BattleSkillData::WaveRestraint>& restraints, int32_t battleLevel,
                           const IdList& equipPartIds, IdList& coll) const;

    // The kind's rows, passing the set rule, of the group when one is given.
    void AppendByKind(int32_t kindId, const IdList& usedSetIds, const int32_t* skillGroup, SkillList& coll);

    SkillList skillScratch_;
};
