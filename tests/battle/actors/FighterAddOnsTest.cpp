/*
 * Exercises the units a player fighter carries: the armour ring, the drone, the satellite ring and
 * the shield. Apart from one drone made on its own, they are added through the fighter, which
 * takes them from a pool of templates built in code by the fixture's set-up. The tests then
 * advance them by hand with chosen time steps, so cooldowns and angles can be worked out exactly.
 * An armour ring only marks itself dirty when its count changes and builds its bullets in the next
 * UpdateState, hence the updates with a zero step.
 */
#include <gtest/gtest.h>

#include "FighterTestSupport.h"
#include "battle/actors/FighterAddOns.h"
#include "engine/math/Mathf.h"

namespace actors_test {
namespace {

class FighterAddOnsTest : public FighterTest {
protected:
    ArmorSatellite* Armor(int count) {
        fighter->AddArmorUnit("armor");
        // Index 0 is the new armour only while the fighter has no other, so a test that calls this
        // twice must remove the first unit in between.
        auto* armor = dynamic_cast<ArmorSatellite*>(fighter->GetArmorUnit(0));
        engine::GameObject* ring = engine::GameObject::Create("Ring");
        ring->transform()->SetParent(armor->transform(), false);
        armor->m_bulletCont = ring->transform();
        armor->SetBulletResName("SampleBullet");
        armor->SetBulletCount(count);
        armor->SetState(BattleUnit::State::Normal);
        return armor;
    }
    static float Yaw(BattleBullet* b) { return b->transform()->localEulerAngles().y; }
};

TEST_F(FighterAddOnsTest, TheArmourRingSpacesItsBulletsEvenly) {
    // Three bullets stand at 0, 120 and 240 degrees, four at 0, 90, 180 and 270. Adding 360 before
    // the modulo turns a negative yaw such as -120 into 240.
    for (int count : {3, 4}) {
        ArmorSatellite* armor = Armor(count);
        armor->UpdateState(0.0f);
        ASSERT_EQ(armor->bullets().size(), static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            EXPECT_NEAR(std::fmod(Yaw(armor->bullets()[i].get()) + 360.0f, 360.0f), 360.0f / count * i,
                        1e-3f);
        EXPECT_FALSE(armor->isBulletsDirty());
        fighter->RemoveArmorUnit(0);
    }
}

TEST_F(FighterAddOnsTest, ASpentArmourBulletRegrowsInItsSlotCountedOnlyWhileEmptyAndWhilePaused) {
    ArmorSatellite* armor = Armor(3);
    armor->UpdateState(0.0f);
    BattleBullet* spent = armor->bullets()[1].get();
    // The bullet goes back through the pool, not through the ring, so the ring has to notice the
    // empty slot by itself.
    bulletPool->Release(spent, false);
    armor->SetPause(true);
    // The cooldown is left at its default: nine seconds must not fill the slot, and the tenth must
    // fill it and reset the counter.
    for (int i = 0; i < 9; ++i) armor->UpdateState(1.0f);
    EXPECT_FLOAT_EQ(armor->cdElapsed()[1], 9.0f);
    EXPECT_FLOAT_EQ(armor->cdElapsed()[0], 0.0f);  // a full slot counts nothing
    armor->UpdateState(1.0f);
    EXPECT_FLOAT_EQ(armor->cdElapsed()[1], 0.0f);
    ASSERT_NE(armor->bullets()[1].get(), nullptr);
    EXPECT_FALSE(armor->bullets()[1]->isReleased());
    EXPECT_NEAR(std::fmod(Yaw(armor->bullets()[1].get()) + 360.0f, 360.0f), 120.0f, 1e-3f);
}

TEST_F(FighterAddOnsTest, ChangingTheCountRebuildsButTheSameCountOrASizeDoesNot) {
    ArmorSatellite* armor = Armor(3);
    armor->UpdateState(0.0f);
    armor->SetBulletCount(3);
    EXPECT_FALSE(armor->isBulletsDirty());
    armor->SetSize(2.0f);
    EXPECT_FALSE(armor->isBulletsDirty());
    // The size is applied as the container's scale, so the existing bullets can stay.
    EXPECT_FLOAT_EQ(armor->m_bulletCont->localScale().x, 2.0f);
    armor->SetBulletCount(5);
    EXPECT_TRUE(armor->isBulletsDirty());
    armor->UpdateState(0.0f);
    EXPECT_EQ(armor->bullets().size(), 5u);
}

TEST_F(FighterAddOnsTest, ADroneKeepsTheFightersHeightWhileItLagsBehindItsAnchor) {
    fighter->AddUAV("drone", 1);
    UAV* uav = fighter->uav_Left();
    fighter->transform()->SetPosition({3.0f, 2.0f, 4.0f});
    // Read before the move, because the expected position is damped from where the drone stands
    // now.
    const engine::Vector3 start = uav->transform()->position();
    engine::Vector3 velocity;
    const engine::Vector3 expected = engine::Vector3::SmoothDamp(start, anchors[0]->position(), velocity,
                                                                 0.25f, fighter->MoveSpeed(), 0.1f);
    uav->MoveToPosition(0.1f);
    const engine::Vector3 p = uav->transform()->position();
    // Height is taken over at once, while x and z follow the damping and are still more than 0.5
    // from the anchor after one step.
    EXPECT_FLOAT_EQ(p.y, 2.0f);
    EXPECT_NEAR(p.x, expected.x, 1e-5f);
    EXPECT_NEAR(p.z, expected.z, 1e-5f);
    EXPECT_GT((p - anchors[0]->position()).magnitude(), 0.5f);
}

TEST_F(FighterAddOnsTest, ADroneServesOnlyAPlayerFighter) {
    UAV* uav = Template<UAV>("lone drone", 1);
    BattleUnit* other = Template<BattleUnit>("other", 1);
    uav->gameObject()->SetActive(true);
    // The template was never readied and its root is inactive, so its entity may have to be
    // searched for among inactive children. Its owner is a plain BattleUnit, which the drone must
    // reject by throwing.
    EXPECT_THROW(uav->SetAsEmittingSys(other->curEntity() != nullptr
                                           ? other->curEntity()
                                           : other->GetComponentInChildren<BattleEntity>(true),
                                       5, true),
                 std::logic_error);
}

TEST_F(FighterAddOnsTest, TheSatelliteRingTakesItsTemplateAndSpinsPersistentBullets) {
    fighter->AddExtension(1, nullptr);
    auto* satellite = dynamic_cast<Satellite*>(fighter->GetExtension(0));
    ASSERT_NE(satellite, nullptr);
    EXPECT_FALSE(satellite->isRunning());  // no template, no ring
    // Malformed JSON must leave the template null without throwing.
    satellite->SetSatelliteTemplate(std::string("{not json"));
    EXPECT_EQ(satellite->satelliteTmpl(), nullptr);
    satellite->SetSatelliteTemplate(std::string(
        R"({"bulletCount": 4, "rotSpeed": 2, "size": 1.5, "bulletRes": "SampleBullet", "bulletAtk": 9})"));
    ASSERT_NE(satellite->satelliteTmpl(), nullptr);
    EXPECT_EQ(satellite->m_BulletCount, 4);
    satellite->ToRun();
    ASSERT_EQ(satellite->bullets().size(), 4u);
    for (const auto& b : satellite->bullets()) {
        EXPECT_TRUE(b->m_IsPersistent);
        EXPECT_FLOAT_EQ(b->atk, 9.0f);
    }
    satellite->SetState(BattleUnit::State::Normal);
    satellite->UpdateState(0.1f);
    EXPECT_NEAR(satellite->transform()->eulerAngles().y, 60.0f, 1e-3f);  // 300 * 0.1 * 2
    satellite->StopRun();
    // The same step again would bring the ring to 120 degrees if it were still spinning.
    satellite->UpdateState(0.1f);
    EXPECT_NEAR(satellite->transform()->eulerAngles().y, 60.0f, 1e-3f);
}

TEST_F(FighterAddOnsTest, AShieldRunsWarnsAndIgnoresDamageForTheFighterUntilItEnds) {
    fighter->AddExtension(2, nullptr);
    auto* shield = dynamic_cast<Shield*>(fighter->GetExtension(0));
    ASSERT_NE(shield, nullptr);
    EXPECT_TRUE(shield->isRunning());
    EXPECT_EQ(shield->GetCurState(), BattleUnit::State::Normal);
    EXPECT_TRUE(main->IgnoreDamage);
    shield->ToWarningState();
    EXPECT_TRUE(shield->isWarningState());
    fighter->DestroyExtension(2);
    // Destroying by type, here 2, only starts the ending; the updates finish it. The limit of 200
    // steps, 20 seconds, lets a shield that never ends fail the next check instead of hanging the
    // test.
    for (int i = 0; i < 200 && fighter->extensionCount() > 0; ++i) fighter->UpdateExtensions(0.1f);
    EXPECT_EQ(fighter->extensionCount(), 0);
    EXPECT_FALSE(main->IgnoreDamage);
    EXPECT_FALSE(shield->isWarningState());  // cleared for its pool
}

}  // namespace
}  // namespace actors_test
