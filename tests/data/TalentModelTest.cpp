/*
 * Drives the talent model directly: raised levels turn into battle attributes, the next step
 * decides whether an upgrade is open, a weighted draw picks a skill, and a local upgrade pays in
 * stars. Tests that depend on exact weights or limits swap the model's table through UseStep,
 * while the others run on the content the fixture starts with. Tests that draw at random seed the
 * engine's generator first, so a run can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "ModelsFixture.h"
#include "data/TalentModel.h"
#include "engine/core/Random.h"

namespace modelstest {
namespace {

class TalentModelTest : public ModelsTest {
protected:
    void SetUp() override {
        ModelsTest::SetUp();
        StartModels();
    }

    // A talent table with one step offering skills of the given star ratings (skill value 0, two levels).
    void UseStep(const std::vector<int32_t>& starRatings) {
        auto config = std::make_shared<TalentConfig>();
        auto step = std::make_shared<TalentDefTemplate>();
        step->id = 1;
        for (size_t i = 0; i < starRatings.size(); ++i) {
            auto skill = std::make_shared<TalentSkillTemplate>();
            // Ids are the list position plus one, so {2, 4} gives skill 1 two stars and skill 2
            // four.
            skill->id = static_cast<int32_t>(i) + 1;
            skill->starRating = starRatings[i];
            for (int32_t level = 1; level <= 2; ++level) {
                AttributeLevel row;
                row.levelValue = level;
                skill->levels.push_back(row);
            }
            config->talentSkillDic.insert_or_assign(skill->id, skill);
            // The 1 paired with the skill is its level limit in this step, so a single upgrade
            // caps it although two levels exist.
            step->pointLvAttr.push_back({skill->id, 1});
        }
        config->talentDefDic.insert_or_assign(1, step);
        talent->talentConfig = config;
    }
};

TEST_F(TalentModelTest, LevelsTurnIntoAttributesAndNeutralValuesWithoutRows) {
    BattleAttr attr;
    EmitAttr emit;
    talent->AddAllToAttrs(attr, &emit);
    EXPECT_EQ(attr.hpMAX, 0);
    EXPECT_EQ(talent->GetEquipEnhancedValue(), 1.0f);
    EXPECT_EQ(talent->GetOffLineRewardValue(), 0.0f);

    talent->UpgradeTalentSkillPrstData(1);
    talent->UpgradeTalentSkillPrstData(2);
    talent->UpgradeTalentSkillPrstData(1);
    EXPECT_EQ(talent->GetTalentSkillLevelValue(1), 2);
    // The count covers upgrades of all skills together: two of skill 1 and one of skill 2.
    EXPECT_EQ(talent->GetUpgradeSkillCount(), 3);
    talent->AddAllToAttrs(attr, &emit);
    EXPECT_EQ(attr.hpMAX, 110);
    EXPECT_EQ(attr.atk, 5);
    EXPECT_NE(Stored("talent").find("\"upgradeCount\":3"), std::string::npos);

    std::vector<std::pair<TalentSkillType, TalentModel::LevelPtr>> levels;
    talent->GetAllTalentSkillLevel(levels);
    ASSERT_EQ(levels.size(), 8u);
    EXPECT_EQ(levels[0].first, TalentSkillType::HpMAX);
    EXPECT_NE(levels[0].second, nullptr);
    EXPECT_EQ(levels[7].first, TalentSkillType::EquipEnhance);
    // A type without a raised skill keeps its place in the list with a null level, so readers must
    // check the pointer.
    EXPECT_EQ(levels[7].second, nullptr);
}

TEST_F(TalentModelTest, UpgradeableNeedsTheNextStepTheLevelAndTheStars) {
    common->SetStarCount(99);
    EXPECT_FALSE(talent->HaveUpgradeableTalent());
    common->SetStarCount(100);
    EXPECT_TRUE(talent->HaveUpgradeableTalent());
    talent->SetTalentSkillUpgradeCount(1);
    // Stars are plentiful here so that only the level can refuse the upgrade.
    common->SetStarCount(100000);
    EXPECT_FALSE(talent->HaveUpgradeableTalent());  // step 2 needs player level 3
    talent->SetTalentSkillUpgradeCount(3);
    EXPECT_FALSE(talent->HaveUpgradeableTalent());  // past the last step
}

TEST_F(TalentModelTest, WeightedDrawFavoursCheapSkillsAndSkipsCappedAndWeightlessOnes) {
    // The weights quoted in this test lie on 44 - 10 * stars: 2 gives 24, 4 gives 4 and 5 gives
    // -6.
    UseStep({2, 4});  // weights 24 and 4
    engine::Random::InitState(7);
    std::map<int32_t, int32_t> counts;
    // 2800 is a hundred times the total weight of 28, so about 2400 and 400 draws are expected;
    // the tolerance of 0.03 is 84 draws.
    for (int32_t i = 0; i < 2800; ++i) ++counts[talent->GetNextUpgradeableTalentSkillId()];
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_NEAR(counts[1] / 2800.0, 24.0 / 28.0, 0.03);
    EXPECT_NEAR(counts[2] / 2800.0, 4.0 / 28.0, 0.03);

    UseStep({5, 1});  // the first weighs -6: never drawn
    for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(talent->GetNextUpgradeableTalentSkillId(), 2);
    talent->UpgradeTalentSkillPrstData(2);  // now at its step limit
    // The upgrade above also moved the step count on; going back to 0 makes step 1 the next one
    // again, so the answer 0 comes from the limits.
    talent->SetTalentSkillUpgradeCount(0);
    EXPECT_EQ(talent->GetNextUpgradeableTalentSkillId(), 0);
}

TEST_F(TalentModelTest, UpgradeableIdsComeOnceEachInRandomOrder) {
    engine::Random::InitState(3);
    std::vector<int32_t> ids;
    talent->GetUpgradeableTalentSkillIds(ids);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 8}));
    talent->ReplaceAllTalentSkills({PrstData::AttrLevelRecord(2, 2)});  // skill 2 at its top
    ids.clear();
    talent->GetUpgradeableTalentSkillIds(ids);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 8}));
}

TEST_F(TalentModelTest, LocalUpgradeSetsTheLevelAndPaysTheStars) {
    common->SetStarCount(150);
    TalentDefTemplate def;
    def.costStars = 100;
    talent->UpgradeTalentSkill(2, 2, def);
    EXPECT_EQ(talent->GetTalentSkillLevelValue(2), 2);
    EXPECT_EQ(common->StarCount(), 50);
    // Only 50 of the 100 stars are left, and the balance stops at 0 instead of going to -50.
    talent->UpgradeTalentSkill(2, 2, def);
    EXPECT_EQ(common->StarCount(), 0);
}

}  // namespace
}  // namespace modelstest
