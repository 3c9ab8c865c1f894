#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <random>
#include <stdexcept>

namespace engine {

namespace {

Random::State Seeded(uint32_t seed) {
    // The Knuth multiplier spreads a small seed over all four words; the state is never all zero because
    // each word adds its index.
    Random::State s;
    s.s0 = seed;
    s.s1 = 1812433253u * (s.s0 ^ (s.s0 >> 30)) + 1u;
    s.s2 = 1812433253u * (s.s1 ^ (s.s1 >> 30)) + 2u;
    s.s3 = 1812433253u * (s.s2 ^ (s.s2 >> 30)) + 3u;
    return s;
}

struct Generator {
    std::mutex mutex;
    Random::State state;

    Generator() {
        std::random_device device;
        state = Seeded(device());
    }

    uint32_t NextLocked() {
        const uint32_t t = state.s0 ^ (state.s0 << 11);
        state.s0 = state.s1;
        state.s1 = state.s2;
        state.s2 = state.s3;
        state.s3 = state.s3 ^ (state.s3 >> 19) ^ t ^ (t >> 8);
        return state.s3;
    }
};

Generator& generator() {
    static Generator g;
    return g;
}

struct RunSeedSlot {
    std::mutex mutex;
    bool set = false;
    int32_t seed = 0;
};

RunSeedSlot& runSeed() {
    static RunSeedSlot slot;
    return slot;
}

uint64_t SplitMix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

constexpr float kUnitSteps = 16777215.0f;  // 2^24 - 1: the top 24 bits map exactly onto [0, 1]

}  // namespace

void Random::InitState(int32_t seed) {
    Generator& g = generator();
    const std::lock_guard lock(g.mutex);
    g.state = Seeded(static_cast<uint32_t>(seed));
}

void Random::InitRun(int32_t seed) {
    {
        RunSeedSlot& slot = runSeed();
        const std::lock_guard lock(slot.mutex);
        slot.set = true;
        slot.seed = seed;
    }
    InitState(seed);
}

int32_t Random::RunSeed() {
    RunSeedSlot& slot = runSeed();
    const std::lock_guard lock(slot.mutex);
    return slot.set ? slot.seed : 0;
}

bool Random::HasRunSeed() {
    RunSeedSlot& slot = runSeed();
    const std::lock_guard lock(slot.mutex);
    return slot.set;
}

void Random::EndRun() {
    RunSeedSlot& slot = runSeed();
    const std::lock_guard lock(slot.mutex);
    slot.set = false;
    slot.seed = 0;
}

int32_t Random::DeriveSeed(int32_t seed, int32_t key1, int32_t key2) {
    // Each key is folded in through its own splitmix round, so (a, b) and (b, a) differ.
    uint64_t h = SplitMix(static_cast<uint64_t>(static_cast<uint32_t>(seed)));
    h = SplitMix(h ^ static_cast<uint64_t>(static_cast<uint32_t>(key1)));
    h = SplitMix(h ^ (static_cast<uint64_t>(static_cast<uint32_t>(key2)) << 32));
    return static_cast<int32_t>(static_cast<uint32_t>(h ^ (h >> 32)));
}

Random::State Random::state() {
    Generator& g = generator();
    const std::lock_guard lock(g.mutex);
    return g.state;
}

void Random::SetState(const State& state) {
    if (state == State{}) throw std::invalid_argument("Random state must not be all zero.");
    Generator& g = generator();
    const std::lock_guard lock(g.mutex);
    g.state = state;
}

uint32_t Random::Next() {
    Generator& g = generator();
    const std::lock_guard lock(g.mutex);
    return g.NextLocked();
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The span can exceed int32 (min to max), so it is taken in unsigned and the sum wraps back.
    const uint32_t span = static_cast<uint32_t>(maxExclusive) - static_cast<uint32_t>(minInclusive);
    return static_cast<int32_t>(static_cast<uint32_t>(minInclusive) + Next() % span);
}

float Random::value() { return static_cast<float>(Next() >> 8) / kUnitSteps; }

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = value();
    // The two-sided form reaches both ends exactly and cannot overflow for ends of opposite sign; the clamp
    // removes the rounding that could step just outside in between.
    const float v = minInclusive * (1.0f - t) + maxInclusive * t;
    const float lo = std::min(minInclusive, maxInclusive);
    const float hi = std::max(minInclusive, maxInclusive);
    return std::clamp(v, lo, hi);
}

RandomPoint2 Random::insideUnitCircle() {
    while (true) {
        const RandomPoint2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

RandomPoint3 Random::insideUnitSphere() {
    while (true) {
        const RandomPoint3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

RandomPoint3 Random::onUnitSphere() {
    while (true) {
        const RandomPoint3 p = insideUnitSphere();
        const float sq = p.x * p.x + p.y * p.y + p.z * p.z;
        if (sq < 1e-6f) continue;  // too short to give a reliable direction
        const float inv = 1.0f / std::sqrt(sq);
        return {p.x * inv, p.y * inv, p.z * inv};
    }
}

}  // namespace engine
