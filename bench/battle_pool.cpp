// Cost of the battle pool's steady traffic: a frame hands out a batch of bullets and takes the batch of
// the frame before back, with thousands resting in the pool; reported per object handed out. The floor
// beside it switches the same objects on and off without the pool's scan and bookkeeping.
#include <benchmark/benchmark.h>

#include <vector>

#include "battle/core/GameMonoPool.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

namespace {

class BenchPool : public GameMonoPool<ReusableMono, BenchPool> {
    ENGINE_COMPONENT(BenchPool)
};

// A pool holding `pooled` released bullets of one template.
struct PooledBullets {
    explicit PooledBullets(int64_t pooled) {
        engine::Debug::SetEcho(false);
        prefab = engine::GameObject::CreateTemplate("Bullet");
        prefab->AddComponent<engine::SphereCollider>();
        prefab->AddComponent<engine::MeshRenderer>();
        prefab->AddComponent<ReusableMono>();
        pool = engine::GameObject::Create("Pool")->AddComponent<BenchPool>();
        pool->CreatePool(prefab, static_cast<int32_t>(pooled));
    }
    engine::Engine host;
    engine::GameObject* prefab = nullptr;
    BenchPool* pool = nullptr;
};

void BM_PoolHandOut(benchmark::State& state) {
    const int64_t batch = state.range(1);
    PooledBullets set(state.range(0));
    BenchPool* pool = set.pool;
    engine::GameObject* prefab = set.prefab;
    std::vector<ReusableMono*> live, previous;
    live.reserve(static_cast<size_t>(batch));
    previous.reserve(static_cast<size_t>(batch));
    for (auto _ : state) {
        for (int64_t i = 0; i < batch; ++i) live.push_back(pool->Get(prefab, engine::Vector3::zero(), false));
        for (ReusableMono* r : previous) pool->Release(r, false);
        previous.swap(live);
        live.clear();
    }
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(batch) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["pooled_after"] = pool->GetActiveObjectCount(prefab);
}
BENCHMARK(BM_PoolHandOut)
    ->Args({1000, 100})
    ->Args({10000, 500})
    ->Args({30000, 1000})
    ->Unit(benchmark::kMicrosecond);

// The floor: the same switching of the same objects, found by index.
void BM_SwitchOnlyFloor(benchmark::State& state) {
    const int64_t pooled = state.range(0);
    const int64_t batch = state.range(1);
    PooledBullets set(pooled);
    BenchPool* pool = set.pool;
    engine::GameObject* prefab = set.prefab;
    std::vector<ReusableMono*> all;
    for (int64_t i = 0; i < pooled; ++i) all.push_back(pool->Get(prefab, engine::Vector3::zero(), false));
    for (ReusableMono* r : all) pool->Release(r, false);
    size_t at = 0;
    for (auto _ : state) {
        for (int64_t i = 0; i < batch; ++i) {
            ReusableMono* r = all[at];
            r->OnRetrieve();
            r->OnRelease();
            at = (at + 1) % all.size();
        }
    }
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(batch) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SwitchOnlyFloor)
    ->Args({1000, 100})
    ->Args({10000, 500})
    ->Args({30000, 1000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
