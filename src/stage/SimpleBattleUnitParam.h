#pragma once

#include <array>
#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/AssistSkillConfig.h"
#include "config/BattleAttr.h"
#include "config/EmitAttr.h"
#include "config/SkillBase.h"
#include "engine/path/PathTypes.h"

// The assist skills a preview knows without the configuration tables.
enum class SimpleAssistSkillId : int32_t { None = 0, Hornet = 2, Banshee = 4, Phantom = 5 };

// One unit of a preview battle as a show setting authors it: for the fighter its template, attributes
// (per part too), extra skills, pattern presets and drone and armour templates; for an enemy its template,
// spawn point, paths and AI settings. The per-part lists are indexed by EmittingPartType (at most 13).
struct SimpleBattleUnitParam {
    // The three built-in assist presets, read into a new record whenever one is asked for.
    static const char* const hornetConfig;
    static const char* const bansheeConfig;
    static const char* const phantomConfig;
    // A new record of the preset of that id (PetConfig, BansheeSkillConfig, PhantomSkillConfig); none for
    // another id.
    static std::shared_ptr<const AssistSkillConfig> GetAssistSkillConfig(int32_t assistSkillId);

    std::string prefabName;
    bool autoFire = true;
    int32_t unitBranch = 1;
    // (x, y) in viewport coordinates; a pair, as records read and write it.
    std::array<float, 2> generateViewPos{0.5f, 0.5f};
    float generatePosY = 0.0f;
    std::string enterPathName;
    std::string walkPathName;
    float rotationSpeed = 1.0f;
    bool lookAtPlayer = true;
    engine::EndOfPathInstruction walkType = engine::EndOfPathInstruction::Loop;
    BattleAttr unitBattleAttr;
    std::vector<BattleExtraSkill> extraSkills;
    std::vector<std::string> emittingPresets;
    std::vector<std::string> ESPrefabs;
    std::vector<BattleAttr> ESBattleAttrs;
    std::vector<EmitAttr> ESEmitAttrs;
};
BOOST_DESCRIBE_STRUCT(SimpleBattleUnitParam, (),
                      (prefabName, autoFire, unitBranch, generateViewPos, generatePosY, enterPathName,
                       walkPathName, rotationSpeed, lookAtPlayer, walkType, unitBattleAttr, extraSkills,
                       emittingPresets, ESPrefabs, ESBattleAttrs, ESEmitAttrs))
