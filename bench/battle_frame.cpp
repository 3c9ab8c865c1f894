// The whole battle frame over the program's battle scene and sample content: the stage controller (its
// framework set-up wires the scene's managers, pools and updaters under the battle id) in the Normal state
// over the scrolling sample map, the sample fighter with its add-ons, 50 four-part sample gunships firing,
// 100 pick-ups on the field, the effects the hits raise, and 1,000, 10,000 or 30,000 live bullets of both
// sides circling in view. One frame is the physics step with the trigger contacts, the stage controller's
// own update (the map with the bullets' forward speed, effects, pick-ups, bullets, units, the viewport, then
// its state machine and wave), then the shot timer (bullets, then patterns). Reported: ns per frame, each
// step's share of it, and the ratio to the goal of 10,000 live bullets in 1 ms a frame on one core. A second
// run steps the stage's managers one by one in the stage's order, to show where inside its update the time
// goes, with the shot timer's step in its halves (the bullets', then the patterns'). The population is
// topped up outside the timed steps, so every frame sees the same load; the bullet and effect pools are
// pre-pooled with their sets' initial counts, as the stage's load does, and before the timed frames the
// battle is flown until its pools and buffers stop growing, so the allocations counted are a steady frame's.
// Beside the frame, in the same run, its floor (BulletFloor.h): as many bullets in dense arrays, turned by a
// fixed rotation, moved and tested against the enemy parts' boxes in a grid with enters and exits tracked;
// and a third run times the whole engine frame around the battle (every script's update, the fixed steps with
// the physics, the late updates), as the program steps it.
#include <benchmark/benchmark.h>

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BulletFloor.h"
#include "app/AAResources.h"
#include "battle/actors/BackgroundManager.h"
#include "battle/actors/BattleUnitManager.h"
#include "battle/actors/BattleViewportController.h"
#include "battle/actors/BulletManager.h"
#include "battle/actors/EffectManager.h"
#include "battle/actors/FighterAddOns.h"
#include "battle/actors/ItemManager.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/core/BattleBullet.h"
#include "battle/core/BattleCoreTypes.h"
#include "battle/core/BattleEntity.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/BattleUnitPool.h"
#include "battle/core/BulletPool.h"
#include "battle/core/BulletUpdater.h"
#include "battle/core/EffectPool.h"
#include "battle/core/Emitter.h"
#include "battle/core/EmittingSystem.h"
#include "battle/core/GameTimer.h"
#include "battle/core/ItemPool.h"
#include "config/BaseConfig.h"
#include "config/BattleBuffDef.h"
#include "config/BattleUnitConfig.h"
#include "config/StageConfig.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/core/CountAllocations.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "foundation/CameraShake.h"
#include "foundation/FoundationTypes.h"
#include "foundation/GameContext.h"
#include "foundation/ImageEffects.h"
#include "foundation/LayerUtil.h"
#include "foundation/ResourceManager.h"
#include "stage/BattleData.h"
#include "stage/StageController.h"
#include "stage/StageWeatherHandler.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int32_t kEnemies = 50;
constexpr const char* kEnemyUnit = "SampleGunship";  // four parts each
constexpr int32_t kPickUps = 100;
constexpr const char* kMapScene = "map_sample_01";
constexpr int32_t kPickUpItem = 1007;  // a pick-up of the sample item table
constexpr int32_t kPlayerLayer = 8;
constexpr int32_t kEnemyLayer = 9;
constexpr int32_t kEnemyBulletLayer = 10;
constexpr int32_t kPlayerBulletLayer = 11;
constexpr float kBulletSpeed = 3.0f;
constexpr float kBulletTurn = 90.0f;  // degrees a second: the bullets circle and stay in view
constexpr double kGoalNs = 1e6;       // 10,000 live bullets in 1 ms a frame
constexpr int64_t kGoalBullets = 10000;

using Clock = std::chrono::steady_clock;

