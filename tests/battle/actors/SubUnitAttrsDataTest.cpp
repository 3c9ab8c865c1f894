/*
 * Checks how a sub unit's attribute sets are filled from its own data and from its parent, for a
 * pet and for a battle unit as owner. Each call to SetBattleAttr or SetEmitAttr replaces what that
 * source held before, so calling it again does not add up. The totals are read back from the
 * owner, not from the data object.
 */
#include <gtest/gtest.h>

#include "FighterTestSupport.h"
#include "battle/actors/SubUnitAttrsData.h"
#include "battle/core/BattleExtensions.h"

namespace actors_test {
namespace {

using Veltrane::Data::SubUnitAttrsData;
// These are source keys: sets under one key are replaced together and leave the other keys alone.
constexpr int32_t kInherent = 1;
constexpr int32_t kInherited = 12;

class SubUnitAttrsDataTest : public FighterTest {};

TEST_F(SubUnitAttrsDataTest, InherentSetsAreRebuiltNotSummedOnAPetAndOnAUnit) {
    EmitAttr a, b, c;
    a.bulletSpeed = 1.0f;
    b.bulletSpeed = 2.0f;
    c.bulletSpeed = 5.0f;
    RecordingPet pet;
    SubUnitAttrsData forPet;
    forPet.Init(&pet, fighter, false);
    const EmitAttr* ab[] = {&a, &b};
    const EmitAttr* only[] = {&c};
    // The sets of one call are summed, 1 + 2 = 3; the next call under the same key drops both,
    // which leaves 5 and not 8.
    forPet.SetEmitAttr(kInherent, ab);
    EXPECT_FLOAT_EQ(pet.emit.totalAttr().bulletSpeed, 3.0f);
    forPet.SetEmitAttr(kInherent, only);
    EXPECT_FLOAT_EQ(pet.emit.totalAttr().bulletSpeed, 5.0f);
    forPet.SetEmitAttr(4, {});  // another source only removes what it held
    EXPECT_FLOAT_EQ(pet.emit.totalAttr().bulletSpeed, 5.0f);

    fighter->AddArmorUnit("armor");
    BattleUnit* unit = fighter->GetArmorUnit(0);
    SubUnitAttrsData forUnit;
    forUnit.Init(unit, fighter, false);
    BattleAttr x;
    x.atk = 4;
    const BattleAttr* xs[] = {&x};
    forUnit.SetBattleAttr(kInherent, xs);
    // The same set given twice still counts once, so atk is 4 and not 8.
    forUnit.SetBattleAttr(kInherent, xs);
    EXPECT_EQ(BattleExtensions::GetBattleAttr(*unit).atk, 4);
}

TEST_F(SubUnitAttrsDataTest, InheritedSetsFollowTheParentsCombinedSet) {
    RecordingPet pet;
    SubUnitAttrsData data;
    data.Init(&pet, fighter, false);
    BattleAttr first;
    first.atk = 10;
    BattleExtensions::AddBattleAttr(*fighter, &first, 3);
    data.SetBattleAttr(kInherited, {});
    // The base is measured rather than fixed, because the fighter's combined set may hold more
    // than the 10 added here.
    const int32_t base = pet.battle.totalAttr().atk;
    BattleAttr more;
    more.atk = 5;
    BattleExtensions::AddBattleAttr(*fighter, &more, 4);
    // The empty list is enough: the inherited part is read again from the parent, which now has 5
    // more.
    data.SetBattleAttr(kInherited, {});
    EXPECT_EQ(pet.battle.totalAttr().atk, base + 5);
    data.SetInheritedESAttrs();  // a pet owner takes no per-system sets
}

TEST_F(SubUnitAttrsDataTest, PerSystemInheritanceCopiesTheParentsPartSetsAndResizesOnANewParent) {
    fighter->AddArmorUnit("armor");
    BattleUnit* unit = fighter->GetArmorUnit(0);
    SubUnitAttrsData data;
    data.Init(unit, fighter, true);
    // One entry for each emitting system of the parent, here the fighter.
    EXPECT_EQ(data.esEmitAttrDic.size(), 13u);
    EmitAttr fast;
    fast.bulletSpeed = 3.0f;
    fighter->AddESEmitAttr(EmittingPartType::Main, &fast, 5);
    data.SetInheritedESAttrs();
    // The second call must not double the copied speed, which stays 3 and does not become 6.
    data.SetInheritedESAttrs();
    ASSERT_NE(unit->curEntity()->GetESEmitAttr(0), nullptr);
    EXPECT_FLOAT_EQ(unit->curEntity()->GetESEmitAttr(0)->bulletSpeed, 3.0f);

    data.Clear();
    EXPECT_EQ(data.esEmitAttrDic.size(), 13u);  // emptied, not removed
    // The unit serves as its own parent here to give a different system count: the 13 kept entries
    // shrink to 1.
    data.Init(unit, unit, true);
    EXPECT_EQ(data.esEmitAttrDic.size(), 1u);
}

}  // namespace
}  // namespace actors_test
