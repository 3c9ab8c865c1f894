// A headless run of the sample runner over the sample parkour tile: the map scrolls the tile past the runner,
// the viewport steers it with its targets, and the flying-attitude manager is a recording double.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../core/BulletTestSupport.h"
#include "ManagerTestSupport.h"
#include "ParkourTestSupport.h"
#include "battle/actors/BackgroundPool.h"
#include "battle/actors/BattleUnitManager.h"
#include "battle/core/BattleUnitPool.h"
#include "engine/path/PathCreator.h"

namespace parkour_test {
namespace {

using AS = ActorObject::ActorState;
using RS = ActorObject::RunningState;

class ParkourScenarioTest : public BulletBattleTest {
protected:
    struct Host : ParkourHost {
        using ParkourHost::ParkourHost;
        BulletPool* bulletPool() const override { return bullets; }
        ActorObject* actor() const override { return runner; }
        // The real unit manager's answer once there is one.
        bool HasEnemiesAhead(float xRange, float zRange) const override {
            return unitMgr != nullptr ? unitMgr->HasEnemiesAhead(xRange, zRange)
                                      : ParkourHost::HasEnemiesAhead(xRange, zRange);
        }
        BulletPool* bullets = nullptr;
        ActorObject* runner = nullptr;
        BattleUnitManager* unitMgr = nullptr;
    };

    void SetUp() override {
        engine::RegisterPathTypes();
        BulletBattleTest::SetUp();
        RegisterBattleActorTypes();
        // The runner's bullets never meet the runner (the game's layer matrix: "Player" and "Player_Bullet").
        engine::Physics::IgnoreLayerCollision(8, 11);
        auto* units = engine::GameObject::Create("UnitPool")->AddComponent<BattleUnitPool>();
        MulticoreMono<BattleUnitPool>::Register(kBattleId, units);
        units->InitAssetSet(
            engine::AssetCatalog::LoadAsset<BattleUnitAssetSet>("BattleAssetSet/BattleUnitAssetSet"));
        units->RegisterPrefab("SampleRunner");
        host.units = units;
        host.effects = effectPool;
        host.bullets = bulletPool;

        // The map: its tile root holding the parkour tile from the tile templates.
        tileRoot = engine::GameObject::Create("TileRoot")->transform();
        auto* tiles = engine::GameObject::Create("BackgroundPool")->AddComponent<BackgroundPool>();
        tile = tiles->GetTile("SampleParkourTile");
        ASSERT_NE(tile, nullptr);
        tile->transform()->SetParent(tileRoot, false);
        tile->GetUnitPlaces();
        for (const auto& p : tile->jumpEndPointList) host.endPoints.push_back(p.get());
        attitude.tileRoot = tileRoot;
        attitude.onRebirthState = [this] { tile->OnReset(); };

        runner = dynamic_cast<ActorObject*>(units->GetByName("SampleRunner"));
        ASSERT_NE(runner, nullptr);
        runner->Ready();
        runner->Init(&proxy, &host, &objects, &effects);
        runner->InitProperties(BattleObjectId(1, 3, -1, -1), BattleObjectNodePath::Root(), 1,
                               BattleUnitProperty(0, 0, false));
        runner->SetState(BattleUnit::State::Normal);
        runner->flyingAttitudeMgr = &attitude;
        attitude.actor = runner;
        host.runner = runner;
    }

    // Where the runner stands on the tile.
    float TileZ() const { return runner->transform()->position().z - tileRoot->position().z; }

    // One frame as the stage runs it: the map, the unit manager's step, the viewport's steering, the tile's
    // interactive animations, then the engine's frame (routines, bullets).
    void Frame(const engine::Vector3& target) {
        const float dt = kFrame;
        if (sprintLeft > 0.0f) {
            sprintLeft -= dt;
            if (sprintLeft <= 0.0f) host.EndSprint();
        } else if (host.sprintEnd) {
            sprintLeft = 1.0f;
        }
        const float speed = sprintLeft > 0.0f ? 15.0f : 10.0f;
        host.speed = speed;
        if (attitude.mapRun) {
            engine::Vector3 p = tileRoot->position();
            p.z -= speed * dt;
            tileRoot->SetPosition(p);
        }
        host.enemiesAhead = TileZ() > 35.0f && TileZ() < 45.0f;
        runner->UpdateState(dt);
        runner->UpdateRunning(target, dt);
        tile->OnUpdate(dt, runner->transform()->position());
        Step(1, dt);
        if (runner->runningState() != lastRunning || runner->actorState() != lastActor) {
            lastRunning = runner->runningState();
            lastActor = runner->actorState();
            timeline.push_back(engine::Format("{0}/{1}@{2:F0}", static_cast<int>(lastActor),
                                              static_cast<int>(lastRunning), TileZ()));
        }
    }