// With BENCH_ALLOC_TRACE set in the environment, every allocation of a timed step prints its call stack to
// stderr (as binary(+offset) lines, for addr2line or gdb's "info symbol"), to find what a warmed frame
// still allocates.
void PrintAllocationStack() {
    void* frames[32];
    const int n = backtrace(frames, 32);
    static constexpr char kHead[] = "--- allocation in a timed step\n";
    if (write(2, kHead, sizeof kHead - 1) < 0) return;
    backtrace_symbols_fd(frames, n, 2);
}
engine::AllocationCounter::Hook AllocationTraceHook() {
    static const bool on = [] {
        if (std::getenv("BENCH_ALLOC_TRACE") == nullptr) return false;
        void* warm[1];
        backtrace(warm, 1);  // loads the unwinder now, so the hook itself never allocates
        return true;
    }();
    return on ? &PrintAllocationStack : nullptr;
}
double Ns(Clock::duration d) {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count());
}

std::string ConfigText(const std::string& key) {
    auto* text = engine::AssetCatalog::LoadAsset<engine::TextAsset>("Config_QUILLON/" + key);
    return text != nullptr ? std::string(text->text()) : std::string();
}

template <class Pool, class Set>
void FillPool(Pool* pool, const char* setAddress) {
    if (pool == nullptr) return;
    pool->InitAssetSet(engine::AssetCatalog::LoadAsset<Set>(setAddress));
    pool->RegisterAllPrefabs();
}

// A gun of one side: a part under a hidden unit whose pattern gives its bullets their turn.
struct Gun {
    Gun(const char* name, int32_t bulletLayer, engine::GameObject* prefab) : layer(bulletLayer) {
        engine::GameObject* unitGo = engine::GameObject::Create(name);
        unitGo->transform()->SetPosition({0.0f, 0.0f, 200.0f});  // out of every part's reach
        engine::GameObject* partGo = engine::GameObject::Create("Part");
        partGo->transform()->SetParent(unitGo->transform(), false);
        engine::GameObject* gunGo = engine::GameObject::Create("Gun");
        gunGo->transform()->SetParent(partGo->transform(), false);
        auto* system = gunGo->AddComponent<EmittingSystem>();
        auto* entity = partGo->AddComponent<BattleEntity>();
        entity->m_EmittingSysList = {engine::Ptr<engine::MonoBehaviour>(system)};
        auto* unit = unitGo->AddComponent<BattleUnit>();
        preset.m_emitterQueues.resize(1);
        EmitterParams::Param& p = preset.m_emitterQueues[0].m_emitParam;
        p.m_bulletPrefab = prefab;
        p.m_useTurn = true;
        p.m_turnParam.m_accelerationSpeed = kBulletTurn;
        system->m_preset = &preset;
        system->Init(unit, entity, nullptr);
        emitter = system->emitters()[0].get();
    }
    void Shoot(const engine::Vector3& at, float angle) {
        BattleBullet* b = emitter->GetBullet(at, false);
        emitter->ShotBullet(b, kBulletSpeed, angle, 0.0f, false, nullptr, 0.0f, false, nullptr, false, 0.0f,
                            0.0f, false);
        b->SetLayer(layer);
    }
    EmittingSystemPreset preset;
    Emitter* emitter = nullptr;
    int32_t layer;
};

