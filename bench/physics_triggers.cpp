// Cost of the physics step with a battle's worth of triggers: 5,000 small moving bullets against 200
// larger parts, reported per collider per step. The bullets are moved between steps, outside the timing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr int32_t kPartLayer = 11;
constexpr int32_t kBulletLayer = 12;
constexpr float kHalfWidth = 5.5f;
constexpr float kHalfDepth = 10.0f;

int64_t g_enters = 0;

class HitCounter : public engine::MonoBehaviour {
    ENGINE_COMPONENT(HitCounter)
public:
    void OnTriggerEnter(engine::Collider*) override { ++g_enters; }
};

struct Bullet {
    engine::Transform* transform;
    engine::Vector3 velocity;
};

// range(0): bullets; range(1): parts; range(2): 1 when bullets may also meet bullets (no matrix help);
// range(3): part width in tenths of a unit (15: the parts cover the field twice over, a worst case).
void BM_TriggerStep(benchmark::State& state) {
    engine::Debug::SetEcho(false);
    engine::Engine engine;
    engine::Physics::SetAutoSimulation(false);
    engine::Physics::IgnoreLayerCollision(kPartLayer, kPartLayer);
    if (state.range(2) == 0) engine::Physics::IgnoreLayerCollision(kBulletLayer, kBulletLayer);

    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-kHalfWidth, kHalfWidth), z(-kHalfDepth, kHalfDepth),
        speed(-6.0f, 6.0f);
    for (int64_t i = 0; i < state.range(1); ++i) {
        auto* go = engine::GameObject::Create("part");
        go->SetLayer(kPartLayer);
        go->transform()->SetPosition({x(rng), 0.0f, z(rng)});
        const float w = static_cast<float>(state.range(3)) * 0.1f;
        go->AddComponent<engine::BoxCollider>()->SetSize({w, 1.0f, w});
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<HitCounter>();
    }
    std::vector<Bullet> bullets;
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto* go = engine::GameObject::Create("bullet");
        go->SetLayer(kBulletLayer);
        go->transform()->SetPosition({x(rng), 0.0f, z(rng)});
        auto* c = go->AddComponent<engine::SphereCollider>();
        c->SetRadius(0.12f);
        c->SetIsTrigger(true);
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        bullets.push_back({go->transform(), {speed(rng) * 0.2f, 0.0f, speed(rng)}});
    }

    constexpr float dt = 1.0f / 60.0f;
    size_t contacts = 0;
    g_enters = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (Bullet& b : bullets) {
            engine::Vector3 p = b.transform->position() + b.velocity * dt;
            if (p.z > kHalfDepth) p.z -= 2.0f * kHalfDepth;
            if (p.z < -kHalfDepth) p.z += 2.0f * kHalfDepth;
            if (p.x > kHalfWidth || p.x < -kHalfWidth) b.velocity.x = -b.velocity.x;
            b.transform->SetPosition(p);
        }
        state.ResumeTiming();
        engine::Physics::Simulate(dt);
        contacts += engine::PhysicsWorld::Get().contactCount();
    }
    const double colliders = static_cast<double>(state.range(0) + state.range(1));
    // Shown as seconds per collider per step (for example "95ns").
    state.counters["per_collider"] =
        benchmark::Counter(colliders * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["contacts"] = static_cast<double>(contacts) / static_cast<double>(state.iterations());
    state.counters["enters"] = static_cast<double>(g_enters) / static_cast<double>(state.iterations());
    state.counters["grid_entries"] =
        static_cast<double>(engine::PhysicsWorld::Get().broadPhase().entryCount());
}
BENCHMARK(BM_TriggerStep)
    ->Args({5000, 200, 0, 15})
    ->Args({5000, 200, 1, 15})
    ->Args({5000, 200, 0, 6})
    ->Args({1000, 200, 0, 15})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
