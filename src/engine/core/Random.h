#pragma once

#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Points drawn by Random; plain structs so the generator does not depend on the maths library.
struct RandomPoint2 {
    float x = 0.0f;
    float y = 0.0f;
};

struct RandomPoint3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// The one process-wide generator the game draws from (xorshift128). It starts from an unpredictable seed;
// InitState, or SetState with a saved state, makes every later draw reproducible. A run is seeded once, by
// InitRun; whatever must replay (each battle, each wave) seeds the generator again from RunSeed() and its
// own keys through DeriveSeed, so its draws do not depend on how many draws came before it. Safe to call
// from any thread (draws are serialised).
class Random {
public:
    struct State {
        uint32_t s0 = 0;
        uint32_t s1 = 0;
        uint32_t s2 = 0;
        uint32_t s3 = 0;
        friend bool operator==(const State&, const State&) = default;
    };

    static void InitState(int32_t seed);

    // Seeds the generator and remembers the seed as the run's. The run seed lasts until the engine is torn
    // down (EndRun), so a second engine in one process starts without one.
    static void InitRun(int32_t seed);
    // The seed InitRun was given; 0 when no run is seeded.
    static int32_t RunSeed();
    static bool HasRunSeed();
    static void EndRun();
    // A seed for one keyed part of a run: a fixed mixing (splitmix64) of the seed and two keys, so nearby
    // keys give unrelated streams. Never change it: a seed must replay the same run in every build.
    static int32_t DeriveSeed(int32_t seed, int32_t key1, int32_t key2);

    static State state();
    static State GetState() { return state(); }
    // Throws std::invalid_argument for the all-zero state, from which xorshift never leaves zero.
    static void SetState(const State& state);

    // The raw 32-bit draw every other operation is built on.
    static uint32_t Next();

    // [minInclusive, maxExclusive); maxExclusive <= minInclusive gives minInclusive.
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // [a, b] with both ends reachable (also when b < a: then within [b, a]).
    static float Range(float minInclusive, float maxInclusive);
    // Mixed or double arguments take the float overload, as C#'s implicit conversions do: Range(0, 1.5f).
    template <class A, class B>
    requires(std::is_arithmetic_v<A>&& std::is_arithmetic_v<B> &&
             (std::is_floating_point_v<A> ||
              std::is_floating_point_v<B>)&&!(std::is_same_v<A, float> &&
                                              std::is_same_v<B, float>)) static float Range(A minInclusive,
                                                                                            B maxInclusive) {
        return Range(static_cast<float>(minInclusive), static_cast<float>(maxInclusive));
    }
    // [0, 1], both ends included.
    static float value();

    static RandomPoint2 insideUnitCircle();
    static RandomPoint3 insideUnitSphere();
    static RandomPoint3 onUnitSphere();

    // Uniform (Fisher-Yates) shuffle drawing from this generator.
    template <class It>
    static void Shuffle(It first, It last) {
        auto n = static_cast<int32_t>(std::distance(first, last));
        for (; n > 1; --n) {
            const int32_t j = Range(0, n);
            std::iter_swap(std::next(first, n - 1), std::next(first, j));
        }
    }

    template <class T>
    static void Shuffle(std::vector<T>& items) {
        Shuffle(items.begin(), items.end());
    }
};

}  // namespace engine