struct BattleFrame {
    explicit BattleFrame(int64_t bullets) : target(bullets) {
        engine::Debug::SetEcho(false);
        SingletonMono<GameTimer>::ResetStatics();
        engine::RegisterRenderTypes();
        engine::RegisterCameraTypes();
        engine::RegisterAudioTypes();
        engine::RegisterPhysicsTypes();
        RegisterFoundationTypes();
        RegisterBattleCoreTypes();
        RegisterBattleActorTypes();
        RegisterStageWeatherTypes();
        RegisterStageControllerTypes();
        engine::Random::InitState(5);
        engine::Physics::SetAutoSimulation(false);
        engine::Application::SetTargetFrameRate(60);
        engine::LayerMask::SetLayerName(kPlayerLayer, std::string(LayerUtil::PLAYER));
        engine::LayerMask::SetLayerName(kEnemyLayer, std::string(LayerUtil::ENEMY));
        engine::LayerMask::SetLayerName(kEnemyBulletLayer, std::string(LayerUtil::ENEMY_BULLET));
        engine::LayerMask::SetLayerName(kPlayerBulletLayer, std::string(LayerUtil::PLAYER_BULLET));
        engine::Physics::IgnoreLayerCollision(kPlayerLayer, kPlayerBulletLayer);
        engine::Physics::IgnoreLayerCollision(kEnemyLayer, kEnemyBulletLayer);
        engine::Physics::IgnoreLayerCollision(kPlayerBulletLayer, kPlayerBulletLayer);
        engine::Physics::IgnoreLayerCollision(kEnemyBulletLayer, kEnemyBulletLayer);
        engine::Physics::IgnoreLayerCollision(kEnemyBulletLayer, kPlayerBulletLayer);
        engine::Physics::IgnoreLayerCollision(kEnemyLayer, kEnemyLayer);
        // The program's asset layer over the catalog.
        AAResources::Install();
        if (!engine::AssetCatalog::Initialize(ARCLANE_BENCH_SOURCE_DIR "/content")) return;

        // The tables the battle's configuration facade reads.
        auto base = std::make_shared<BaseConfig>();
        const std::string empty = R"({"array": []})";
        base->FromJson(ConfigText("item_def"), empty, empty, empty, empty, empty, empty);
        GameContext::Register<BaseConfig>(base);
        auto units = std::make_shared<BattleUnitConfig>();
        units->FromJson(ConfigText("entity_property"), ConfigText("entity_property_levels"));
        GameContext::Register<BattleUnitConfig>(units);
        GameContext::Register<StageConfig>(std::make_shared<StageConfig>());
        GameContext::Register<BattleBuffConfig>(std::make_shared<BattleBuffConfig>());

        engine::SceneManager::LoadScene("BattleScene", engine::LoadSceneMode::Additive);
        for (int i = 0; i < 5 && StageController::Instance() == nullptr; ++i) host.Step(kDt);
        stage = StageController::Instance();
        if (stage == nullptr) return;
        stage->InitFramework();
        FillPool<BattleUnitPool, BattleUnitAssetSet>(stage->unitPool(), "BattleAssetSet/BattleUnitAssetSet");
        stage->unitPool()->RegisterPrefab("Fighter_2");
        stage->unitPool()->RegisterPrefab(kEnemyUnit);
        FillPool<BulletPool, BulletAssetSet>(stage->bulletPool(), "BattleAssetSet/BulletAssetSet");
        FillPool<EffectPool, EffectAssetSet>(stage->effectPool(), "BattleAssetSet/EffectAssetSet");
        FillPool<ItemPool, ItemAssetSet>(stage->itemPool(), "BattleAssetSet/ItemAssetSet");
        // Each template pre-pooled with its set's initial count, as the stage's load does for its battle.
        for (engine::Coroutine pooling :
             {stage->StartCoroutine(stage->bulletPool()->CreateAllObjectsPool(nullptr, 0)),
              stage->StartCoroutine(stage->effectPool()->CreateAllObjectsPool(nullptr, 0))})
            for (int i = 0; i < 600 && pooling.IsRunning(); ++i) host.Step(kDt);
        engine::Camera* camera = stage->mainCamera();
        viewport = stage->vpController();
        viewport->Init(stage, nullptr, camera, camera->GetComponent<CameraShake>(),
                       camera->GetComponent<CustomBloom>(), stage->battlePlane, stage->bgMapPosy());
        // The sample map, laid ahead of the view and running, as the stage's load leaves it.
        background = stage->bgManager();
        if (background != nullptr) {
            MapSettings settings;
            settings.mapSceneName = kMapScene;
            engine::Coroutine loading =
                stage->StartCoroutine(background->InitAsync(stage, settings, nullptr, 0));
            for (int i = 0; i < 600 && loading.IsRunning(); ++i) host.Step(kDt);
            background->SetBattlePlane(camera, stage->battlePlane);
            viewport->ToFlyState();
            background->InitTiles(viewport->tileViewBtm.z, viewport->tileViewTop.z - viewport->tileViewBtm.z);
            background->SetRun(true);
            if (background->mapLoadFailed || background->curTiles().empty()) return;
        }
        stage->SetManagersPause(false);
        stage->EnterState(StageState::Normal);
        timer = GameTimer::instance();
        timer->SetDeltaTimeType(TIME::FIXED_DELTA_TIME);

        // The fighter with its add-ons, shooting, collecting what comes near.
        fighter = stage->CreatePlayerUnit("Fighter_2");
        if (fighter != nullptr) {
            fighter->SetState(BattleUnit::State::Normal);
            fighter->SetFlyingState(FlyingState::Battling);
            fighter->transform()->SetPosition({0.0f, 0.0f, -4.0f});
            // What the stage's own fighter set-up leaves behind, so its update steps the viewport and
            // keeps the pick-ups flying to the fighter.
            if (EmittingUpdater* emitting = stage->mEmittingUpdater())
                emitting->player = fighter->curEntity();
            stage->battleData->InitPlayer(fighter);
            viewport->SetPlayer(fighter);
            stage->playerInited = true;
            stage->itemManager()->SetTarget(fighter->transform(), 1.0f);
            fighter->SetShooting(true);
            // Hits are still found and dealt; only its HP stays, so the frame's load never ends in revival.
            fighter->m_Invincible = true;
        }
        // The enemies, spread over the upper field, firing.
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> x(-4.0f, 4.0f), z(2.0f, 9.0f);
        for (int32_t i = 0; i < kEnemies; ++i) {
            BattleUnit* u = stage->CreateUnit(BattleObjectId(0, i + 1, -1, -1), BattleObjectNodePath::Root(),
                                              kEnemyUnit, 1, BattleUnitProperty(0, 0, true));
            if (u == nullptr) continue;
            stage->unitManager()->AddUnit(u);
            u->SetState(BattleUnit::State::Normal);
            u->transform()->SetPosition({x(rng), 0.0f, z(rng)});
            u->SetShooting(true);
            enemies.push_back(u);
        }
        // A counted enemy out of every bullet's reach holds the wave open: without a stage selected the
        // wave has nothing else to wait for, and the state machine would clear it at once.
        if (BattleUnit* holder =
                stage->CreateUnit(BattleObjectId(0, kEnemies + 1, -1, -1), BattleObjectNodePath::Root(),
                                  kEnemyUnit, 1, BattleUnitProperty(0, 0, false))) {
            stage->unitManager()->AddUnit(holder);
            holder->SetState(BattleUnit::State::Normal);
            holder->transform()->SetPosition({0.0f, 0.0f, 400.0f});
            stage->stageCurUnit.emplace_back(holder);
            waveHolder = holder;
        }
        engine::GameObject* prefab = engine::GameObject::CreateTemplate("BenchBullet");
        auto* sphere = prefab->AddComponent<engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(0.15f);
        prefab->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        prefab->AddComponent<BattleBullet>();
        stage->bulletPool()->RegisterPrefab(prefab);
        // The guns' parts are not set up by a unit, so they answer core id 0: the battle's pool and updaters
        // are found there too, and their bullets join the battle's own.
        MulticoreMono<BulletPool>::Register(0, stage->bulletPool());
        MulticoreMono<BulletUpdater>::Register(0, stage->mBulletUpdater());
        MulticoreMono<EmittingUpdater>::Register(0, stage->mEmittingUpdater());
        // Registering sets the core id: the battle's own id is put back.
        MulticoreMono<BulletPool>::Register(stage->id(), stage->bulletPool());
        MulticoreMono<BulletUpdater>::Register(stage->id(), stage->mBulletUpdater());
        MulticoreMono<EmittingUpdater>::Register(stage->id(), stage->mEmittingUpdater());
        playerGun = std::make_unique<Gun>("PlayerGun", kPlayerBulletLayer, prefab);
        enemyGun = std::make_unique<Gun>("EnemyGun", kEnemyBulletLayer, prefab);
        TopUp();
        ok = true;
    }
    ~BattleFrame() {
        MulticoreMono<BulletPool>::Register(0, nullptr);
        MulticoreMono<BulletUpdater>::Register(0, nullptr);
        MulticoreMono<EmittingUpdater>::Register(0, nullptr);
        if (stage != nullptr) stage->Clear();
        GameContext::Unregister<BaseConfig>();
        GameContext::Unregister<BattleUnitConfig>();
        GameContext::Unregister<StageConfig>();
        GameContext::Unregister<BattleBuffConfig>();
        Veltrane::ResourceManager::SetAssetLayer(nullptr);
        SingletonMono<GameTimer>::ResetStatics();
    }

