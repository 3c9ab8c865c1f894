#include <gtest/gtest.h>

#include "BattleTestSupport.h"
#include "battle/core/BattleEntity.h"
#include "battle/core/BattleEntityDestroyer.h"
#include "battle/core/BattleUnitObjects.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/ItemPool.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "foundation/ProgressCollection.h"

namespace battle_test {
namespace {

// One battle's managers: the pools on their scene objects, registered under the battle id.
struct BattleSet {
    explicit BattleSet(int32_t battleId) : manager(battleId), player(battleId, &objects) {
        engine::GameObject* go = engine::GameObject::Create("Pools " + std::to_string(battleId));
        units = go->AddComponent<BattleUnitPool>();
        effects = go->AddComponent<EffectPool>();
        items = go->AddComponent<ItemPool>();
        MulticoreMono<BattleUnitPool>::Register(battleId, units);
        MulticoreMono<EffectPool>::Register(battleId, effects);
        MulticoreMono<ItemPool>::Register(battleId, items);
        manager.units = units;
        manager.effects = effects;
        manager.items = items;
        units->InitAssetSet(
            engine::AssetCatalog::LoadAsset<BattleUnitAssetSet>("BattleAssetSet/BattleUnitAssetSet"));
        effects->InitAssetSet(
            engine::AssetCatalog::LoadAsset<EffectAssetSet>("BattleAssetSet/EffectAssetSet"));
        items->InitAssetSet(engine::AssetCatalog::LoadAsset<ItemAssetSet>("BattleAssetSet/ItemAssetSet"));
        units->RegisterAllPrefabs();
        effects->RegisterAllPrefabs();
        items->RegisterAllPrefabs();
    }
    FakeBattleManager manager;
    FakeObjManagerProxy objects;
    FakeEffectPlayer player;
    FakeModelProxy model;
    BattleUnitPool* units = nullptr;
    EffectPool* effects = nullptr;
    ItemPool* items = nullptr;
};

class SampleBattleTest : public ContentTest {
protected:
    // Runs a routine on a component to its end.
    void Run(engine::MonoBehaviour* on, engine::Routine routine, int maxFrames = 100) {
        engine::Coroutine c = on->StartCoroutine(std::move(routine));
        for (int i = 0; i < maxFrames && c.IsRunning(); ++i) Step();
        ASSERT_FALSE(c.IsRunning());
    }
};

TEST_F(SampleBattleTest, OneBattlePrePoolsHandsOutTheEnemyAndReleasesEverythingAtItsEnd) {
    BattleSet battle(1);
    BattleSet other(2);
    Common::ProgressCollection progress;
    progress.RegisterSegment(3, 1.0f);
    Run(battle.units, battle.units->CreateAllObjectsPool(&progress, 3));
    Run(battle.effects, battle.effects->CreateAllObjectsPool(nullptr, 0));
    Run(battle.items, battle.items->CreateAllObjectsPool(nullptr, 0));
    Run(other.units, other.units->CreateAllObjectsPool(nullptr, 0));
    EXPECT_FLOAT_EQ(progress.GetTotalProgress(), 1.0f);
    EXPECT_EQ(battle.units->GetActiveObjectCount(std::string("SampleEnemy")), 3);
    EXPECT_EQ(battle.effects->GetActiveObjectCount(std::string("HitEffect")), 4);
    EXPECT_EQ(battle.items->GetActiveObjectCount(std::string("SampleCoin")), 2);

    // The battle camera looks down on the battle plane (y = 0) from above and behind.
    engine::GameObject* camGo = engine::GameObject::Create("Battle camera");
    camGo->transform()->SetPosition(engine::Vector3(0, 30, -20));
    camGo->transform()->SetEulerAngles(engine::Vector3(55, 0, 0));
    engine::Camera* camera = camGo->AddComponent<engine::Camera>();
    battle.objects.camera = camera;

    BattleUnit* enemy = battle.units->GetByName("SampleEnemy");
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->poolCoreId(), 1);
    enemy->Ready();
    enemy->Init(&battle.model, &battle.manager, &battle.objects, &battle.player);
    enemy->SetBattlePlane(camera, engine::Plane(engine::Vector3::up(), 0.0f));
    enemy->InitProperties(BattleObjectId(0, 1, -1, -1), BattleObjectNodePath::Root(), 2,
                          BattleUnitProperty(1, 1, false));
    ASSERT_EQ(enemy->entities().size(), 2u);
    BattleEntity* body = enemy->GetEntity(0);
    BattleEntity* turret = enemy->GetEntity(1);
    // HP max of each part from its entity level row at unit level 2.
    EXPECT_EQ(body->hpMAX, 180);
    EXPECT_EQ(body->hp, 180);
    EXPECT_EQ(turret->hpMAX, 120);
    EXPECT_EQ(body->id, BattleObjectId(0, 1, 0, 0));
    EXPECT_EQ(turret->entityId, BattleEntityId(0, 1));
    EXPECT_EQ(turret->gameObject()->layer(), 9);
    EXPECT_EQ(turret->layerBullet, 10);
    EXPECT_NE(body->uniqueId(), turret->uniqueId());

