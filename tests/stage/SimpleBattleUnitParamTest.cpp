/*
 * Checks the two ways a unit's preset data comes about: assist skill configurations built in under
 * an id, and a parameter record read from JSON. The first test fetches each built-in
 * configuration, confirms its type, then casts it to the matching record and compares its values.
 * The second reads a record that names only its prefab and checks what the other fields hold.
 * Neither needs a scene or a battle.
 */
#include <gtest/gtest.h>

#include "engine/json/JsonRecord.h"
#include "stage/SimpleBattleUnitParam.h"

namespace {

// The built-in presets read into new records with exactly the numbers they name; the icons they name none
// of are empty (not the records' own defaults); another id has none.
TEST(SimpleBattleUnitParamTest, TheBuiltInAssistPresetsReadIntoNewRecords) {
    auto hornet = SimpleBattleUnitParam::GetAssistSkillConfig(2);
    ASSERT_NE(hornet, nullptr);
    // The cast below is unchecked, so the type is asserted first and a mismatch ends the test
    // before the wrong record is read.
    ASSERT_EQ(hornet->type(), BattleAssistSkillType::HornetPet);
    const auto& pet = static_cast<const PetConfig&>(*hornet);
    EXPECT_EQ(pet.uniqueId, 2);
    EXPECT_EQ(pet.petRes, "HornetPet");
    EXPECT_FLOAT_EQ(pet.lockDist, 1.5f);
    EXPECT_FLOAT_EQ(pet.lockDistMin, 1.0f);
    EXPECT_FLOAT_EQ(pet.trackingSmoothTime, 45.0f);
    EXPECT_FLOAT_EQ(pet.trackingMaxSpeed, 3.0f);
    EXPECT_FLOAT_EQ(pet.trackingTurnSpeed, 500.0f);
    EXPECT_FLOAT_EQ(pet.backSmoothTime, 30.0f);
    EXPECT_FLOAT_EQ(pet.backMaxSpeed, 5.0f);
    EXPECT_FLOAT_EQ(pet.turnSpeed, 500.0f);

    auto banshee = SimpleBattleUnitParam::GetAssistSkillConfig(4);
    ASSERT_NE(banshee, nullptr);
    ASSERT_EQ(banshee->type(), BattleAssistSkillType::Banshee);
    const auto& b = static_cast<const BansheeSkillConfig&>(*banshee);
    EXPECT_FLOAT_EQ(b.hpSuckRatio, 0.01f);
    EXPECT_FLOAT_EQ(b.hpLosePerSec, 0.01f);
    EXPECT_FLOAT_EQ(b.minimumHpPct, 0.1f);
    EXPECT_FLOAT_EQ(b.attBuffPerPct, 0.005f);
    EXPECT_FLOAT_EQ(b.transformCd, 1.0f);
    EXPECT_TRUE(b.bloodFormActiveIcon.empty());
    EXPECT_TRUE(b.berserkerFormDeactiveIcon.empty());

    auto phantom = SimpleBattleUnitParam::GetAssistSkillConfig(5);
    ASSERT_NE(phantom, nullptr);
    ASSERT_EQ(phantom->type(), BattleAssistSkillType::Phantom);
    const auto& p = static_cast<const PhantomSkillConfig&>(*phantom);
    EXPECT_EQ(p.phantomUnitRes, "player07_1");
    EXPECT_FLOAT_EQ(p.phantomAtkRatio, 0.5f);
    EXPECT_FLOAT_EQ(p.phantomDuration, 15.0f);
    EXPECT_FLOAT_EQ(p.phantomCd, 60.0f);
    EXPECT_TRUE(p.phantomActiveIcon.empty());

    // The first record is still held here, so the second cannot reuse its address and unequal
    // pointers do prove a separate object.
    EXPECT_NE(SimpleBattleUnitParam::GetAssistSkillConfig(2), hornet);  // a new record every time
    // Only 2, 4 and 5 have a preset. The ids tried include the gap at 3, the neighbours 1 and 6,
    // and a negative one; each gives null.
    for (int32_t id : {0, 1, 3, 6, -2})
        EXPECT_EQ(SimpleBattleUnitParam::GetAssistSkillConfig(id), nullptr) << id;
}

// Keys absent from the JSON keep the values the constructor gave them, so a bare preset is usable:
// it fires, and it spawns at the middle of the view on height 0.
TEST(SimpleBattleUnitParamTest, APresetLeftEmptyHasTheConstructorsDefaults) {
    const auto param = engine::json::FromJson<SimpleBattleUnitParam>(R"({"prefabName": "SampleEnemy"})");
    EXPECT_EQ(param.prefabName, "SampleEnemy");
    EXPECT_TRUE(param.autoFire);
    EXPECT_EQ(param.unitBranch, 1);
    EXPECT_FLOAT_EQ(param.generateViewPos[0], 0.5f);
    EXPECT_FLOAT_EQ(param.generateViewPos[1], 0.5f);
    EXPECT_FLOAT_EQ(param.generatePosY, 0.0f);
    EXPECT_FLOAT_EQ(param.rotationSpeed, 1.0f);
    EXPECT_TRUE(param.lookAtPlayer);
    EXPECT_TRUE(param.extraSkills.empty());
    EXPECT_TRUE(param.ESPrefabs.empty());
}

}  // namespace
