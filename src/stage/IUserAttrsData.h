#pragma once

#include <cstdint>

struct UltimateSkillData;

// The player's attribute layers and loadout set-up as the battle data drives them: which layers a change
// rebuilds is a mask of ChangeFlag bits.
class IUserAttrsData {
public:
    enum ChangeFlag : int32_t {
        FIGHTER = 1,
        TALENT = 2,
        EQUIP = 4,
        GEM = 8,
        BATTLING_SKILL = 16,
        ACTOR = 32,
        STAGE = 64,
        BATTLING_LEVEL = 128,
        DEBUG = 256,
        ALL = 65535,
    };

    virtual ~IUserAttrsData() = default;
    virtual void ResolveInjectedMembers() = 0;
    // A caller that needs several passes the same mask to each, in this order.
    virtual void SetUnitSpecialAttr(int32_t changeFlag) = 0;
    virtual void SetUnitAttrs(int32_t changeFlag) = 0;
    virtual void SetESAttrs(int32_t changeFlag) = 0;
    virtual void SetupEmittingPresets() = 0;
    virtual void SetupActiveSkills() = 0;
    virtual void SetupAssistSkills() = 0;
    // Raises the owner's onUltimateDataSet.
    virtual void SetUltimateSkillData() = 0;
    virtual void SetBuffs() = 0;
    // Last step of the player set-up: the shock armour attack and the HP-maximum listener.
    virtual void OnPlayerInit() = 0;
    virtual void Clear() = 0;
    // None when the battle has no ultimate skill.
    virtual UltimateSkillData* ultimateSkillData() = 0;
};
