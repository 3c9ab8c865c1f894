/*
 * Checks which pieces of a suit a loadout counts and what they give the fighter, with a fixed suit
 * table beside the fighter tables of the content. The fixture puts both in context and links the
 * model to the record. Wear then writes the record's loadout, and from it come the attributes
 * after Rebuild and the skills from GetUsedExtraSkills. A test calls Wear before Rebuild, so that
 * the attributes it reads are those of the new loadout.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "UserAttrsDataTestSupport.h"
#include "config/FighterConfig.h"
#include "config/UnitData.h"
#include "stage/BattleSuitModel.h"
#include "stage/UserAttrsData.h"
#include "support/ContextDouble.h"

namespace stage_test {
namespace {

// Suit 4: fighter 1 and components 11 to 14; its pieces wake the content's fighter extra skills 101
// (three pieces: attack 5 %) and 201 (five pieces: an active skill).
class SuitTable : public IEquipSuitConfig {
public:
    SuitTable() {
        auto def = std::make_shared<UnitData::EquipSuitDef>();
        def->id = 4;
        def->suit3 = 101;
        def->suit5 = 201;
        suit = def;
    }
    SuitPtr GetSuit(int32_t id) const override { return id == 4 ? suit : nullptr; }
    SuitPtr GetBelongedSuitByFighter(int32_t fighterId) const override {
        return fighterId == 1 ? suit : nullptr;
    }
    SuitPtr GetBelongedSuitByEquipComp(int32_t compId) const override {
        return compId >= 11 && compId <= 14 ? suit : nullptr;
    }
    int32_t GetBelongedSuit(int32_t, const std::vector<int32_t>&, int32_t) const override { return 0; }
    // The one definition all three suit lookups hand out; for any other id, fighter or component
    // they answer null.
    SuitPtr suit;
};

class BattleSuitModelTest : public AttrsTest {
protected:
    // The fighter tables are read before the doubles offer them, and the model is on the record
    // before the attributes resolve their members.
    void SetUp() override {
        AttrsTest::SetUp();
        const std::string folder = battle_test::SourceDir() + "/content/Config_QUILLON/";
        fighters.FromJson(battle_test::ReadFile(folder + "fighter_def.json"),
                          battle_test::ReadFile(folder + "fighter_extra_attr.json"),
                          battle_test::ReadFile(folder + "fighter_extra_skill.json"),
                          battle_test::ReadFile(folder + "fighter_rarity_def.json"));
        record->suitModel = Borrow<IBattleSuitModel>(model);
        attrs().ResolveInjectedMembers();
        tableInContext = std::make_unique<testsupport::ContextDouble<IEquipSuitConfig>>(&table);
        fightersInContext =
            std::make_unique<testsupport::ContextDouble<Veltrane::Data::FighterConfig>>(&fighters);
    }
    // The doubles were made from the addresses of table and fighters, so they go first, in reverse
    // order of their making, while the base fixture still stands.
    void TearDown() override {
        fightersInContext.reset();
        tableInContext.reset();
        AttrsTest::TearDown();
    }
    // The loadout of the fighter and components in use, its suit found as the battle's set-up finds it.
    const UserEquippedData& Wear(int32_t fighterId, std::vector<int32_t> comps) {
        // This is the record's own loadout, not a copy: a reference returned earlier shows
        // whatever the latest Wear wrote.
        UserEquippedData& loadout = record->usedEquipData;
        loadout.fighterId = fighterId;
        loadout.equipCompIds = std::move(comps);
        // The suit id is the result and the piece count comes back through the second argument, so
        // fighter and components must already be set.
        loadout.suitId = record->suitModel->GetUsedSuitId(loadout, loadout.suitCompCount);
        return loadout;
    }
    float UnitAtkP() { return BattleExtensions::GetBattleAttr(*fighter).atkP; }

    SuitTable table;
    Veltrane::Data::FighterConfig fighters;
    std::unique_ptr<testsupport::ContextDouble<IEquipSuitConfig>> tableInContext;
    std::unique_ptr<testsupport::ContextDouble<Veltrane::Data::FighterConfig>> fightersInContext;
    BattleSuitModel model;
};

TEST_F(BattleSuitModelTest, ThePiecesAreTheFighterAndTheEquippedComponentsOfItsSuit) {
    struct Case {
        int32_t fighterId;
        std::vector<int32_t> comps;
        int32_t suitId;
        int32_t pieces;
    };
    // Fighter 1 is a piece itself: with 11 and 12 it makes 3, with 11 to 14 it makes 5, and 99
    // adds nothing. Fighter 2 is outside the suit, so 13 alone counts, even behind 99. With no
    // piece at all both id and count are 0.
    const Case cases[] = {{1, {11, 12}, 4, 3},
                          {1, {11, 12, 13, 14, 99}, 4, 5},
                          {2, {99, 13}, 4, 1},
                          {2, {99}, 0, 0},
                          {1, {}, 4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fighter " << c.fighterId << ", " << c.comps.size() << " comps");
        const UserEquippedData& loadout = Wear(c.fighterId, c.comps);
        EXPECT_EQ(loadout.suitId, c.suitId);
        EXPECT_EQ(loadout.suitCompCount, c.pieces);
    }
}

TEST_F(BattleSuitModelTest, ABattleOfAPlayerInTheSuitCarriesItsAttributesAndItsExtraSkill) {
    Wear(1, {11});
    Rebuild(Veltrane::Data::UserAttrsData::ALL);
    // The baseline is taken with the suit on but no bonus awake, so whatever else feeds atkP
    // cancels out in the differences below.
    const float bare = UnitAtkP();
    // One vector serves all three calls; the first two leave it empty, so the final size of 1
    // comes from the last call alone.
    std::vector<ExtraSkillPtr> skills;
    const BattleSkillType active[] = {BattleSkillType::Danmaku, BattleSkillType::Transform,
                                      BattleSkillType::Assist};
    model.GetUsedExtraSkills(SkillTrigger::Active, active, record->usedEquipData, skills);
    EXPECT_TRUE(skills.empty());  // two pieces wake nothing

    Wear(1, {11, 12});
    Rebuild(Veltrane::Data::UserAttrsData::ALL);
    EXPECT_NEAR(UnitAtkP() - bare, 0.05f, 1e-5f);
    model.GetUsedExtraSkills(SkillTrigger::Active, active, record->usedEquipData, skills);
    EXPECT_TRUE(skills.empty());  // the three-piece skill is no active one

    Wear(1, {11, 12, 13, 14});
    Rebuild(Veltrane::Data::UserAttrsData::ALL);
    // Five pieces keep the three-piece bonus and add no attack of their own: the difference stays
    // 0.05 and does not double.
    EXPECT_NEAR(UnitAtkP() - bare, 0.05f, 1e-5f);
    model.GetUsedExtraSkills(SkillTrigger::Active, active, record->usedEquipData, skills);
    ASSERT_EQ(skills.size(), 1u);
    EXPECT_EQ(skills[0]->id, 201);
}

}  // namespace
}  // namespace stage_test
