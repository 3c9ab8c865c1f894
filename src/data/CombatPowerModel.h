#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "config/BattleAttr.h"
#include "config/EmitAttr.h"
#include "config/EquipData.h"
#include "config/SkillBase.h"
#include "data/EquipModelSeams.h"
#include "data/ModelRef.h"
#include "data/UserEquippedData.h"
#include "foundation/ReflectionMapper.h"

class IActorModel;
class FighterModel;
class GemModel;
namespace GemData {
class GemEntity;
}
class EquipModel;
class TalentModel;
class ModelData;

// Condenses attribute sets into one figure, the combat power: the player's total, one equipment piece
// (now and after its next level), a fighter, the gem system and a pilot. Every figure is recomputed from
// the other models on each call; the scratch sets make the model non-reentrant. Main thread only.
class CombatPowerModel {
public:
    static constexpr float hpMAXRatio = 1.25f;
    static constexpr float defRatio = 10.0f;
    static constexpr float atkTotalRatio = 12.0f;
    using SkillPtr = std::shared_ptr<const BattleExtraSkill>;

    std::shared_ptr<IActorModel> actorModel;
    ModelRef<EquipModel> equipModel;
    ModelRef<TalentModel> talentModel;
    // The fighter and gem parts; a set-up without them counts nothing for them.
    ModelRef<IFighterContribution> fighterModel;
    ModelRef<IGemContribution> gemModel;
    // The fighter model itself, for the default strength of fighters not owned.
    ModelRef<FighterModel> fighterEntities;
    // The gem model itself, for the figure of a gem one rating up.
    ModelRef<GemModel> gemEntities;
    static void DeclareInjection(InjectionTable<CombatPowerModel>& t);

    bool equipCompose = false;

    CombatPowerModel();
    void Init(std::shared_ptr<ModelData> modelData);

    static int64_t CalcBattleAttrPower(const BattleAttr& attr);
    static int64_t CalcEquipPower(const BattleAttr& attr, const BattleAttr& esAttr, float atkRatio);
    static int64_t CalcSkillsExtraPower(const std::vector<SkillPtr>& skills);

    int64_t GetTotalPower();
    int64_t GetEquipPower(const QVConfig::EquipData::CompEntity& entity);
    int64_t GetEquipNextLevelPower(const QVConfig::EquipData::CompEntity& entity);
    int64_t GetFighterPower(int32_t fighterId);
    int64_t GetDefaultFighterPower(int32_t fighterId);
    int64_t GetActorPower(int32_t aid);
    int64_t GetGemPower(const GemData::GemEntity& gem);
    int64_t GetGemNextLevelPower(const GemData::GemEntity& gem);
    int64_t GetGemSystemPower();
    // 1 when the player's total is above the target, 2 when equal, 3 when below.
    int32_t GetDisplayRank(int64_t targetPower);

    void SetComposeOldPower();
    int64_t GetComposeOldPower() const { return composeOldPower; }
    void SetCompose(bool v) { equipCompose = v; }

    float Ratio(EmittingPartType part) const;

private:
    int64_t EquipPower(const QVConfig::EquipData::CompEntity& entity, bool nextLevel);
    void ClearPartSets();
    // The unit set and every part set, weighted by part, after a gem figure filled them.
    float GemSetsPower() const;

    std::map<EmittingPartType, float> equipRatioDic;
    BattleAttr tmpBattleAttr;
    BattleAttr tmpESBattleAttr;
    EmitAttr tmpEmitAttr;
    std::vector<SkillPtr> tmpExtraSkills;
    std::vector<BattleExtraSkill> tmpActorSkills;
    std::map<EmittingPartType, BattleAttr> esBattleAttrDic;
    UserEquippedData usedEquipData;
    UserEquippedData tmpEquipData;
    int64_t composeOldPower = 0;
};