    int64_t LiveBullets() const { return stage->mBulletUpdater()->activeBulletCount(); }
    int32_t LivePickUps() const { return stage->itemManager()->itemCount(); }

    // Brings the bullets (both sides alike) and the pick-ups back to their counts.
    void TopUp() {
        std::uniform_real_distribution<float> x(-4.5f, 4.5f), z(-8.0f, 10.0f), angle(0.0f, 360.0f);
        for (int64_t i = LiveBullets(); i < target; ++i)
            (i % 2 == 0 ? *playerGun : *enemyGun).Shoot({x(rng), 0.0f, z(rng)}, angle(rng));
        QVConfig::ItemDropBundle bundle;
        bundle.itemId = kPickUpItem;
        bundle.itemCount = 1;
        for (int32_t i = LivePickUps(); i < kPickUps; ++i)
            stage->itemManager()->Drop(0, {&bundle, 1}, {x(rng), 0.0f, z(rng) + 4.0f},
                                       QVConfig::ItemDropScene::Normal);
    }

    // One frame of the battle as the timed runs step it, the top-up first.
    void StepBattle() {
        TopUp();
        engine::Physics::Simulate(kDt);
        stage->Update();
        timer->Step();
    }
    // Frames until the battle is warm: its pools, buffers and maps have met the busiest moment of the
    // patterns, seen as kQuietFrames frames in a row that allocate nothing (at most kMostWarmFrames).
    // Answers the frames it took.
    int32_t WarmUp() {
        constexpr int32_t kQuietFrames = 120, kMostWarmFrames = 1200;
        int32_t frames = 0;
        for (int32_t quiet = 0; quiet < kQuietFrames && frames < kMostWarmFrames; ++frames) {
            const engine::AllocationCounter::Scope counted;
            StepBattle();
            quiet = counted.Taken() == 0 ? quiet + 1 : 0;
        }
        return frames;
    }

