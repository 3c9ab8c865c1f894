// A battle frame with thousands of live bullets: the physics step with the bullets' trigger contacts against
// 200 enemy parts, then the shot timer stepping the battle's real bullet updater and emitting updater. The
// bullets turn as they travel (circling, so the population stays in view and steady). Reported per bullet
// per frame for the bullet step, with the physics step apart; beside them, in the same run, the floors of
// BulletFloor.h: the same bullets in dense arrays turned by a fixed rotation (no per-bullet trigonometry,
// since every heading turns at a fixed rate), moved and tested against the active area, and the same parts
// binned in a grid, each bullet tested against its cell with enters and exits tracked; each step's ns per
// bullet and its ratio to its floor. The old floor (the heading's sine and cosine per bullet per frame) is
// kept beside them as trig_floor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "BulletFloor.h"
#include "battle/core/BattleBullet.h"
#include "battle/core/BattleEntity.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/BulletPool.h"
#include "battle/core/BulletUpdater.h"
#include "battle/core/Emitter.h"
#include "battle/core/EmittingSystem.h"
#include "battle/core/GameTimer.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace {

// The shooter's part is not set up by a host, so its systems answer core id 0: the battle registers there.
constexpr int32_t kBattleId = 0;
constexpr int32_t kPartLayer = 9;
constexpr int32_t kBulletLayer = 10;
constexpr float kHalfWidth = 10.0f;  // the field: x in [-10, 10], z in [-20, 20]
constexpr float kHalfDepth = 20.0f;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kSpeed = 3.0f;
constexpr float kTurn = 90.0f;  // degrees per second

int64_t g_contacts = 0;

class PartHits : public engine::MonoBehaviour {
    ENGINE_COMPONENT(PartHits)
public:
    void OnTriggerEnter(engine::Collider*) override { ++g_contacts; }
};

using Clock = std::chrono::steady_clock;
double Ns(Clock::duration d) {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count());
}

struct BulletBattle {
    explicit BulletBattle(int64_t bullets) {
        engine::Debug::SetEcho(false);
        SingletonMono<GameTimer>::ResetStatics();
        engine::Physics::SetAutoSimulation(false);
        engine::Physics::IgnoreLayerCollision(kPartLayer, kPartLayer);
        engine::Physics::IgnoreLayerCollision(kBulletLayer, kBulletLayer);
        // The timer's fixed mode gives 1/60 s a frame without the engine's own frame loop.
        engine::Application::SetTargetFrameRate(60);

        engine::GameObject* camGo = engine::GameObject::Create("BulletCamera");
        camGo->transform()->SetPosition({0.0f, 30.0f, 0.0f});
        camGo->transform()->SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        auto* camera = camGo->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(kHalfDepth);
        camera->SetAspect(kHalfWidth / kHalfDepth);

        engine::GameObject* host = engine::GameObject::Create("[Battle]");
        bulletUpdater = host->AddComponent<BulletUpdater>();
        auto* emittingUpdater = host->AddComponent<EmittingUpdater>();
        auto* pool = host->AddComponent<BulletPool>();
        bulletUpdater->SetBulletCamera(camera);
        MulticoreMono<BulletUpdater>::Register(kBattleId, bulletUpdater);
        MulticoreMono<EmittingUpdater>::Register(kBattleId, emittingUpdater);
        MulticoreMono<BulletPool>::Register(kBattleId, pool);
        timer = GameTimer::instance();
        timer->SetDeltaTimeType(TIME::FIXED_DELTA_TIME);
        timer->AddShootUpdater(emittingUpdater, bulletUpdater);

        engine::GameObject* prefab = engine::GameObject::CreateTemplate("Bullet");
        auto* sphere = prefab->AddComponent<engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(0.15f);
        prefab->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        prefab->AddComponent<BattleBullet>();
        pool->RegisterPrefab(prefab);

        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(-kHalfWidth * 0.8f, kHalfWidth * 0.8f),
            z(-kHalfDepth * 0.8f, kHalfDepth * 0.8f), angle(0.0f, 360.0f);

        // The shooter: a unit of one part whose gun's pattern gives the bullets their turn.
        engine::GameObject* unitGo = engine::GameObject::Create("Shooter");
        engine::GameObject* partGo = engine::GameObject::Create("Part");
        partGo->transform()->SetParent(unitGo->transform(), false);
        engine::GameObject* gunGo = engine::GameObject::Create("Gun");
        gunGo->transform()->SetParent(partGo->transform(), false);
        auto* gun = gunGo->AddComponent<EmittingSystem>();
        auto* entity = partGo->AddComponent<BattleEntity>();
        entity->m_EmittingSysList = {engine::Ptr<engine::MonoBehaviour>(gun)};
        auto* unit = unitGo->AddComponent<BattleUnit>();
        unit->SetPoolCoreId(kBattleId);
        preset.m_emitterQueues.resize(1);
        EmitterParams::Param& p = preset.m_emitterQueues[0].m_emitParam;
        p.m_bulletPrefab = prefab;
        p.m_useTurn = true;
        p.m_turnParam.m_accelerationSpeed = kTurn;
        gun->m_preset = &preset;
        gun->Init(unit, entity, nullptr);
        Emitter* emitter = gun->emitters()[0].get();

        floor.reserve(static_cast<size_t>(bullets));
        for (int64_t i = 0; i < bullets; ++i) {
            const engine::Vector3 at{x(rng), 0.0f, z(rng)};
            BattleBullet* b =
                emitter->GetBullet(at, true);  // a new object each: the set-up needs no pool scan
            const float a = angle(rng);
            emitter->ShotBullet(b, kSpeed, a, 0.0f, false, nullptr, 0.0f, false, nullptr, false, 0.0f, 0.0f,
                                false);
            b->SetLayer(kBulletLayer);
            floor.push_back({at.x, at.z, -a, kSpeed, kTurn});
            dense.Add(at.x, at.z, -a, kSpeed, kTurn, kDt);
        }
        for (int i = 0; i < 200; ++i) {
            auto* go = engine::GameObject::Create("EnemyPart");
            go->SetLayer(kPartLayer);
            go->transform()->SetPosition({x(rng), 0.0f, z(rng)});
            auto* box = go->AddComponent<engine::BoxCollider>();
            box->SetIsTrigger(true);
            box->SetSize({1.0f, 1.0f, 1.0f});
            go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
            go->AddComponent<PartHits>();
            parts.push_back({go->transform()->position().x, go->transform()->position().z, 0.5f});
        }
    }
    ~BulletBattle() { SingletonMono<GameTimer>::ResetStatics(); }

