#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "config/BattleAttr.h"
#include "config/EmitAttr.h"
#include "config/EquipData.h"
#include "config/ItemBundle.h"
#include "data/UserEquippedData.h"
#include "stage/BattleDataSeams.h"

// The equipment selector of an endless battle as the battle data and the player's attribute layers use
// it: the entry and normal pools, the pieces worn per place and what they add to the fighter.
class IBattleEquipSelector {
public:
    using CompEntity = QVConfig::EquipData::CompEntity;
    // Place id to equipment entity id.
    using PlaceDic = std::map<int32_t, int32_t>;

    // What a resumed battle hands to a new selector.
    struct InitPools {
        std::vector<CompEntity> entryEquips;
        std::vector<CompEntity> equips;
        PlaceDic placeDic;
    };

    virtual ~IBattleEquipSelector() = default;
    virtual void SelectEntryEquipEntities(std::vector<CompEntity>& coll) = 0;
    virtual void SelectEquipEntities(int32_t reselectCount, std::vector<CompEntity>& coll) = 0;
    virtual void UseEquipEntity(const CompEntity& equipEntity) = 0;
    virtual void UpgradeEquipEntity(const CompEntity& equipEntity) = 0;
    virtual void GetUpgradeableEquipEntities(std::vector<CompEntity>& coll) = 0;
    virtual void GetUsedEquipEntities(std::vector<CompEntity>& coll) = 0;
    virtual void GetUsedEquipEntities(PlaceDic& coll) = 0;
    // None when the place is empty.
    virtual const CompEntity* GetUsedEquipEntity(int32_t placeId) = 0;
    virtual void GetUsedEquipCompIds(std::vector<int32_t>& coll,
                                     std::map<EmittingPartType, int32_t>* collDic) = 0;
    virtual void GetUsedEmittingPresets(const UserEquippedData& usedEquipData, EmittingPresetMap& coll) = 0;
    virtual void AddToUnitBattleAttr(int32_t placeId, const UserEquippedData& usedEquipData,
                                     BattleAttr& attr) = 0;
    virtual void AddToESAttrs(EmittingPartType part, const UserEquippedData& usedEquipData,
                              BattleAttr& battleAttr, EmitAttr* emitAttr) = 0;
    virtual std::optional<std::vector<QVConfig::ItemBundle>> GetEquipReselectCost(int32_t reselectCount) = 0;
    virtual int32_t GetEquipReselectMaxCount() = 0;
    // The pools as they stand, for the battling record.
    virtual void GetEntryEquipEntities(std::vector<CompEntity>& coll) = 0;
    virtual void GetEquipEntities(std::vector<CompEntity>& coll) = 0;
};
