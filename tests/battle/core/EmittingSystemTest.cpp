#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "BulletTestSupport.h"
#include "battle/core/EmittingPresetSource.h"
#include "engine/render/Animation.h"

namespace battle_test {
namespace {

class EmittingSystemTest : public BulletBattleTest {
public:
    int finished = 0;
    void OnFinished() { ++finished; }

protected:
    void TwoEntries(float delay0, float delay1, bool loop) {
        EmitterParams::Param& p = UseParam(delay0, loop);
        p.m_bulletNum = -1;
        p.m_betweenDelay = 0.1f;
        preset.m_emitterQueues.push_back(preset.m_emitterQueues[0]);
        preset.m_emitterQueues[1].m_afterDelay = delay1;
    }
};

TEST_F(EmittingSystemTest, AnEntryWithoutPauseStartsAndTheRoutineFinishesInTheSameCall) {
    TwoEntries(0.5f, 0.0f, /*loop*/ false);
    Arm();
    gun->m_shotRoutineFinishedCallbackEvents.AddListener<&EmittingSystemTest::OnFinished>(this);
    gun->StartShotRoutine();
    Step(29);
    EXPECT_TRUE(gun->shooting());
    EXPECT_EQ(gun->nowIndex(), 0);
    const int32_t fired = bulletUpdater->activeBulletCount();
    EXPECT_EQ(fired, 5);  // 0.5 s of volleys 0.1 s apart, starting with the first step
    Step(3);
    EXPECT_FALSE(gun->shooting());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(gun->nowIndex(), 1);
    EXPECT_FALSE(gun->emitters()[1]->shooting() && bulletUpdater->activeBulletCount() > fired);
    Step(30);
    EXPECT_EQ(bulletUpdater->activeBulletCount(), fired);  // entry 1 never fired
}

// A pattern applied again (a step change) sets up anew, in place, the emitters no bullet holds, under new
// ids; an emitter a live bullet still holds stays with its bullets and a new one takes its entry. The
// reused one fires as a new one would.
TEST_F(EmittingSystemTest, APatternAppliedAgainReusesTheEmittersNoBulletHolds) {
    TwoEntries(0.5f, 0.5f, /*loop*/ false);
    Arm();
    gun->StartShotRoutine();
    Step(3);
    const std::vector<BattleBulletBase*> before = Live();
    ASSERT_FALSE(before.empty());
    const Emitter* held = gun->emitters()[0].get();
    const Emitter* unheld = gun->emitters()[1].get();
    const int32_t unheldId = unheld->id;
    gun->SetPreset(&preset);
    ASSERT_EQ(gun->emitters().size(), 2u);
    EXPECT_EQ(gun->emitters()[0].get(), unheld);
    EXPECT_NE(gun->emitters()[0]->id, unheldId);
    EXPECT_NE(gun->emitters()[1].get(), held);
    for (BattleBulletBase* b : before) EXPECT_EQ(b->parentEmitter(), held);
    Step(29);
    int32_t fresh = 0;
    for (BattleBulletBase* b : Live()) fresh += b->parentEmitter() == gun->emitters()[0].get() ? 1 : 0;
    EXPECT_EQ(fresh, 5);  // as the first entry's 0.5 s of volleys 0.1 s apart
}

TEST_F(EmittingSystemTest, StartRefusals) {
    TwoEntries(0.0f, 0.0f, /*loop*/ true);
    Arm();
    gun->StartShotRoutine();
    EXPECT_FALSE(gun->shooting());
    EXPECT_TRUE(log().Contains("Cannot shot because loop is true and all AfterDelay of ShotList is zero."));
    // A buff can make the pauses zero too.
    preset.m_emitterQueues[0].m_afterDelay = 0.2f;
    EmitAttr faster;
    faster.emitterInt = -0.5f;
    shooter->AddESEmitAttr(0, &faster, 1);
    gun->StartShotRoutine();
    EXPECT_FALSE(gun->shooting());
    shooter->RemoveESEmitAttr(0, &faster, 1);
    gun->StartShotRoutine();
    EXPECT_TRUE(gun->shooting());
    gun->StartShotRoutine();
    EXPECT_TRUE(log().Contains("Already shooting."));
}

TEST_F(EmittingSystemTest, RandomOrderNeverRepeatsAnEntryWithinAPass) {
    engine::Random::InitState(11);
    TwoEntries(0.1f, 0.1f, /*loop*/ true);
    preset.m_emitterQueues.push_back(preset.m_emitterQueues[0]);
    preset.m_atRandom = true;
    for (EmitterQueue& q : preset.m_emitterQueues) q.m_emitParam.m_bulletNum = 1;
    Arm();
    gun->StartShotRoutine();
    // Every start of an entry counts up its emitter's loop index.
    std::vector<int32_t> loops(3, -1);
    std::vector<int32_t> order;
    for (int i = 0; i < 200 && order.size() < 9; ++i) {
        Step();
        for (int32_t e = 0; e < 3; ++e) {
            const int32_t now =
                static_cast<StandardEmitter*>(gun->emitters()[static_cast<size_t>(e)].get())->loopIndex();
            if (now != loops[static_cast<size_t>(e)]) order.push_back(e);
            loops[static_cast<size_t>(e)] = now;
        }
    }
    ASSERT_GE(order.size(), 9u);
    for (size_t pass = 0; pass < 3; ++pass) {
        const std::set<int32_t> seen(order.begin() + static_cast<std::ptrdiff_t>(pass * 3),
                                     order.begin() + static_cast<std::ptrdiff_t>(pass * 3 + 3));
        EXPECT_EQ(seen.size(), 3u) << "pass " << pass;
    }
}

TEST_F(EmittingSystemTest, AStartDelayCountsDownAndAnOwnerOutOfViewFreezesTheRoutine) {
    EmitterParams::Param& p = UseParam(1.0f);
    p.m_bulletNum = -1;
    p.m_betweenDelay = 0.1f;
    preset.m_startDelay = 0.5f;
    Arm();
    gun->StartShotRoutine();
    EXPECT_EQ(gun->updateStep(), UpdateStep::StartDelay);
    Step(29);
    EXPECT_EQ(bulletUpdater->activeBulletCount(), 0);
    Step(3);
    EXPECT_EQ(bulletUpdater->activeBulletCount(), 1);
    gun->shootingEnabled = false;
    Step(60);
    EXPECT_EQ(bulletUpdater->activeBulletCount(), 1);
    gun->shootingEnabled = true;
    Step(7);
    EXPECT_EQ(bulletUpdater->activeBulletCount(), 2);
}

TEST_F(EmittingSystemTest, AnAnimatedTriggerRestartsTheRoutineOfARunningOwner) {
    EmitterParams::Param& p = UseParam(1.0f, /*loop*/ false);
    p.m_bulletNum = 1;
    Arm();
    gun->shotTrigger = true;
    gun->OnDidApplyAnimationProperties();
    EXPECT_FALSE(gun->shooting());  // the owner is not running
    gun->shotTrigger = false;
    gun->OnDidApplyAnimationProperties();
    shooter->isRun = true;
    gun->shotTrigger = true;
    gun->OnDidApplyAnimationProperties();
    EXPECT_TRUE(gun->shooting());
    gun->OnDidApplyAnimationProperties();  // no change: nothing
    EXPECT_TRUE(gun->shooting());
}

// The trigger is a field the unit's animation drives: a clip rising it restarts the running owner's
// routine.
TEST_F(EmittingSystemTest, AClipOnTheGunDrivesItsShotTrigger) {
    EmitterParams::Param& p = UseParam(1.0f, /*loop*/ false);
    p.m_bulletNum = 1;
    Arm();
    shooter->isRun = true;
    auto clip = std::make_shared<engine::AnimationClip>("Salvo", 0.3f);
    using engine::Keyframe;
    clip->SetCurve(
        "Part/Gun", "EmittingSystem", "shotTrigger",
        engine::AnimationCurve({Keyframe(0.0f, 0.0f, 0.0f, 0.0f), Keyframe(0.1f, 0.0f, 0.0f, 0.0f),
                                Keyframe(0.12f, 1.0f, 0.0f, 0.0f), Keyframe(0.3f, 1.0f, 0.0f, 0.0f)}));
    auto* anim = shooterUnit->gameObject()->AddComponent<engine::Animation>();
    anim->AddClip(clip, "Salvo");
    ASSERT_TRUE(anim->Play("Salvo"));
    Step(3);
    EXPECT_FALSE(gun->shotTrigger);
    EXPECT_FALSE(gun->shooting());
    Step(6);
    EXPECT_TRUE(gun->shotTrigger);
    EXPECT_TRUE(gun->shooting());
}

TEST_F(EmittingSystemTest, PresetsLoadByAddressWithTheirRates) {
    auto* spread = engine::AssetCatalog::LoadAsset<EmittingSystemPreset>("DanmakuData/FiveWaySpread");
    ASSERT_NE(spread, nullptr);
    ASSERT_EQ(spread->m_emitterQueues.size(), 1u);
    const EmitterParams::Param& p = spread->m_emitterQueues[0].m_emitParam;
    EXPECT_TRUE(p.m_multiWay);
    EXPECT_EQ(p.m_wayNum, 5);
    EXPECT_EQ(p.m_lifeWay, LifeWay::Time);
    ASSERT_NE(p.m_bulletPrefab.get(), nullptr);
    EXPECT_EQ(p.m_bulletPrefab->name(), "SampleBullet");
    EXPECT_FLOAT_EQ(spread->m_atkAddition, 1.0f);
    // 1 / 0.3 x 5 ways = 16.7 a second, above the 15 of a burst a second: the loop's pause decides,
    // 1 / 2 s, and the ways count again.
    EXPECT_NEAR(spread->bulletNumPerSec(), 0.5f * 5.0f, 1e-4f);
    std::vector<std::string> used;
    spread->GetUsedBulletPrefabs(used);
    EXPECT_EQ(used, (std::vector<std::string>{"SampleBullet"}));
    for (const char* address : {"DanmakuData/SingleWay", "DanmakuData/ChainedBeam",
                                "DanmakuData/HomingVolley", "DanmakuData/SineTravel"})
        EXPECT_NE(engine::AssetCatalog::LoadAsset<EmittingSystemPreset>(address), nullptr) << address;
    EmittingSystemPreset empty;
    EXPECT_FLOAT_EQ(empty.bulletNumPerSec(), 0.0f);
    // The hangar reads the same two figures through its preset source, and nothing for an unknown one.
    EmittingPresetSource source;
    const auto figures = source.FindPreset("DanmakuData/FiveWaySpread");
    ASSERT_TRUE(figures.has_value());
    EXPECT_FLOAT_EQ(figures->bulletNumPerSec, spread->bulletNumPerSec());
    EXPECT_FLOAT_EQ(figures->atkAddition, spread->m_atkAddition);
    EXPECT_FALSE(source.FindPreset("DanmakuData/NoSuchPattern").has_value());
}

// The sample equipment's patterns are the fighter's, which faces the enemies ahead (+z) while the enemies'
// own patterns aim back at it (180 degrees): a gun given an enemy's pattern fires every bullet behind the
// fighter and never hits.
TEST_F(EmittingSystemTest, TheSampleEquipmentPatternsFireAhead) {
    for (const char* address : {"DanmakuData/preset_main_gun_101", "DanmakuData/preset_assist_gun_201",
                                "DanmakuData/preset_missile_301", "DanmakuData/preset_uav_401",
                                "DanmakuData/preset_uav_402"}) {
        SCOPED_TRACE(address);
        auto* preset = engine::AssetCatalog::LoadAsset<EmittingSystemPreset>(address);
        ASSERT_NE(preset, nullptr);
        EXPECT_FALSE(preset->m_inheritAngle);
        ASSERT_FALSE(preset->m_emitterQueues.empty());
        for (const auto& entry : preset->m_emitterQueues)
            EXPECT_GT(std::cos(entry.m_emitParam.m_angle * 3.14159265f / 180.0f), 0.0f)
                << "angle " << entry.m_emitParam.m_angle;
    }
}

}  // namespace
}  // namespace battle_test
