// Cost of the engine's Update dispatch: one frame over 10,000 objects, reported per object, with the heap
// allocations of a warmed frame (none are expected).
#include <benchmark/benchmark.h>

#include "engine/core/AllocationCounter.h"
#include "engine/core/CountAllocations.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

class Spinner : public engine::MonoBehaviour {
    ENGINE_COMPONENT(Spinner)
public:
    float angle = 0.0f;
    void Update() override { angle += 1.0f; }
};

class Idle : public engine::MonoBehaviour {
    ENGINE_COMPONENT(Idle)
};

void BM_UpdateDispatch(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    engine::Engine engine;
    const int64_t count = state.range(0);
    for (int64_t i = 0; i < count; ++i) {
        auto* go = engine::GameObject::Create("obj");
        go->AddComponent<Spinner>();
        go->AddComponent<Idle>();  // no Update: must cost nothing per frame
    }
    engine.Step(1.0f / 60.0f);  // Start
    const engine::AllocationCounter::Scope counted;
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.counters["allocs_per_frame"] =
        static_cast<double>(counted.Taken()) / static_cast<double>(state.iterations());
    // Shown as seconds per object (for example "3.1ns").
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(count) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
