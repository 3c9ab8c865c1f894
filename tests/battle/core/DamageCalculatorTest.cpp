/*
 * Pins DamageCalculator's damage, critical, combat-power and dodge arithmetic to worked numbers.
 * The fixture builds an attacking and a defending unit of one part each and swaps the calculator's
 * random source for a queue, so a test decides how each roll falls. Attributes go in through a
 * part's battleAttrColl, or values straight onto a bullet, and the result is compared with a
 * hand-computed one. For a crash the side and the ratio come from the attacker's unit and its
 * manager; for a bullet both are fields of the bullet itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BattleTestSupport.h"
#include "battle/core/BattleBullet.h"
#include "battle/core/BattleEntity.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/DamageCalculator.h"
#include "config/BranchAttr.h"
#include "config/UnitData.h"

namespace battle_test {
namespace {

class RatioBattleManager : public FakeBattleManager {
public:
    using FakeBattleManager::FakeBattleManager;
    float combatPowerRatio() const override { return ratio; }
    // The calculator reaches this through the unit's manager, so a test can change the ratio
    // between two calls. At 1 the scaling has no effect on either side.
    float ratio = 1.0f;
};

class RowProxy : public IBattleModelProxy {
public:
    // Hands out a reference, so the row must be a member that lives as long as the proxy; whatever
    // is asked for, the answer is this same row.
    const UnitData::EntityLevel& GetEntityLevel(int32_t, int32_t, const std::string&) override { return row; }
    const BattleBuffDef* GetBattleBuffDef(int32_t) override { return nullptr; }
    UnitData::EntityLevel row;
};

// Two units of one part each; the random source answers the values queued by the test.
class DamageCalculatorTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        attacker = MakePart("Attacker", &attackerUnit, /*branch*/ 1);
        defender = MakePart("Defender", &defenderUnit, /*branch*/ 2);
        // Queued rolls are answered front first, then 0.5 once the queue is empty. The counter
        // lets a test prove that no roll was taken at all.
        DamageCalculator::SetRandomSource([this] {
            const float r = rolls.empty() ? 0.5f : rolls.front();
            if (!rolls.empty()) rolls.erase(rolls.begin());
            ++drawn;
            return r;
        });
    }
    void TearDown() override {
        // The source captures this fixture; left installed, a later draw would reach into a
        // destroyed object.
        DamageCalculator::SetRandomSource(nullptr);
        EngineTest::TearDown();
    }
    // Builds a root with one child part, then adds and initialises the unit on the root. The
    // part's entity is returned because the damage calls take entities; the unit comes back
    // through unitOut for the tests that change its side or ask for its ratio.
    BattleEntity* MakePart(const char* name, BattleUnit** unitOut, int32_t branch) {
        engine::GameObject* root = engine::GameObject::Create(name);
        engine::GameObject* part = engine::GameObject::Create("Part");
        part->transform()->SetParent(root->transform(), false);
        auto* entity = part->AddComponent<BattleEntity>();
        auto* unit = root->AddComponent<BattleUnit>();
        GiveOneStep(unit);
        unit->Init(&proxy, &manager, &objects, nullptr);
        unit->InitProperties(BattleObjectId(1, 1, -1, -1), BattleObjectNodePath::Root(), 1,
                             BattleUnitProperty(1, branch, false));
        *unitOut = unit;
        return entity;
    }

    // Each unit is given the addresses of these three, so they are fixture members that outlast
    // TearDown, not locals of MakePart.
    RowProxy proxy;
    RatioBattleManager manager{3};
    FakeObjManagerProxy objects;
    BattleUnit* attackerUnit = nullptr;
    BattleUnit* defenderUnit = nullptr;
    BattleEntity* attacker = nullptr;
    BattleEntity* defender = nullptr;
    std::vector<float> rolls;
    int drawn = 0;
};

TEST_F(DamageCalculatorTest, BaseDamageHasAFloorOfOneAndTheCriticalRollMultipliesIt) {
    bool crit = false;
    rolls = {0.2f};
    // 50 - 80 = -30 is raised to 1 before the critical factor applies, hence 1 x 3 = 3; the roll
    // of 0.2 is below 0.5.
    EXPECT_FLOAT_EQ(DamageCalculator::Damage(50.0f, 80.0f, crit, 0.5f, 3.0f), 3.0f);
    EXPECT_TRUE(crit);
    // The roll must fall below the chance: 0.5 against 0.5 is not critical.
    rolls = {0.5f};
    EXPECT_FLOAT_EQ(DamageCalculator::Damage(120.0f, 20.0f, crit, 0.5f, 3.0f), 100.0f);
    EXPECT_FALSE(crit);
    // With crit 0 no hit is critical, even on a roll of 0.
    rolls = {0.0f};
    // Earlier rolls were counted too, so the counter restarts here. Staying at 0 shows that a
    // chance of 0 skips the draw altogether and leaves the queued roll unused.
    drawn = 0;
    EXPECT_FLOAT_EQ(DamageCalculator::Damage(120.0f, 20.0f, crit, 0.0f, 3.0f), 100.0f);
    EXPECT_FALSE(crit);
    EXPECT_EQ(drawn, 0);
}

