/*
 * Checks how UserAttrsData fills its attribute layers and puts them on the fighter and its
 * emitting parts. A test changes a stub model or the stage kind, calls the special, unit or part
 * pass with change flags, and compares the fighter's totals with a reading taken beforehand. The
 * shared log shows which models were asked and in what order. Layers are meant to be replaced and
 * not stacked, so many tests repeat a call and expect the same total. The order of passes matters
 * where one layer feeds another, as in the electric field test.
 */
#include <gtest/gtest.h>

#include "UserAttrsDataTestSupport.h"
#include "config/IBattleAttr.h"
#include "stage/UserAttrsData.h"

namespace stage_test {
namespace {

using Veltrane::Data::UserAttrsData;

class UserAttrsDataTest : public AttrsTest {
protected:
    // Adds the sources that no stub model supplies. Their attacks of 128, 256 and 512 carry on the
    // models' series of 1 to 64, so that no two combinations of layers give the same sum.
    void SetUp() override {
        AttrsTest::SetUp();
        StageData::Conf stage;
        stage.battleAttr.emplace();
        stage.battleAttr->atk = 128;
        stage.specialAttr.emplace();
        stage.specialAttr->usPowerRecoverP = 0.25f;
        record->currStageConf = std::make_shared<const StageData::Conf>(stage);
        StageData::BattlingLevelConf level;
        level.id = 1001;
        level.atk = 256;
        record->currBattlingLevelConf = std::make_shared<StageData::BattlingLevelConf>(level);
        // The debug attributes are reached through the class and outlive the test object, so
        // TearDown has to clear them or the 512 would carry over into later tests.
        UserAttrsData::prstDebugAttr().atk = 512;
    }
    void TearDown() override {
        UserAttrsData::prstDebugAttr().Clear();
        AttrsTest::TearDown();
    }
};

// Each flag rebuilds its own sources and no others; every model adds a distinct attack so the sum names
// the layers on the fighter.
TEST_F(UserAttrsDataTest, EachChangeFlagRebuildsItsSourcesInOrder) {
    struct Case {
        int32_t flag;
        CallLog calls;
        int32_t atkGain;
    };
    // The suit is refilled with the fighter and with the equipment, so FIGHTER gains 1 + 64 = 65
    // and EQUIP 4 + 64 = 68. Gems are asked for battle values twice, in the unit pass and again in
    // the part pass, yet add 8 once. STAGE, BATTLING_LEVEL and DEBUG ask no model. ALL asks the
    // suit once, last in the unit pass, and gains 1023.
    const Case cases[] = {
        {UserAttrsData::FIGHTER, {"fighter.special", "fighter.battle", "suit.battle", "fighter.es"}, 1 + 64},
        {UserAttrsData::TALENT, {"talent"}, 2},
        {UserAttrsData::EQUIP, {"equip.battle", "suit.battle", "equip.es"}, 4 + 64},
        {UserAttrsData::GEM, {"gem.battle", "gem.battle", "gem.es"}, 8},
        {UserAttrsData::BATTLING_SKILL,
         {"skills.special", "skills.battle", "skills.assist", "skills.es"},
         16},
        {UserAttrsData::ACTOR, {"actor.special", "actor.battle", "actor.es"}, 32},
        {UserAttrsData::STAGE, {}, 128},
        {UserAttrsData::BATTLING_LEVEL, {}, 256},
        {UserAttrsData::DEBUG, {}, 512},
        {UserAttrsData::ALL,
         {"fighter.special", "skills.special", "actor.special", "fighter.battle", "talent", "gem.battle",
          "equip.battle", "skills.battle", "skills.assist", "actor.battle", "suit.battle", "fighter.es",
          "gem.battle", "gem.es", "equip.es", "skills.es", "actor.es"},
         1 + 2 + 4 + 8 + 16 + 32 + 64 + 128 + 256 + 512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        const int32_t before = UnitAtk();
        log.clear();
        Rebuild(c.flag);
        EXPECT_EQ(log, c.calls);
        EXPECT_EQ(UnitAtk() - before, c.atkGain);
        // A second rebuild replaces the layers: nothing is counted twice.
        Rebuild(c.flag);
        EXPECT_EQ(UnitAtk() - before, c.atkGain);
        // Clear empties the sets but leaves them attached to the fighter, so the loop then takes
        // them off source by source. Without it the next case would not start from a bare fighter.
        attrs().Clear();
        for (int32_t s : {3, 4, 5, 6, 7, 8, 13, 14, 15, 999})
            BattleExtensions::ClearBattleAttrsBySource(*fighter, s);
    }
}

TEST_F(UserAttrsDataTest, ALayerIsTakenOffTheFighterAndEmptiedBeforeItIsRefilled) {
    const int32_t base = UnitAtk();
    attrs().SetUnitAttrs(UserAttrsData::FIGHTER);
    attrs().SetUnitAttrs(UserAttrsData::FIGHTER);
    // The first list records the attack already in the set when the stub got it. Had the old value
    // been kept, the second entry would be 1 and the refilled layer would hold 2.
    EXPECT_EQ(fighterModel.seenSetAtk, (std::vector<int32_t>{0, 0}));
    // The suit layer (64) follows the fighter's, so the second fill sees it but not the old fighter layer.
    EXPECT_EQ(fighterModel.seenPlayerAtk, (std::vector<int32_t>{base, base + 64}));
    EXPECT_EQ(attrs().fighterBattleAttr.atk, 1);
    EXPECT_EQ(UnitAtk(), base + 1 + 64);
}

TEST_F(UserAttrsDataTest, StageLayersStayOffInAnEndlessStage) {
    SetKind(Kind::Infinite);
    const int32_t atk = UnitAtk();
    const float power = BattleExtensions::GetSpecialAttr(*fighter).usPowerRecoverP;
    attrs().SetUnitSpecialAttr(UserAttrsData::STAGE);
    attrs().SetUnitAttrs(UserAttrsData::STAGE);
    EXPECT_EQ(UnitAtk(), atk);
    EXPECT_FLOAT_EQ(BattleExtensions::GetSpecialAttr(*fighter).usPowerRecoverP, power);
    // Stage data and calls are the same as before, so the 128 and the 0.25 appear because of the
    // stage kind alone.
    SetKind(Kind::Normal);
    attrs().SetUnitSpecialAttr(UserAttrsData::STAGE);
    attrs().SetUnitAttrs(UserAttrsData::STAGE);
    EXPECT_EQ(UnitAtk(), atk + 128);
    EXPECT_FLOAT_EQ(BattleExtensions::GetSpecialAttr(*fighter).usPowerRecoverP, power + 0.25f);
}

TEST_F(UserAttrsDataTest, EndlessStagesTakeTheEquipmentFromTheChoice) {
    SetKind(Kind::Infinite);
    log.clear();
    attrs().SetUnitAttrs(UserAttrsData::EQUIP);  // no choice yet: the player's own equipment stays out
    EXPECT_EQ(log, (CallLog{"suit.battle"}));
    UseChoice();
    // Read after the first call, which already put the suit's 64 on, so the gain is 1000 and not
    // 1064.
    const int32_t before = UnitAtk();
    log.clear();
    attrs().SetUnitAttrs(UserAttrsData::EQUIP);
    attrs().SetESAttrs(UserAttrsData::EQUIP);
    EXPECT_EQ(log, (CallLog{"choice.battle", "suit.battle", "choice.es"}));
    EXPECT_EQ(UnitAtk() - before, 1000);  // the suit layer was already on
}

TEST_F(UserAttrsDataTest, EveryPartHasItsSetsAndEachSourceLandsOnItsParts) {
    // The maps have their 13 slots before any set call is made, so a part can be looked up without
    // a check for a missing entry.
    for (const auto* m : {&attrs().fighterBattleAttrDic, &attrs().equipBattleAttrDic,
                          &attrs().skillBattleAttrDic, &attrs().gemBattleAttrDic, &attrs().actorBattleAttrDic,
                          &attrs().activeSkillBattleAttrDic, &attrs().hpMAXBattleAttrDic})
        EXPECT_EQ(m->size(), 13u);
    EXPECT_EQ(attrs().emittingPresetDic.size(), 13u);
    EXPECT_EQ(attrs().equipESBuffDic.size(), 13u);

    // Each part gets a different value, p + 1, so an attack that lands on the wrong part cannot go
    // unnoticed.
    for (int32_t p = 0; p < 13; ++p) equipModel.esAtk[static_cast<EmittingPartType>(p)] = p + 1;
    std::vector<int32_t> before;
    for (int32_t p = 0; p < 13; ++p) before.push_back(PartAtk(static_cast<EmittingPartType>(p)));
    // Called twice with three sources at once: refilling one source must neither stack its own
    // layer nor drop another's.
    attrs().SetESAttrs(UserAttrsData::EQUIP | UserAttrsData::GEM | UserAttrsData::BATTLING_SKILL);
    attrs().SetESAttrs(UserAttrsData::EQUIP | UserAttrsData::GEM | UserAttrsData::BATTLING_SKILL);
    for (int32_t p = 0; p < 13; ++p) {
        const auto part = static_cast<EmittingPartType>(p);
        int32_t extra = p + 1;
        if (part == EmittingPartType::Main) extra += 3;     // the gem's
        if (part == EmittingPartType::Missile) extra += 5;  // the skill card's
        EXPECT_EQ(PartAtk(part) - before[static_cast<size_t>(p)], extra) << "part " << p;
    }
}

TEST_F(UserAttrsDataTest, TheInherentSkillsConversionMapFeedsTheActiveSkillPart) {
    fighterModel.extMainVal = 40.0f;
    attrs().SetUnitAttrs(UserAttrsData::FIGHTER);
    const int32_t before = PartAtk(EmittingPartType::ActiveSkill);
    attrs().SetESAttrs(UserAttrsData::FIGHTER);  // no inherent skill
    EXPECT_EQ(PartAtk(EmittingPartType::ActiveSkill), before);
    auto plain = std::make_shared<BattleExtraSkill>();
    fighterModel.inherent = plain;  // a skill without a map
    attrs().SetESAttrs(UserAttrsData::FIGHTER);
    EXPECT_EQ(PartAtk(EmittingPartType::ActiveSkill), before);
    auto converting = std::make_shared<BattleExtraSkill>();
    // The map turns the main value into attack, so extMainVal 40 becomes 40 attack. The pass runs
    // twice below, and 80 would mean that the first layer was left on.
    converting->sAttrMap = {{"mainVal", "atk"}};
    fighterModel.inherent = converting;
    attrs().SetESAttrs(UserAttrsData::FIGHTER);
    attrs().SetESAttrs(UserAttrsData::FIGHTER);
    EXPECT_EQ(PartAtk(EmittingPartType::ActiveSkill), before + 40);
}

TEST_F(UserAttrsDataTest, ShockArmourFollowsTheFightersHPMaximum) {
    BattleAttr armour;
    armour.armor.types = ArmorType::Shock;
    armour.armor.shockAtkRate = 0.5f;
    // The armour goes straight onto the fighter as a layer, without the equipment model, so only
    // the shock figures are in play.
    BattleExtensions::AddBattleAttr(*fighter, &armour, 4);
    proxy.row.hpMAX = 1000;
    fighter->CheckHP(true, false);
    // The maximum is read back rather than taken as 1000, so the checks hold whatever else the
    // fighter's layers add to it.
    const int64_t base = fighter->hpMAX();
    const int32_t before = PartAtk(EmittingPartType::Armor);
    // Works out the first shock attack, half of the maximum, and starts listening for changes of
    // the maximum.
    attrs().OnPlayerInit();
    EXPECT_EQ(PartAtk(EmittingPartType::Armor) - before, static_cast<int32_t>(base / 2));
    BattleAttr more;
    more.hpMAX = 200;
    BattleExtensions::AddBattleAttr(*fighter, &more, 5);
    fighter->CheckHP(false, false);  // raises the HP-maximum event
    ASSERT_EQ(fighter->hpMAX(), base + 200);
    // The new value replaces the old one: 200 more HP at a rate of 0.5 adds 100 attack, not a
    // second full share.
    EXPECT_EQ(PartAtk(EmittingPartType::Armor) - before, static_cast<int32_t>((base + 200) / 2));
    attrs().Clear();  // stops listening
    // The maximum falls by 200 again, but nothing listens any more, so the armour's attack stays
    // at the figure for the higher maximum.
    BattleExtensions::ClearBattleAttrsBySource(*fighter, 5);
    fighter->CheckHP(false, false);
    EXPECT_EQ(PartAtk(EmittingPartType::Armor) - before, static_cast<int32_t>((base + 200) / 2));
}

TEST_F(UserAttrsDataTest, ElectricFieldAttackFromTheGunsRateAndTheArmoursFigures) {
    // The first case comes back as the fourth, to show that the attack returns after the two zero
    // cases. The fifth changes only the armour type and must take it off.
    struct Case {
        float freq, addition;
        bool electric;
        int32_t expected;
    };
    // Only the main, assist and missile guns count.
    equipModel.aps = {{EmittingPartType::Main, 1.0f},
                      {EmittingPartType::Assist, 2.0f},
                      {EmittingPartType::Missile, 3.0f},
                      {EmittingPartType::Sub, 50.0f}};
    equipModel.entities[static_cast<int32_t>(QVConfig::EquipData::PlaceId::Armor)] = {};
    // Read once, ahead of the loop, so a 9 left over from one case would fail the 0 expected in
    // the next. The guns that count give 1 + 2 + 3 = 6; with Sub's 50 the sum would be 56.
    const int32_t before = PartAtk(EmittingPartType::Armor);
    // The rate is the sum over the fighter, talent, equipment and pilot layers: 0.5 + 1 here, so
    // 1.5 * 6 / 2 / 0.5 = 9. A frequency or an addition of 0 gives no attack instead of a division by 0.
    for (const Case& c : {Case{2.0f, 0.5f, true, 9}, Case{0.0f, 0.5f, true, 0}, Case{2.0f, 0.0f, true, 0},
                          Case{2.0f, 0.5f, true, 9}, Case{2.0f, 0.5f, false, 0}}) {
        SCOPED_TRACE(testing::Message() << c.freq << " " << c.addition << " " << c.electric);
        equipModel.freq = c.freq;
        equipModel.addition = c.addition;
        equipModel.armor = {};
        equipModel.armor.types = c.electric ? ArmorType::ElectricField : ArmorType::None;
        equipModel.armor.elecApsRate = 1.0f;
        fighterModel.atk = 0;
        attrs().SetUnitAttrs(UserAttrsData::FIGHTER);
        // Written by hand after the FIGHTER pass, which empties the layer before refilling it, and
        // before the EQUIP pass, which works out the attack from the summed rates. In another
        // order the 0.5 would be missing from the sum.
        attrs().fighterBattleAttr.armor.elecApsRate = 0.5f;
        attrs().SetUnitAttrs(UserAttrsData::EQUIP);
        EXPECT_EQ(PartAtk(EmittingPartType::Armor) - before, c.expected);
        attrs().fighterBattleAttr.armor.elecApsRate = 0.0f;
    }
}

TEST_F(UserAttrsDataTest, ClearingEmptiesEveryLayerButLeavesTheFightersCollectors) {
    Rebuild(UserAttrsData::ALL);
    skills.assistIds = {2};
    attrs().SetUnitAttrs(UserAttrsData::BATTLING_SKILL);
    // Id 2 is recorded as used by the unit pass, which gives Clear a list to empty.
    ASSERT_EQ(attrs().usedAssistSkillConfIds, (std::vector<int32_t>{2}));
    const int32_t atk = UnitAtk();
    attrs().Clear();
    EXPECT_EQ(attrs().fighterBattleAttr.atk, 0);
    EXPECT_EQ(attrs().equipBattleAttrDic[EmittingPartType::Missile].atk, 0);
    EXPECT_TRUE(attrs().usedAssistSkillConfIds.empty());
    // The sets are emptied in place and the slots stay, because the fighter's collectors hold
    // pointers to the sets; removing a slot would leave such a pointer dangling.
    EXPECT_EQ(attrs().emittingPresetDic.size(), 13u);
    EXPECT_EQ(attrs().ultimateSkillData(), nullptr);
    // The collectors still point at the emptied sets, so the totals are not touched by clearing alone.
    EXPECT_EQ(UnitAtk(), atk);
}

TEST(UserEquippedDataTest, ClearForgetsThePartsButKeepsTheSkillSets) {
    UserEquippedData loadout;
    EXPECT_EQ(loadout.equipCompDic.size(), 13u);
    loadout.fighterId = 2;
    loadout.equipCompDic[EmittingPartType::Main] = 101;
    loadout.skillSetIds = {7};
    EXPECT_EQ(loadout.GetEquipCompId(EmittingPartType::Main), 101);
    // Resets the fighter id and the part's component from 2 and 101 to 0, and must leave the skill
    // set list {7} as it is.
    loadout.Clear();
    EXPECT_EQ(loadout.GetEquipCompId(EmittingPartType::Main), 0);
    EXPECT_EQ(loadout.fighterId, 0);
    EXPECT_EQ(loadout.skillSetIds, (std::vector<int32_t>{7}));
}

}  // namespace
}  // namespace stage_test
