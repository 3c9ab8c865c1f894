#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "config/AttributeLevel.h"
#include "config/BattleAttr.h"
#include "config/EmitAttr.h"
#include "config/TalentConfig.h"
#include "data/ModelRef.h"
#include "data/PrstRecords.h"
#include "foundation/ReflectionMapper.h"

class IModelProxy;
class CommonModel;
class ModelData;

// The talents: permanent upgrades bought with stars, one talent step at a time. Keeps the skill levels
// and the steps taken in the "talent" record, turns the levels into battle attributes and answers the
// talent screen. The upgrade itself goes to the talent service. Main thread only.
class TalentModel {
public:
    using LevelPtr = std::shared_ptr<const AttributeLevel>;

    ModelRef<IModelProxy> modelProxy;
    std::shared_ptr<TalentConfig> talentConfig;
    ModelRef<CommonModel> commonModel;
    static void DeclareInjection(InjectionTable<TalentModel>& t);

    void Init(std::shared_ptr<ModelData> modelData);

    int32_t GetTalentSkillLevelValue(int32_t skillID) const;
    LevelPtr GetTalentSkillLevel(int32_t skillID) const;
    LevelPtr GetTalentSkillLevel(TalentSkillType skillType) const {
        return GetTalentSkillLevel(static_cast<int32_t>(skillType));
    }
    void AddToAttrs(TalentSkillType skillType, BattleAttr& battleAttr, EmitAttr* emitAttr) const;
    void AddAllToAttrs(BattleAttr& battleAttr, EmitAttr* emitAttr) const;
    float GetEquipEnhancedValue() const;
    float GetOffLineRewardValue() const;
    // One entry per skill type in declaration order (a null row for a skill without one).
    void GetAllTalentSkillLevel(std::vector<std::pair<TalentSkillType, LevelPtr>>& coll) const;
    bool HaveUpgradeableTalent() const;
    int32_t GetCurrTalentSkillId() const { return GetUpgradeSkillCount() + 1; }
    int32_t GetUpgradeSkillCount() const { return talentPrstData->upgradeCount; }
    int32_t TalentSkillUpgradeCount() const { return talentPrstData->upgradeCount; }
    void SetTalentSkillUpgradeCount(int32_t v);
    void GetUpgradeableTalentSkillIds(std::vector<int32_t>& coll) const;
    // The weighted draw of the skill to raise at the next step; 0 when none can be raised.
    int32_t GetNextUpgradeableTalentSkillId() const;
    void ReplaceAllTalentSkills(const std::vector<PrstData::AttrLevelRecord>& records);
    void UpgradeTalentSkillPrstData(int32_t skillID);
    void UpgradeTalentSkill(int32_t skillID, int32_t levelValue, const TalentDefTemplate& def);
    void UpgradeTalentSkill(int32_t skillId, int32_t costStars);

    const std::vector<TalentSkillType>& SkillTypes() const { return skillTypes; }

private:
    void SetLevel(int32_t skillID, int32_t level);

    std::shared_ptr<PrstData::TalentPrstData> talentPrstData;
    ModelRef<ModelData> modelData;
    std::vector<TalentSkillType> skillTypes;
};
