#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "BulletTestSupport.h"
#include "battle/core/BattleUnitAI.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/ObjBuffManager.h"
#include "config/BattleBuffDef.h"
#include "engine/core/AllocationCounter.h"
#include "engine/core/CountAllocations.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/Physics.h"
#include "engine/text/Format.h"

namespace battle_test {
namespace {

// The sample enemy from content, hosted by the test doubles: its guns play the sample patterns on the shot
// timer, the bullets travel, leave the view, and hit a target part below it.
class BattleScenarioTest : public BulletBattleTest {
protected:
    void SetUp() override {
        BulletBattleTest::SetUp();
        engine::Random::InitState(5);
        auto* prefab = engine::AssetCatalog::LoadAsset<engine::GameObject>("BattleUnits/SampleEnemy");
        ASSERT_NE(prefab, nullptr);
        engine::GameObject* go = engine::Instantiate(prefab);
        go->transform()->SetPosition({0.0f, 0.0f, 7.0f});
        enemy = go->GetComponent<BattleUnit>();
        ASSERT_NE(enemy, nullptr);
        enemy->SetPoolCoreId(kBattleId);
        enemy->Init(&proxy, &manager, &objects, nullptr);
        enemy->InitProperties(BattleObjectId(1, 2, -1, -1), BattleObjectNodePath::Root(), 1,
                              BattleUnitProperty(1, 0, false));
        for (const auto& part : enemy->entities())
            for (int32_t i = 0; part->HasEmittingSys(i); ++i)
                if (auto* sys = dynamic_cast<EmittingSystem*>(part->GetEmittingSys(i)))
                    systems.push_back(sys);
        target = MakeTarget({0.0f, 0.0f, -3.0f});
        target->entity->transform()->parent()->SetLocalScale({1.0f, 1.0f, 1.0f});
        target->entity->GetComponent<engine::BoxCollider>()->SetSize({10.0f, 2.0f, 0.6f});
    }

