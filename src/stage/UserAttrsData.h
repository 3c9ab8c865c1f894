#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/actors/UltimateSkillData.h"
#include "battle/core/InternalSkillData.h"
#include "config/BattleAttr.h"
#include "config/EmitAttr.h"
#include "config/EquipData.h"
#include "config/SkillBase.h"
#include "config/SpecialAttr.h"
#include "config/StageData.h"
#include "data/UserEquippedData.h"
#include "engine/core/Object.h"
#include "stage/BattleDataSeams.h"
#include "stage/IBattleEquipSelector.h"
#include "stage/IBattleSkillSelector.h"
#include "stage/IUserAttrsData.h"

class BattleConfig;
class BattleEntity;
namespace Veltrane::Data {
class BattleData;
}
class BattleUnit;
class EmittingSystemPreset;
namespace Veltrane::Data {
class EquipConfig;
}
class PetData;
class PlayerAircraft;

namespace Veltrane::Data {

// The player's attributes kept one set per source ("layer"), rebuilt only for the sources a change
// touches and put on the fighter, and the fighter's loadout set-up: presets, drones, armour, pets, active
// skills, assist satellites, the ultimate skill and the start buffs.
class UserAttrsData : public IUserAttrsData {
public:
    using PartBattleAttrs = std::map<EmittingPartType, BattleAttr>;
    using PartEmitAttrs = std::map<EmittingPartType, EmitAttr>;
    using PartBuffs = std::map<EmittingPartType, std::vector<int32_t>>;

    // The developer set, filled by a developer command.
    static BattleAttr& prstDebugAttr();

    // The battle data's parts factory for the attribute layers: every new record gets one of these.
    static void InstallFactory();

    explicit UserAttrsData(BattleData* owner);
    ~UserAttrsData() override;
    UserAttrsData(const UserAttrsData&) = delete;
    UserAttrsData& operator=(const UserAttrsData&) = delete;

    // Injected services, taken from the record's; a missing model adds nothing.
    std::shared_ptr<BattleConfig> battleConfig;
    std::shared_ptr<EquipConfig> equipConfig;
    std::shared_ptr<IBattleEquipModel> equipModel;
    std::shared_ptr<IBattleFighterModel> fighterModel;
    std::shared_ptr<IBattleTalentModel> talentModel;
    std::shared_ptr<IBattleGemModel> gemModel;
    std::shared_ptr<IBattleActorModel> actorModel;
    std::shared_ptr<IBattleSuitModel> suitModel;
    void ResolveInjectedMembers() override;

    SpecialAttr fighterSpecialAttr, skillSpecialAttr, stageSpecialAttr, actorSpecialAttr;
    EmitAttr fighterEmitAttr, talentEmitAttr, equipEmitAttr, levelEmitAttr, skillEmitAttr, gemEmitAttr,
        actorEmitAttr;
    BattleAttr fighterBattleAttr, talentBattleAttr, equipBattleAttr, levelBattleAttr, skillBattleAttr,
        gemBattleAttr, actorBattleAttr, suitBattleAttr, stageBattleAttr, debugBattleAttr;
    EmittingPresetMap emittingPresetDic;
    PartEmitAttrs fighterEmitAttrDic, equipEmitAttrDic, skillEmitAttrDic, gemEmitAttrDic, actorEmitAttrDic,
        activeSkillEmitAttrDic;
    PartBattleAttrs fighterBattleAttrDic, equipBattleAttrDic, skillBattleAttrDic, gemBattleAttrDic,
        actorBattleAttrDic, activeSkillBattleAttrDic, hpMAXBattleAttrDic;
    BattleAttr shockArmorESBattleAttr, elecFieldArmorESBattleAttr;
    std::vector<int32_t> usedAssistSkillConfIds;
    std::vector<int32_t> toUnitBuffs, toPetBuffs;
    PartBuffs fighterESBuffDic, equipESBuffDic;
    std::vector<ExtraSkillPtr> tmpExtraSkills;
    std::vector<BattleSkillType> tmpSkillTypes;

    // Attribute layers; a caller needing several passes one mask to each, in this order.
    void SetUnitSpecialAttr(int32_t changeFlag) override;
    void SetUnitAttrs(int32_t changeFlag) override;
    void SetESAttrs(int32_t changeFlag) override;
    void OnPlayerInit() override;
    void OnPlayerHPMaxChanged(BattleUnit* unit, BattleEntity* part);
    void SetShockArmorESAttrs();
    void SetElecFieldArmorESAttrs();

    // Loadout set-up.
    void SetupEmittingPresets() override;
    void FetchEmittingPresets();
    static EmittingSystemPreset* LoadEmittingPreset(const std::string& presetName);
    void SetupActiveSkills() override;
    void SetupActiveSkill(const BattleExtraSkill* extraSkill, bool isBattling);
    void SetupAssistSkills() override;
    void SetUltimateSkillData() override;
    void SetBuffs() override;
    UltimateSkillData* ultimateSkillData() override { return ultimateSkillData_.get(); }
    // The pet groups handed to the fighter (it keeps pointers to them until its pets are cleared).
    const std::vector<std::unique_ptr<PetData>>& petDatas() const { return petDatas_; }

    void Clear() override;

private:
    // In an endless stage the equipment choice stands in for the player's own equipment (none before
    // it exists); elsewhere none.
    IBattleEquipSelector* EquipChoice() const;
    IBattleSkillSelector* Skills() const;
    void FillEquipPresets();
    void SetupPets(PlayerAircraft& player);
    InternalSkillData* NewActiveSkill(PlayerAircraft& player, const BattleExtraSkill& skill);

    BattleData* owner;
    std::unique_ptr<UltimateSkillData> ultimateSkillData_;
    std::vector<std::unique_ptr<PetData>> petDatas_;
    // The fighter keeps pointers to the records it is handed; they live here until the next set-up.
    std::vector<std::unique_ptr<InternalSkillData>> activeSkillDatas_;
    engine::Ptr<PlayerAircraft> hpListenedPlayer_;
    std::vector<EmittingPresetItem> tmpPresetItems_;
};

}  // namespace Veltrane::Data
