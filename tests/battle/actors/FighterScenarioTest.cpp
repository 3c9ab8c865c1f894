// A headless run of the sample fighter from the content, on the battle core's doubles as host.

#include <gtest/gtest.h>

#include "FighterTestSupport.h"
#include "battle/core/BattleBuff.h"
#include "battle/core/BattleExtensions.h"
#include "battle/core/BattleItem.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Instantiate.h"

namespace actors_test {
namespace {

class FighterScenarioTest : public FighterTest {
protected:
    PlayerAircraft* SampleFighter() {
        PlayerAircraft* f = PooledFighter("Fighter_2");
        if (f == nullptr) return nullptr;
        f->SetState(BattleUnit::State::Ready);
        f->InitPosition();
        f->ResetUAV();
        f->AddUAV("SampleDrone", 1);
        f->AddUAV("SampleDrone", 2);
        f->AddArmorUnit("SampleArmor");
        return f;
    }
    void Frames(PlayerAircraft* f, int n, float dt) {
        for (int i = 0; i < n; ++i) {
            Step(1, dt);
            f->UpdateState(dt);
        }
    }
};

TEST_F(FighterScenarioTest, TheSampleFighterFliesFightsDiesRevivesAndGoesBack) {
    PlayerAircraft* f = SampleFighter();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->uav_Left(), nullptr);
    ASSERT_EQ(f->armorCount(), 1);
    SatelliteConfig ring;
    ring.bulletCount = 3;
    ring.rotSpeed = 1.0f;
    ring.size = 1.0f;
    ring.bulletRes = "SampleBullet";
    ring.bulletAtk = 2.0f;
    f->AddExtension(1, &ring);
    f->SetState(BattleUnit::State::Normal);

    // Ready and Enter glide it into battle.
    f->SetFlyingState(FlyingState::Ready);
    Frames(f, 100, 0.033f);
    ASSERT_TRUE(f->IsReadyFlyFinished());
    f->SetFlyingState(FlyingState::Enter);
    Frames(f, 70, 0.033f);
    EXPECT_EQ(f->flyingState(), FlyingState::Battling);

    // It follows a moving target; the drones keep its height, the armour ring holds its bullets.
    for (int i = 0; i < 60; ++i) {
        f->UpdateFlying({static_cast<float>(i) * 0.05f, 0.0f, 1.0f}, 0.033f);
        Frames(f, 1, 0.033f);
    }
    EXPECT_GT(f->transform()->position().x, 1.0f);
    EXPECT_NEAR(f->uav_Left()->transform()->position().y, f->transform()->position().y, 1e-4f);
    auto* armor = dynamic_cast<ArmorSatellite*>(f->GetArmorUnit(0));
    ASSERT_NE(armor, nullptr);
    EXPECT_EQ(armor->bullets().size(), 3u);
    EXPECT_EQ(f->FetchSatellite()->bullets().size(), 3u);

    // The ultimate laser releases and finishes; the transform skill's robot form absorbs damage.
    UltimateSkillData laser;
    laser.def.id = UltimateSkillId::Laser;
    laser.duration = 1.0f;
    ASSERT_TRUE(f->ReleaseUltimateSkill(&laser));
    Frames(f, 40, 0.033f);
    EXPECT_FALSE(f->isUltimateSkillReleasing());
    InternalSkillData transform;
    transform.uniqueId = f->GenerateActiveSkillId();
    transform.skillIdFlags = static_cast<int32_t>(InternalSkillId::Transform);
    transform.duration = 6.0f;
    transform.enabled = true;
    f->AddActiveSkill(&transform);
    f->ReleaseActiveSkill(&transform);
    ASSERT_EQ(f->currForm(), 2);
    const int64_t full = f->hp();
    f->curEntity()->DamageImmediate(50, false, false);
    EXPECT_EQ(f->hp(), full);