    // The floor's bullets: position in the plane, heading (Euler Y), speed, turn rate.
    struct Flat {
        float x, z, yaw, speed, turn;
    };

    engine::Engine host;
    EmittingSystemPreset preset;
    BulletUpdater* bulletUpdater = nullptr;
    GameTimer* timer = nullptr;
    std::vector<Flat> floor;
    benchfloor::DenseBullets dense;
    std::vector<benchfloor::Box> parts;
    benchfloor::DenseContacts contacts{0.15f, kHalfWidth, kHalfDepth};
};

void StepFloor(std::vector<BulletBattle::Flat>& bullets) {
    constexpr float kDeg = 0.017453292f;
    for (BulletBattle::Flat& b : bullets) {
        b.yaw -= b.turn * kDt;
        const float r = b.yaw * kDeg;
        b.x += std::sin(r) * b.speed * kDt;
        b.z += std::cos(r) * b.speed * kDt;
        const float vx = (b.x + kHalfWidth) / (2.0f * kHalfWidth),
                    vy = (b.z + kHalfDepth) / (2.0f * kHalfDepth);
        if (!(vx >= -0.1f && vx < 1.1f && vy >= -0.1f && vy < 1.1f)) b.speed = 0.0f;
    }
}

void BM_BulletBattleFrame(benchmark::State& state) {
    const int64_t n = state.range(0);
    BulletBattle battle(n);
    double physicsNs = 0, bulletNs = 0, floorNs = 0, denseNs = 0, contactNs = 0;
    size_t floorEnters = 0;
    // The active area of the bullet camera's view, on the plane (the updater keeps 10% all round).
    const benchfloor::Motion motion{-kHalfWidth * 1.2f, -kHalfDepth * 1.2f, kHalfWidth * 1.2f,
                                    kHalfDepth * 1.2f, kDt};
    g_contacts = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine::Physics::Simulate(kDt);
        const auto t1 = Clock::now();
        battle.timer->Step();
        const auto t2 = Clock::now();
        StepFloor(battle.floor);
        const auto t3 = Clock::now();
        floorEnters +=
            battle.contacts.Step(battle.dense.xs(), battle.dense.zs(), battle.dense.alives(), battle.parts)
                .enters;
        const auto t4 = Clock::now();
        battle.dense.Step(motion);
        const auto t5 = Clock::now();
        benchmark::DoNotOptimize(battle.floor.data());
        physicsNs += Ns(t1 - t0);
        bulletNs += Ns(t2 - t1);
        floorNs += Ns(t3 - t2);
        contactNs += Ns(t4 - t3);
        denseNs += Ns(t5 - t4);
    }
    const double frames = static_cast<double>(state.iterations());
    const double perBullet = bulletNs / frames / static_cast<double>(n);
    const double trigFloorPerBullet = floorNs / frames / static_cast<double>(n);
    const double floorPerBullet = denseNs / frames / static_cast<double>(n);
    const double physicsPerBullet = physicsNs / frames / static_cast<double>(n);
    const double contactFloorPerBullet = contactNs / frames / static_cast<double>(n);
    state.counters["live_bullets"] = battle.bulletUpdater->activeBulletCount();
    state.counters["bullet_ns_per_bullet"] = perBullet;
    state.counters["floor_ns_per_bullet"] = floorPerBullet;
    state.counters["bullet_over_floor"] = floorPerBullet > 0 ? perBullet / floorPerBullet : 0.0;
    state.counters["trig_floor_ns_per_bullet"] = trigFloorPerBullet;
    state.counters["physics_ns_per_bullet"] = physicsPerBullet;
    state.counters["contact_floor_ns_per_bullet"] = contactFloorPerBullet;
    state.counters["physics_over_floor"] =
        contactFloorPerBullet > 0 ? physicsPerBullet / contactFloorPerBullet : 0.0;
    state.counters["floor_enters_per_frame"] = static_cast<double>(floorEnters) / frames;
    state.counters["physics_ms"] = physicsNs / frames / 1e6;
    state.counters["bullet_step_ms"] = bulletNs / frames / 1e6;
    state.counters["frame_ms"] = (physicsNs + bulletNs) / frames / 1e6;
    state.counters["physics_share"] = (physicsNs + bulletNs) > 0 ? physicsNs / (physicsNs + bulletNs) : 0.0;
    state.counters["contacts_per_frame"] = static_cast<double>(g_contacts) / frames;
}
BENCHMARK(BM_BulletBattleFrame)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
