#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/SkillBase.h"
#include "stage/IBattleSkillSelector.h"

class BattleConfig;
struct UserEquippedData;
namespace Veltrane::Data {
class BattleData;
}

// The taken skill cards of a battle, in order of use, and what they add to the fighter: unit battle and
// special attributes, per-part attributes, bullet-pattern overrides and assist configurations. Which
// cards there are and how they are drawn is the deck's business (BattleSkillSelector).
class BattleSkillSelectorBase : public IBattleSkillSelector {
public:
    struct SkillRecord {
        int32_t cardId = 0;
        SkillPtr skill;
    };

    // The battle table comes from the owner's injected services.
    explicit BattleSkillSelectorBase(Veltrane::Data::BattleData& owner);

    void UseSkill(int32_t skillCardId, SkillPtr skill) override;
    std::vector<SkillPtr> GetUsedSkills() override;
    void OverrideUsedEmittingPresets(EmittingPresetMap& coll) override;
    void AddToUnitBattleAttr(BattleAttr& attr) override;
    void AddToUnitSpecialAttr(SpecialAttr& specialAttr) override;
    void AddToESAttrs(BattleAttrDic& battleAttrDic, EmitAttrDic& emitAttrDic) override;
    void GetAssistConfIds(std::vector<int32_t>& coll) override;
    void OnUsedEquipChanged() override {}
    void ReplaceToEquivalentSkills(SkillDic& /*skills*/) override {}

    const std::vector<SkillRecord>& usedSkillRecords() const { return usedSkills; }

protected:
    // The loadout of the battle: fighter, equipped components, skill sets.
    const UserEquippedData& usedEquipData() const;

    Veltrane::Data::BattleData& owner;
    std::shared_ptr<BattleConfig> battleConfig;
    std::vector<SkillRecord> usedSkills;
    std::vector<SkillPtr> tmpSkillList;

private:
    std::vector<EmittingPresetItem> emittingPresetItems;
    std::vector<ESBattleAttrItem> esBattleAttrItems;
    std::vector<ESEmitAttrItem> esEmitAttrItems;
};