    // Running parts map their colliders onto the battle plane.
    enemy->transform()->SetPosition(engine::Vector3(2, 0, 5));
    enemy->SetState(BattleUnit::State::Normal);
    enemy->UpdateState(kFrame);
    auto* sphere = dynamic_cast<engine::SphereCollider*>(turret->colliders().front().get());
    ASSERT_NE(sphere, nullptr);
    EXPECT_NEAR(turret->transform()->TransformPoint(sphere->center()).y, 0.0f, 1e-3f);
    EXPECT_GT(sphere->radius(), 0.5f);  // the plane lies farther from the camera than the turret

    // A hit effect plays at the turret, ends after its duration and goes back to its pool.
    BattleEffect* hit = battle.player.PlayEffect("HitEffect", turret->transform(), false);
    ASSERT_NE(hit, nullptr);
    hit->Play(0.0f);
    EXPECT_EQ(hit->poolCoreId(), 1);
    for (int i = 0; i < 29; ++i) battle.objects.TickEffects(kFrame);
    EXPECT_FALSE(hit->isReleased());
    battle.objects.TickEffects(2 * kFrame);
    EXPECT_TRUE(hit->isReleased());
    EXPECT_TRUE(battle.objects.effectList.empty());
    EXPECT_EQ(hit->transform()->position(), kPoolParkingPosition);

    // The battle's sounds play through the audio manager.
    engine::GameObject* audioGo = engine::GameObject::Create("AudioManager");
    auto* audio = audioGo->AddComponent<Veltrane::AudioManager>();
    Run(audio, audio->InitAsync(std::nullopt, nullptr, 4));
    engine::AudioPlayLog::Clear();
    battle.player.PlaySingleSoundByClipName("hit", false);
    engine::AudioSource* loop = battle.player.PlayMultipleSoundClipName("fire", nullptr);
    EXPECT_EQ(engine::AudioPlayLog::CountOf("hit"), 1u);
    EXPECT_EQ(engine::AudioPlayLog::CountOf("fire"), 1u);
    battle.player.DespawnMultipleAudioSource(loop);

