#pragma once

#include <array>
#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/AttributeLevel.h"
#include "engine/core/OrderedMap.h"

enum class TalentSkillType : int32_t {
    HpMAX = 1,
    Atk = 2,
    HpRecovery = 3,
    EmitSpeed = 4,
    BattleRwdOffer = 5,
    OfflineReward = 6,
    HpRecoveryAddition = 7,
    EquipEnhance = 8,
};

// A talent skill with one level row per level ("talent_skill_config").
struct TalentSkillTemplate {
    int32_t id = 0;
    std::string name;
    std::string desc;
    int32_t starRating = 0;
    int32_t skillValue = 0;
    std::string iconRes;
    std::vector<std::string> pointKeys;  // [0] names the value the screens show
    int32_t site = 0;                    // position for sorting
    std::vector<AttributeLevel> levels;
    // Never stored: scratch of the talent model's random choice, also on a shared row.
    mutable std::array<float, 2> valueRange{0.0f, 0.0f};

    // The highest levelValue of the rows; 0 without rows.
    int32_t levelMax() const;
};
BOOST_DESCRIBE_STRUCT(TalentSkillTemplate, (),
                      (id, name, desc, starRating, skillValue, iconRes, pointKeys, site, levels))

// The level a talent may reach at one upgrade step.
struct TalentPointLvAttr {
    int32_t talentId = 0;
    int32_t lvLimit = 0;
};
BOOST_DESCRIBE_STRUCT(TalentPointLvAttr, (), (talentId, lvLimit))

// One talent upgrade step ("talent_def_config"); the step for upgrade count n + 1 has id n + 1.
struct TalentDefTemplate {
    int32_t id = 0;
    int32_t levelNeed = 0;  // player level needed
    int32_t costPoint = 0;
    int32_t costStars = 0;
    std::vector<TalentPointLvAttr> pointLvAttr;
};
BOOST_DESCRIBE_STRUCT(TalentDefTemplate, (), (id, levelNeed, costPoint, costStars, pointLvAttr))

// What the talent screens show of one talent.
struct TalentSkillData {
    std::shared_ptr<const TalentSkillTemplate> template_;  // `template` is a C++ keyword
    int32_t levelValue = 0;
    bool highlight = false;
};

class TalentConfig {
public:
    using SkillPtr = std::shared_ptr<const TalentSkillTemplate>;
    using DefPtr = std::shared_ptr<const TalentDefTemplate>;

    struct TalentSkillTemplateArray {
        std::vector<TalentSkillTemplate> array;
    };
    struct TalentDefTemplateArray {
        std::vector<TalentDefTemplate> array;
    };

    // A repeated id in either text throws the map's duplicate-key error.
    void FromJson(std::string_view talentSkillJson, std::string_view talentDefJson);

    // Quiet lookups.
    SkillPtr GetTalentSkillTemplate(int32_t tid) const;
    DefPtr GetTalentDefTemplate(int32_t tid) const;
    // The first level row of the talent whose levelValue is `level`; none between rows.
    // The row shares its template's lifetime.
    std::shared_ptr<const AttributeLevel> GetTalentSkillAttrLevel(int32_t skillId, int32_t level) const;

    engine::OrderedMap<int32_t, SkillPtr> talentSkillDic;
    engine::OrderedMap<int32_t, DefPtr> talentDefDic;
};
BOOST_DESCRIBE_STRUCT(TalentConfig::TalentSkillTemplateArray, (), (array))
BOOST_DESCRIBE_STRUCT(TalentConfig::TalentDefTemplateArray, (), (array))
