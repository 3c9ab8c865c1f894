// Cost of the physics step with a battle's worth of triggers: small moving bullets against 200 larger
// parts, reported per collider per step, beside the floor of BulletFloor.h: the same spheres tested against
// the same boxes (and one another, where they meet) by flat loops over uniform grids, with no engine
// objects, the pairs then merged with the last step's to tell enters and exits, as the engine's step does.
// The engine runs twice: with the bullets in the general grid, and with their balls marked for the step's
// bullet pass (as the battle's bullets are). The bullets are moved between steps, outside the timing, in
// all three. Each side takes one step before the timing, so the enters counted are those of steps in
// flight, not the first step's every touching pair. The run ends with a table of the costs, their ratios
// to the floor and the pair enters each counted a step (part against bullet and bullet against bullet).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "BulletFloor.h"
#include "RunsByName.h"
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
constexpr float kBulletRadius = 0.12f;
constexpr float kDt = 1.0f / 60.0f;

// Enters heard by parts (once a pair), and by bullets from bullets (twice a pair: both hear it).
int64_t g_partEnters = 0;
int64_t g_bulletHearings = 0;

class HitCounter : public engine::MonoBehaviour {
    ENGINE_COMPONENT(HitCounter)
public:
    void OnTriggerEnter(engine::Collider*) override { ++g_partEnters; }
};

class BulletHitCounter : public engine::MonoBehaviour {
    ENGINE_COMPONENT(BulletHitCounter)
public:
    void OnTriggerEnter(engine::Collider* other) override {
        if (other->gameObject()->layer() == kBulletLayer) ++g_bulletHearings;
    }
};

double PairEnters() { return static_cast<double>(g_partEnters) + static_cast<double>(g_bulletHearings) / 2.0; }

// The scene both sides run: part centres and widths, bullet starts and velocities on the battle plane.
struct Field {
    struct Part {
        float x, z, half;
    };
    struct Bullet {
        float x, z, vx, vz;
    };
    std::vector<Part> parts;
    std::vector<Bullet> bullets;

    // range(0): bullets; range(1): parts; range(3): part width in tenths of a unit (6: parts of an enemy's
    // size on this 11 by 20 field, covering a third of it; 15: the parts cover the field twice over, the
    // worst case).
    explicit Field(const benchmark::State& state) : Field(state.range(0), state.range(1), state.range(3)) {}
    Field(int64_t bulletCount, int64_t partCount, int64_t widthTenths) {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(-kHalfWidth, kHalfWidth), z(-kHalfDepth, kHalfDepth),
            speed(-6.0f, 6.0f);
        const float half = static_cast<float>(widthTenths) * 0.05f;
        for (int64_t i = 0; i < partCount; ++i) parts.push_back({x(rng), z(rng), half});
        for (int64_t i = 0; i < bulletCount; ++i) {
            const float px = x(rng), pz = z(rng);
            const float vx = speed(rng) * 0.2f;
            bullets.push_back({px, pz, vx, speed(rng)});
        }
    }

    // One step of motion: bullets wrap along the depth and bounce off the sides.
    static void Move(Bullet& b) {
        b.x += b.vx * kDt;
        b.z += b.vz * kDt;
        if (b.z > kHalfDepth) b.z -= 2.0f * kHalfDepth;
        if (b.z < -kHalfDepth) b.z += 2.0f * kHalfDepth;
        if (b.x > kHalfWidth || b.x < -kHalfWidth) b.vx = -b.vx;
    }
};

void SetCounters(benchmark::State& state, size_t contacts) {
    const double colliders = static_cast<double>(state.range(0) + state.range(1));
    // Shown as seconds per collider per step (for example "95ns").
    state.counters["per_collider"] =
        benchmark::Counter(colliders * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["contacts"] = static_cast<double>(contacts) / static_cast<double>(state.iterations());
}

// range(0): bullets; range(1): parts; range(2): 1 when bullets may also meet bullets (no matrix help);
// range(3): part width in tenths of a unit. bulletPass: the bullets' balls go through the step's bullet
// pass instead of the general grid.
void RunTriggerStep(benchmark::State& state, bool bulletPass) {
    engine::Debug::SetEcho(false);
    engine::Engine engine;
    engine::Physics::SetAutoSimulation(false);
    engine::Physics::IgnoreLayerCollision(kPartLayer, kPartLayer);
    if (state.range(2) == 0) engine::Physics::IgnoreLayerCollision(kBulletLayer, kBulletLayer);

    Field field(state);
    for (const Field::Part& p : field.parts) {
        auto* go = engine::GameObject::Create("part");
        go->SetLayer(kPartLayer);
        go->transform()->SetPosition({p.x, 0.0f, p.z});
        go->AddComponent<engine::BoxCollider>()->SetSize({2.0f * p.half, 1.0f, 2.0f * p.half});
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<HitCounter>();
    }
    std::vector<engine::Transform*> bullets;
    for (const Field::Bullet& b : field.bullets) {
        auto* go = engine::GameObject::Create("bullet");
        go->SetLayer(kBulletLayer);
        go->transform()->SetPosition({b.x, 0.0f, b.z});
        auto* c = go->AddComponent<engine::SphereCollider>();
        c->SetRadius(kBulletRadius);
        c->SetIsTrigger(true);
        c->SetBulletPass(bulletPass);
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<BulletHitCounter>();
        bullets.push_back(go->transform());
    }

    engine::Physics::Simulate(kDt);
    size_t contacts = 0;
    g_partEnters = 0;
    g_bulletHearings = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (size_t i = 0; i < bullets.size(); ++i) {
            Field::Move(field.bullets[i]);
            bullets[i]->SetPosition({field.bullets[i].x, 0.0f, field.bullets[i].z});
        }
        state.ResumeTiming();
        engine::Physics::Simulate(kDt);
        contacts += engine::PhysicsWorld::Get().contactCount();
    }
    SetCounters(state, contacts);
    state.counters["enters"] = PairEnters() / static_cast<double>(state.iterations());
}