    // The battle ends: the unit is cleared and released, then every pool lets go of its objects.
    enemy->Clear();
    battle.units->Release(enemy, false);
    EXPECT_TRUE(enemy->isReleased());
    EXPECT_EQ(body->hp, 0);
    battle.units->ReleaseAll(false);
    battle.units->RemoveAllPool();
    battle.effects->RemoveAllPool();
    battle.items->RemoveAllPool();
    Step();
    EXPECT_EQ(battle.units->GetActiveObjectCount(std::string("SampleEnemy")), 0);
    EXPECT_EQ(battle.effects->GetActiveObjectCount(std::string("HitEffect")), 0);
    // The second battle alongside kept its own pools.
    EXPECT_EQ(other.units->GetActiveObjectCount(std::string("SampleEnemy")), 3);
    EXPECT_EQ(MulticoreMono<BattleUnitPool>::Instance(2), other.units);
    BattleUnit* otherEnemy = other.units->GetByName("SampleEnemy");
    ASSERT_NE(otherEnemy, nullptr);
    EXPECT_EQ(otherEnemy->poolCoreId(), 2);
    // The set also holds the units of the layers above (the parkour runner), whose types the core's tests do
    // not register: their templates do not load here, and only that is let through.
    for (engine::LogType type : {engine::LogType::Error, engine::LogType::Warning})
        for (std::string line : log().Messages(type)) {
            // The checkout's own path may hold the words looked for.
            for (size_t at; (at = line.find(SourceDir())) != std::string::npos;)
                line.erase(at, SourceDir().size());
            if ((line.find("battle") != std::string::npos || line.find("Battle") != std::string::npos ||
                 line.find("Sound") != std::string::npos) &&
                line.find("unknown component type \"ActorObject\"") == std::string::npos)
                ADD_FAILURE() << line;
        }
}

TEST_F(SampleBattleTest, EverySampleUnitComesFromThePoolWithItsOwnStepsAndKind) {
    BattleSet battle(3);
    struct Expect {
        const char* name;
        std::vector<size_t> partsPerStep;
        bool land;
        bool fury;
    };
    const Expect expected[] = {
        {"SampleEnemy", {2, 1}, false, false}, {"SampleBoss", {1, 1, 1}, false, true},
        {"SampleVirus", {1}, false, false},    {"SampleLandTurret", {1}, true, false},
        {"SampleLandLoop", {1}, false, false},
    };
    for (const Expect& e : expected) {
        BattleUnit* unit = battle.units->GetByName(e.name);
        ASSERT_NE(unit, nullptr) << e.name;
        ASSERT_EQ(unit->unitSteps().size(), e.partsPerStep.size()) << e.name;
        for (size_t s = 0; s < e.partsPerStep.size(); ++s) {
            const auto& parts = unit->unitSteps()[s].m_Entities;
            ASSERT_EQ(parts.size(), e.partsPerStep[s]) << e.name;
            for (const auto& part : parts) {
                ASSERT_TRUE(part) << e.name;
                // The pooled copy's steps name its own parts, not the template's.
                EXPECT_EQ(part->transform()->root(), unit->transform()->root()) << e.name;
            }
        }
        EXPECT_EQ(unit->isLandUnit(), e.land) << e.name;
        EXPECT_EQ(unit->willFury(), e.fury) << e.name;
        unit->Ready();
        unit->Init(&battle.model, &battle.manager, &battle.objects, &battle.player);
        unit->InitProperties(BattleObjectId(0, 1, -1, -1), BattleObjectNodePath::Root(), 1,
                             BattleUnitProperty(1, 1, false));
        EXPECT_FALSE(unit->isRefused()) << e.name;
        EXPECT_GT(unit->curEntity()->hp, 0) << e.name;
    }
    EXPECT_NE(dynamic_cast<SkyObject*>(battle.units->GetByName("SampleBoss")), nullptr);
    EXPECT_NE(dynamic_cast<LandLoopObject*>(battle.units->GetByName("SampleLandLoop")), nullptr);
    // The sample enemy's destroy action plays the hit effect, its core step switches its core on.
    BattleUnit* enemy = battle.units->GetByName("SampleEnemy");
    EXPECT_TRUE(enemy->m_DestroyAction.IsValid());
    EXPECT_EQ(enemy->m_DestroyAction.effectPrefab->name(), "HitEffect");
    EXPECT_EQ(enemy->unitSteps()[1].m_EnterAction.activeObjects.size(), 1u);
    // Its bounds, on the ground around it; the bounds collider never collides.
    enemy->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    ASSERT_TRUE(enemy->hasBounds());
    EXPECT_FALSE(enemy->m_BoundsCollider->enabled());
    const BattleUnitBounds bounds = enemy->GetBounds();
    EXPECT_EQ(bounds.p1, engine::Vector3(-0.5f, 2.0f, 1.5f));
    EXPECT_EQ(bounds.p4, engine::Vector3(2.5f, 2.0f, 4.5f));
    // Its paths load from "PathData/".
    for (const char* path : {"Paths/sample_enter", "Paths/sample_exit", "Paths/sample_walk"}) {
        auto loaded = LoadPath(path);
        ASSERT_NE(loaded, nullptr) << path;
        EXPECT_GT(loaded->length(), 1.0f) << path;
    }
    EXPECT_TRUE(LoadPath("Paths/sample_walk")->isClosedLoop());
}

// The sample carrier's core has no collider: only its destroyer takes it down, once both pods are gone.
TEST_F(SampleBattleTest, TheSampleCarriersCoreFallsOnceBothItsPodsAreDestroyed) {
    BattleSet battle(4);
    BattleUnit* carrier = battle.units->GetByName("SampleCarrier");
    ASSERT_NE(carrier, nullptr);
    carrier->Ready();
    carrier->Init(&battle.model, &battle.manager, &battle.objects, &battle.player);
    carrier->InitProperties(BattleObjectId(0, 1, -1, -1), BattleObjectNodePath::Root(), 1,
                            BattleUnitProperty(1, 1, false));
    ASSERT_EQ(carrier->unitSteps().size(), 1u);
    const auto& parts = carrier->unitSteps()[0].m_Entities;
    ASSERT_EQ(parts.size(), 3u);
    auto* left = dynamic_cast<BattleEntity*>(parts[0].get());
    auto* right = dynamic_cast<BattleEntity*>(parts[1].get());
    auto* core = dynamic_cast<BattleEntity*>(parts[2].get());
    ASSERT_TRUE(left && right && core);
    auto* destroyer = core->gameObject()->GetComponent<BattleEntityDestroyer>();
    ASSERT_NE(destroyer, nullptr);
    ASSERT_EQ(destroyer->m_OtherBattleEntities.size(), 2u);
    EXPECT_EQ(destroyer->m_OtherBattleEntities[0].get(), left);
    EXPECT_EQ(destroyer->m_OtherBattleEntities[1].get(), right);
    EXPECT_EQ(core->gameObject()->GetComponent<engine::Collider>(), nullptr);
    ASSERT_GT(core->hp, 0);
    left->DamageImmediate(left->hp, false, false);
    Step();
    EXPECT_GT(core->hp, 0);
    right->DamageImmediate(right->hp, false, false);
    Step();
    EXPECT_LE(core->hp, 0);
    EXPECT_TRUE(core->isDestroyed);
}

}  // namespace
}  // namespace battle_test
