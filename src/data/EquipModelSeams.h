#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/BattleAttr.h"
#include "config/EmitAttr.h"
#include "config/SkillBase.h"
#include "data/UserEquippedData.h"

// What the equipment contributions and the combat power ask of the parts of the player data that sit
// beside the equipment, each as a small interface so that a model absent from a set-up counts as nothing.

// The two figures of a bullet-pattern preset the hangar's attack-per-second reads. The battle layer's
// preset assets answer it; whoever loads them registers a source under this interface.
struct EmittingPresetFigures {
    float bulletNumPerSec = 0.0f;
    float atkAddition = 0.0f;
};

class IEmittingPresetSource {
public:
    virtual ~IEmittingPresetSource() = default;
    // The preset at that asset address ("DanmakuData/<name>"); none when no such preset exists.
    virtual std::optional<EmittingPresetFigures> FindPreset(std::string_view address) const = 0;
};

// The fighter in use as far as the equipment figures and the combat power need it.
class IFighterContribution {
public:
    using SkillPtr = std::shared_ptr<const BattleExtraSkill>;
    virtual ~IFighterContribution() = default;
    virtual int32_t GetUsedFighterId() const = 0;
    virtual void AddToUnitBattleAttr(int32_t fighterId, const UserEquippedData& usedEquipData,
                                     BattleAttr& attr) = 0;
    virtual void AddToESAttrs(int32_t fighterId, EmittingPartType part, const UserEquippedData& usedEquipData,
                              BattleAttr& battleAttr, EmitAttr* emitAttr) = 0;
    virtual void GetUnlockedExtraSkill(int32_t fighterId, std::vector<SkillPtr>& coll) = 0;
};

// The gem system as the combat power counts it.
class IGemContribution {
public:
    virtual ~IGemContribution() = default;
    virtual void AddGemSystemToBattleAttr(BattleAttr& attr) = 0;
    virtual void AddGemSystemToESBattleAttr(EmittingPartType part, BattleAttr& attr) = 0;
    virtual float GetAllUsedGemsExtraCombatPower() = 0;
    virtual int32_t GetAllGroupExtraCombatPower() = 0;
};