    // The floor's bullets of both sides, the enemy parts' boxes (which the fighter's bullets meet) and the
    // fighter's (which the enemies' bullets meet), made once the battle is set up.
    void MakeFloor() {
        std::uniform_real_distribution<float> x(-4.5f, 4.5f), z(-8.0f, 10.0f), angle(0.0f, 360.0f);
        std::mt19937 floorRng(13);
        for (int64_t i = 0; i < LiveBullets(); ++i)
            (i % 2 == 0 ? floorPlayer : floorEnemy)
                .Add(x(floorRng), z(floorRng), angle(floorRng), kBulletSpeed, kBulletTurn, kDt);
        auto boxesOf = [](BattleUnit* u, std::vector<benchfloor::Box>& into) {
            for (BattleEntity* e : u->gameObject()->GetComponentsInChildren<BattleEntity>(true))
                for (const auto& c : e->colliders())
                    if (const engine::Collider* collider = c.get()) {
                        const engine::Bounds b = collider->bounds();
                        into.push_back({b.center.x, b.center.z, std::max(b.extents.x, b.extents.z)});
                    }
        };
        for (BattleUnit* u : enemies) boxesOf(u, floorParts);
        if (fighter != nullptr) boxesOf(fighter, floorFighter);
    }
    // One frame of the floor; answers the contacts it holds.
    size_t StepFloor(const benchfloor::Motion& motion) {
        const size_t touching =
            playerContacts.Step(floorPlayer.xs(), floorPlayer.zs(), floorPlayer.alives(), floorParts)
                .touching +
            enemyContacts.Step(floorEnemy.xs(), floorEnemy.zs(), floorEnemy.alives(), floorFighter).touching;
        floorPlayer.Step(motion);
        floorEnemy.Step(motion);
        return touching;
    }
    benchfloor::DenseBullets floorPlayer, floorEnemy;
    std::vector<benchfloor::Box> floorParts, floorFighter;
    benchfloor::DenseContacts playerContacts{0.15f, 6.0f, 12.0f}, enemyContacts{0.15f, 6.0f, 12.0f};

