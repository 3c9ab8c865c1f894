#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "config/BattleAttr.h"
#include "config/BattleBuffDef.h"
#include "config/EmitAttr.h"
#include "config/SkillBase.h"
#include "config/SpecialAttr.h"

// How an extra skill adds to the player's sets, buff lists and bullet patterns for a trigger and the
// player's equipped data.
//
// `usedEquipData` is the stage flow's equipped data: any type with a member `fighterForm` (the fighter's
// current form, 0 when none) and `GetEquipCompId(EmittingPartType)` (the equipped component id of a
// part, 0 when none).
class CommonDefsExt {
public:
    // Scratch of AddToESAttrs and OverrideEmittingPresets; meaningful during one call. Not re-entrant.
    static std::vector<EmittingPresetItem> emittingPresetItems;
    static std::vector<ESBattleAttrItem> esBattleAttrItems;
    static std::vector<ESEmitAttrItem> esEmitAttrItems;

    // True for no constraints, for a single negative one, and when the value is listed.
    static bool ValidateIntArrayConstraints(std::span<const int32_t> constraints, int32_t value);
    // True for a constraint of 0 or less and for the value itself.
    static bool ValidateIntConstraints(int32_t constraints, int32_t value) {
        return constraints == value || constraints <= 0;
    }

    template <class EquipData>
    static void AddToBattleAttr(const BattleExtraSkill& extraSkill, SkillTrigger trigger,
                                const EquipData& usedEquipData, BattleAttr& attr) {
        if (!TriggerMatches(extraSkill, trigger) || !extraSkill.unitBattleAttr ||
            !extraSkill.ContainsType(BattleSkillType::UnitBattleAttr) ||
            !ValidateIntConstraints(extraSkill.formConstrains, usedEquipData.fighterForm))
            return;
        attr.Add(&*extraSkill.unitBattleAttr);
    }

    template <class EquipData>
    static void AddToSpecialAttr(const BattleExtraSkill& extraSkill, SkillTrigger trigger,
                                 const EquipData& usedEquipData, SpecialAttr& attr) {
        if (!TriggerMatches(extraSkill, trigger) || !extraSkill.unitSpecialAttr ||
            !extraSkill.ContainsType(BattleSkillType::UnitSpecialAttr) ||
            !ValidateIntConstraints(extraSkill.formConstrains, usedEquipData.fighterForm))
            return;
        attr.Add(&*extraSkill.unitSpecialAttr);
    }

    // The skill's buff ids to the list of its target (no trigger or form check); an absent list of the
    // target takes nothing. `PartBuffMap` maps EmittingPartType to a list of ids.
    template <class PartBuffMap>
    static void AddToBattleBuffIds(const BattleExtraSkill& extraSkill, std::vector<int32_t>* unitBuffs,
                                   PartBuffMap* partBuffDic, std::vector<int32_t>* petbuffs) {
        const std::vector<int32_t>& ids = extraSkill.battleBuffs;
        if (ids.empty()) return;
        switch (static_cast<BattleBuffTarget>(extraSkill.battleBuffTarget)) {
            case BattleBuffTarget::Pet:
                if (petbuffs != nullptr) petbuffs->insert(petbuffs->end(), ids.begin(), ids.end());
                break;
            case BattleBuffTarget::EmittingSys:
                if (partBuffDic == nullptr) break;
                for (int32_t part : extraSkill.emittingPart) {
                    auto& list = (*partBuffDic)[static_cast<EmittingPartType>(part)];
                    list.insert(list.end(), ids.begin(), ids.end());
                }
                break;
            case BattleBuffTarget::BattleUnit:
                if (unitBuffs != nullptr) unitBuffs->insert(unitBuffs->end(), ids.begin(), ids.end());
                break;
            case BattleBuffTarget::BattleEntity:
                break;
        }
    }

    // The per-part sets of the part esType whose equipment and form constraints the equipped data meets.
    template <class EquipData>
    static void AddToESAttrs(const BattleExtraSkill& extraSkill, SkillTrigger trigger,
                             EmittingPartType esType, const EquipData& usedEquipData, BattleAttr& battleAttr,
                             EmitAttr* emitAttr) {
        if (!TriggerMatches(extraSkill, trigger)) return;
        esBattleAttrItems.clear();
        esEmitAttrItems.clear();
        extraSkill.ParseESAttrsItems(esBattleAttrItems, esEmitAttrItems);
        const int32_t compId = usedEquipData.GetEquipCompId(esType);
        const auto applies = [&](const auto& item) {
            return item.emittingPart == static_cast<int32_t>(esType) &&
                   ValidateIntArrayConstraints(item.equipConstrains, compId) &&
                   (item.formConstrains < 1 || item.formConstrains == usedEquipData.fighterForm);
        };
        for (const ESBattleAttrItem& item : esBattleAttrItems)
            if (applies(item)) battleAttr.Add(item.battleAttr);
        if (emitAttr == nullptr) return;
        for (const ESEmitAttrItem& item : esEmitAttrItems)
            if (applies(item)) emitAttr->Add(item.emitAttr);
    }

