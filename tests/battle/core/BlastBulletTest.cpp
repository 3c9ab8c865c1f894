/*
 * Follows a blast bullet from its shot through its burst to its release. Fire() shoots one from
 * the fixture's gun; a test then sets its blast attributes by hand and starts the burst through
 * Blast(), the end of its life or a contact. The bullet's own emitting system fires the burst,
 * whose bullets are recognised in the live list by parentBullet. The bullet stays unreleased until
 * the pattern and any close effect are over, unless RemoveThisImmediate() cuts it short.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BulletTestSupport.h"
#include "battle/core/BlastBullet.h"

namespace battle_test {
namespace {

// The sample blast bullet: its burst pattern fires six bullets once, each living one second.
class BlastBulletTest : public BulletBattleTest {
protected:
    // UseParam() starts from a fresh entry, so a lifetime of 0 keeps the default life settings.
    // The routine stops after one step so that the gun adds no further shots. Null means that
    // nothing is live or that the last bullet in the list is no blast bullet.
    BlastBullet* Fire(float lifetime = 0.0f) {
        EmitterParams::Param& p = UseParam(10.0f);
        p.m_bulletPrefab = bulletPool->GetPrefab("SampleBlastBullet");
        p.m_bulletNum = 1;
        if (lifetime > 0.0f) {
            p.m_lifeWay = LifeWay::Time;
            p.m_lifetime = lifetime;
        }
        Arm();
        gun->StartShotRoutine();
        Step();
        gun->StopShotRoutine();
        std::vector<BattleBulletBase*> live = Live();
        return live.empty() ? nullptr : dynamic_cast<BlastBullet*>(live.back());
    }
    int Children(const BlastBullet* parent) {
        int n = 0;
        for (BattleBulletBase* b : Live())
            if (auto* bb = dynamic_cast<BattleBullet*>(b); bb != nullptr && bb->parentBullet.get() == parent)
                ++n;
        return n;
    }
};

TEST_F(BlastBulletTest, ABlastHidesTheBulletPlaysItsPatternAndReleasesItWhenThePatternEnds) {
    BlastBullet* bullet = Fire();
    ASSERT_NE(bullet, nullptr);
    ASSERT_NE(bullet->hitEmittingSystem(), nullptr);
    bullet->attrCanBlast = true;
    const engine::Vector3 where = bullet->transformCache()->position();
    bullet->Blast();
    EXPECT_TRUE(bullet->isBlasting());
    EXPECT_TRUE(bullet->removing());
    // Inactive but not yet released: its emitting system still has the pattern to run.
    EXPECT_FALSE(bullet->isActive());
    EXPECT_TRUE(bullet->hitEmittingSystem()->shooting());
    Step();
    EXPECT_EQ(bullet->transformCache()->position(), where);  // a blasting bullet stays put
    EXPECT_EQ(Children(bullet), 6);
    // The burst's bullets fight with the first shooter's attributes.
    for (BattleBulletBase* b : Live()) {
        auto* child = dynamic_cast<BattleBullet*>(b);
        if (child != nullptr && child->parentBullet.get() == bullet) {
            EXPECT_EQ(child->GetBattleAttr(), gun->GetBattleAttr());
        }
    }
    for (int i = 0; i < 30 && !bullet->isReleased(); ++i) Step();
    EXPECT_TRUE(bullet->isReleased());  // no close effect: released in the frame the pattern finished
    EXPECT_FALSE(bullet->hitEmittingSystem()->shooting());
}

TEST_F(BlastBulletTest, WithACloseEffectTheBulletWaitsForThePatternAndTheEffect) {
    BlastBullet* bullet = Fire();
    ASSERT_NE(bullet, nullptr);
    bullet->attrCanBlast = true;
    bullet->m_CloseEffectPrefab = effectPool->GetPrefab("HitEffect");  // half a second
    ASSERT_TRUE(bullet->m_CloseEffectPrefab);
    bullet->Blast();
    // The effect starts within Blast(), beside the pattern, so the release waits for whichever
    // ends last.
    ASSERT_TRUE(bullet->closeEffect);
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_TRUE(bullet->isBlastFinished());  // the burst is over, the effect is not
    EXPECT_FALSE(bullet->isReleased());
    for (int i = 0; i < 30 && !bullet->isReleased(); ++i) Step();
    EXPECT_TRUE(bullet->isReleased());
    EXPECT_TRUE(bullet->isCloseEffectPlayDone);
    // Undoes the change made to this bullet, which the pool can hand out again.
    bullet->m_CloseEffectPrefab = nullptr;
}

TEST_F(BlastBulletTest, TheEndOfLifeBlastsOnlyWithItsBitAndTheShotsChance) {
    struct Case {
        BlastTrigger trigger;
        bool canBlast;
        bool blasts;
    };
    // Only the first case meets both conditions. The second may blast but is set to another
    // trigger, the third has the trigger but not the chance; both must simply be released when
    // their life ends.
    for (Case c : {Case{BlastTrigger::EndOfLife, true, true}, Case{BlastTrigger::HitTarget, true, false},
                   Case{BlastTrigger::EndOfLife, false, false}}) {
        BlastBullet* bullet = Fire(0.05f);
        ASSERT_NE(bullet, nullptr);
        bullet->attrCanBlast = c.canBlast;
        bullet->m_BlastTrigger = c.trigger;
        for (int i = 0; i < 6; ++i) Step();
        EXPECT_EQ(bullet->isBlasting(), c.blasts);
        EXPECT_EQ(bullet->isReleased(), !c.blasts);
        if (c.blasts) {
            EXPECT_GT(Children(bullet), 0);
        }
        // In the cases without a blast the bullet is already released, so this also checks that a
        // further removal leaves it so.
        bullet->RemoveThisImmediate();  // leaving the area stops its pattern too
        EXPECT_FALSE(bullet->hitEmittingSystem()->shooting());
        EXPECT_TRUE(bullet->isReleased());
    }
}

TEST_F(BlastBulletTest, AReusedBulletStartsUnblasted) {
    BlastBullet* bullet = Fire();
    ASSERT_NE(bullet, nullptr);
    bullet->attrCanBlast = true;
    bullet->Blast();
    bullet->RemoveThisImmediate();
    ASSERT_TRUE(bullet->isReleased());
    BlastBullet* again = Fire();
    // With a different object the checks below would say nothing about clearing the old blast
    // state.
    ASSERT_EQ(again, bullet);  // the pool hands the same object out
    EXPECT_FALSE(again->isBlasting());
    EXPECT_FALSE(again->isBlastFinished());
    EXPECT_FALSE(again->attrCanBlast);
}

TEST_F(BlastBulletTest, ABulletThatStrikesItMakesItBurstAndItsBurstAnswersWithTheHitSystemsSet) {
    BlastBullet* blast = Fire();
    ASSERT_NE(blast, nullptr);
    blast->attrCanBlast = true;
    // UseParam() puts SampleBullet back as the prefab, so the second shot is an ordinary bullet.
    EmitterParams::Param& p = UseParam(10.0f);
    p.m_bulletNum = 1;
    Arm();
    gun->StartShotRoutine();
    Step();
    gun->StopShotRoutine();
    auto* striker = static_cast<BattleBullet*>(Live().back());
    // Had the second shot failed, the back of the list could still be the first bullet.
    ASSERT_NE(striker, blast);
    striker->attrAttackOtherBullet = true;
    // The striker's contact with the blast bullet's collider, as the engine delivers it.
    static_cast<engine::MonoBehaviour*>(blast)->OnTriggerEnter(
        striker->gameObject()->GetComponent<engine::Collider>());
    EXPECT_TRUE(blast->isBlasting());
    EXPECT_FALSE(blast->isReleased());

    Step();
    BattleBullet* child = nullptr;
    for (BattleBulletBase* b : Live())
        if (auto* bb = dynamic_cast<BattleBullet*>(b); bb != nullptr && bb->parentBullet.get() == blast)
            child = bb;
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetEmitAttr(), nullptr);  // the burst's system has no set of its own
    // The same child now answers differently, so the set is looked up through the burst's system,
    // not fixed when the child is fired.
    blast->hitEmittingSystem()->m_useInherentEmitAttr = true;
    EXPECT_EQ(child->GetEmitAttr(), &blast->hitEmittingSystem()->m_inherentEmitAttr);
}

TEST_F(BlastBulletTest, APatternOfBlastBulletsNamesTheTemplatesOfTheirBurstsToo) {
    EmitterParams::Param& p = UseParam();
    p.m_bulletPrefab = bulletPool->GetPrefab("SampleBlastBullet");
    std::vector<std::string> names;
    // The entry names only the blast bullet; SampleBullet has to come from that bullet's own burst
    // pattern.
    preset.GetUsedBulletPrefabs(names);
    EXPECT_EQ(names, (std::vector<std::string>{"SampleBlastBullet", "SampleBullet"}));
}

}  // namespace
}  // namespace battle_test
