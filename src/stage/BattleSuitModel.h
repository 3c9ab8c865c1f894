#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "stage/BattleDataSeams.h"

// The equipment suit the player wears, for the battle: the suit of the fighter in use (or, for a fighter
// of no suit, of its first suit piece), counted over the fighter and the equipped components that belong
// to it. Three pieces wake the suit's three-piece extra skill, five its five-piece one; what those skills
// add (unit attributes, preset overrides, the skills themselves) reaches the battle like the fighter's own
// extra skills. The suit table and the fighter table are looked up at each call, so the model can be
// registered before the tables load.
class BattleSuitModel : public IBattleSuitModel {
public:
    static constexpr int32_t kThreePieces = 3;
    static constexpr int32_t kFivePieces = 5;

    // 0 and no pieces without a suit.
    int32_t GetUsedSuitId(const UserEquippedData& usedEquipData, int32_t& compCount) override;
    void AddToUnitBattleAttr(const UserEquippedData& usedEquipData, BattleAttr& attr) override;
    void OverrideUsedEmittingPresets(const UserEquippedData& usedEquipData, EmittingPresetMap& coll) override;
    void GetUsedExtraSkills(SkillTrigger trigger, std::span<const BattleSkillType> types,
                            const UserEquippedData& usedEquipData, std::vector<ExtraSkillPtr>& coll) override;

private:
    // The extra skills the loadout's suit and piece count wake, three-piece first.
    void ActiveSkills(const UserEquippedData& usedEquipData, std::vector<ExtraSkillPtr>& skills) const;
};