    BattleUnit* enemy = nullptr;
    std::vector<EmittingSystem*> systems;
    HitTaker* target = nullptr;
};

TEST_F(BattleScenarioTest, PatternsFireBulletsTravelHitAndGoBackToTheirPools) {
    ASSERT_EQ(systems.size(), 3u);  // two guns on the body, the beam on the turret
    for (EmittingSystem* sys : systems) {
        EXPECT_TRUE(sys->inited());
        EXPECT_EQ(sys->emitters().size(), 1u);
    }
    EXPECT_EQ(emittingUpdater->activeEmittingSysCount(), 3);
    for (EmittingSystem* sys : systems) sys->StartShotRoutine();

    const int64_t hp = target->entity->hp;
    int32_t peak = 0;
    for (int i = 0; i < 240; ++i) {
        Step();
        peak = std::max(peak, bulletUpdater->activeBulletCount());
    }
    EXPECT_GT(peak, 10);
    EXPECT_GT(target->hits, 5);
    // Each hit did the formula's floor of 1 (attack 1 against no defence).
    EXPECT_EQ(target->entity->hp, hp - target->hits);
    // Every bullet is either flying or back in the pool, and pooled objects are reused, not piled up.
    const size_t handedOut = bulletPool->GetActiveObjectList(bulletPool->GetPrefab("SampleBullet")).size() +
                             bulletPool->GetActiveObjectList(bulletPool->GetPrefab("SampleBeam")).size();
    EXPECT_EQ(handedOut, static_cast<size_t>(bulletUpdater->activeBulletCount()));
    const int32_t made = bulletPool->GetActiveObjectCount(std::string("SampleBullet")) +
                         bulletPool->GetActiveObjectCount(std::string("SampleBeam"));
    EXPECT_LE(made, peak + 8);
    for (const auto& b : bulletUpdater->activeBulletList()) {
        ASSERT_TRUE(b);
        const engine::Vector3 v = camera->WorldToViewportPoint(b->transformCache()->position());
        EXPECT_TRUE(v.x >= -0.1f && v.x < 1.1f && v.y >= -0.1f && v.y < 1.1f);
        EXPECT_LT(b->transformCache()->position().z, 8.5f);  // the enemy fires toward the bottom
    }
}

// Once the patterns have played their busiest moment, a frame takes every bullet and effect from the pools
// and allocates nothing: no object is made, no list grows, no map takes a node for a new burst.
TEST_F(BattleScenarioTest, AWarmedBattleTakesEverythingFromItsPoolsAndAllocatesNothing) {
    ASSERT_TRUE(engine::AllocationCounter::installed());
    for (EmittingSystem* sys : systems) sys->StartShotRoutine();
    Step(900);
    const std::vector<std::string> bullets{"SampleBullet", "SampleBeam"};
    std::vector<int32_t> pooled;
    for (const std::string& name : bullets) pooled.push_back(bulletPool->GetActiveObjectCount(name));
    const int32_t hits = target->hits;
    int32_t fewest = bulletUpdater->activeBulletCount(), most = fewest;
    uint64_t allocations = 0;
    for (int i = 0; i < 600; ++i) {
        const engine::AllocationCounter::Scope counted;
        Step();
        allocations += counted.Taken();
        fewest = std::min(fewest, bulletUpdater->activeBulletCount());
        most = std::max(most, bulletUpdater->activeBulletCount());
    }
    EXPECT_EQ(allocations, 0u);
    for (size_t i = 0; i < bullets.size(); ++i)
        EXPECT_EQ(bulletPool->GetActiveObjectCount(bullets[i]), pooled[i]) << bullets[i];
    // The battle went on meanwhile: bullets came and went, and hits landed.
    EXPECT_GT(target->hits, hits);
    EXPECT_LT(fewest, most);
}

// A unit's later steps are made ready with the unit: its step change in the middle of the fire allocates
// nothing, and the new step's parts are set up, numbered after every emitter before them, and firing.
TEST_F(BattleScenarioTest, AStepChangeInTheMiddleOfTheFireAllocatesNothing) {
    ASSERT_TRUE(engine::AllocationCounter::installed());
    for (EmittingSystem* sys : systems) sys->StartShotRoutine();
    Step(300);
    int32_t lastId = 0;
    for (EmittingSystem* sys : systems)
        for (const auto& e : sys->emitters()) lastId = std::max(lastId, e->id);
    const int32_t hits = target->hits;
    uint64_t allocations = 0;
    {
        const engine::AllocationCounter::Scope counted;
        ASSERT_TRUE(enemy->NextStep());
        allocations = counted.Taken();
    }
    EXPECT_EQ(allocations, 0u);
    std::vector<EmittingSystem*> next;
    for (const auto& part : enemy->entities())
        for (int32_t i = 0; part && part->HasEmittingSys(i); ++i)
            if (auto* sys = dynamic_cast<EmittingSystem*>(part->GetEmittingSys(i))) next.push_back(sys);
    ASSERT_FALSE(next.empty());
    std::vector<int32_t> ids;
    for (EmittingSystem* sys : next) {
        EXPECT_TRUE(sys->inited());
        for (const auto& e : sys->emitters()) {
            EXPECT_GT(e->id, lastId);
            ids.push_back(e->id);
        }
        sys->StartShotRoutine();
    }
    ASSERT_FALSE(ids.empty());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    Step(300);
    EXPECT_GT(target->hits, hits);
}

// Bullets fly in the battle plane: a part whose colliders all hover above or below it could never be hit,
// and the unit would never die of bullets.
TEST_F(BattleScenarioTest, EveryPartOfTheSampleEnemyReachesTheBattlePlane) {
    const float plane = enemy->transform()->position().y;
    for (const auto& part : enemy->entities()) {
        ASSERT_TRUE(part);
        bool reaches = false;
        for (engine::Collider* c : part->gameObject()->GetComponents<engine::Collider>()) {
            const engine::Bounds b = c->bounds();
            reaches |= b.min().y <= plane && b.max().y >= plane;
        }
        EXPECT_TRUE(reaches) << part->gameObject()->name();
    }
}

TEST_F(BattleScenarioTest, PausingTheTimerFreezesEveryBulletAndPattern) {
    for (EmittingSystem* sys : systems) sys->StartShotRoutine();
    Step(90);
    std::vector<engine::Ptr<BattleBulletBase>> live = bulletUpdater->activeBulletList();
    ASSERT_FALSE(live.empty());
    std::vector<engine::Vector3> where;
    for (const auto& b : live) where.push_back(b->transformCache()->position());
    const int hits = target->hits;
    timer->Pause();
    Step(120);
    EXPECT_EQ(bulletUpdater->activeBulletCount(), static_cast<int32_t>(live.size()));
    for (size_t i = 0; i < live.size(); ++i) EXPECT_EQ(live[i]->transformCache()->position(), where[i]);
    EXPECT_EQ(target->hits, hits);
    timer->Resume();
    Step(60);
    EXPECT_NE(bulletUpdater->activeBulletCount(), static_cast<int32_t>(live.size()));
}

// What the target's unit reports to the battle's host.
struct SeamLog {
    std::vector<int64_t> hpValues;
    int destroyed = 0;
    int shieldBreaks = 0;
    void OnHP(BattleUnit*, BattleEntity*, DamageInfo info) { hpValues.push_back(info.value); }
    void OnDestroyed(BattleEntity*) { ++destroyed; }
    void OnShield(BattleUnit*, BattleEntity*, int64_t) { ++shieldBreaks; }
};

// The sample enemy's guns carry the sample EMP on their bullets (the sample bullet-carry row) and shoot a
// running target part that has a gun of its own.
class BattleBuffScenarioTest : public BattleScenarioTest {
protected:
    void SetUp() override {
        BattleScenarioTest::SetUp();
        BattleBuffConfig table;
        table.FromJson(ReadFile(SourceDir() + "/content/Config_QUILLON/battle_buff.json"));
        for (const auto& [id, def] : table.buffDefDic) proxy.buffDefs[id] = *def;
        // The two sides on layers of their own, so that a running enemy does not take its own bullets.
        engine::Physics::IgnoreLayerCollision(kEnemyLayer, kEnemyBulletLayer);
        engine::Physics::IgnoreLayerCollision(kPartLayer, kBulletLayer);
        for (const auto& part : enemy->entities()) part->SetLayer(kEnemyLayer, kEnemyBulletLayer);
        enemy->SetState(BattleUnit::State::Normal);
        for (const auto& part : enemy->entities())
            for (int32_t i = 0; part->HasEmittingSys(i); ++i) part->AddEsPartBuffs(i, {6}, nullptr);

        // The target: a running part with a gun, in place of the plain hit taker.
        target->entity->gameObject()->GetComponent<engine::Collider>()->SetEnabled(false);
        part = MakeUnit("Shot", {0.0f, 0.0f, -3.0f}, &partUnit, true);
        part->transform()->parent()->SetLocalScale({1.0f, 1.0f, 1.0f});
        part->GetComponent<engine::BoxCollider>()->SetSize({10.0f, 2.0f, 0.6f});
        // Its pattern runs without firing (a bullet count of 0), so only the enemy's bullets reach it.
        UseParam(1.0f).m_bulletNum = 0;
        gun->m_preset = &preset;
        gun->Init(partUnit, part, nullptr);
        partUnit->SetState(BattleUnit::State::Normal);
        partUnit->onHPChanged.AddListener<&SeamLog::OnHP>(&seams);
        partUnit->onEntityDestroy.AddListener<&SeamLog::OnDestroyed>(&seams);
        partUnit->onShieldChanged.AddListener<&SeamLog::OnShield>(&seams);
    }
    // One battle frame: the shot timer, then the units' ticks.
    void Frame() {
        Step();
        enemy->UpdateState(kDt);
        partUnit->UpdateState(kDt);
    }
    void HoldFire() {
        enemy->SetState(BattleUnit::State::Ready);
        enemy->UpdateState(kDt);
        Step(150);  // the bullets in flight leave
    }
    static constexpr float kDt = 1.0f / 60.0f;
    static constexpr int32_t kEnemyLayer = 12;
    static constexpr int32_t kEnemyBulletLayer = 11;
    BattleUnit* partUnit = nullptr;
    BattleEntity* part = nullptr;
    SeamLog seams;
};

TEST_F(BattleBuffScenarioTest, AnEmpBulletStopsTheShootingUntilEveryEmpEndsHealsTickAndTheShieldGoesFirst) {
    partUnit->UpdateState(kDt);  // a Normal unit starts its parts
    EXPECT_TRUE(gun->shooting());
    int bannedFrames = 0;
    for (int i = 0; i < 240; ++i) {
        Frame();
        const bool held = part->buffManager()->HasSpEffect("EMP");
        ASSERT_EQ(part->shooting, !held) << i;
        if (held) {
            ++bannedFrames;
            EXPECT_FALSE(gun->shooting());
        }
    }
    EXPECT_GT(bannedFrames, 0);
    EXPECT_FALSE(seams.hpValues.empty());
    // Every system of the enemy is a sender of its own: several EMPs overlap on the part.
    EXPECT_GE(part->buffManager()->GetBuffCount(), 1);

    HoldFire();
    for (int i = 0; i < 4 * 60; ++i) partUnit->UpdateState(kDt);  // the EMPs run out (3 s)
    EXPECT_FALSE(part->buffManager()->HasSpEffect("EMP"));
    EXPECT_TRUE(part->shooting);
    EXPECT_TRUE(gun->shooting());

    // The sample heal over time: 1 % of HP max each second.
    part->SetHP(500);
    part->AddBuffs({2}, nullptr);
    for (int i = 0; i < 65; ++i) partUnit->UpdateState(kDt);
    EXPECT_EQ(part->hp, 510);
    for (int i = 0; i < 60; ++i) partUnit->UpdateState(kDt);
    EXPECT_EQ(part->hp, 520);
    part->RemoveBuffs({2}, nullptr);

    // A shield takes the next hits before HP does.
    part->GainSheild(3);
    seams.hpValues.clear();
    enemy->SetState(BattleUnit::State::Normal);
    for (int i = 0; i < 240 && seams.hpValues.size() < 5; ++i) Frame();
    ASSERT_GE(seams.hpValues.size(), 4u);
    EXPECT_EQ((std::vector<int64_t>(seams.hpValues.begin(), seams.hpValues.begin() + 4)),
              (std::vector<int64_t>{0, 0, 0, 1}));
    EXPECT_EQ(part->sheildPoint, 0);
    EXPECT_EQ(seams.shieldBreaks, 0);  // each hit of 1 is absorbed whole

    // Brought to 0 HP, the part is destroyed once and its gun stops; later hits no longer reach it.
    part->DamageImmediate(part->hp, false, false);
    EXPECT_TRUE(part->isDestroyed);
    EXPECT_EQ(seams.destroyed, 1);
    EXPECT_FALSE(part->isRun);
    EXPECT_FALSE(gun->shooting());
    const size_t events = seams.hpValues.size();
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(seams.destroyed, 1);
    EXPECT_EQ(seams.hpValues.size(), events);
}

// A wave unit's whole life on the test doubles of the host: the sample enemy comes out of the battle's unit
// pool, flies in along its entry path under its standard AI, fires its patterns; the player's gun below
// shoots it, its armour step and then its core die, it goes through its destruction and the host releases
// it to the pool. The trace lists every change of the unit's state or HP with its frame.
class UnitLifeTest : public BulletBattleTest {
protected:
    static constexpr int32_t kPlayerLayer = 8;
    static constexpr int32_t kPlayerBulletLayer = 11;