    engine::Engine host;
    int64_t target;
    std::mt19937 rng{3};
    bool ok = false;
    StageController* stage = nullptr;
    BattleViewportController* viewport = nullptr;
    BackgroundManager* background = nullptr;
    GameTimer* timer = nullptr;
    PlayerAircraft* fighter = nullptr;
    std::vector<BattleUnit*> enemies;
    BattleUnit* waveHolder = nullptr;
    std::unique_ptr<Gun> playerGun, enemyGun;
};

// Counters both runs report.
// The live population summed over the frames, sampled after each top-up.
struct Load {
    double bullets = 0, pickUps = 0, effects = 0;
    void Take(const BattleFrame& battle) {
        bullets += static_cast<double>(battle.LiveBullets());
        pickUps += battle.LivePickUps();
        effects += static_cast<double>(battle.stage->effectManager()->curEffectList().size());
    }
};

void ReportLoad(benchmark::State& state, const BattleFrame& battle, double frameNs, const Load& load) {
    const double liveBullets = load.bullets, livePickUps = load.pickUps, liveEffects = load.effects;
    double liveParts = 0;
    for (BattleUnit* u : battle.enemies)
        liveParts += static_cast<double>(u->gameObject()->GetComponentsInChildren<BattleEntity>(true).size());
    const double frames = static_cast<double>(state.iterations());
    state.counters["frame_ns"] = frameNs;
    state.counters["live_bullets"] = liveBullets / frames;
    state.counters["live_pickups"] = livePickUps / frames;
    state.counters["live_effects"] = liveEffects / frames;
    int32_t alive = 0;
    for (BattleUnit* u : battle.enemies)
        if (engine::IsAlive(u) && !u->IsDied() && !u->IsDestroying()) ++alive;
    state.counters["enemy_units"] = static_cast<double>(battle.enemies.size());
    state.counters["enemy_units_alive"] = alive;
    state.counters["enemy_parts"] = liveParts;
    state.counters["map_tiles"] = static_cast<double>(battle.background->curTiles().size());
    // The goal scaled to the live bullets (the fighter's and the enemies' own fire comes on top of the
    // topped-up count): below 1 is within it.
    const double goalNs = kGoalNs * (liveBullets / frames) / static_cast<double>(kGoalBullets);
    state.counters["over_goal"] = frameNs / goalNs;
}

