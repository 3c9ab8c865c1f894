// Cost of the physics step with a battle's worth of triggers: small moving bullets against 200 larger
// parts, reported per collider per step, beside a floor: the same spheres tested against the same boxes by
// a flat loop over a uniform grid, with no engine objects, the pairs then sorted and merged with the last
// step's to tell enters and exits, as the engine's step does. The engine runs twice: with the bullets in
// the general grid, and with their balls marked for the step's bullet pass (as the battle's bullets are).
// The bullets are moved between steps, outside the timing, in all three. The run ends with a table of the
// costs, their ratios to the floor and the enters each counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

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

int64_t g_enters = 0;

class HitCounter : public engine::MonoBehaviour {
    ENGINE_COMPONENT(HitCounter)
public:
    void OnTriggerEnter(engine::Collider*) override { ++g_enters; }
};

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

// The floor: positions in flat arrays, the boxes binned once per step into a uniform grid (each box in
// every cell it reaches, grown by the bullet radius), each bullet tested against the boxes of its cell;
// bullets meeting bullets are binned by a counting sort and tested against their own and the next cells.
class Floor {
public:
    Floor(const Field& field, bool bulletsMeet) : field_(field), bulletsMeet_(bulletsMeet) {
        float largest = 2.0f * kBulletRadius;
        for (const Field::Part& p : field_.parts) largest = std::max(largest, 2.0f * p.half);
        cell_ = largest;
        inv_ = 1.0f / cell_;
        // The field and a margin of one cell all round.
        x0_ = -kHalfWidth - 2.0f * cell_;
        z0_ = -kHalfDepth - 2.0f * cell_;
        nx_ = static_cast<int32_t>((2.0f * kHalfWidth + 4.0f * cell_) * inv_) + 1;
        nz_ = static_cast<int32_t>((2.0f * kHalfDepth + 4.0f * cell_) * inv_) + 1;
        const size_t cells = static_cast<size_t>(nx_) * static_cast<size_t>(nz_);
        boxStart_.resize(cells + 1);
        bulletInv_ = 1.0f / (2.0f * kBulletRadius);
        bnx_ = static_cast<int32_t>((2.0f * kHalfWidth + 4.0f * cell_) * bulletInv_) + 1;
        bnz_ = static_cast<int32_t>((2.0f * kHalfDepth + 4.0f * cell_) * bulletInv_) + 1;
        bulletStart_.resize(static_cast<size_t>(bnx_) * static_cast<size_t>(bnz_) + 1);
        sortedX_.resize(field_.bullets.size());
        sortedZ_.resize(field_.bullets.size());
        bx_.resize(field_.bullets.size());
        bz_.resize(field_.bullets.size());
        bulletOrder_.resize(field_.bullets.size());
        bulletCell_.resize(field_.bullets.size());
    }

    void SetBullets(const std::vector<Field::Bullet>& bullets) {
        for (size_t i = 0; i < bullets.size(); ++i) {
            bx_[i] = bullets[i].x;
            bz_[i] = bullets[i].z;
        }
    }

    // Finds every touching pair; answers how many.
    size_t Step() {
        pairs_.clear();
        BinBoxes();
        const size_t n = bx_.size();
        const float r = kBulletRadius, r2 = r * r;
        // Branch-free: every test writes its pair, and only a hit moves the end past it.
        pairs_.resize(n * 4 + boxes_.size());
        size_t found = 0;
        for (size_t i = 0; i < n; ++i) {
            const float x = bx_[i], z = bz_[i];
            const int32_t c = CellOf(x, z);
            const uint32_t end = boxStart_[c + 1];
            for (uint32_t k = boxStart_[c]; k < end; ++k) {
                const Box& p = boxes_[k];
                const float dx = std::max(std::fabs(x - p.x) - p.half, 0.0f);
                const float dz = std::max(std::fabs(z - p.z) - p.half, 0.0f);
                pairs_[found] = {static_cast<uint32_t>(i), p.id};
                found += dx * dx + dz * dz <= r2 ? 1 : 0;
            }
            if (found + 64 > pairs_.size()) pairs_.resize(pairs_.size() * 2);
        }
        pairs_.resize(found);
        partPairs_ = found;
        if (bulletsMeet_) BulletPairs();
        Track();
        return pairs_.size();
    }
    size_t enters() const { return enters_; }

private:
    struct Pair {
        uint32_t a, b;
    };
    // A box copied into each of its cells, so the test reads one line.
    struct Box {
        float x, z, half;
        uint32_t id;
    };