void BM_TriggerStep(benchmark::State& state) { RunTriggerStep(state, false); }
void BM_BulletPass(benchmark::State& state) { RunTriggerStep(state, true); }

void BM_TriggerFloor(benchmark::State& state) {
    Field field(state);
    const bool meet = state.range(2) != 0;
    std::vector<benchfloor::Box> boxes;
    for (const Field::Part& p : field.parts) boxes.push_back({p.x, p.z, p.half});
    std::vector<float> xs(field.bullets.size()), zs(field.bullets.size());
    const std::vector<uint8_t> alive(field.bullets.size(), 1);
    auto place = [&] {
        for (size_t i = 0; i < field.bullets.size(); ++i) {
            xs[i] = field.bullets[i].x;
            zs[i] = field.bullets[i].z;
        }
    };
    benchfloor::DenseContacts floor(kBulletRadius, kHalfWidth, kHalfDepth);
    place();
    floor.Step(xs, zs, alive, boxes, meet);
    size_t contacts = 0, enters = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (Field::Bullet& b : field.bullets) Field::Move(b);
        place();
        state.ResumeTiming();
        const benchfloor::DenseContacts::Counts counts = floor.Step(xs, zs, alive, boxes, meet);
        contacts += counts.touching;
        enters += counts.enters;
    }
    SetCounters(state, contacts);
    state.counters["enters"] = static_cast<double>(enters) / static_cast<double>(state.iterations());
}

void Configurations(benchmark::internal::Benchmark* b) {
    for (int64_t bullets : {1000, 10000, 30000})
        for (int64_t width : {6, 15})
            for (int64_t meet : {0, 1}) b->Args({bullets, 200, meet, width});
    // The layout the trigger step was first measured in: 5,000 bullets among parts of an enemy's size.
    b->Args({5000, 200, 0, 6});
    b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_TriggerStep)->Apply(Configurations);
BENCHMARK(BM_BulletPass)->Apply(Configurations);
BENCHMARK(BM_TriggerFloor)->Apply(Configurations);

}  // namespace

int main(int argc, char** argv) {
    benchsupport::RunsByName reporter;
    if (!reporter.RunAll(argc, argv)) return 1;
    std::printf("\n%-22s %12s %14s %12s %14s %14s %8s %8s %10s %10s\n", "bullets/parts/meet/w", "step (us)",
                "engine (ns/c)", "pass (us)", "pass (ns/c)", "floor (ns/c)", "ratio", "pass/fl", "enters",
                "floor ent");
    const std::string engineName = "BM_TriggerStep/", floorName = "BM_TriggerFloor/", passName = "BM_BulletPass/";
    for (const auto& [name, run] : reporter.results) {
        if (name.rfind(engineName, 0) != 0) continue;
        const std::string args = name.substr(engineName.size());
        const double engine = reporter.Counter(name, "per_collider");
        const double floor = reporter.Counter(floorName + args, "per_collider");
        const double pass = reporter.Counter(passName + args, "per_collider");
        const auto passRun = reporter.results.find(passName + args);
        std::printf("%-22s %12.1f %14.1f %12.1f %14.1f %14.1f %8.1f %8.1f %10.1f %10.1f\n", args.c_str(), run.time(),
                    engine * 1e9, passRun != reporter.results.end() ? passRun->second.time() : 0.0, pass * 1e9,
                    floor * 1e9, floor > 0.0 ? engine / floor : 0.0, floor > 0.0 ? pass / floor : 0.0,
                    reporter.Counter(name, "enters"), reporter.Counter(floorName + args, "enters"));
    }
    return 0;
}