    Host host{kBattleId};
    RecordingAttitude attitude;
    engine::Transform* tileRoot = nullptr;
    BackgroundTile* tile = nullptr;
    ActorObject* runner = nullptr;
    float sprintLeft = 0.0f;
    RS lastRunning = RS::None;
    AS lastActor = AS::None;
    std::vector<std::string> timeline;
};

TEST_F(ParkourScenarioTest, TheRunnerRunsJumpsSlidesSprintsFallsAndIsReborn) {
    // The stage shows the runner at the viewport's parkour start point and starts the course.
    runner->SetInitPos({0.0f, 0.0f, 0.0f});
    runner->SetPosition(runner->InitTargetPos(), true);
    runner->SetActorState(AS::Ready);
    EXPECT_EQ(runner->curAniID(), ActorObject::ActorIdleAniID);
    const int64_t life = runner->hp();
    runner->SetActorState(AS::Normal);
    ASSERT_TRUE(attitude.mapRun);

    bool jumped = false, slid = false, sprinted = false, shot = false, shotOnPad = false, bridge = false;
    size_t maxBullets = 0;
    float peak = 0.0f;
    float leftAt1s = 0.0f;
    float xAtFall = 2.0f;
    int rebirthFrame = -1;
    int frame = 0;
    for (; frame < 900; ++frame) {
        const engine::Vector3 target{frame < 60 ? 1.5f : -1.0f, 0.0f, 0.0f};
        Frame(target);
        if (frame == 59) leftAt1s = runner->transform()->position().x;
        if (runner->actorState() == AS::Fall && xAtFall > 1.0f) xAtFall = runner->transform()->position().x;
        const RS rs = runner->runningState();
        if (rs == RS::Jumping || rs == RS::Dropping) {
            jumped = true;
            peak = std::fmax(peak, runner->transform()->position().y);
        }
        slid |= rs == RS::Downslope;
        sprinted |= rs == RS::Sprinting;
        if (runner->shootingAllowed()) {
            shot = true;
            EXPECT_EQ(rs, RS::Running);
            EXPECT_EQ(runner->curAniID(), ActorObject::ActorAttackAniID);
        }
        shotOnPad |= rs == RS::Sprinting && host.enemiesAhead && runner->shootingAllowed();
        bridge |= tile->m_interactiveTypeList[0].IsTriggered();
        maxBullets = std::max(maxBullets, bulletUpdater->activeBulletList().size());
        if (attitude.rebirths == 1 && rebirthFrame < 0) rebirthFrame = frame;
        // Back on the course after the rebirth and on the jump again: far enough.
        if (rebirthFrame >= 0 && rs == RS::Jumping) break;
    }
    SCOPED_TRACE(::testing::PrintToString(timeline));

    // Steered by the viewport's targets.
    EXPECT_NEAR(leftAt1s, 1.5f, 0.1f);
    EXPECT_NEAR(xAtFall, -1.0f, 0.1f);
    // The whole course in order: run, jump to the next end point (higher ground), slide down the slope,
    // sprint on the pad, fall into the water, be reborn at the last jump start and run on to jump again.
    std::vector<std::string> expected = {
        Line(AS::Ready),   Line(RS::Running),   Line(AS::Normal),  "cancel sprint",
        Line(RS::Jumping), Line(RS::Dropping),  Line(RS::Running), Line(RS::Downslope),
        Line(RS::Running), Line(RS::Sprinting), Line(RS::Running), Line(AS::Fall),
    };
    ASSERT_GE(attitude.lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(attitude.lines.begin(), attitude.lines.begin() + expected.size()),
              expected);
    EXPECT_TRUE(jumped && slid && sprinted);
    EXPECT_GT(peak, 1.0f);
    EXPECT_EQ(host.sprints, 1);
    // The runner shot at the ground enemies while running, and stopped on the speed-up pad.
    EXPECT_TRUE(shot);
    EXPECT_FALSE(shotOnPad);
    EXPECT_GT(maxBullets, 0u);
    EXPECT_TRUE(bridge);

    // The fall cost one HP; the rebirth put the runner back at the jump start with the map shifted under it.
    EXPECT_EQ(runner->hp(), life - 1);
    ASSERT_EQ(attitude.rebirths, 1);
    EXPECT_EQ(attitude.Count(Line(AS::Rebirth)), 1);
    ASSERT_NE(runner->rebirthTrans, nullptr);
    EXPECT_EQ(runner->rebirthTrans->gameObject()->name(), "JumpStart");
    EXPECT_NEAR(attitude.rebirthPoint.y, 0.0f, 1e-4f);
    // Rewound by the map on the rebirth, the bridge plays again once the runner comes near it.
    EXPECT_FALSE(tile->m_interactiveTypeList[0].IsTriggered());
    // 1.5 s in Rebirth (the map standing), then Normal and on to the jump start again.
    EXPECT_EQ(runner->actorState(), AS::Normal);
    EXPECT_EQ(runner->runningState(), RS::Jumping);
    EXPECT_GE(frame - rebirthFrame, 90);
    EXPECT_LT(frame - rebirthFrame, 110);
    EXPECT_EQ(runner->endJumpTrans(), tile->jumpEndPointList[1].get());
}

// Under the real unit manager, a ground turret just ahead of the runner is what it shoots at: the runner's
// bullets (which never meet the runner) bring it down, and the manager retires the wreck once off screen.
TEST_F(ParkourScenarioTest, TheRunnerShootsAGroundEnemyAheadOfItUnderTheRealUnitManager) {
    BattleUnitManager* manager = actors_test::MakeManager<BattleUnitManager>("UnitManager");
    manager->Init(nullptr, &host);
    manager->unitCamera = camera;
    host.unitMgr = manager;
    runner->SetInitPos({0.0f, 0.0f, 0.0f});
    runner->SetPosition(runner->InitTargetPos(), true);
    runner->SetActorState(AS::Ready);
    runner->SetActorState(AS::Normal);
    manager->AddUnit(runner);

    auto* units = MulticoreMono<BattleUnitPool>::Instance(kBattleId);
    units->RegisterPrefab("SampleLandTurret");
    BattleUnit* turret = units->GetByName("SampleLandTurret");
    ASSERT_NE(turret, nullptr);
    battle_test::LevelRowProxy turretRow;
    turretRow.row.hpMAX = 6;
    turret->Ready();
    turret->Init(&turretRow, &host, &objects, &effects);
    turret->InitProperties(BattleObjectId(2, 0, -1, -1), BattleObjectNodePath::Root(), 1,
                           BattleUnitProperty(1, 0, false));
    turret->transform()->SetPosition(runner->transform()->position() + engine::Vector3(0.0f, 0.0f, 3.0f));
    turret->SetState(BattleUnit::State::Normal);
    manager->AddUnit(turret);
    ASSERT_TRUE(host.HasEnemiesAhead(1.0f, 4.0f));

    const engine::Vector3 target = runner->transform()->position();
    bool shot = false;
    int frame = 0;
    for (; frame < 600 && !turret->IsDied(); ++frame) {
        manager->UpdateState(kFrame, 0.0f);
        runner->UpdateRunning(target, kFrame);
        Step(1, kFrame);
        shot |= runner->shootingAllowed();
    }
    EXPECT_TRUE(shot);
    ASSERT_TRUE(turret->IsDied());
    EXPECT_FALSE(host.HasEnemiesAhead(1.0f, 4.0f));
    // With nothing ahead, the runner holds its fire again.
    for (int i = 0; i < 5; ++i) {
        manager->UpdateState(kFrame, 0.0f);
        runner->UpdateRunning(target, kFrame);
        Step(1, kFrame);
    }
    EXPECT_FALSE(runner->shootingAllowed());
    // The wreck stays on show where it fell, and goes once the ground has carried it off the screen.
    EXPECT_TRUE(manager->Contains(turret));
    turret->transform()->SetPosition({0.0f, 0.0f, -30.0f});
    manager->UpdateState(kFrame, 0.0f);
    EXPECT_FALSE(manager->Contains(turret));
    EXPECT_TRUE(turret->isReleased());
    EXPECT_TRUE(manager->Contains(runner));
    manager->Clear();
}

}  // namespace
}  // namespace parkour_test