// The frame as the game runs it: trigger contacts, the stage controller's update, the shot timer.
void BM_BattleFrame(benchmark::State& state) {
    const int64_t n = state.range(0);
    BattleFrame battle(n);
    if (!battle.ok) {
        state.SkipWithError("the battle scene did not set up");
        return;
    }
    enum Step { Physics, Stage, ShotTimer, Steps };
    static constexpr const char* kNames[Steps] = {"physics", "stage_update", "shot_timer"};
    double ns[Steps] = {};
    Load load;
    const int32_t warmFrames = battle.WarmUp();
    // The heap allocations of the timed steps (the top-up's shots are outside them).
    uint64_t allocations = 0;
    const engine::AllocationCounter::Hook traceHook = AllocationTraceHook();
    for (auto _ : state) {
        battle.TopUp();
        load.Take(battle);
        const engine::AllocationCounter::Scope counted;
        engine::AllocationCounter::SetHook(traceHook);
        const auto t0 = Clock::now();
        engine::Physics::Simulate(kDt);
        const auto t1 = Clock::now();
        battle.stage->Update();
        const auto t2 = Clock::now();
        battle.timer->Step();
        const auto t3 = Clock::now();
        engine::AllocationCounter::SetHook(nullptr);
        allocations += counted.Taken();
        ns[Physics] += Ns(t1 - t0);
        ns[Stage] += Ns(t2 - t1);
        ns[ShotTimer] += Ns(t3 - t2);
        if (battle.stage->GetCurrState() != StageState::Normal) {
            state.SkipWithError(("the stage left the Normal state for " +
                                 std::to_string(static_cast<int>(battle.stage->GetCurrState())))
                                    .c_str());
            return;
        }
    }
    double total = 0;
    for (double v : ns) total += v;
    for (int s = 0; s < Steps; ++s)
        state.counters[std::string(kNames[s]) + "_share"] = total > 0 ? ns[s] / total : 0.0;
    const double frames = static_cast<double>(state.iterations());
    ReportLoad(state, battle, total / frames, load);
    // The floor over as many frames, after the timed run so neither warms the other's caches.
    battle.MakeFloor();
    const benchfloor::Motion motion{-6.0f, -12.0f, 6.0f, 12.0f, kDt};
    const auto f0 = Clock::now();
    size_t touching = 0;
    for (int64_t i = 0; i < state.iterations(); ++i) {
        touching += battle.StepFloor(motion);
    }
    const double floorNs = Ns(Clock::now() - f0) / frames;
    benchmark::DoNotOptimize(touching);
    const double bullets = load.bullets / frames;
    state.counters["ns_per_bullet"] = bullets > 0 ? total / frames / bullets : 0.0;
    state.counters["floor_ns_per_bullet"] = bullets > 0 ? floorNs / bullets : 0.0;
    state.counters["over_floor"] = floorNs > 0 ? total / frames / floorNs : 0.0;
    state.counters["floor_parts"] = static_cast<double>(battle.floorParts.size());
    state.counters["floor_contacts"] = static_cast<double>(touching) / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["warm_frames"] = warmFrames;
    state.counters["contacts"] = static_cast<double>(engine::PhysicsWorld::Get().contactCount());
    // The last step's balls placed from the bullet store's records, and of those the ones placed from what
    // the step kept of them (without reading their colliders).
    state.counters["fed_balls"] = static_cast<double>(engine::PhysicsWorld::Get().fedBallCount());
    state.counters["kept_balls"] = static_cast<double>(engine::PhysicsWorld::Get().keptBallCount());
}
BENCHMARK(BM_BattleFrame)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