    int32_t Clamp(int32_t v, int32_t n) const { return v < 0 ? 0 : (v >= n ? n - 1 : v); }
    int32_t CellOf(float x, float z) const {
        const int32_t u = Clamp(static_cast<int32_t>((x - x0_) * inv_), nx_);
        const int32_t v = Clamp(static_cast<int32_t>((z - z0_) * inv_), nz_);
        return v * nx_ + u;
    }

    void BinBoxes() {
        std::fill(boxStart_.begin(), boxStart_.end(), 0u);
        cellsOfBox_.clear();
        for (uint32_t b = 0; b < field_.parts.size(); ++b) {
            const Field::Part& p = field_.parts[b];
            const float reach = p.half + kBulletRadius;
            const int32_t u0 = Clamp(static_cast<int32_t>((p.x - reach - x0_) * inv_), nx_);
            const int32_t u1 = Clamp(static_cast<int32_t>((p.x + reach - x0_) * inv_), nx_);
            const int32_t v0 = Clamp(static_cast<int32_t>((p.z - reach - z0_) * inv_), nz_);
            const int32_t v1 = Clamp(static_cast<int32_t>((p.z + reach - z0_) * inv_), nz_);
            for (int32_t v = v0; v <= v1; ++v)
                for (int32_t u = u0; u <= u1; ++u) {
                    cellsOfBox_.push_back({static_cast<uint32_t>(v * nx_ + u), b});
                    ++boxStart_[static_cast<size_t>(v * nx_ + u) + 1];
                }
        }
        for (size_t c = 1; c < boxStart_.size(); ++c) boxStart_[c] += boxStart_[c - 1];
        boxes_.resize(cellsOfBox_.size());
        cursor_.assign(boxStart_.begin(), boxStart_.end() - 1);
        for (const Pair& e : cellsOfBox_) {
            const Field::Part& p = field_.parts[e.b];
            boxes_[cursor_[e.a]++] = {p.x, p.z, p.half, e.b};
        }
    }

