#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/BattleAttr.h"
#include "config/BattleConfig.h"
#include "config/EmitAttr.h"
#include "config/EquipData.h"
#include "config/ItemBundle.h"
#include "config/StageData.h"
#include "stage/IBattleEquipSelector.h"

class IEquipSuitConfig;
class IBattleTalentModel;
namespace Veltrane::Data {
class BattleData;
class EquipConfig;
}  // namespace Veltrane::Data

// The endless mode's equipment: the stage's entry and normal pools as pieces generated from the pool
// configuration (or restored from the battling record), the weighted offers, the piece worn on each
// place, the type-wide battle-level upgrades, and what the worn pieces add to the fighter. The pools are
// fixed once built; the places and the last offer hold the same pieces, so flags and levels set on a worn
// piece show in the pools too. Callers get copies of the pieces and name a piece by its id.
class BattleEquipSelector : public IBattleEquipSelector {
public:
    using EntityPtr = std::shared_ptr<CompEntity>;
    using PlaceId = QVConfig::EquipData::PlaceId;
    using CostItems = std::vector<QVConfig::ItemBundle>;

    // The pools and places come from the battling record of a resumed battle; none for a new one. The
    // tables and models are the owner's injected services.
    BattleEquipSelector(Veltrane::Data::BattleData& owner, const InitPools* initPools);
    // The factory the battle data makes its equipment selectors with; none (after a red line) for a missing
    // pool.
    static std::shared_ptr<IBattleEquipSelector> Create(Veltrane::Data::BattleData& owner,
                                                        const InitPools* initPools);

    // Offers: up to the stage template's counts, appended to coll.
    void SelectEntryEquipEntities(std::vector<CompEntity>& coll) override;
    // The reroll count does not change the draw.
    void SelectEquipEntities(int32_t reselectCount, std::vector<CompEntity>& coll) override;

    // Wears the pool piece with the entity's id on the place of its type, replacing what the place held.
    void UseEquipEntity(const CompEntity& equipEntity) override;
    // Every pool piece of the entity's type goes one battle level up.
    void UpgradeEquipEntity(const CompEntity& equipEntity) override;

    // The worn pieces in place order.
    void GetUpgradeableEquipEntities(std::vector<CompEntity>& coll) override;
    void GetUsedEquipEntities(std::vector<CompEntity>& coll) override;
    // Place to piece id of every worn piece (for the battling record).
    void GetUsedEquipEntities(PlaceDic& coll) override;
    const CompEntity* GetUsedEquipEntity(int32_t placeId) override;

    // The loadout of an endless battle: the worn components in place order and, when collDic is given,
    // the component feeding each emitting part.
    void GetUsedEquipCompIds(std::vector<int32_t>& coll,
                             std::map<EmittingPartType, int32_t>* collDic) override;
    void GetUsedEmittingPresets(const UserEquippedData& usedEquipData, EmittingPresetMap& coll) override;
    void AddToUnitBattleAttr(int32_t placeId, const UserEquippedData& usedEquipData,
                             BattleAttr& attr) override;
    void AddToESAttrs(EmittingPartType part, const UserEquippedData& usedEquipData, BattleAttr& battleAttr,
                      EmitAttr* emitAttr) override;

    std::optional<CostItems> GetEquipReselectCost(int32_t reselectCount) override;
    int32_t GetEquipReselectMaxCount() override;

    // The pools as they stand (for the battling record).
    void GetEntryEquipEntities(std::vector<CompEntity>& coll) override;
    void GetEquipEntities(std::vector<CompEntity>& coll) override;
    const std::vector<EntityPtr>& GetEntryEquipEnumerable() const { return entryEquipEntities; }
    const std::vector<EntityPtr>& GetEquipEnumerable() const { return equipEntities; }

private:
    using ConfItem = BattleEquipData::ConfItem;

    void FilterOwned(std::vector<ConfItem>& items);
    void BuildPool(const std::vector<CompEntity>* initEntities, const std::vector<ConfItem>& confItems,
                   std::vector<EntityPtr>& pool);
    void SelectEntities(const std::vector<EntityPtr>& pool, int32_t count, std::vector<CompEntity>& coll);
    EntityPtr WornEntity(int32_t placeId) const;
    EntityPtr FindPoolEntity(int32_t entityId) const;
    // The component type of a piece; 0 for a piece without its definition.
    static int32_t TypeOf(const CompEntity& entity);
    // The row of the piece's type for that battle level; none past the type's ladder.
    static std::shared_ptr<const QVConfig::EquipData::BattleAttrLevel> BattleLevelRow(
        const CompEntity& entity, int32_t battleLevel);
    float EquipEnhance() const;

    std::shared_ptr<const StageData::InfiniteConf> infStageTmpl;
    std::shared_ptr<const BattleEquipData::EquipPool> equipPool;
    std::shared_ptr<const BattleEquipUpdData::EquipUpdPool> equipUpdPool;
    std::vector<ConfItem> entryEquipConfItems;
    std::vector<ConfItem> equipConfItems;
    std::vector<EntityPtr> entryEquipEntities;
    std::vector<EntityPtr> equipEntities;
    std::vector<EntityPtr> selectableEntities;
    std::vector<EntityPtr> selectedEntities;
    std::map<PlaceId, EntityPtr> equipPlaceDic;
    int32_t lastEquipEntityId = -1;
    std::vector<int32_t> tmpList;
    std::vector<int32_t> tmpTypeList;
    std::vector<CompEntity> tmpEquipList;

    std::shared_ptr<BattleConfig> battleConfig;
    std::shared_ptr<Veltrane::Data::EquipConfig> equipConfig;
    std::shared_ptr<IEquipSuitConfig> suitConfig;
    std::shared_ptr<IBattleTalentModel> talentModel;
};
