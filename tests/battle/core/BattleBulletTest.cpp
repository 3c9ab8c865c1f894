/*
 * Shoots bullets from the fixture's gun and steps the battle frame by frame, comparing life,
 * heading, combat values and removal with figures worked out by hand. A test first fills in the
 * emitter's parameters, then arms the gun and starts the shot; the bullet can be looked up after
 * the next step. Later bursts in the same test set the preset again instead of arming anew. Tests
 * usually remove the earlier bullet first, so that the list of live bullets holds just the new
 * one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BulletTestSupport.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/TrailRenderer.h"

namespace battle_test {
namespace {

class BattleBulletTest : public BulletBattleTest {
protected:
    // The reference lets a test add its own settings, which it must do before the shot.
    EmitterParams::Param& One(float speed = 3.0f) {
        EmitterParams::Param& p = UseParam(10.0f);
        p.m_bulletNum = 1;
        p.m_bulletSpeed = speed;
        return p;
    }
    // Returns null unless exactly one bullet is alive after the step. It therefore fits the first
    // shot of a test; with an older bullet still flying, the new one has to be picked from the
    // live list by hand.
    BattleBullet* Shoot() {
        Arm();
        gun->StartShotRoutine();
        Step();
        std::vector<BattleBulletBase*> live = Live();
        return live.size() == 1 ? static_cast<BattleBullet*>(live[0]) : nullptr;
    }
    // One bullet turning at 90 degrees a second.
    BattleBullet* ShootTurning() {
        EmitterParams::Param& p = One(1.0f);
        p.m_useTurn = true;
        p.m_turnParam.m_accelerationSpeed = 90.0f;
        return Shoot();
    }
    static float AngleTo(const BattleBulletBase* b, const engine::Vector3& to) {
        return EmittingUtil::GetAngleFromTwoPosition(b->transformCache()->position(), to, AXIS::X_AND_Z);
    }
    // Takes the shorter way round the circle, so 359 and 1 degree are 2 apart and not 358.
    static float DeltaAngle(float a, float b) { return std::fabs(engine::Mathf::DeltaAngle(a, b)); }
};

TEST_F(BattleBulletTest, ATimedBulletEndsInTheFrameItsAgeReachesItsLife) {
    EmitterParams::Param& p = One();
    p.m_lifeWay = LifeWay::Time;
    p.m_lifetime = 2.0f;
    BattleBullet* b = Shoot();
    ASSERT_NE(b, nullptr);
    float lastLife = 0.0f, lastAge = 0.0f;
    int frames = 0;
    // The limit on frames keeps a bullet that never ends from hanging the test. Life and age are
    // read before each step, so after the loop they hold the last values from before the final
    // step.
    while (b->shooting() && frames < 200) {
        lastLife = b->selfLife();
        lastAge = b->selfTimeCount();
        Step();
        ++frames;
    }
    // About 120 steps of 1/60 s; it goes in the step whose ageing reaches 2 s.
    EXPECT_NEAR(frames, 120, 1);
    EXPECT_LT(lastAge, 2.0f);
    EXPECT_GE(b->selfTimeCount(), 2.0f);
    // One step before the end the life is about 119/120 = 0.992, which lies between the two
    // limits.
    EXPECT_LT(lastLife, 1.0f);
    EXPECT_GT(lastLife, 0.98f);
    EXPECT_TRUE(b->isReleased());
    EXPECT_EQ(bulletUpdater->activeBulletCount(), 0);
}

TEST_F(BattleBulletTest, ATravelledLifeDrivesTheDamageCurveAndTheSpeedCurveCompounds) {
    EmitterParams::Param& p = One(6.0f);
    p.m_lifeWay = LifeWay::Travelled;
    p.m_lifeTravelled = 4.0f;
    p.m_damageOverLTEnabled = true;
    // The multiplier falls evenly from 1 to 0 over the life, so at half the distance both the life
    // and the damage are 0.5.
    p.m_damageCurveOverLT = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    BattleBullet* b = Shoot();
    ASSERT_NE(b, nullptr);
    Step(20);  // 2 units of 4
    EXPECT_NEAR(b->selfLife(), 0.5f, 1e-3f);
    EXPECT_NEAR(b->damageMultipleByLife(), 0.5f, 1e-3f);

    EmitterParams::Param& q = One(8.0f);
    q.m_lifeWay = LifeWay::Time;
    q.m_lifetime = 10.0f;
    q.m_speedOverLTEnabled = true;
    // The factor applies to the current speed in every frame and not to the speed at the shot, so
    // 8 becomes 4 and then 2 instead of staying at 4.
    q.m_speedCurveOverLT = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.5f);
    gun->SetPreset(&preset);
    gun->StartShotRoutine();
    Step();
    BattleBulletBase* s = nullptr;
    // The first bullet has flown only 2 of its 4 units and is still alive, so the new one is found
    // by leaving it out.
    for (BattleBulletBase* x : Live())
        if (x != b) s = x;
    ASSERT_NE(s, nullptr);
    Step();
    EXPECT_NEAR(s->speed(), 4.0f, 1e-4f);
    Step();
    EXPECT_NEAR(s->speed(), 2.0f, 1e-4f);
}

TEST_F(BattleBulletTest, AHomingBulletTurnsTowardItsTargetAndOneWithoutATargetNeverHomes) {
    BattleUnit* targetUnit = nullptr;
    BattleEntity* target = MakeUnit("Player", {4.0f, 0.0f, 0.0f}, &targetUnit, false);
    EmitterParams::Param& p = One(4.0f);
    p.m_useTurn = true;
    p.m_turnParam.m_speedPattern = TurnSpeedPattern::Homing;
    p.m_turnParam.m_homingAngleSpeed = 180.0f;
    // The target must be known before the shot. The second half of the test sets it afterwards,
    // and that bullet flies straight on.
    emittingUpdater->player = target;
    BattleBullet* b = Shoot();
    ASSERT_NE(b, nullptr);
    const engine::Vector3 at = target->positionInBattlePlane();
    EXPECT_GT(DeltaAngle(TravelAngle(b), AngleTo(b, at)), 20.0f);
    // Half a second at 180 degrees a second allows a turn of up to 90 degrees.
    Step(30);
    EXPECT_LT(DeltaAngle(TravelAngle(b), AngleTo(b, at)), 2.0f);

    // Without this removal two bullets would be alive, and the check for a single one below would
    // fail.
    b->RemoveThisImmediate();
    emittingUpdater->player = nullptr;
    gun->SetPreset(&preset);
    gun->StartShotRoutine();
    Step();
    std::vector<BattleBulletBase*> live = Live();
    ASSERT_EQ(live.size(), 1u);
    emittingUpdater->player = target;  // too late: the bullet had no target at the shot
    Step(30);
    EXPECT_NEAR(TravelAngle(live[0]), 180.0f, 1e-3f);
}

TEST_F(BattleBulletTest, AnEscapingHomingBulletLeavingItsRadiusStopsForGood) {
    BattleUnit* targetUnit = nullptr;
    BattleEntity* target = MakeUnit("Player", {0.0f, 0.0f, 4.0f}, &targetUnit, false);
    EmitterParams::Param& p = One(6.0f);
    p.m_useTurn = true;
    p.m_turnParam.m_speedPattern = TurnSpeedPattern::Homing;
    // At 6 units a second this rate gives a turning circle of about 11.5 units in radius, far
    // wider than either radius below. The bullet can't circle the target and has to fly past it.
    p.m_turnParam.m_homingAngleSpeed = 30.0f;
    p.m_turnParam.m_homingRestrictType = HomingRestrictType::Range;
    p.m_turnParam.m_homingRadius = 1.0f;
    p.m_turnParam.m_homingEscapedRadius = 1.5f;
    emittingUpdater->player = target;
    BattleBullet* b = Shoot();
    ASSERT_NE(b, nullptr);
    int frames = 0;
    while (!b->homingFinished() && frames < 120) {
        Step();
        ++frames;
    }
    ASSERT_TRUE(b->homingFinished());
    // Taken once homing has finished, since the bullet may still have turned in the frames before.
    const float heading = TravelAngle(b);
    // Bring the target right back in front: a finished bullet no longer turns.
    targetUnit->transform()->SetPosition(b->transformCache()->position() + engine::Vector3(2.0f, 0.0f, 0.0f));
    Step(10);
    EXPECT_NEAR(TravelAngle(b), heading, 1e-3f);
}

TEST_F(BattleBulletTest, PlainAndSineTurning) {
    BattleBullet* b = ShootTurning();
    ASSERT_NE(b, nullptr);
    Step(60);
    // Sixty steps of 1/60 s at 90 degrees a second add 90 to the starting heading of 180.
    EXPECT_NEAR(TravelAngle(b), 270.0f, 0.5f);
    b->RemoveThisImmediate();

    EmitterParams::Param& q = One(1.0f);
    q.m_useTurn = true;
    q.m_turnParam.m_speedPattern = TurnSpeedPattern::Sin;
    q.m_turnParam.m_sinWaveSpeed = 12.0f;
    q.m_turnParam.m_sinWaveRange = 30.0f;
    gun->SetPreset(&preset);
    gun->StartShotRoutine();
    Step();
    std::vector<BattleBulletBase*> live = Live();
    ASSERT_EQ(live.size(), 1u);
    for (int i = 0; i < 40; ++i) {
        Step();
        // The weave reads the age before this frame's ageing.
        const float age = live[0]->selfFrameCount() - 1.0f;
        // The weave swings half the range to either side of the heading at the shot and does not
        // add up. At an age of 10 frames the sine of 1.2 gives about 0.932, so the heading is
        // about 194 degrees.
        EXPECT_NEAR(DeltaAngle(TravelAngle(live[0]), 180.0f + 15.0f * std::sin(12.0f * age / 100.0f)), 0.0f,
                    0.05f);
    }
}

// A turning bullet the store steps leaves its transform owing its place while nothing reads it; the first
// read writes exactly the record, and the physics step meanwhile takes its ball from the record.
TEST_F(BattleBulletTest, ATurningBulletsTransformIsWrittenWhenReadAndItsBallIsPlacedFromTheRecord) {
    BattleBullet* b = ShootTurning();
    ASSERT_NE(b, nullptr);
    // The sample bullet's trail reads where it stands every frame; without it nothing does.
    for (engine::TrailRenderer* trail : b->gameObject()->GetComponentsInChildren<engine::TrailRenderer>(true))
        trail->SetEnabled(false);
    Step(10);
    ASSERT_EQ(b->travel(), BulletTravel::Turning);
    engine::Transform* t = b->transformCache();
    EXPECT_TRUE(t->writeOwed());
    const BulletStore& store = bulletUpdater->store();
    // Records carry no link from the bullet here, so the right one is found by comparing
    // transforms.
    const BulletState* record = nullptr;
    for (size_t i = 0; i < store.size(); ++i)
        if (store.state(static_cast<uint32_t>(i)).transform == t)
            record = &store.state(static_cast<uint32_t>(i));
    ASSERT_NE(record, nullptr);
    // Checked before the transform is read, while its place is still owed: the ball can't have
    // come from the transform.
    EXPECT_GE(engine::PhysicsWorld::Get().fedBallCount(), 1u);
    // Both values are copied before the read below, so that they show what the record held while
    // the write was still owed.
    const engine::Vector3 at = record->position;
    const float angle = record->angle;
    // This read is itself the step under test: it makes the transform write its place and turn,
    // which clears the debt checked next.
    EXPECT_EQ(t->position(), at);
    EXPECT_FALSE(t->writeOwed());
    EXPECT_NEAR(DeltaAngle(t->eulerAngles().y, angle), 0.0f, 1e-3f);
    Step();
    EXPECT_TRUE(t->writeOwed());
}

TEST_F(BattleBulletTest, ALockWithoutATargetSendsTheBulletBackAtOnce) {
    EmitterParams::Param& p = One();
    p.m_aimTarget = true;
    p.m_aimingParam.m_lockTarget = true;
    Arm();
    // The shot is made by hand because no live bullet is expected to come out of it.
    gun->StartShotRoutine();
    Step();
    EXPECT_EQ(bulletUpdater->activeBulletCount(), 0);
    EXPECT_EQ(bulletUpdater->GenerateBulletId(), 2);  // the shot still took id 1
}

TEST_F(BattleBulletTest, ACloseEffectKeepsTheBulletUntilItEndsAndWithoutOneItGoesAtOnce) {
    One();
    BattleBullet* b = Shoot();
    ASSERT_NE(b, nullptr);
    b->m_CloseEffectPrefab = effectPool->GetPrefab("HitEffect");
    ASSERT_NE(b->m_CloseEffectPrefab.get(), nullptr);
    b->RemoveThis();
    ASSERT_NE(b->closeEffect.get(), nullptr);
    EXPECT_TRUE(b->removing());
    // A bullet waiting for its effect still counts as shooting, so that flag alone does not tell
    // whether it is on its way out.
    EXPECT_TRUE(b->shooting());
    // Twenty steps are 0.33 s, short of the effect's length; forty are 0.67 s and past it.
    Step(20);
    EXPECT_TRUE(b->removing());
    Step(20);  // the effect's 0.5 s are over
    EXPECT_FALSE(b->removing());
    EXPECT_TRUE(b->isReleased());
    EXPECT_TRUE(b->isCloseEffectPlayDone);

    // No effect pool for the battle: no effect to wait for, so the bullet goes at once.
    MulticoreMono<EffectPool>::Register(kBattleId, nullptr);
    gun->SetPreset(&preset);
    gun->StartShotRoutine();
    Step();
    std::vector<BattleBulletBase*> live = Live();
    ASSERT_EQ(live.size(), 1u);
    auto* c = static_cast<BattleBullet*>(live[0]);
    // The prefab is set here as well, so the missing pool is the only reason for not waiting.
    c->m_CloseEffectPrefab = b->m_CloseEffectPrefab;
    c->RemoveThis();
    EXPECT_FALSE(c->removing());
    EXPECT_TRUE(c->isReleased());
}

TEST_F(BattleBulletTest, ABulletWithoutEmitterIsLoggedAndReturnedToItsOwnBattle) {
    One();
    BattleBullet* b = Shoot();
    ASSERT_NE(b, nullptr);
    // Cutting the link before the removal shows that the bullet finds its way back without its
    // emitter.
    b->SetParentEmitter(nullptr);
    b->RemoveThisImmediate();
    EXPECT_TRUE(log().Contains("$Bullet " + b->gameObject()->name() + " parentEmitter is null!"));
    EXPECT_TRUE(b->isReleased());
    EXPECT_EQ(bulletUpdater->activeBulletCount(), 0);
}

TEST_F(BattleBulletTest, AReusedBulletStartsWithCleanCombatValues) {
    One();
    BattleBullet* b = Shoot();
    ASSERT_NE(b, nullptr);
    b->atk = 50.0f;
    b->crit = 0.5f;
    b->pierceCount = 3;
    b->branchAtkDic[UnitBranch::Air] = 4.0f;
    b->lastCollidedObjectId = 9;
    b->RemoveThisImmediate();
    // Id and line flag are already reset by the removal; the combat values are looked at only
    // after the bullet is taken out again.
    EXPECT_EQ(b->uniqueId(), -1);
    EXPECT_FALSE(b->inLine);
    BattleBullet* again = bulletPool->GetByName("SampleBullet");
    // It must be the same object, or the checks below would pass on a new bullet that never held
    // the changed values.
    ASSERT_EQ(again, b);
    EXPECT_FLOAT_EQ(again->atk, 1.0f);
    EXPECT_FLOAT_EQ(again->crit, 0.0f);
    EXPECT_EQ(again->pierceCount, 0);
    EXPECT_TRUE(again->branchAtkDic.empty());
    EXPECT_EQ(again->lastCollidedObjectId, 0);
}

TEST_F(BattleBulletTest, AShotBulletTakesItsShootersAttackFrozenWithAFloorOfOne) {
    One();
    preset.m_atkAddition = 2.0f;
    BattleBullet* b = Shoot();
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->atk, 1.0f);  // attack 0: still 1
    EXPECT_FALSE(b->isPlayerBullet);
    EXPECT_EQ(b->gameObject()->layer(), kBulletLayer);
    b->RemoveThisImmediate();
    BattleAttr gunAtk;
    gunAtk.atk = 10;
    gunAtk.atkP = 0.5f;
    gunAtk.crit = 0.25f;
    shooter->AddESBattleAttr(0, &gunAtk, 1);
    // Set before the second burst, because the bullet takes the flag over when it is shot; the
    // first one was not a player's bullet.
    shooterUnit->m_IsPlayer = true;
    gun->SetPreset(&preset);  // a new burst
    Step();
    std::vector<BattleBulletBase*> live = Live();
    ASSERT_EQ(live.size(), 1u);
    auto* c = static_cast<BattleBullet*>(live[0]);
    EXPECT_FLOAT_EQ(c->atk, 30.0f);  // (0.5 + 1) x 10 x 2
    EXPECT_FLOAT_EQ(c->crit, 0.25f);
    EXPECT_TRUE(c->isPlayerBullet);
    shooter->RemoveESBattleAttr(0, &gunAtk, 1);
    EXPECT_FLOAT_EQ(c->atk, 30.0f);  // frozen at the shot
}

TEST_F(BattleBulletTest, APersistentBulletThatHitsAnotherPlaysItsHitEffectAndStays) {
    // With no speed and no delay between them, both bullets stay in the same place until they
    // touch.
    EmitterParams::Param& p = One(0.0f);
    p.m_bulletNum = 2;
    p.m_betweenDelay = 0.0f;
    Arm();
    gun->StartShotRoutine();
    Step(3);
    std::vector<BattleBulletBase*> live = Live();
    ASSERT_EQ(live.size(), 2u);
    auto* hunter = static_cast<BattleBullet*>(live[0]);
    auto* prey = static_cast<BattleBullet*>(live[1]);
    // Only this bullet may attack others, yet two effects are expected at the end.
    hunter->attrAttackOtherBullet = true;
    prey->m_IsPersistent = true;
    hunter->m_IsPersistent = true;
    // Passing false lets bullets touch bullets. The flags set above are then in place when the
    // next physics step runs, so the hit removes neither of them.
    engine::Physics::IgnoreLayerCollision(kBulletLayer, kBulletLayer, false);
    Step(3);  // both sit on the muzzle: the physics step brings them together
    EXPECT_TRUE(prey->shooting());
    EXPECT_TRUE(hunter->shooting());
    // The prey's contact handler runs both directions: each bullet plays its hit effect on the other.
    EXPECT_EQ(objects.effectList.size(), 2u);
}

}  // namespace
}  // namespace battle_test