    // Bullets against bullets on a grid of their own, one bullet diameter a cell.
    void BulletPairs() {
        const size_t n = bx_.size();
        std::fill(bulletStart_.begin(), bulletStart_.end(), 0u);
        for (size_t i = 0; i < n; ++i) {
            const int32_t u = Clamp(static_cast<int32_t>((bx_[i] - x0_) * bulletInv_), bnx_);
            const int32_t v = Clamp(static_cast<int32_t>((bz_[i] - z0_) * bulletInv_), bnz_);
            bulletCell_[i] = static_cast<uint32_t>(v * bnx_ + u);
            ++bulletStart_[bulletCell_[i] + 1];
        }
        for (size_t c = 1; c < bulletStart_.size(); ++c) bulletStart_[c] += bulletStart_[c - 1];
        cursor_.assign(bulletStart_.begin(), bulletStart_.end() - 1);
        for (size_t i = 0; i < n; ++i) {
            const uint32_t at = cursor_[bulletCell_[i]]++;
            sortedX_[at] = bx_[i];
            sortedZ_[at] = bz_[i];
            bulletOrder_[at] = static_cast<uint32_t>(i);
        }
        const float d2 = 4.0f * kBulletRadius * kBulletRadius;
        size_t found = pairs_.size();
        // The cell itself and four of its eight neighbours, so each pair of cells is visited once.
        const int32_t offsets[5][2] = {{0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
        for (int32_t v = 0; v < bnz_; ++v)
            for (int32_t u = 0; u < bnx_; ++u) {
                const int32_t c = v * bnx_ + u;
                if (bulletStart_[c] == bulletStart_[c + 1]) continue;
                for (const auto& o : offsets) {
                    const int32_t nu = u + o[0], nv = v + o[1];
                    if (nu < 0 || nu >= bnx_ || nv >= bnz_) continue;
                    const int32_t d = nv * bnx_ + nu;
                    for (uint32_t a = bulletStart_[c]; a < bulletStart_[c + 1]; ++a) {
                        const float x = sortedX_[a], z = sortedZ_[a];
                        const uint32_t end = bulletStart_[d + 1];
                        if (found + (end - bulletStart_[d]) + 1 > pairs_.size())
                            pairs_.resize(pairs_.size() * 2 + 64);
                        for (uint32_t b = d == c ? a + 1 : bulletStart_[d]; b < end; ++b) {
                            const float dx = x - sortedX_[b], dz = z - sortedZ_[b];
                            pairs_[found] = {bulletOrder_[a], bulletOrder_[b]};
                            found += dx * dx + dz * dz <= d2 ? 1 : 0;
                        }
                    }
                }
            }
        pairs_.resize(found);
    }

    // What the engine's step does with the pairs it found: sorted by the pair, merged with the last step's,
    // which tells the new (enters) from the ended (exits) and the kept.
    void Track() {
        keys_.clear();
        const uint32_t bulletBase = static_cast<uint32_t>(field_.parts.size());
        for (size_t k = 0; k < pairs_.size(); ++k) {
            // Bullets are numbered after the parts, as the engine numbers colliders in the order they came.
            const Pair& p = pairs_[k];
            const uint32_t a = k < partPairs_ ? p.b : p.a + bulletBase, b = p.a + bulletBase;
            const uint32_t c = k < partPairs_ ? b : p.b + bulletBase;
            keys_.push_back(a < c ? (uint64_t{a} << 32) | c : (uint64_t{c} << 32) | a);
        }
        std::sort(keys_.begin(), keys_.end());
        size_t i = 0, j = 0;
        while (i < lastKeys_.size() || j < keys_.size()) {
            if (j == keys_.size() || (i < lastKeys_.size() && lastKeys_[i] < keys_[j])) {
                ++exits_;
                ++i;
            } else if (i == lastKeys_.size() || keys_[j] < lastKeys_[i]) {
                ++enters_;
                ++j;
            } else {
                ++i;
                ++j;
            }
        }
        lastKeys_.swap(keys_);
    }

    const Field& field_;
    bool bulletsMeet_;
    std::vector<uint64_t> keys_, lastKeys_;
    size_t enters_ = 0, exits_ = 0;
    size_t partPairs_ = 0;
    float cell_ = 1.0f, inv_ = 1.0f, x0_ = 0.0f, z0_ = 0.0f;
    int32_t nx_ = 1, nz_ = 1;
    float bulletInv_ = 1.0f;
    int32_t bnx_ = 1, bnz_ = 1;
    std::vector<float> sortedX_, sortedZ_;
    std::vector<float> bx_, bz_;
    std::vector<uint32_t> boxStart_, cursor_;
    std::vector<Box> boxes_;
    std::vector<Pair> cellsOfBox_;
    std::vector<uint32_t> bulletStart_, bulletOrder_, bulletCell_;
    std::vector<Pair> pairs_;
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
        bullets.push_back(go->transform());
    }

    size_t contacts = 0;
    g_enters = 0;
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
    state.counters["enters"] = static_cast<double>(g_enters) / static_cast<double>(state.iterations());
}

void BM_TriggerStep(benchmark::State& state) { RunTriggerStep(state, false); }
void BM_BulletPass(benchmark::State& state) { RunTriggerStep(state, true); }

void BM_TriggerFloor(benchmark::State& state) {
    Field field(state);
    Floor floor(field, state.range(2) != 0);
    size_t contacts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (Field::Bullet& b : field.bullets) Field::Move(b);
        floor.SetBullets(field.bullets);
        state.ResumeTiming();
        contacts += floor.Step();
    }
    SetCounters(state, contacts);
    state.counters["enters"] = static_cast<double>(floor.enters()) / static_cast<double>(state.iterations());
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
