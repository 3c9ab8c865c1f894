/*
 * Checks how worn equipment turns into battle figures: presets for the emitting parts, attribute
 * sums, attack per second, component ids and unlocked skills. The fixture registers a small preset
 * table before the models start, and the tests then question the equipment model, which draws on
 * the worn pieces, their config rows, the talents and that table. Expected values are mostly
 * computed from the same config row, so they follow the config.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "ModelsFixture.h"
#include "config/EquipExtensions.h"
#include "data/EquipModel.h"
#include "data/EquipModelSeams.h"
#include "data/TalentModel.h"

namespace modelstest {
namespace {

using CompEntity = QVConfig::EquipData::CompEntity;

// Preset figures by asset address, as the battle layer's presets would answer them.
class TablePresetSource : public IEmittingPresetSource {
public:
    std::map<std::string, EmittingPresetFigures> presets;
    // A miss is reported as nullopt and not as zero figures, so that a missing preset differs from
    // one that holds zeros.
    std::optional<EmittingPresetFigures> FindPreset(std::string_view address) const override {
        const auto it = presets.find(std::string(address));
        if (it == presets.end()) return std::nullopt;
        return it->second;
    }
};

class EquipModelBattleTest : public ModelsTest {
protected:
    void SetUp() override {
        ModelsTest::SetUp();
        presets = std::make_shared<TablePresetSource>();
        // The keys carry the folder prefix, while the model's preset lists give the bare name. The
        // first figure is read back as the frequency and the second as the addition. The assist
        // gun is left out of the table, which the missing-preset check relies on.
        presets->presets["DanmakuData/preset_main_gun_101"] = {10.0f, 0.5f};
        presets->presets["DanmakuData/preset_ultimate_laser"] = {30.0f, 2.0f};
        GameContext::Register<IEmittingPresetSource>(presets);
        StartModels();
    }
    void TearDown() override {
        GameContext::Unregister<IEmittingPresetSource>();
        ModelsTest::TearDown();
    }

    // The equipment-enhancement talent at a level whose row adds `enhance`.
    void GiveEnhanceTalent(float enhance) {
        // The change is made on a copy that then replaces the model's config, so the config object
        // held before is not edited. An existing skill 8 is replaced, not extended.
        auto config = std::make_shared<TalentConfig>(*talent->talentConfig);
        auto skill = std::make_shared<TalentSkillTemplate>();
        skill->id = 8;
        AttributeLevel row;
        row.levelValue = 1;
        row.pointEquipEnhance = enhance;
        skill->levels.push_back(row);
        config->talentSkillDic.insert_or_assign(8, skill);
        talent->talentConfig = config;
        // The record names skill 8 at level 1, the row added above, so the new config has to be in
        // place first.
        talent->ReplaceAllTalentSkills({PrstData::AttrLevelRecord(8, 1)});
    }

    std::shared_ptr<TablePresetSource> presets;
};

TEST_F(EquipModelBattleTest, PresetsFollowThePlacesAndTheUnlockedSkills) {
    EquipModel::PresetMap coll;
    equip->GetUsedEmittingPresets(UserEquippedData{}, coll);
    // Parts without a preset have an entry too, holding nullopt. The size is checked before the
    // lookups below because operator[] would add missing keys itself.
    ASSERT_EQ(coll.size(), 13u);
    EXPECT_EQ(coll[EmittingPartType::Main], "preset_main_gun_101");
    EXPECT_FALSE(coll[EmittingPartType::Sub].has_value());  // one preset for a place feeding two parts
    EXPECT_EQ(coll[EmittingPartType::Assist], "preset_assist_gun_201");
    EXPECT_FALSE(coll[EmittingPartType::Armor].has_value());
    EXPECT_EQ(coll[EmittingPartType::UltimateLaser], "preset_ultimate_laser");

    // An emptied place gives no preset.
    std::map<int32_t, int32_t> used;
    // Rebuilds the loadout as place to entity id, leaving out place 2, which feeds the assist
    // part.
    for (const auto& record : equip->GetUsedEquipRecord())
        if (record.placeID != 2) used[record.placeID] = record.compEntityID;
    equip->ReplaceAllUsedEquipEntities(used);
    // The map from the first call is passed again, so the old assist preset must be overwritten
    // and not merely left unset.
    equip->GetUsedEmittingPresets(UserEquippedData{}, coll);
    EXPECT_FALSE(coll[EmittingPartType::Assist].has_value());
}

TEST_F(EquipModelBattleTest, UnitAndPartSetsTakeTheEnhancementFactor) {
    const CompEntity* main = equip->GetUsedEquipEntity(1);
    ASSERT_NE(main, nullptr);
    const auto row = Veltrane::Data::EquipExtensions::GetAttrLevel(*main);
    // With zero points the enhanced and plain results would both be 0 and the factor would go
    // untested.
    ASSERT_GT(row->pointAtk, 0);

    BattleAttr plain;
    // The emit attributes are optional: null is passed here, a real object for the active skill
    // below.
    equip->AddToESAttrs(EmittingPartType::Main, UserEquippedData{}, plain, nullptr);
    EXPECT_EQ(plain.atk, row->pointAtk);
    GiveEnhanceTalent(0.2f);
    BattleAttr enhanced;
    equip->AddToESAttrs(EmittingPartType::Main, UserEquippedData{}, enhanced, nullptr);
    // The product is rounded down: 17 points would give 20.4 and so 20. The float arithmetic has
    // to match the model's, or a result near a whole number could differ by one.
    EXPECT_EQ(enhanced.atk, static_cast<int32_t>(std::floor(static_cast<float>(row->pointAtk) * 1.2f)));

    // Armour: its HP points and its definition's unit set; a part nobody feeds adds nothing.
    BattleAttr unit;
    equip->AddToUnitBattleAttr(QVConfig::EquipData::PlaceId::Armor, UserEquippedData{}, unit);
    EXPECT_GT(unit.hpMAX, 0);
    EXPECT_EQ(unit.def, 5);
    BattleAttr none;
    EmitAttr noneEmit;
    equip->AddToESAttrs(EmittingPartType::ActiveSkill, UserEquippedData{}, none, &noneEmit);
    EXPECT_EQ(none.atk, 0);
    std::vector<int32_t> unitBuffs;
    std::map<EmittingPartType, std::vector<int32_t>> partBuffs;
    equip->AddToEquipEmitterBuffIds(EmittingPartType::ActiveSkill, unitBuffs, partBuffs);
    EXPECT_TRUE(unitBuffs.empty());
    EXPECT_EQ(equip->GetUsedEntityAPS(EmittingPartType::ActiveSkill), 0.0f);
}

TEST_F(EquipModelBattleTest, AttackPerSecondReadsThePresetFigures) {
    const CompEntity* main = equip->GetUsedEquipEntity(1);
    const auto row = Veltrane::Data::EquipExtensions::GetAttrLevel(*main);
    // Attack points times addition times frequency: 40 points would give 40 * 0.5 * 10 = 200.
    EXPECT_FLOAT_EQ(equip->GetEntityAPS(main, 0, nullptr), static_cast<float>(row->pointAtk) * 0.5f * 10.0f);
    // A negative index gives 0, as does the null entity below; neither is treated as an error.
    EXPECT_EQ(equip->GetEntityAPS(main, -1, nullptr), 0.0f);
    EXPECT_EQ(equip->GetEntityAPS(main, 1, nullptr), 0.0f);  // past the preset list
    EXPECT_EQ(equip->GetEntityAPS(nullptr, 0, nullptr), 0.0f);

    // The ultimate skill fires once, whatever its preset says; a missing preset gives nothing.
    float freq = 0.0f;
    float addition = 0.0f;
    EquipModel::GetEntityAttackValue(equip->GetUsedEquipEntity(7), 0, freq, addition);
    EXPECT_EQ(freq, 1.0f);
    EXPECT_EQ(addition, 2.0f);
    // Piece 2 has no preset in the table. The two variables still hold 1 and 2 from the call
    // before, so the zeros prove that a miss writes both outputs.
    EquipModel::GetEntityAttackValue(equip->GetUsedEquipEntity(2), 0, freq, addition);
    EXPECT_EQ(freq, 0.0f);
    EXPECT_EQ(addition, 0.0f);

    // The used main gun's figure: without talents and fighter, the part attack alone.
    equip->fighterModel = nullptr;
    EXPECT_FLOAT_EQ(equip->GetUsedEntityAPS(EmittingPartType::Main),
                    10.0f * 0.5f * static_cast<float>(row->pointAtk));
    // The fighter's unit attack (100, +5 %) joins the part's.
    equip->fighterModel = fighter;
    // Unit and part points are added first and the 5 % applies to the sum: with 40 part points, 5
    // * 1.05 * 140 = 735.
    EXPECT_FLOAT_EQ(equip->GetUsedEntityAPS(EmittingPartType::Main),
                    10.0f * 0.5f * (1.05f * static_cast<float>(100 + row->pointAtk)));
}

TEST_F(EquipModelBattleTest, UsedComponentsSkillsAndSkillSets) {
    std::vector<int32_t> ids;
    std::map<EmittingPartType, int32_t> byPart;
    equip->GetUsedEquipCompIds(ids, &byPart);
    EXPECT_EQ(ids.front(), 101);
    EXPECT_EQ(byPart[EmittingPartType::Main], 101);
    // One component can feed two parts, so the same id stands under both.
    EXPECT_EQ(byPart[EmittingPartType::Sub], 101);
    EXPECT_EQ(byPart[EmittingPartType::UltimateLaser], 601);

    std::vector<EquipModel::SkillPtr> skills;
    equip->GetUnlockedExtraSkill(skills);
    EXPECT_TRUE(skills.empty());  // every starting piece is at grade 1
    // The grade 2 piece has to be owned before it is put on, because a confirmation naming an
    // unowned id is ignored.
    const CompEntity graded = equip->GenerateEquipEntity(101, 1, 2);
    equip->AcquireEquipEntity(graded);
    equip->S2CUseEquip(true, 1, graded.id);
    equip->GetUnlockedExtraSkill(skills);
    ASSERT_EQ(skills.size(), 1u);
    EXPECT_EQ(skills[0]->id, 1001);
    BattleAttr unit;
    equip->AddToUnitBattleAttr(QVConfig::EquipData::PlaceId::Main, UserEquippedData{}, unit);
    EXPECT_FLOAT_EQ(unit.atkP, 0.05f);
}

}  // namespace
}  // namespace modelstest
