/*
 * Parses a skill from JSON and checks how its parallel arrays, matched by index, become battle,
 * emit and preset items. A second skill, filled by hand without types, covers the empty case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/BattleConfig.h"
#include "config/ConfigExceptions.h"
#include "config/SkillBase.h"
#include "engine/core/Debug.h"
#include "engine/json/JsonRecord.h"

TEST(SkillRecords, PartsOfASkillByItsTypes) {
    auto skill = engine::json::FromJson<BattleExtraSkill>(R"({"id": 1, "type": [0, 5],
        "emittingPart": [0, 1, 2], "emittingPreset": ["p0", null], "equipConstrains": [4], "formConstrains": 2,
        "esBattleAttrs": [{"atk": 3}, null, {"atk": 5}], "esEmitAttrs": [{"bulletNum": 1}]})");
    std::vector<ESBattleAttrItem> battle;
    std::vector<ESEmitAttrItem> emit;
    skill.ParseESAttrsItems(battle, emit);
    // The null attribute at index 1 yields no item, so the third part moves up to battle[1] yet
    // keeps its own emittingPart of 2.
    ASSERT_EQ(battle.size(), 2u);
    EXPECT_EQ(battle[1].emittingPart, 2);
    EXPECT_EQ(battle[1].battleAttr->atk, 5);
    EXPECT_EQ(battle[1].formConstrains, 2);
    EXPECT_EQ(std::vector<int32_t>(battle[1].equipConstrains.begin(), battle[1].equipConstrains.end()),
              std::vector<int32_t>{4});
    ASSERT_EQ(emit.size(), 1u);

    std::vector<EmittingPresetItem> presets;
    int loads = 0;
    skill.ParseEmittingPresetItems(presets, [&](const std::string&) {
        ++loads;
        return std::shared_ptr<EmittingSystemPreset>();
    });
    ASSERT_EQ(presets.size(), 1u);  // the null second name and the missing third skip their parts
    EXPECT_EQ(presets[0].emittingPreset, "p0");
    // The callback returns null and the item is still kept; it runs once, for the single named
    // preset.
    EXPECT_EQ(loads, 1);

    // Part and preset are both set, so only the absent types leave the list empty.
    BattleExtraSkill untyped;
    untyped.emittingPart = {0};
    untyped.emittingPreset = {"p"};
    presets.clear();
    untyped.ParseEmittingPresetItems(presets);
    EXPECT_TRUE(presets.empty());
    EXPECT_FALSE(untyped.ContainsOneOfTypes({BattleSkillType::Danmaku, BattleSkillType::Buff}));
}
