#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "config/BattleAttr.h"
#include "config/EmitAttr.h"
#include "config/ItemBundle.h"
#include "config/SkillBase.h"
#include "config/SpecialAttr.h"
#include "engine/core/OrderedMap.h"
#include "stage/BattleDataSeams.h"

// The skill-card selector of a battle as the battle data and the player's attribute layers use it: the
// offers drawn from the stage's deck, the cards used and what the used skills add to the fighter.
class IBattleSkillSelector {
public:
    using SkillPtr = std::shared_ptr<const BattlingSkill>;
    // Card id to skill definition, in draw order.
    using SkillDic = engine::OrderedMap<int32_t, SkillPtr>;
    using BattleAttrDic = std::map<EmittingPartType, BattleAttr>;
    using EmitAttrDic = std::map<EmittingPartType, EmitAttr>;

    static constexpr int32_t UNUSED = 1;
    static constexpr int32_t USED = 2;

    virtual ~IBattleSkillSelector() = default;
    // Up to count offers; reselectCount 0 is a first draw, 1 or more a reselect.
    virtual void SelectSkills(int32_t count, int32_t reselectCount, const std::vector<int32_t>& excludes,
                              SkillDic& coll) = 0;
    virtual void SelectSkills(int32_t count, int32_t reselectCount, SkillDic& coll) = 0;
    // The first unused card of the kind; cardId -1 and no skill when none is left.
    virtual void SelectSkill(int32_t kindId, int32_t& cardId, SkillPtr& skillDef) = 0;
    virtual void UseSkill(int32_t skillCardId, SkillPtr skill) = 0;
    // 0 when there is none.
    virtual int32_t GetUnusedCardId(int32_t kindId, const std::vector<int32_t>* excludes) = 0;
    virtual int32_t GetCardState(int32_t cardId) = 0;
    virtual std::vector<SkillPtr> GetUsedSkills() = 0;
    // None when the pool has no reselect rows or past them.
    virtual std::optional<std::vector<QVConfig::ItemBundle>> GetReselectCost(int32_t reselectCount) = 0;
    virtual int32_t GetReselectMaxCount() = 0;
    virtual void OverrideUsedEmittingPresets(EmittingPresetMap& coll) = 0;
    virtual void AddToUnitBattleAttr(BattleAttr& attr) = 0;
    virtual void AddToUnitSpecialAttr(SpecialAttr& specialAttr) = 0;
    virtual void AddToESAttrs(BattleAttrDic& battleAttrDic, EmitAttrDic& emitAttrDic) = 0;
    virtual void GetAssistConfIds(std::vector<int32_t>& coll) = 0;
    virtual void OnUsedEquipChanged() = 0;
    virtual void ReplaceToEquivalentSkills(SkillDic& skills) = 0;
};
