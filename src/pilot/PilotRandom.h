#pragma once

#include <cstdint>

// The pilot's own generator (xorshift128 seeded through splitmix64). The battle draws from the engine's
// process-wide generator; the pilot must never draw from that one, or its choices would shift the
// battle's draws and a run would no longer replay from its seed.
class PilotRandom {
public:
    // The seed of the pilot's draws in one battle: the run's seed and the stage, so the pilot chooses alike
    // in every run of that seed, whatever it chose before the battle.
    static uint64_t BattleSeed(int32_t runSeed, int32_t stageId) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(runSeed)) << 32) | static_cast<uint32_t>(stageId);
    }

    explicit PilotRandom(uint64_t seed) {
        uint64_t x = seed;
        for (uint32_t& word : s_) word = static_cast<uint32_t>(SplitMix(x) >> 32);
        // The all-zero state never leaves zero; splitmix cannot give four zero words, but guard anyway.
        if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
    }

    uint32_t Next() {
        uint32_t t = s_[3];
        const uint32_t s = s_[0];
        s_[3] = s_[2];
        s_[2] = s_[1];
        s_[1] = s;
        t ^= t << 11;
        t ^= t >> 8;
        s_[0] = t ^ s ^ (s >> 19);
        return s_[0];
    }

    // [0, count); 0 for a count of 0 or less.
    int32_t Index(int32_t count) {
        if (count <= 0) return 0;
        return static_cast<int32_t>(Next() % static_cast<uint32_t>(count));
    }

    bool Coin() { return (Next() & 1u) != 0; }

private:
    static uint64_t SplitMix(uint64_t& x) {
        uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    uint32_t s_[4] = {};
};