    // A forced death goes to the revival question, and revival brings it back under a shield.
    int revivals = 0, deaths = 0;
    struct Ear {
        int* r;
        int* d;
        void Revival(BattleUnit*) { ++*r; }
        void Died(BattleUnit*) { ++*d; }
    } ear{&revivals, &deaths};
    f->onUnitRevival.AddListener<&Ear::Revival>(&ear);
    f->onUnitBeginToDied.AddListener<&Ear::Died>(&ear);
    f->ForceDestroy();
    Frames(f, 5, 0.033f);
    EXPECT_EQ(revivals, 1);
    EXPECT_EQ(deaths, 0);
    SpecialAttr shieldTime;
    shieldTime.revivalShieldDur = 2.0f;
    shieldTime.revivalShieldWarningDur = 0.5f;
    BattleExtensions::AddSpecialAttr(*f, &shieldTime, 3);
    f->Revival(0.5f);
    f->SetState(BattleUnit::State::Normal);
    EXPECT_EQ(f->hp(), f->hpMAX() / 2);
    EXPECT_TRUE(f->curEntity()->IgnoreDamage);
    Frames(f, 80, 0.033f);
    EXPECT_FALSE(f->curEntity()->IgnoreDamage);
    // Its main part, destroyed by the death, runs again: it takes contacts and fires.
    EXPECT_TRUE(f->curEntity()->isDestroyed);
    EXPECT_TRUE(f->curEntity()->isRun);

    // Clearing gives everything back.
    UAV* drone = f->uav_Left();
    f->Clear();
    EXPECT_TRUE(drone->isReleased());
    EXPECT_EQ(f->armorCount(), 0);
    EXPECT_EQ(f->extensionCount(), 0);
    units->Release(f, false);
    EXPECT_TRUE(f->isReleased());
}

}  // namespace
}  // namespace actors_test

namespace actors_test {
namespace {

TEST_F(FighterScenarioTest, TheTemplatesAuthoredFlightSettingsAreRead) {
    PlayerAircraft* f = SampleFighter();
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->moveParam.smoothTime, 0.06f);
    EXPECT_FLOAT_EQ(f->moveParam.poseRotMax, 10.0f);
    EXPECT_FLOAT_EQ(f->enterParam.readyDuration, 3.0f);  // not authored: the default
}

}  // namespace
}  // namespace actors_test

namespace actors_test {
namespace {

// Pick-ups carry no body of their own: the fighters' hulls must, or a pick-up touching one is never seen.
TEST_F(FighterScenarioTest, APickUpTouchingTheFightersHullIsCollected) {
    PlayerAircraft* f = SampleFighter();
    ASSERT_NE(f, nullptr);
    f->SetState(BattleUnit::State::Normal);
    auto* prefab = engine::AssetCatalog::LoadAsset<engine::GameObject>("Items/pickup_piece");
    ASSERT_NE(prefab, nullptr);
    auto* item = engine::Instantiate(prefab)->GetComponent<BattleItem>();
    ASSERT_NE(item, nullptr);
    item->Place();  // collectable from now on
    item->transform()->SetPosition(f->transform()->position() + engine::Vector3(3.0f, 0.0f, 0.0f));
    std::vector<BattleItem*> collected;
    struct Ear {
        std::vector<BattleItem*>* out;
        void Collided(BattleItem* i) { out->push_back(i); }
    } ear{&collected};
    f->onBattleItemCollided.AddListener<&Ear::Collided>(&ear);
    Frames(f, 2, 0.033f);
    EXPECT_TRUE(collected.empty());
    item->transform()->SetPosition(f->transform()->position());
    Frames(f, 2, 0.033f);
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0], item);
}

// The fighter's own buff manager holds it as a unit; the buffs made for the fighter must still find it.
TEST_F(FighterScenarioTest, TheFightersBuffManagerTakesTheFightersOwnBuffs) {
    PlayerAircraft* f = SampleFighter();
    ASSERT_NE(f, nullptr);
    const BuffOwner owner = BuffOwner::Of(static_cast<BattleUnit*>(f));
    EXPECT_EQ(owner.player, static_cast<IPlayerAircraft*>(f));
    for (std::string_view type : {BattleBuffType::PlayerTransformAttr, BattleBuffType::TransformSkillCDElapsed,
                                  BattleBuffType::RestoreHpAfterUseUltimateSkill}) {
        std::unique_ptr<BattleBuff> buff = BattleBuff::Create(type);
        ASSERT_NE(buff, nullptr) << type;
        EXPECT_TRUE(buff->InitOwner(owner)) << type;
    }
}

}  // namespace
}  // namespace actors_test
