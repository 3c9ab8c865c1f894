/*
 * Checks how an emitter spreads, aims, counts and times its bullets. The first two tests call the
 * angle and position helpers of EmittingUtil directly. The others author a pattern through
 * UseParam, call Arm, start the gun's shot routine and step frames, then read the live bullets or
 * the emitter's counters. The pattern and its buffs are set before Arm; a pattern changed later is
 * applied again with SetPreset before the routine restarts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BulletTestSupport.h"
#include "battle/core/Emitter.h"

namespace battle_test {
namespace {

TEST(EmittingUtilTest, WaysAlternateAroundTheirBase) {
    struct Case {
        int32_t way;
        float angle;  // around 180 by 10
        float pos;    // around 0 by 0.5
    };
    for (const Case& c :
         std::vector<Case>{{0, 180, 0}, {1, 190, -0.5f}, {2, 170, 0.5f}, {3, 200, -1}, {4, 160, 1}}) {
        // Ways 1 and 2 lie one step from the base, 3 and 4 two steps. Angle and position take
        // opposite signs: way 3 gives 180 + 2 x 10 = 200 but 0 - 2 x 0.5 = -1.
        EXPECT_FLOAT_EQ(EmittingUtil::GetShiftedAngle(c.way, 180.0f, 10.0f), c.angle) << c.way;
        EXPECT_FLOAT_EQ(EmittingUtil::GetShiftedPos(c.way, 0.0f, 0.5f), c.pos) << c.way;
    }
    // Four ways: the base moves half a step first, so the ways lie symmetric around the authored angle.
    std::vector<float> four;
    for (int32_t w = 0; w < 4; ++w) four.push_back(EmittingUtil::GetShiftedAngle(w, 180.0f - 5.0f, 10.0f));
    EXPECT_EQ(four, (std::vector<float>{175, 185, 165, 195}));
}

TEST(EmittingUtilTest, AnglesBetweenTwoPointsAreWrappedIntoOneTurn) {
    struct Case {
        engine::Vector3 to;
        AXIS axis;
        float expected;
    };
    const engine::Vector3 o{0, 0, 0};
    // Angles grow from the forward axis towards -x, so a target on the +x side reads 270 and one
    // on the -x side 90.
    for (const Case& c : std::vector<Case>{{{0, 0, 1}, AXIS::X_AND_Z, 0.0f},
                                           {{0, 0, -1}, AXIS::X_AND_Z, 180.0f},
                                           {{1, 0, 0}, AXIS::X_AND_Z, 270.0f},
                                           {{-1, 0, 0}, AXIS::X_AND_Z, 90.0f},
                                           {{0, 1, 0}, AXIS::X_AND_Y, 0.0f},
                                           {{1, 0, 0}, AXIS::X_AND_Y, 270.0f},
                                           {{0, 1, 0}, static_cast<AXIS>(7), 0.0f}}) {
        EXPECT_NEAR(EmittingUtil::GetAngleFromTwoPosition(o, c.to, c.axis), c.expected, 1e-3f);
    }
    EXPECT_FLOAT_EQ(EmittingUtil::GetNormalizedAngle(-30.0f), 330.0f);
    EXPECT_FLOAT_EQ(EmittingUtil::GetNormalizedAngle(725.0f), 5.0f);
    // The upper end is inclusive: exactly 360 is kept, not turned into 0.
    EXPECT_FLOAT_EQ(EmittingUtil::GetNormalizedAngle(360.0f), 360.0f);
    // With no transforms to measure between, the answer is 0 instead of a crash.
    EXPECT_FLOAT_EQ(EmittingUtil::GetAngleFromTwoPosition(nullptr, nullptr, AXIS::X_AND_Z), 0.0f);
}

class EmitterTest : public BulletBattleTest {};

TEST_F(EmitterTest, AMultiWayVolleySpreadsAroundTheAngleAndSplitsTheCount) {
    EmitterParams::Param& p = UseParam(5.0f);
    // Seven bullets over three ways leave as volleys of 3, 3 and 1. The pause of 5 seconds is far
    // longer than the roughly two seconds stepped here, so a new burst cannot add to the count.
    p.m_bulletNum = 7;
    p.m_multiWay = true;
    p.m_wayNum = 3;
    p.m_distParam.m_betweenAngle = 10.0f;
    p.m_betweenDelay = 0.5f;
    Arm();
    gun->StartShotRoutine();
    Step();  // the first volley leaves on the first step with a positive delta
    std::vector<BattleBulletBase*> first = Live();
    ASSERT_EQ(first.size(), 3u);
    std::vector<float> angles;
    for (BattleBulletBase* b : first) {
        angles.push_back(std::round(TravelAngle(b)));
        EXPECT_EQ(b->shotIndex, 0);
        EXPECT_EQ(b->loopIndex, 0);
    }
    // Live bullets come in the order they were fired, so the angles appear in way order: the
    // centre, then one step to each side.
    EXPECT_EQ(angles, (std::vector<float>{180, 190, 170}));
    Step(30);
    ASSERT_EQ(Live().size(), 6u);
    Step(30);
    std::vector<BattleBulletBase*> all = Live();
    ASSERT_EQ(all.size(), 7u);
    // shotIndex counts volleys, not bullets, so the seventh bullet carries 2. Only one bullet was
    // left for that volley, and it takes the centre way.
    EXPECT_EQ(all.back()->shotIndex, 2);
    EXPECT_EQ(all.back()->wayIndex, 0);
    Step(60);
    EXPECT_EQ(Live().size(), 7u);  // the burst is spent
}

TEST_F(EmitterTest, BuffedDelaysKeepTheirFloorAndCountsTakeTheirBonus) {
    EmitterParams::Param& p = UseParam(10.0f);
    p.m_bulletNum = 10;
    p.m_betweenDelay = 0.1f;
    EmitAttr buff;
    buff.firingInt = -0.2f;  // the buffed delay is 0, raised to the floor
    buff.bulletNum = 2;
    buff.bulletNumP = 0.5f;  // 10 + 2 = 12, + 6 = 18
    shooter->AddESEmitAttr(0, &buff, 1);
    Arm();
    // 0.1 - 0.2 would be negative, so the buffed delay stops at 0. The gun does not apply
    // MIN_BETWEEN_DELAY here; the floor shows up in the emitter's timer, checked after the first
    // shot.
    EXPECT_FLOAT_EQ(gun->BuffedBetweenDelay(0.1f), 0.0f);
    EXPECT_EQ(gun->BuffedBulletNum(10), 18);
    gun->StartShotRoutine();
    Step();
    auto* emitter = static_cast<StandardEmitter*>(gun->emitters()[0].get());
    EXPECT_EQ(emitter->numLeft(), 17);
    EXPECT_FLOAT_EQ(emitter->delayTimer(), Emitter::MIN_BETWEEN_DELAY);
    // With a bonus the first shots of a burst have negative indexes.
    EXPECT_EQ(Live().front()->shotIndex, -8);
}

TEST_F(EmitterTest, AnUnlimitedCountWithABonusStaysUnlimited) {
    EmitterParams::Param& p = UseParam(10.0f);
    p.m_bulletNum = -1;
    EmitAttr buff;
    buff.bulletNum = 3;
    shooter->AddESEmitAttr(0, &buff, 1);
    Arm();
    // Adding the bonus to the raw -1 would give a burst of 2, and adding it to the largest int32
    // would overflow; the count has to stay at the maximum.
    EXPECT_EQ(gun->BuffedBulletNum(p.bulletNum()), std::numeric_limits<int32_t>::max());
    gun->StartShotRoutine();
    Step(40);
    auto* emitter = static_cast<StandardEmitter*>(gun->emitters()[0].get());
    EXPECT_TRUE(emitter->shooting());
    // More bullets than the bonus of 3 shows that the bonus was not taken as the whole burst.
    EXPECT_GT(Live().size(), 3u);
}

TEST_F(EmitterTest, AnEnemyEmitterAimsAtThePlayerAndAPlayersNeverDoes) {
    EmitterParams::Param& p = UseParam();
    p.m_aimTarget = true;
    p.m_aimingParam.m_aimingPlayer = true;
    p.m_angle = 45.0f;
    Arm();
    BattleUnit* playerUnit = nullptr;
    BattleEntity* player = MakeUnit("Player", {4.0f, 0.0f, 8.0f}, &playerUnit, false);
    emittingUpdater->player = player;
    auto* emitter = static_cast<StandardEmitter*>(gun->emitters()[0].get());
    // The player is straight to the +x side of the gun.
    EXPECT_NEAR(emitter->GetEmitAngle(), 270.0f, 1e-3f);
    // The target stays set and only the side changes, so the fallback to the authored 45 comes
    // from the side alone.
    shooterUnit->m_IsPlayer = true;
    EXPECT_FLOAT_EQ(emitter->GetEmitAngle(), 45.0f);
}

TEST_F(EmitterTest, RandomScatterVariesSingleWayDelaysOnly) {
    engine::Random::InitState(3);
    EmitterParams::Param& p = UseParam(10.0f);
    p.m_bulletNum = 50;
    p.m_betweenDelay = 0.1f;
    p.m_atRandom = true;
    // The scatter is added to the authored delay: 0.1 + 0.05 = 0.15 at the least and 0.1 + 0.5 =
    // 0.6 at the most, the bounds checked below.
    p.m_randomParam.m_delayRange = {0.05f, 0.5f};
    p.m_randomParam.m_speedRange = {0.0f, 0.0f};
    Arm();
    gun->StartShotRoutine();
    std::vector<float> delays;
    auto* emitter = static_cast<StandardEmitter*>(gun->emitters()[0].get());
    // Four shots span three delays, at most 1.8 seconds or about 108 frames, so 120 frames are
    // enough. The timer is read in the very frame a bullet leaves, before it has counted down.
    for (int i = 0; i < 120 && delays.size() < 4; ++i) {
        const int32_t before = emitter->numLeft();
        Step();
        if (emitter->numLeft() != before) delays.push_back(emitter->delayTimer());
    }
    ASSERT_EQ(delays.size(), 4u);
    for (float d : delays) {
        EXPECT_GE(d, 0.15f - 1e-4f);
        EXPECT_LE(d, 0.6f + 1e-4f);
    }
    EXPECT_NE(delays[0], delays[1]);

    // The same scatter on a multi-way emitter leaves its delay as authored.
    p.m_multiWay = true;
    p.m_wayNum = 2;
    gun->SetPreset(&preset);
    gun->StartShotRoutine();
    // SetPreset may put another emitter in this entry while live bullets hold the old one, so the
    // pointer is fetched again.
    auto* multi = static_cast<StandardEmitter*>(gun->emitters()[0].get());
    Step();
    EXPECT_FLOAT_EQ(multi->delayTimer(), 0.1f);
}

}  // namespace
}  // namespace battle_test
