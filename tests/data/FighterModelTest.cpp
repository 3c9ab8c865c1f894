/*
 * Checks the fighter model over the sample tables and player data its fixture starts. Tests bring
 * a fighter into a state by writing a whole record or through the local upgrade calls, then read
 * back the record, the entity that follows it or the stored text. Item events matter here as well
 * as item counts: a changed star count leaves the entity's upgrade flag alone until an event with
 * the matching bit arrives.
 */
#include <gtest/gtest.h>

#include "ModelsFixture.h"
#include "config/GameConst.h"
#include "data/FighterModel.h"

namespace modelstest {
namespace {

class FighterModelTest : public ModelsTest {
protected:
    void SetUp() override {
        ModelsTest::SetUp();
        StartModels();
    }
    PrstData::FighterRecord Record(int32_t id, int32_t level, int32_t star, float progress) {
        PrstData::FighterRecord r;
        r.id = id;
        r.level = level;
        r.star = star;
        r.starProgress = progress;
        return r;
    }
};

TEST_F(FighterModelTest, StarRowLookup) {
    // Progress is matched with a small tolerance, so 0.00005 still hits the row at 0. A value
    // between two rows of one star takes the higher one: 0.25 gives index 2, the row at 0.5. Past
    // a star's last row, as with 0.75, the result is -1. A star above the table gives the last
    // row, a negative one -1.
    struct Case {
        int32_t star;
        float progress;
        int32_t index;
    };
    // Fighter 1's star rows: (0, 0), (1, 0), (1, 0.5), (2, 0).
    for (const Case& c : {Case{0, 0.0f, 0}, Case{1, 0.00005f, 1}, Case{1, 0.5f, 2}, Case{1, 0.25f, 2},
                          Case{1, 0.75f, -1}, Case{5, 0.0f, 3}, Case{-1, 0.0f, -1}})
        EXPECT_EQ(fighter->StarAttLevelIndexOf(1, c.star, c.progress), c.index)
            << c.star << " " << c.progress;
    EXPECT_EQ(fighter->StarAttLevelIndexOf(99, 0, 0.0f), -1);
}

TEST_F(FighterModelTest, LevelCapsPerStarRow) {
    const auto& stars = fighter->GetFighterEntity(1)->def->starLevels;
    ASSERT_EQ(stars.size(), 4u);
    EXPECT_EQ(stars[0].maxLevel, 2);
    EXPECT_EQ(stars[1].maxLevel, 3);
    EXPECT_EQ(stars[2].maxLevel, 3);
    EXPECT_EQ(stars[3].maxLevel, 3);  // no level row of its own: the cap of the stars below
}

TEST_F(FighterModelTest, RefreshFollowsTheRecordAndTheItems) {
    // The entity is fetched once and read again after each event, so a refresh has to update this
    // same object in place.
    const auto owned = fighter->GetFighterEntity(1);
    EXPECT_TRUE(owned->owned);
    EXPECT_TRUE(owned->used);
    EXPECT_TRUE(owned->upgradable);       // 500 stars cover the 200 of level 1
    EXPECT_FALSE(owned->starUpgradable);  // no pieces
    common->AddItemCount(101, 10, true);
    proxy->onItemDataChanged().Invoke(ItemChangeFlag::FighterModules);
    EXPECT_TRUE(owned->starUpgradable);
    // With no stars left the level flag is out of date, but it may drop only on the Star bit; the
    // Diamond event first shows that the bit is respected.
    common->SetStarCount(0);
    proxy->onItemDataChanged().Invoke(ItemChangeFlag::Diamond);
    EXPECT_TRUE(owned->upgradable) << "other item bits leave the flags";
    proxy->onItemDataChanged().Invoke(ItemChangeFlag::Star);
    EXPECT_FALSE(owned->upgradable);
    // The level flag is down, but the ten pieces still allow a star-up, and one of the two flags
    // is enough.
    EXPECT_TRUE(fighter->HaveUpgradableEntity());

    const auto unowned = fighter->GetFighterEntity(2);
    EXPECT_FALSE(unowned->owned);
    EXPECT_EQ(unowned->level, static_cast<int32_t>(GameConst::DEFAULT_FIGHTER_PROPERTY[0]));
    unowned->upgradable = true;
    fighter->SetFighterEntity(2);
    EXPECT_TRUE(unowned->upgradable) << "an unowned fighter keeps its flags";
}

TEST_F(FighterModelTest, LocalLevelAndStarUps) {
    fighter->UpgradeFighter(1);
    fighter->UpgradeFighter(1);
    fighter->UpgradeFighter(1);  // already at the last level
    EXPECT_EQ(fighter->GetFighterRecord(1)->level, 3);
    EXPECT_TRUE(fighter->GetFighterEntity(1)->extraItems.front().unlocked);  // unlocked at level 2

    // Three steps lead from (0, 0) over (1, 0) and (1, 0.5) to (2, 0), so the last two calls must
    // change nothing.
    for (int32_t i = 0; i < 5; ++i) fighter->UpgradeFighterStar(1);
    const auto* record = fighter->GetFighterRecord(1);
    EXPECT_EQ(record->star, 2);
    EXPECT_EQ(record->starProgress, 0.0f);

    // A star state no row matches stays as it is.
    fighter->SetFighterRecord(Record(1, 3, 1, 0.75f));
    fighter->UpgradeFighterStar(1);
    EXPECT_EQ(fighter->GetFighterRecord(1)->starProgress, 0.75f);

    fighter->UpgradeFighterStar(2);  // a first local star-up makes the starting record
    ASSERT_NE(fighter->GetFighterRecord(2), nullptr);
    EXPECT_EQ(fighter->GetFighterRecord(2)->energy, 4);
    EXPECT_NE(Stored("core").find("\"fighterRecords\""), std::string::npos);
}

TEST_F(FighterModelTest, ResetReturnsWhatReachingTheStateCost) {
    auto entity = fighter->GetFighterEntity(1);
    EXPECT_TRUE(fighter->GetResetFighterReturnItemBundle(*entity).empty());
    // The refund sums the rows left behind, not the current one: 200 for level 1 and 500 for level
    // 2 make the 700 stars.
    fighter->SetFighterRecord(Record(1, 3, 1, 0.5f));
    const auto reset = fighter->CalcFighterReset(entity);
    EXPECT_EQ(reset.newLevel, 1);
    EXPECT_EQ(reset.newStar, 0);
    EXPECT_EQ(reset.returnItems,
              (std::vector<QVConfig::ItemBundle>{{1, 700}, {101, 30}}));  // levels 1-2, star rows 0-1
}

TEST_F(FighterModelTest, DispatchEnergyRecovers) {
    UnitData::FighterDef def;
    def.dispatchEnergy = 5;
    def.energyRecoveryTime = 600;
    struct Case {
        int32_t dueIn;
        int32_t energy;
        int32_t next;
    };
    // One point falls due at the stored time and one more per full 600 seconds after it. Due 1300
    // seconds ago: 1 + 2 points, 2 + 3 = 5, which is the cap, so the timer is cleared to 0. Due
    // 500 seconds ago: one point, and the next is due at -500 + 600 = 100 seconds from now. The
    // last case stores a time of 0 and ends up full.
    for (const Case& c : {Case{-1300, 5, 0}, Case{-500, 3, 100}, Case{0 - kNowSec, 5, 0}}) {
        PrstData::FighterRecord rec = Record(1, 1, 0, 0.0f);
        rec.energy = 2;
        rec.nextEnergyRecoverTime = kNowSec + c.dueIn;
        fighter->UpdateFighterEnergy(rec, def);
        EXPECT_EQ(rec.energy, c.energy) << c.dueIn;
        EXPECT_EQ(rec.nextEnergyRecoverTime, c.next == 0 ? 0 : kNowSec + c.next) << c.dueIn;
    }
}

TEST_F(FighterModelTest, SharedSkillsComeBeforeTheFightersOwn) {
    fighter->SetFighterRecord(Record(1, 1, 1, 0.0f));  // star 1 unlocks 202, shared with every fighter
    std::vector<FighterModel::SkillPtr> skills;
    fighter->GetUnlockedExtraSkill(2, skills);
    ASSERT_GE(skills.size(), 2u);
    EXPECT_EQ(skills.front()->id, 202);
    EXPECT_EQ(skills[1]->id, 201);  // fighter 2's inherent skill
    // Emptied first, so that the front and back checked below come from the call for fighter 1
    // alone.
    skills.clear();
    fighter->GetUnlockedExtraSkill(1, skills);
    EXPECT_EQ(skills.front()->id, 101);
    EXPECT_EQ(skills.back()->id, 202);

    // Only the skills of the asked types whose trigger holds.
    std::vector<FighterModel::SkillPtr> unitSkills;
    const BattleSkillType unitType[] = {BattleSkillType::UnitBattleAttr};
    fighter->GetUsedExtraSkills(1, SkillTrigger::BattleStart, unitType, UserEquippedData{}, unitSkills);
    ASSERT_EQ(unitSkills.size(), 1u);
    EXPECT_EQ(unitSkills[0]->id, 101);
    // The tables see the fighter model.
    EXPECT_EQ(GameContext::Retrieve<IFighterModel>()->UsedFighterId(), 1);
}

TEST_F(FighterModelTest, DuplicatesTurnIntoPiecesOneAtATime) {
    QVConfig::ItemDropBundle one;
    one.fighterId = 1;
    std::vector<QVConfig::ItemDropBundle> drops{one, one};
    QVConfig::ItemDropBundle fighterBundle;
    QVConfig::ItemDropBundle pieceBundle;
    // Only the first duplicate of an owned fighter is converted per call: its drop loses the
    // fighter id and becomes 30 pieces. The two bundles report what was replaced and by what, and
    // the second drop stays a fighter.
    EXPECT_TRUE(fighter->CheckAndTransferFighterToPieces(drops, fighterBundle, pieceBundle));
    EXPECT_EQ(fighterBundle.fighterId, 1);
    EXPECT_EQ(drops[0].fighterId, 0);
    EXPECT_EQ(drops[0].itemCount, 30);
    EXPECT_EQ(pieceBundle.itemCount, 30);
    EXPECT_EQ(drops[1].fighterId, 1);
    QVConfig::ItemDropBundle other;
    other.fighterId = 2;
    std::vector<QVConfig::ItemDropBundle> fresh{other};
    EXPECT_FALSE(fighter->CheckAndTransferFighterToPieces(fresh));
    EXPECT_FALSE(fighter->SortFighterIdByPower({1, 2}).has_value());
}

TEST_F(FighterModelTest, FighterInUseIsAnOwnedOne) {
    std::vector<int32_t> flags;
    proxy->onCoreDataChanged().AddListener([&](int32_t f) { flags.push_back(f); });
    // The setter takes a fighter the player does not own; CheckUsedFighter is what puts the choice
    // back to an owned one. With no records left it still settles on fighter 1.
    fighter->SetUsedFighterId(2);
    EXPECT_EQ(flags, std::vector<int32_t>{CoreDataChangeFlag::FighterUsed});
    fighter->CheckUsedFighter();
    EXPECT_EQ(fighter->UsedFighterId(), 1);
    fighter->ClearAllFighterRecords();
    EXPECT_FALSE(fighter->IsOwnedFighter(1));
    fighter->CheckUsedFighter();
    EXPECT_EQ(fighter->UsedFighterId(), 1);
}

}  // namespace
}  // namespace modelstest