TEST_F(DamageCalculatorTest, CombatPowerScalesBySideAndSignAndTreatsZeroAsOne) {
    struct Case {
        float ratio;
        bool player;
        float expected;
    };
    // A positive ratio multiplies for the player and divides for the enemy. A negative one swaps
    // the sides and uses its magnitude: -2 gives the player 100 / 2 = 50 and the enemy 100 x 2 =
    // 200.
    for (const Case& c : std::vector<Case>{{2.0f, true, 200.0f},
                                           {2.0f, false, 50.0f},
                                           {-2.0f, true, 50.0f},
                                           {-2.0f, false, 200.0f},
                                           {0.0f, true, 100.0f},
                                           {0.0f, false, 100.0f}}) {
        EXPECT_FLOAT_EQ(DamageCalculator::CalcDamageByCombatPower(c.ratio, c.player, 100.0f), c.expected)
            << "ratio " << c.ratio << " player " << c.player;
    }
    manager.ratio = 0.0f;
    EXPECT_FLOAT_EQ(DamageCalculator::CombatPowerRatioOf(attackerUnit), 1.0f);
    EXPECT_FLOAT_EQ(DamageCalculator::CombatPowerRatioOf(nullptr), 1.0f);
}

TEST_F(DamageCalculatorTest, CrashDamageFollowsTheAttackersSetsAndTheDefendersReduction) {
    BattleAttr a;
    a.atk = 40;
    a.atkP = 0.5f;
    a.dmgRatio = 0.2f;
    attacker->battleAttrColl().Add(&a, 1);
    BattleAttr d;
    d.def = 10;
    d.dmgReductionP = 0.5f;
    defender->battleAttrColl().Add(&d, 1);
    manager.ratio = 2.0f;
    // Starts as true so that the check after the call proves crash damage clears the flag itself.
    bool crit = true;
    // (1.5 x 40 - 10) x 1.2 x 0.5 = 30, halved for the enemy side at ratio 2.
    EXPECT_EQ(DamageCalculator::Damage(*attacker, *defender, crit), 15);
    EXPECT_FALSE(crit);
    attackerUnit->m_IsPlayer = true;
    // The same 30 before scaling, now doubled for the player's side instead of halved.
    EXPECT_EQ(DamageCalculator::Damage(*attacker, *defender, crit), 60);
    // Full reduction: nothing gets through the floor of 1.
    BattleAttr more;
    more.dmgReductionP = 0.5f;
    // Added under a second key, so the first entry stays and the reductions sum to 0.5 + 0.5 = 1,
    // a factor of 0.
    defender->battleAttrColl().Add(&more, 2);
    EXPECT_EQ(DamageCalculator::Damage(*attacker, *defender, crit), 0);
}

TEST_F(DamageCalculatorTest, BulletDamageUsesTheFrozenBulletValuesAgainstTheDefenderNow) {
    auto* bullet = engine::GameObject::Create("Bullet")->AddComponent<BattleBullet>();
    bullet->atk = 100.0f;
    // The defender was built with branch 2, and 720 is reached only if both Land bonuses apply to
    // it: the flat 20 joins the attack first, then the 0.5 raises the sum to 120 x 1.5 = 180.
    bullet->branchAtkDic[UnitBranch::Land] = 20.0f;
    bullet->branchAtkPDic[UnitBranch::Land] = 0.5f;
    bullet->crit = 0.25f;
    bullet->critDamage = 2.0f;
    bullet->damageRatio = 1.5f;
    bullet->isPlayerBullet = true;
    bullet->combatPowerRatio = 2.0f;
    BattleAttr d;
    d.def = 30;
    d.dmgReductionP = 0.2f;
    defender->battleAttrColl().Add(&d, 1);
    rolls = {0.1f};
    bool crit = false;
    // ((100 + 20) x 1.5 - 30) x 2 (critical) x 1.5 x 0.8 x 2 (player at ratio 2) = 720.
    EXPECT_EQ(DamageCalculator::Damage(*bullet, *defender, crit), 720);
    EXPECT_TRUE(crit);
    bullet->isPlayerBullet = false;
    rolls = {0.9f};
    // Without the critical factor: (180 - 30) x 1.5 x 0.8 = 180, then halved for the enemy side at
    // ratio 2.
    EXPECT_EQ(DamageCalculator::Damage(*bullet, *defender, crit), 90);
    EXPECT_FALSE(crit);
}

TEST_F(DamageCalculatorTest, ForceFieldArmourAddsItsDodgeChanceOnlyWithItsType) {
    BattleAttr d;
    d.dodgeProb = 0.1f;
    d.armor.forceDodgeProb = 0.3f;
    defender->battleAttrColl().Add(&d, 1);
    // Without the type only dodgeProb counts, and 0.2 is not below 0.1; with the armour's 0.3
    // added it would have dodged.
    rolls = {0.2f};
    EXPECT_FALSE(DamageCalculator::Dodge(*defender));
    BattleAttr field;
    field.armor.types = ArmorType::ForceField;
    defender->battleAttrColl().Add(&field, 2);
    // The type comes from one entry and the chance from another, yet they combine: 0.1 + 0.3 = 0.4
    // lies between the two rolls.
    rolls = {0.39f, 0.41f};
    EXPECT_TRUE(DamageCalculator::Dodge(*defender));
    EXPECT_FALSE(DamageCalculator::Dodge(*defender));
}

}  // namespace
}  // namespace battle_test
