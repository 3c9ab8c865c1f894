#include <gtest/gtest.h>

#include <map>

#include "ModelsFixture.h"
#include "config/EquipExtensions.h"
#include "data/CombatPowerModel.h"
#include "data/EquipModel.h"

namespace modelstest {
namespace {

BattleAttr Set(int32_t atk, float atkP, int64_t hp, float hpP, int32_t def, float defP) {
    BattleAttr attr;
    attr.atk = atk;
    attr.atkP = atkP;
    attr.hpMAX = hp;
    attr.hpMAXP = hpP;
    attr.def = def;
    attr.defP = defP;
    return attr;
}

// A gem system adding fixed sets.
class FixedGems : public IGemContribution {
public:
    BattleAttr unit;
    std::map<EmittingPartType, BattleAttr> parts;
    float usedExtra = 0.0f;
    int32_t groupExtra = 0;
    void AddGemSystemToBattleAttr(BattleAttr& attr) override { attr.Add(&unit); }
    void AddGemSystemToESBattleAttr(EmittingPartType part, BattleAttr& attr) override {
        if (auto it = parts.find(part); it != parts.end()) attr.Add(&it->second);
    }
    float GetAllUsedGemsExtraCombatPower() override { return usedExtra; }
    int32_t GetAllGroupExtraCombatPower() override { return groupExtra; }
};

class CombatPowerModelTest : public ModelsTest {
protected:
    void SetUp() override {
        ModelsTest::SetUp();
        StartModels();
        gems = std::make_shared<FixedGems>();
        power->gemModel = gems;
    }
    // The formulas on their own: no fighter in the figures.
    void WithoutFighter() {
        power->fighterModel = nullptr;
        equip->fighterModel = nullptr;
    }
    void Unequip() { equip->ReplaceAllUsedEquipEntities({}); }
    std::shared_ptr<FixedGems> gems;
};

TEST(CombatPowerFormulas, FixedAttributeSets) {
    const BattleAttr attr = Set(100, 0.5f, 1000, 0.0f, 10, 0.2f);
    EXPECT_EQ(CombatPowerModel::CalcBattleAttrPower(attr), 3170);
    EXPECT_EQ(CombatPowerModel::CalcEquipPower(attr, BattleAttr{}, 4.0f), 1970);
    auto a = std::make_shared<BattleExtraSkill>();
    a->extraCombatPower = 10;
    auto b = std::make_shared<BattleExtraSkill>();
    b->extraCombatPower = 25;
    EXPECT_EQ(CombatPowerModel::CalcSkillsExtraPower({a, b}), 35);
}

TEST_F(CombatPowerModelTest, WithoutEquipmentTheUnitAttackCountsTwelveTimes) {
    WithoutFighter();
    Unequip();
    gems->unit = Set(10, 0.0f, 0, 0.0f, 0, 0.0f);
    gems->parts[EmittingPartType::Main] = Set(1000, 0.0f, 0, 0.0f, 0, 0.0f);  // no equipment there
    EXPECT_EQ(power->GetTotalPower(), 120);
    gems->usedExtra = 0.9f;
    gems->groupExtra = 12345 - 120;
    EXPECT_EQ(power->GetTotalPower(), 12345);  // 12345.9 truncated
}

TEST_F(CombatPowerModelTest, TotalCountsThePartsWithEquipmentAndNeverTheLaser) {
    WithoutFighter();
    Unequip();
    gems->parts[EmittingPartType::UltimateLaser] = Set(1000, 0.0f, 0, 0.0f, 0, 0.0f);
    const int64_t bare = power->GetTotalPower();
    EXPECT_EQ(bare, 0);
    equip->S2CUseEquip(true, 7, 7);  // the ultimate laser piece
    EXPECT_EQ(power->GetTotalPower(), bare);
    // The same part attack counts in a gem's figure with weight 2.
    EXPECT_EQ(power->GetGemSystemPower(), 2000);

    equip->S2CUseEquip(true, 1, 1);  // the main gun feeds Main (4) and Sub (0)
    const auto row = Veltrane::Data::EquipExtensions::GetAttrLevel(*equip->GetUsedEquipEntity(1));
    EXPECT_EQ(power->GetTotalPower(), 4 * row->pointAtk);
    // Emptying the place takes its attack out again: the loadout is rebuilt for every total.
    equip->S2CUseEquip(false, 1, 1);
    EXPECT_EQ(power->GetTotalPower(), bare);
}

TEST_F(CombatPowerModelTest, DisplayRankComparesWithTheTotal) {
    const int64_t total = power->GetTotalPower();
    EXPECT_GT(total, 0);
    EXPECT_EQ(power->GetDisplayRank(total), 2);
    EXPECT_EQ(power->GetDisplayRank(total + 1), 3);
    EXPECT_EQ(power->GetDisplayRank(total - 1), 1);
    power->SetComposeOldPower();
    EXPECT_TRUE(power->equipCompose);
    EXPECT_EQ(power->GetComposeOldPower(), total);
    equip->S2CUseEquip(true, 1, 1);  // a confirmed equip clears the compose flag
    EXPECT_FALSE(power->equipCompose);
}

TEST_F(CombatPowerModelTest, FightersCountTheirLevelStarAndSkills) {
    // Fighter 1 at level 1, star 0: its inherent set (HP 1000, attack 100) and inherent skill (+5 %
    // attack, 50 power).
    const int64_t expected = static_cast<int64_t>(1.05f * 100.0f * 12.0f + 1000.0f * 1.25f) + 50;
    EXPECT_EQ(power->GetFighterPower(1), expected);
    EXPECT_EQ(power->GetDefaultFighterPower(1), expected);
    // The fighter in use adds its unit set to the total once.
    const int64_t with = power->GetTotalPower();
    WithoutFighter();
    EXPECT_GT(with, power->GetTotalPower());
    EXPECT_EQ(power->GetFighterPower(1), 0);
    EXPECT_EQ(power->GetDefaultFighterPower(99), 0);
}

// The new player's hangar on the sample content: fighter 1 at level 1 with the starting equipment.
TEST_F(CombatPowerModelTest, TheStartingHangarFollowsTheFormula) {
    power->gemModel = gem;
    using Veltrane::Data::EquipExtensions;
    const auto atkOf = [&](int32_t place) {
        const auto* e = equip->GetUsedEquipEntity(place);
        return e ? EquipExtensions::GetAttrLevel(*e)->pointAtk : 0;
    };
    const auto* armour = equip->GetUsedEquipEntity(4);
    ASSERT_NE(armour, nullptr);
    const int64_t hp = 1000 + EquipExtensions::GetAttrLevel(*armour)->pointHpMAX;  // fighter + armour
    const float def = 5.0f;                                                        // the armour's unit set
    const float unitAtk = 100.0f;                                                  // the fighter's
    const float percent = 1.05f;                                                   // its inherent skill
    EXPECT_EQ(equip->GetUsedEquipEntity(6), nullptr) << "both starting drones sit in the left place";
    float expected = static_cast<float>(hp) * 1.25f + def * 10.0f;
    expected += percent * (unitAtk + static_cast<float>(atkOf(1))) * 4.0f;  // Main
    expected += percent * (unitAtk + static_cast<float>(atkOf(2))) * 2.0f;  // Assist
    expected += percent * (unitAtk + static_cast<float>(atkOf(3))) * 2.0f;  // Missile
    expected += percent * (unitAtk + static_cast<float>(atkOf(5))) * 1.0f;  // UAV_L
    expected += percent * unitAtk * 1.0f;                                   // UAV_R, empty
    expected += percent * unitAtk * 2.0f;                                   // UltimateBomb, fed by no place
    expected += 50.0f;                                                      // the fighter's skill
    EXPECT_EQ(power->GetTotalPower(), static_cast<int64_t>(expected));

    // Two gems in the group: their own figures and the group's reward count in the gem system.
    gem->AquireGems({*gem->GenerateGemEntity(1, 1, "a"), *gem->GenerateGemEntity(1, 2, "b")});
    gem->UseGemEntity(1, *gem->GetOwnedGemEntity("a"));
    gem->UseGemEntity(2, *gem->GetOwnedGemEntity("b"));
    EXPECT_EQ(power->GetGemSystemPower(), (10 + 25) * 4 + 20 + 45 + 30);
}

TEST_F(CombatPowerModelTest, PiecePowerNowAndAfterTheNextLevel) {
    WithoutFighter();
    const QVConfig::EquipData::CompEntity main = *equip->GetUsedEquipEntity(1);
    const auto row = Veltrane::Data::EquipExtensions::GetAttrLevel(main);
    EXPECT_EQ(power->GetEquipPower(main), 4 * row->pointAtk + row->pointExtraCombatPower);
    EXPECT_GT(power->GetEquipNextLevelPower(main), power->GetEquipPower(main));
    const auto top = equip->GenerateEquipEntityWithoutId(101, 20, 5);
    EXPECT_EQ(power->GetEquipNextLevelPower(top), 0);
}

}  // namespace
}  // namespace modelstest
