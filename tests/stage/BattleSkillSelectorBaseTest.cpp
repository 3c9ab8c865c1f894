/*
 * Runs four card uses through a selector built on small JSON tables and checks what each of its
 * add and override calls hands back. The tables are loaded first, the selector is then constructed
 * from the battle data, and the results are asked for once the last use is recorded. Every query
 * writes into a struct or container owned by the test and empty of card values beforehand, so the
 * numbers checked are the cards' contribution alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/BattleSkillSelector.h"
#include "stage/BattleSkillSelectorBase.h"
#include "stage/SkillSelectorTestSupport.h"

namespace {

using stage_test::CardRow;
using stage_test::Table;
using TakenSkillsTest = stage_test::SkillSelectorTest;

// What the taken cards add to the fighter: a card of several types adds to every matching operation, in
// order of use, and a later bullet pattern on the same part wins.
TEST_F(TakenSkillsTest, TakenCardsAddToEveryMatchingLayer) {
    // The lists run parallel to emittingPart: index 0 belongs to part 0 and index 1 to part 2, so
    // part 0 gets atk 3 and preset p_main, part 2 gets atk 4 and p_assist. The null gives part 2
    // no emit values.
    const std::string everything =
        "\"type\": [0, 1, 2, 3, 5], \"unitBattleAttr\": {\"atk\": 5}, \"unitSpecialAttr\": "
        "{\"suctionRange\": 1.5}, "
        "\"emittingPart\": [0, 2], \"esBattleAttrs\": [{\"atk\": 3}, {\"atk\": 4}], \"esEmitAttrs\": "
        "[{\"bulletNum\": 1}, "
        "null], \"emittingPreset\": [\"p_main\", \"p_assist\"], \"assistConfigId\": 7";
    LoadSkills(
        Table({CardRow(11, 1, everything),
               CardRow(21, 2, "\"type\": [5], \"emittingPart\": [0], \"emittingPreset\": [\"p_later\"]"),
               CardRow(31, 3, "\"type\": [8], \"unitBattleAttr\": {\"atk\": 100}")}),
        Table({"{\"id\": 1, \"normalGroup\": 1, \"afterAdsGroup\": 2, \"cardConf\": ["
               "{\"group\": 1, \"kindId\": 1, \"quantity\": 2, \"waveMaxQuantity\": 1, \"weight\": 1},"
               "{\"group\": 1, \"kindId\": 2, \"quantity\": 1, \"waveMaxQuantity\": 1, \"weight\": 1},"
               "{\"group\": 1, \"kindId\": 3, \"quantity\": 1, \"waveMaxQuantity\": 1, \"weight\": 1}]}"}));
    BattleSkillSelector selector(*data);
    selector.UseSkill(1, battleConfig->skillDefDic.at(11));
    selector.UseSkill(3, battleConfig->skillDefDic.at(21));
    // Using 11 again after 21 doubles its sums and also puts its presets last in the order of use.
    selector.UseSkill(2, battleConfig->skillDefDic.at(11));
    selector.UseSkill(4, battleConfig->skillDefDic.at(31));  // no attribute type: adds nothing

    BattleAttr unit;
    selector.AddToUnitBattleAttr(unit);
    // 5 from each of the two uses of 11; the 100 of card 31 stays out.
    EXPECT_EQ(unit.atk, 10);
    SpecialAttr special;
    selector.AddToUnitSpecialAttr(special);
    EXPECT_FLOAT_EQ(special.suctionRange, 3.0f);

    IBattleSkillSelector::BattleAttrDic battleDic;
    IBattleSkillSelector::EmitAttrDic emitDic;
    // Creates an entry for each part up front, so the Sub check below can read a part that no card
    // names.
    for (int32_t part = 0; part <= static_cast<int32_t>(EmittingPartType::TransformedPlugin); ++part) {
        battleDic[static_cast<EmittingPartType>(part)];
        emitDic[static_cast<EmittingPartType>(part)];
    }
    selector.AddToESAttrs(battleDic, emitDic);
    // Two uses of 11: 3 + 3 for Main here, 4 + 4 for Assist below.
    EXPECT_EQ(battleDic.at(EmittingPartType::Main).atk, 6);
    EXPECT_EQ(battleDic.at(EmittingPartType::Assist).atk, 8);
    EXPECT_EQ(battleDic.at(EmittingPartType::Sub).atk, 0);
    EXPECT_EQ(emitDic.at(EmittingPartType::Main).bulletNum, 2);

    EmittingPresetMap presets;
    selector.OverrideUsedEmittingPresets(presets);
    EXPECT_EQ(presets.at(EmittingPartType::Main),
              std::optional<std::string>("p_main"));  // the second 11 wins
    EXPECT_EQ(presets.at(EmittingPartType::Assist), std::optional<std::string>("p_assist"));
    // A part that no card names gets no key at all, rather than a key with an empty value.
    EXPECT_FALSE(presets.contains(EmittingPartType::Sub));

    std::vector<int32_t> assists;
    selector.GetAssistConfIds(assists);
    // Ids are not merged: each use of 11 adds its own 7.
    EXPECT_EQ(assists, (std::vector<int32_t>{7, 7}));
}

}  // namespace