    std::string Run(int32_t seed) {
        engine::Random::InitState(seed);
        manager.uniqueCounter = 0;
        engine::Physics::IgnoreLayerCollision(kPartLayer, kBulletLayer);
        engine::Physics::IgnoreLayerCollision(kPlayerLayer, kPlayerBulletLayer);
        engine::Physics::IgnoreLayerCollision(kPlayerBulletLayer, kPlayerBulletLayer);
        engine::Physics::IgnoreLayerCollision(kBulletLayer, kPlayerBulletLayer);
        const engine::Plane plane(engine::Vector3::up(), 0.0f);

        auto* units = bulletPool->gameObject()->AddComponent<BattleUnitPool>();
        MulticoreMono<BattleUnitPool>::Register(kBattleId, units);
        units->InitAssetSet(
            engine::AssetCatalog::LoadAsset<BattleUnitAssetSet>("BattleAssetSet/BattleUnitAssetSet"));
        units->RegisterAllPrefabs();
        manager.units = units;
        FakeEffectPlayer effects(kBattleId, &objects);

        // The player's craft: one gun firing a fast stream up the field.
        shooterUnit->Clear();
        shooterUnit->transform()->SetPosition({0.0f, 0.0f, -7.0f});
        shooterUnit->m_IsPlayer = true;
        shooterUnit->m_Invincible = true;
        shooterUnit->m_UnitLayer = kPlayerLayer;
        shooterUnit->m_BulletLayer = kPlayerBulletLayer;
        shooter->m_PropertyId = 1;  // attack 8 at level 1
        shooterUnit->Init(&model, &manager, &objects, &effects);
        shooterUnit->SetBattlePlane(camera, plane);
        shooterUnit->InitProperties(BattleObjectId(0, 0, -1, -1), BattleObjectNodePath::Root(), 1,
                                    BattleUnitProperty(0, 0, false));
        EmitterParams::Param& p = UseParam(0.5f);
        p.m_angle = 0.0f;
        p.m_bulletSpeed = 24.0f;
        p.m_betweenDelay = 0.05f;
        p.m_bulletNum = 200;
        p.m_multiWay = true;
        p.m_wayNum = 3;
        p.m_distParam.m_betweenAngle = 0.0f;
        p.m_distParam.m_betweenPos = 1.2f;
        Arm();
        shooterUnit->SetState(BattleUnit::State::Normal);

        // The host's set-up of a wave unit, in its order.
        BattleUnit* unit = units->GetByName("SampleEnemy");
        if (unit == nullptr) return "no unit";
        unit->Ready();
        unit->Init(&model, &manager, &objects, &effects);
        unit->SetBattlePlane(camera, plane);
        unit->InitProperties(BattleObjectId(3, 1, -1, -1), BattleObjectNodePath::Root(), 1,
                             BattleUnitProperty(1, 1, false));
        auto data = std::make_shared<StandardUnitAI::Data>();
        data->walkCD = {1.0f, 2.0f};
        data->walkType = engine::EndOfPathInstruction::Loop;
        data->isLook = true;
        data->rotationSpeed = 3.0f;
        data->walkVertexPath = LoadPath("Paths/sample_walk");
        data->enterVertexPath = LoadPath("Paths/sample_enter");
        data->exitVertexPath = LoadPath("Paths/sample_exit");
        data->unitDuring = 6.0f;
        auto ai = std::make_unique<StandardUnitAI>(unit, data);
        bool asleep = false;
        ai->BattleUnitSleep = [&](BattleUnit*) { asleep = true; };
        unit->SetAI(std::move(ai));
        unit->transform()->SetLocalPosition(data->enterVertexPath->GetPointAtDistance(0.0f));
        unit->SetState(BattleUnit::State::Pose);
        enemy = unit;

        std::string trace;
        std::string last;
        trace += engine::Format("f=0 u={0} state={1}\n", unit->uniqueId(),
                                static_cast<int32_t>(unit->GetCurState()));
        for (int frame = 1; frame <= 60 * 20; ++frame) {
            Step();
            objects.TickEffects(kFrame);
            shooterUnit->UpdateState(kFrame);
            unit->UpdateState(kFrame);
            int64_t hp = 0;
            for (const auto& e : unit->entities()) hp += std::max<int64_t>(e->hp, 0);
            const std::string now =
                engine::Format("u={0} step={1} state={2} hp={3}", unit->uniqueId(), unit->curStep(),
                               static_cast<int32_t>(unit->GetCurState()), hp);
            if (now != last) trace += engine::Format("f={0} {1}\n", frame, now);
            for (const auto& b : bulletUpdater->activeBulletList())
                if (b && b->gameObject()->layer() == kBulletLayer) ++enemyBulletFrames;
            last = now;
            if (unit->IsDied() || asleep) {
                // What the unit manager does with a dead unit.
                unit->Clear();
                units->Release(unit, unit->notReusable());
                trace += engine::Format("f={0} released={1}\n", frame, unit->isReleased() ? 1 : 0);
                break;
            }
        }
        return trace;
    }