    // The skill's preset names into coll by part (a later item of a part wins). `PresetMap` maps
    // EmittingPartType to a preset name.
    template <class EquipData, class PresetMap>
    static void OverrideEmittingPresets(const BattleExtraSkill& extraSkill, SkillTrigger trigger,
                                        const EquipData& usedEquipData, PresetMap& coll) {
        if (!TriggerMatches(extraSkill, trigger)) return;
        emittingPresetItems.clear();
        extraSkill.ParseEmittingPresetItems(emittingPresetItems);
        for (const EmittingPresetItem& item : emittingPresetItems) {
            const auto part = static_cast<EmittingPartType>(item.emittingPart);
            if (!ValidateIntArrayConstraints(item.equipConstrains, usedEquipData.GetEquipCompId(part)))
                continue;
            if (!ValidateIntConstraints(item.formConstrains, usedEquipData.fighterForm)) continue;
            coll[part] = item.emittingPreset;
        }
    }

    template <class EquipData>
    static bool ValidateConditions(const BattleExtraSkill& extraSkill, SkillTrigger trigger,
                                   std::span<const BattleSkillType> types, const EquipData& usedEquipData) {
        if (!TriggerMatches(extraSkill, trigger) || !extraSkill.ContainsOneOfTypes(types)) return false;
        if (extraSkill.formConstrains > 0 && extraSkill.formConstrains != usedEquipData.fighterForm)
            return false;
        if (!extraSkill.ContainsOneOfTypes({BattleSkillType::Danmaku, BattleSkillType::EmittingSysAttrs}))
            return true;
        return std::all_of(extraSkill.emittingPart.begin(), extraSkill.emittingPart.end(), [&](int32_t part) {
            return ValidateIntArrayConstraints(
                extraSkill.equipConstrains,
                usedEquipData.GetEquipCompId(static_cast<EmittingPartType>(part)));
        });
    }
    template <class EquipData>
    static bool ValidateConditions(const BattleExtraSkill& extraSkill, SkillTrigger trigger,
                                   std::initializer_list<BattleSkillType> types,
                                   const EquipData& usedEquipData) {
        return ValidateConditions(extraSkill, trigger,
                                  std::span<const BattleSkillType>(types.begin(), types.size()),
                                  usedEquipData);
    }

    // The skill's battle skill sets not yet in coll, in order.
    static void GetSkillSetIds(const BattleExtraSkill& extraSkill, std::vector<int32_t>& coll);

    // The scripts' entries: the same operations.
    template <class EquipData>
    static void CSAddToBattleAttr(const BattleExtraSkill& extraSkill, SkillTrigger trigger,
                                  const EquipData& usedEquipData, BattleAttr& attr) {
        AddToBattleAttr(extraSkill, trigger, usedEquipData, attr);
    }
    template <class EquipData>
    static void CSAddToSpecialAttr(const BattleExtraSkill& extraSkill, SkillTrigger trigger,
                                   const EquipData& usedEquipData, SpecialAttr& attr) {
        AddToSpecialAttr(extraSkill, trigger, usedEquipData, attr);
    }
    template <class EquipData>
    static void CSAddToESAttrs(const BattleExtraSkill& extraSkill, SkillTrigger trigger,
                               EmittingPartType esType, const EquipData& usedEquipData,
                               BattleAttr& battleAttr, EmitAttr* emitAttr) {
        AddToESAttrs(extraSkill, trigger, esType, usedEquipData, battleAttr, emitAttr);
    }
    template <class EquipData, class PresetMap>
    static void CSOverrideEmittingPresets(const BattleExtraSkill& extraSkill, SkillTrigger trigger,
                                          const EquipData& usedEquipData, PresetMap& coll) {
        OverrideEmittingPresets(extraSkill, trigger, usedEquipData, coll);
    }
    template <class EquipData>
    static bool CSValidateConditions(const BattleExtraSkill& extraSkill, SkillTrigger trigger,
                                     std::span<const BattleSkillType> types, const EquipData& usedEquipData) {
        return ValidateConditions(extraSkill, trigger, types, usedEquipData);
    }
    static void CSGetSkillSetIds(const BattleExtraSkill& extraSkill, std::vector<int32_t>& coll) {
        GetSkillSetIds(extraSkill, coll);
    }

private:
    static bool TriggerMatches(const BattleExtraSkill& extraSkill, SkillTrigger trigger) {
        return extraSkill.trigger == static_cast<int32_t>(trigger);
    }
};
