/*
 * Checks how attribute sets are compared, summed and stored as JSON. Sample builds a filled set
 * that the tests add to and subtract from running totals, which must keep map entries of their
 * own. Comparison has two strengths: operator== also looks at the identity of map entries, while
 * BattleAttrBase::Equals accepts separately built ones. The stored form holds lists of branch and
 * pet rows, which parsing folds into maps and writing turns back into lists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "config/BattleAttr.h"
#include "config/EmitAttr.h"
#include "config/SpecialAttr.h"
#include "engine/json/JsonRecord.h"

namespace {

// The smallest positive float, which lets the cases near zero be written as exact multiples of one
// step.
constexpr float kDenormMin = std::numeric_limits<float>::denorm_min();

// Fills integers, floats, a flag, armour and one entry in each map, so that one Add touches every
// kind of member. Each call makes new map entries, so two samples do not share them.
BattleAttr Sample() {
    BattleAttr a;
    // Too large for 32 bits, so a sum narrowed on the way would show.
    a.hpMAX = 5000000000LL;
    a.hpMAXP = 0.1f;
    a.atk = 120;
    a.atkP = 0.25f;
    a.def = 7;
    a.crit = 0.05f;
    a.critDamage = 1.5f;
    a.dmgRatio = 0.3f;
    a.speed = 2.0f;
    a.dodgeProb = 0.1f;
    a.levelUpHpRegen = 40;
    a.itemHpRegenAddP = 0.2f;
    a.godMode = true;
    a.armor.types = ArmorType::Shock;
    a.armor.satBulletCount = 3;
    a.armor.satSize = 1.25f;
    a.fighterExtAttr.mainVal = 0.5f;
    a.fighterExtAttr.duration = 4;
    auto branch = std::make_shared<BranchAttr>();
    branch->atk = 9;
    branch->atkP = 0.5f;
    a.branchAttrDic.Add(UnitBranch::Boss, branch);
    auto pet = std::make_shared<PetBattleAttr>();
    pet->atk = 11;
    pet->hpMAX = 300;
    pet->type = 2;
    a.petAttrDic.Add(2, pet);
    return a;
}

}  // namespace

TEST(AttrEquality, FloatRuleAtItsEdges) {
    struct Case {
        float a, b;
        bool equal;
    };
    // The tolerance grows with the values: at one million a difference of about 0.9 is equal,
    // while at 1 a difference of 0.00001 is not. Near zero a fixed floor takes over, and the
    // difference must stay below 8 of the smallest steps; -3 and 4 steps are 7 apart and still
    // equal.
    const std::vector<Case> cases = {
        {0.0f, 7.0f * kDenormMin, true},
        {0.0f, 8.0f * kDenormMin, false},
        {-3.0f * kDenormMin, 4.0f * kDenormMin, true},
        {1000000.0f, 1000000.9f, true},
        {1000000.0f, 1000002.0f, false},
        {1.0f, 1.0f + 1e-7f, true},
        {1.0f, 1.00001f, false},
    };
    for (const Case& c : cases) {
        BattleAttr x;
        BattleAttr y;
        x.crit = c.a;
        y.crit = c.b;
        EXPECT_EQ(x == y, c.equal) << c.a << " vs " << c.b;
        // The same pair goes through a second kind of set, so both have to follow one float rule.
        EmitAttr ex;
        EmitAttr ey;
        ex.seekDis = c.a;
        ey.seekDis = c.b;
        EXPECT_EQ(ex == ey, c.equal) << c.a << " vs " << c.b;
    }
}

TEST(AttrEquality, AbsentSetsAndIdentityOfMapEntries) {
    BattleAttr a = Sample();
    // Two absent sets count as equal; one absent set does not equal a present one.
    EXPECT_TRUE(BattleAttr::Equals(nullptr, nullptr));
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_TRUE(a == a);

    // Equal values in separately built entries are not the same entries.
    BattleAttr copy = a;
    EXPECT_FALSE(copy == a);
    // The same two sets are equal here, because this comparison passes over the identity of map
    // entries.
    EXPECT_TRUE(BattleAttrBase::Equals(&copy, &a));

    // Without map entries there is no identity to compare, so two separately built sets can be
    // equal by value.
    BattleAttr noMaps;
    noMaps.atk = 3;
    BattleAttr alsoNoMaps;
    alsoNoMaps.atk = 3;
    EXPECT_TRUE(noMaps == alsoNoMaps);
    alsoNoMaps.godMode = true;
    EXPECT_FALSE(noMaps == alsoNoMaps);
}

// Every kind of set: Add then Subtract of the same set restores the total, Clear empties it.
TEST(AttrArithmetic, AddThenSubtractRestoresEveryKind) {
    struct Case {
        std::string name;
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"BattleAttr",
         [] {
             BattleAttr total;
             // Starting from nonzero values tells restoring from clearing: attack goes 5, 125 and
             // back to 5.
             total.atk = 5;
             total.critDamage = 0.75f;
             const BattleAttr part = Sample();
             // The total has no map entries yet, so Add has to create them for the branch and the
             // pet.
             total.Add(&part);
             EXPECT_EQ(total.hpMAX, 5000000000LL);
             EXPECT_EQ(total.atk, 125);
             EXPECT_TRUE(total.godMode);
             // An assertion here ends this lambda, which keeps the at() calls below from throwing
             // on a missing key.
             ASSERT_TRUE(total.branchAttrDic.contains(UnitBranch::Boss));
             // The total owns its entries: never the other set's objects.
             EXPECT_NE(total.branchAttrDic.at(UnitBranch::Boss), part.branchAttrDic.at(UnitBranch::Boss));
             EXPECT_EQ(total.petAttrDic.at(2)->atk, 11);
             // The pet's type is not summed: the sample's entry has 2, but the new entry stays at
             // 0 and the map key carries the kind.
             EXPECT_EQ(total.petAttrDic.at(2)->type, 0);
             total.Subtract(&part);
             EXPECT_EQ(total.hpMAX, 0);
             EXPECT_EQ(total.atk, 5);
             EXPECT_FLOAT_EQ(total.critDamage, 0.75f);
             EXPECT_FALSE(total.godMode);
             EXPECT_EQ(total.armor.types, ArmorType::None);
             EXPECT_EQ(total.fighterExtAttr.duration, 0);
             // Entries stay, at zero.
             EXPECT_EQ(total.branchAttrDic.at(UnitBranch::Boss)->atk, 0);
             EXPECT_EQ(total.petAttrDic.at(2)->hpMAX, 0);
             total.Clear();
             EXPECT_TRUE(total.branchAttrDic.empty());
             EXPECT_TRUE(total.petAttrDic.empty());
             EXPECT_EQ(total.atk, 0);
         }},
        {"EmitAttr",
         [] {
             EmitAttr total;
             EmitAttr part;
             part.bulletSpeed = 1.5f;
             part.bulletNum = 2;
             part.fireEffectDur = 0.3f;
             part.seekDis = 4.0f;
             part.refractCount = 1;
             part.dot = true;
             total.Add(&part);
             // Adding the same set twice doubles the numbers, 2 to 4 bullets, while the flag is
             // simply on. Two subtractions must then lead back to an empty set.
             total.Add(&part);
             EXPECT_EQ(total.bulletNum, 4);
             EXPECT_TRUE(total.dot);
             total.Subtract(&part);
             total.Subtract(&part);
             EXPECT_TRUE(total == EmitAttr{});
         }},
        {"SpecialAttr",
         [] {
             SpecialAttr total;
             SpecialAttr part;
             part.suctionRange = 2.0f;
             part.extraRevivalCount = 1;
             total.Add(&part);
             EXPECT_EQ(total.extraRevivalCount, 1);
             total.Subtract(&part);
             EXPECT_TRUE(total == SpecialAttr{});
         }},
        {"BranchAttr keeps its branch",
         [] {
             BranchAttr total;
             // The branch tag is no quantity: adding a part with branch 1 leaves it at 4, while
             // attack is summed. Clear does reset it.
             total.branch = 4;
             BranchAttr part;
             part.branch = 1;
             part.atk = 3;
             total.Add(&part);
             EXPECT_EQ(total.branch, 4);
             EXPECT_EQ(total.atk, 3);
             total.Clear();
             EXPECT_EQ(total.branch, 0);
         }},
    };
    for (const Case& c : cases) {
        // Puts the name of the case into each failure message raised inside run().
        SCOPED_TRACE(c.name);
        c.run();
    }
}

TEST(AttrArithmetic, IntegerSumsWrap) {
    BattleAttr total;
    // One above the largest value must land on the smallest: 2147483647 + 1 gives -2147483648.
    // Plain signed overflow is undefined in C++, so the sums behind Add have to be done in a way
    // that defines the wrap.
    total.atk = std::numeric_limits<int32_t>::max();
    total.hpMAX = std::numeric_limits<int64_t>::max();
    BattleAttr one;
    one.atk = 1;
    one.hpMAX = 1;
    total.Add(&one);
    EXPECT_EQ(total.atk, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(total.hpMAX, std::numeric_limits<int64_t>::min());
}

TEST(AttrArithmetic, FlagsGoWithAnyRemovedSet) {
    BattleAttr a;
    a.godMode = true;
    BattleAttr b;
    b.godMode = true;
    BattleAttr total;
    total.Add(&a);
    total.Add(&b);
    // Flags are not counted, so taking out a switches godMode off although b is still part of the
    // total.
    total.Subtract(&a);
    EXPECT_FALSE(total.godMode);
}

TEST(AttrArithmetic, ArmourFlags) {
    struct Case {
        ArmorType total;
        ArmorType removed;
        ArmorType expected;
    };
    // Removing a kind the total lacks leaves it off (a toggle would switch it on).
    const std::vector<Case> cases = {
        {ArmorType::None, ArmorType::Shock, ArmorType::None},
        {ArmorType::ForceField | ArmorType::Shock, ArmorType::Shock, ArmorType::ForceField},
        {ArmorType::Satellite, ArmorType::Satellite | ArmorType::ElectricField, ArmorType::None},
    };
    for (const Case& c : cases) {
        ArmorAttr total;
        total.types = c.total;
        ArmorAttr removed;
        removed.types = c.removed;
        // Subtract clears the bits that the removed set names and keeps the rest: ForceField with
        // Shock, less Shock, leaves ForceField. Bits the total does not have are ignored.
        total.Subtract(&removed);
        EXPECT_EQ(total.types, c.expected);
    }
    // Two sources with the same kind, both removed: the kind is off.
    ArmorAttr shockA;
    shockA.types = ArmorType::Shock;
    ArmorAttr total;
    total.Add(&shockA);
    total.Add(&shockA);
    total.Subtract(&shockA);
    // The kind went off with the first removal; the second finds nothing to clear and must not
    // turn it on again.
    total.Subtract(&shockA);
    EXPECT_EQ(total.types, ArmorType::None);

    ArmorAttr both;
    both.types = ArmorType::ForceField | ArmorType::Satellite;
    // ContainsType wants every requested bit to be present. None requests no bit and so passes,
    // while ForceField with Shock fails below because Shock is missing.
    EXPECT_TRUE(both.ContainsType(ArmorType::None));
    EXPECT_TRUE(both.ContainsType(ArmorType::ForceField | ArmorType::Satellite));
    EXPECT_FALSE(both.ContainsType(ArmorType::ForceField | ArmorType::Shock));
}

TEST(AttrArithmetic, OnlySetsOfTheReceiversKindCombine) {
    BattleAttr total;
    PetBattleAttr pet;
    pet.atk = 5;
    EmitAttr emit;
    emit.bulletNum = 3;
    // A pet set has an attack value too, but it is another kind of set, so its 5 must not reach
    // the total.
    total.Add(&pet);
    // The cast selects the overload that takes the interface, where the kind of the argument is
    // not known at compile time.
    total.Add(static_cast<const IBattleAttr*>(&emit));
    EXPECT_TRUE(total == BattleAttr{});

    EmitAttr emitTotal;
    const BattleAttr unit = Sample();
    emitTotal.Add(static_cast<const IBattleAttr*>(&unit));
    EXPECT_TRUE(emitTotal == EmitAttr{});

    // Through the interface a set of the right kind does combine.
    IBattleAttr& generic = total;
    const BattleAttr part = Sample();
    generic.Add(&part);
    EXPECT_EQ(total.atk, 120);
    // A null set adds nothing, so attack stays at 120.
    generic.Add(static_cast<const BattleAttr*>(nullptr));
    EXPECT_EQ(total.atk, 120);
}

TEST(BattleAttrStoredForm, ListsFoldIntoMapsAndBack) {
    const std::string text = R"({"atk": 10, "def": 2, "hpMAX": 6000000000,
        "armor": {"types": 5, "satBulletCount": 2},
        "branchAttrs": [{"branch": 1, "atk": 3, "atkP": 0.5}, {"branch": 1, "atk": 4}, {"branch": 4, "atk": 1}],
        "petAttrs": [{"type": 2, "atk": 6}], "unknownMember": 1})";
    // The two rows of branch 1 fold into one entry with attack 3 + 4 = 7 and atkP 0.5, and branch
    // 4 makes the second entry. Armour types 5 is the sum of the ForceField and Shock bits.
    // Members that the set does not know are passed over.
    BattleAttr a = engine::json::FromJson<BattleAttr>(text, "row");
    EXPECT_EQ(a.hpMAX, 6000000000LL);
    EXPECT_EQ(a.armor.types, ArmorType::ForceField | ArmorType::Shock);
    // The lists are emptied once folded, so that after parsing the maps are the one place that
    // holds these values.
    EXPECT_TRUE(a.branchAttrs.empty());
    EXPECT_TRUE(a.petAttrs.empty());
    ASSERT_EQ(a.branchAttrDic.size(), 2u);
    EXPECT_EQ(a.branchAttrDic.at(UnitBranch::Air)->atk, 7);
    EXPECT_FLOAT_EQ(a.branchAttrDic.at(UnitBranch::Air)->atkP, 0.5f);
    EXPECT_EQ(a.petAttrDic.at(2)->atk, 6);

    // Writing builds the lists from the maps, so branch 1 comes out as a single row with the
    // merged attack of 7. The maps themselves do not appear under their own names, and
    // fighterExtAttr is left out of the text.
    const boost::json::value written = engine::json::ToValue(a);
    const boost::json::array& branches = written.at("branchAttrs").as_array();
    ASSERT_EQ(branches.size(), 2u);
    EXPECT_EQ(branches[0].at("branch").as_int64(), 1);
    EXPECT_EQ(branches[0].at("atk").as_int64(), 7);
    EXPECT_EQ(written.at("petAttrs").as_array()[0].at("type").as_int64(), 2);
    EXPECT_FALSE(written.as_object().contains("branchAttrDic"));
    EXPECT_FALSE(written.as_object().contains("fighterExtAttr"));
}

TEST(BattleAttrStoredForm, PetMapsMergeThroughTotals) {
    BattleAttr part =
        engine::json::FromJson<BattleAttr>(R"({"petAttrs": [{"type": 2, "hpMAX": 50, "crit": 0.1}]})");
    BattleAttr total;
    total.Add(&part);
    ASSERT_TRUE(total.petAttrDic.contains(2));
    // Compared by value through the base, because the total holds an entry of its own and not the
    // part's object.
    EXPECT_TRUE(BattleAttrBase::Equals(total.petAttrDic.at(2).get(), part.petAttrDic.at(2).get()));
    total.Subtract(&part);
    const PetBattleAttr zero;
    // Subtracting leaves the entry in the map with its values at zero; at(2) would throw if it
    // were removed.
    EXPECT_TRUE(BattleAttrBase::Equals(total.petAttrDic.at(2).get(), &zero));
}