// The stage controller's managers stepped one by one in its order: where inside its update the time goes.
void BM_BattleFrameSteps(benchmark::State& state) {
    const int64_t n = state.range(0);
    BattleFrame battle(n);
    if (!battle.ok) {
        state.SkipWithError("the battle scene did not set up");
        return;
    }
    // The shot timer's step in its two halves: the bullets' step, then the patterns' (the emitters
    // taking bullets from the pool and shooting them).
    enum Step {
        Physics,
        Background,
        Effects,
        PickUps,
        Bullets,
        Units,
        Viewport,
        BulletStep,
        Patterns,
        Steps
    };
    static constexpr const char* kNames[Steps] = {"physics",  "map",          "effects",
                                                  "pickups",  "bullet_mgr",   "units",
                                                  "viewport", "shot_bullets", "shot_patterns"};
    double ns[Steps] = {};
    Load load;
    ItemManager* items = battle.stage->itemManager();
    BulletManager* bullets = battle.stage->bulletManager();
    BattleUnitManager* units = battle.stage->unitManager();
    BulletUpdater* updater = battle.stage->mBulletUpdater();
    EmittingUpdater* patterns = battle.stage->mEmittingUpdater();
    for (auto _ : state) {
        battle.TopUp();
        load.Take(battle);
        const auto t0 = Clock::now();
        engine::Physics::Simulate(kDt);
        const auto t1a = Clock::now();
        const engine::Vector3 at =
            battle.fighter != nullptr ? battle.fighter->transform()->position() : engine::Vector3{};
        battle.background->UpdateState(kDt, at);
        updater->SetBattleForwardSpeed(battle.background->currSpeed());
        const auto t1 = Clock::now();
        battle.stage->effectManager()->UpdateState(kDt, battle.background->currMileage);
        const auto t2 = Clock::now();
        items->UpdateState(kDt);
        const auto t3 = Clock::now();
        bullets->UpdateState(kDt);
        const auto t4 = Clock::now();
        units->UpdateState(kDt, battle.background->currMileage);
        const auto t5 = Clock::now();
        battle.viewport->UpdateState(kDt);
        const auto t6 = Clock::now();
        // The timer's one pair, stepped as its Step does (its totals stand still in this run).
        const float dt = battle.timer->deltaTime();
        updater->UpdateBullets(dt);
        const auto t7 = Clock::now();
        patterns->UpdateShots(dt);
        const auto t8 = Clock::now();
        ns[Physics] += Ns(t1a - t0);
        ns[Background] += Ns(t1 - t1a);
        ns[Effects] += Ns(t2 - t1);
        ns[PickUps] += Ns(t3 - t2);
        ns[Bullets] += Ns(t4 - t3);
        ns[Units] += Ns(t5 - t4);
        ns[Viewport] += Ns(t6 - t5);
        ns[BulletStep] += Ns(t7 - t6);
        ns[Patterns] += Ns(t8 - t7);
    }
    double total = 0;
    for (double v : ns) total += v;
    for (int s = 0; s < Steps; ++s)
        state.counters[std::string(kNames[s]) + "_share"] = total > 0 ? ns[s] / total : 0.0;
    ReportLoad(state, battle, total / static_cast<double>(state.iterations()), load);
}
BENCHMARK(BM_BattleFrameSteps)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

// The whole engine frame around the battle, as the program steps it: every script's update (the stage
// controller's and the shot timer's among them), the fixed steps with the physics, the late updates.
void BM_EngineFrame(benchmark::State& state) {
    const int64_t n = state.range(0);
    BattleFrame battle(n);
    if (!battle.ok) {
        state.SkipWithError("the battle scene did not set up");
        return;
    }
    engine::Physics::SetAutoSimulation(true);
    double ns = 0;
    Load load;
    for (auto _ : state) {
        battle.TopUp();
        load.Take(battle);
        const auto t0 = Clock::now();
        battle.host.Step(kDt);
        ns += Ns(Clock::now() - t0);
    }
    engine::Physics::SetAutoSimulation(false);
    const double frames = static_cast<double>(state.iterations());
    ReportLoad(state, battle, ns / frames, load);
    state.counters["ns_per_bullet"] = load.bullets > 0 ? ns / load.bullets : 0.0;
}
BENCHMARK(BM_EngineFrame)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