    FakeModelProxy model;
    BattleUnit* enemy = nullptr;
    int enemyBulletFrames = 0;
};

TEST_F(UnitLifeTest, AUnitFliesInFightsDiesAndGoesBackToItsPoolTheSameWayEveryRun) {
    const std::string first = Run(11);
    ASSERT_NE(enemy, nullptr);
    // The life in order: pose, steps, the armour shot away, then the core, destruction, death, release.
    std::vector<std::string> states;
    for (const char* s :
         {"state=3", "state=5", "state=4", "step=1", "state=6", "state=7", "state=8", "released=1"})
        states.emplace_back(s);
    size_t at = 0;
    for (const std::string& s : states) {
        const size_t found = first.find(s, at);
        ASSERT_NE(found, std::string::npos) << s << " missing in\n" << first;
        at = found;
    }
    EXPECT_NE(first.find("hp=0"), std::string::npos);
    EXPECT_TRUE(enemy->isReleased());
    EXPECT_EQ(enemy->AI(), nullptr);
    EXPECT_GT(std::count(first.begin(), first.end(), '\n'), 10);
    EXPECT_GT(enemyBulletFrames, 100);  // its guns fired while it lived
    if (getenv("ARCLANE_PRINT_TRACE") != nullptr) std::cout << first;

    TearDown();
    SetUp();
    const std::string second = Run(11);
    EXPECT_EQ(first, second);
}
}  // namespace
}  // namespace battle_test
