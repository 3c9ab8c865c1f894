/*
 * Checks the seeded random generator, the ranges, points and shuffles drawn from it, and the guids
 * built on it. The generator's state is static and shared, so a test sets a seed or a state before
 * it depends on particular draws, and the order of draws matters. Some tests pin exact values,
 * others check bounds or that a replay repeats itself. Run seeds, which last as long as an engine,
 * and derived seeds are covered at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <numeric>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Guid.h"
#include "engine/core/Random.h"
#include "engine/text/FormatException.h"

namespace engine {
namespace {

// Reseeds the shared generator, then draws count raw values; whatever state the caller had before
// is lost.
std::vector<uint32_t> Draws(int32_t seed, size_t count) {
    Random::InitState(seed);
    std::vector<uint32_t> out(count);
    for (uint32_t& v : out) v = Random::Next();
    return out;
}

TEST(Random, SameSeedSameSequence) {
    EXPECT_EQ(Draws(42, 64), Draws(42, 64));
    EXPECT_NE(Draws(42, 64), Draws(43, 64));
    // Seeds 0 and negative seeds are valid too.
    EXPECT_EQ(Draws(0, 8), Draws(0, 8));
    EXPECT_EQ(Draws(-1, 8), Draws(-1, 8));
}

// Stored replays hold only a seed: a change of the mapping from seed to draws (seeding, the generator, the
// ranges built on it) would replay every stored battle differently. These figures must never change.
TEST(Random, AFixedSeedGivesThePinnedFirstDraws) {
    Random::InitState(20240601);
    // A braced list evaluates its elements from left to right, so the draws land in the array in
    // the order they were made. The same calls as function arguments would have no fixed order.
    const uint32_t next[] = {Random::Next(), Random::Next(), Random::Next(), Random::Next()};
    EXPECT_EQ(std::vector<uint32_t>(std::begin(next), std::end(next)),
              (std::vector<uint32_t>{977805696u, 2759251977u, 368591213u, 1712413112u}));
    // Continues from the state left by the four raw draws, as do the floats below, so inserting or
    // moving a draw changes the figures that follow.
    const int32_t ints[] = {Random::Range(0, 100), Random::Range(0, 100), Random::Range(0, 100),
                            Random::Range(0, 100)};
    EXPECT_EQ(std::vector<int32_t>(std::begin(ints), std::end(ints)), (std::vector<int32_t>{27, 15, 38, 86}));
    const float floats[] = {Random::Range(-1.0f, 1.0f),
                            Random::Range(-1.0f, 1.0f),
                            Random::Range(-1.0f, 1.0f),
                            Random::value(),
                            Random::value(),
                            Random::value()};
    // Hexadecimal floats give the exact bits, and the comparison below allows no tolerance: a
    // rounding difference counts as a change of the mapping.
    const float pinned[] = {-0x1.3d294ep-2f, -0x1.e37cacp-1f, 0x1.4a92cp-2f,
                            0x1.a63ffep-2f,  0x1.cfdbf2p-1f,  0x1.ccc904p-1f};
    for (size_t i = 0; i < std::size(pinned); ++i) EXPECT_EQ(floats[i], pinned[i]) << "draw " << i;
    // Pinning the final state also catches a call that returns the right value but advances the
    // generator differently.
    EXPECT_EQ(Random::state(), (Random::State{2840745967u, 1771044611u, 3891132434u, 3865346309u}));
}

TEST(Random, StateSaveAndRestoreReplays) {
    Random::InitState(7);
    // Moves past the freshly seeded state, so restoring is tested from the middle of a sequence.
    Random::Next();
    const Random::State saved = Random::GetState();
    const std::vector<uint32_t> first = {Random::Next(), Random::Next(), Random::Next()};
    Random::SetState(saved);
    EXPECT_EQ(Random::state(), saved);
    const std::vector<uint32_t> again = {Random::Next(), Random::Next(), Random::Next()};
    EXPECT_EQ(first, again);
    // A state of four zero words is refused: a generator built on shifts and xors would produce
    // nothing but zeros from it.
    EXPECT_THROW(Random::SetState(Random::State{}), std::invalid_argument);
}

TEST(Random, IntRangeExcludesTheUpperBound) {
    Random::InitState(1);
    std::set<int32_t> seen;
    for (int32_t i = 0; i < 2000; ++i) {
        const int32_t v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The range holds five values, and 2000 draws must hit each of them, including the lower
    // bound.
    EXPECT_EQ(seen, (std::set<int32_t>{-2, -1, 0, 1, 2}));
    // The widest span does not overflow.
    const int32_t lo = std::numeric_limits<int32_t>::min();
    // The span is 4294967295, which doesn't fit in an int32_t, so the width has to be computed in
    // a wider or unsigned type.
    const int32_t hi = std::numeric_limits<int32_t>::max();
    for (int32_t i = 0; i < 100; ++i) ASSERT_LT(Random::Range(lo, hi), hi);
}

TEST(Random, EmptyOrReversedIntRangeGivesTheLowerArgument) {
    Random::InitState(3);
    const Random::State before = Random::GetState();
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 1), 5);
    EXPECT_EQ(Random::GetState(), before);  // nothing is drawn
}

TEST(Random, FloatRangeIncludesBothEnds) {
    // States whose next draw is all zero bits and all one bits: with s0 = 0 the draw is s3 ^ (s3 >> 19).
    const Random::State zeroDraw{0, 1, 0, 0};
    // Traced: 0xFFFFE000 >> 19 is 0x1FFF, and the xor of the two is 0xFFFFFFFF. The 1 in the
    // second word doesn't affect this draw; in zeroDraw it keeps the state from being all zero,
    // which SetState rejects.
    const Random::State onesDraw{0, 1, 0, 0xFFFFE000u};
    Random::SetState(zeroDraw);
    EXPECT_EQ(Random::value(), 0.0f);
    // Every draw advances the state, so it is set again before each check.
    Random::SetState(onesDraw);
    EXPECT_EQ(Random::value(), 1.0f);
    Random::SetState(zeroDraw);
    EXPECT_EQ(Random::Range(0.1f, 0.7f), 0.1f);
    Random::SetState(onesDraw);
    // The ends must come back exactly. Computing lo + (hi - lo) * t can round to a value next to
    // the upper end.
    EXPECT_EQ(Random::Range(0.1f, 0.7f), 0.7f);
    Random::SetState(onesDraw);
    // The difference of the ends would be 6e38, above the largest float of about 3.4e38.
    EXPECT_EQ(Random::Range(-3.0e38f, 3.0e38f), 3.0e38f);  // no overflow for ends of opposite sign

    Random::SetState(onesDraw);
    EXPECT_EQ(Random::Range(0, 2.5f), 2.5f);  // mixed arguments pick the float overload

    Random::InitState(11);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    for (int32_t i = 0; i < 1000; ++i) {
        const float v = Random::Range(0.1f, 0.7f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.7f);
        const float r = Random::Range(1.0f, -1.0f);  // reversed ends still stay between them
        ASSERT_GE(r, -1.0f);
        ASSERT_LE(r, 1.0f);
    }
}

TEST(Random, PointsStayInsideTheUnitShapes) {
    Random::InitState(5);
    for (int32_t i = 0; i < 1000; ++i) {
        const RandomPoint2 c = Random::insideUnitCircle();
        // No tolerance here: even after rounding, a point may not lie outside the shape. The
        // surface points below are normalised, so their length is compared within 1e-5.
        ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f);
        const RandomPoint3 s = Random::insideUnitSphere();
        ASSERT_LE(s.x * s.x + s.y * s.y + s.z * s.z, 1.0f);
        const RandomPoint3 o = Random::onUnitSphere();
        ASSERT_NEAR(std::sqrt(o.x * o.x + o.y * o.y + o.z * o.z), 1.0f, 1e-5f);
    }
}

TEST(Random, ShuffleIsAPermutationAndSeeded) {
    std::vector<int32_t> items(50);
    std::iota(items.begin(), items.end(), 0);
    auto shuffled = [&](int32_t seed) {
        // Shuffles a copy, so each call starts from the same order and the seed alone decides the
        // result.
        std::vector<int32_t> v = items;
        Random::InitState(seed);
        Random::Shuffle(v);
        return v;
    };
    const std::vector<int32_t> a = shuffled(9);
    EXPECT_EQ(a, shuffled(9));
    // Not a matter of luck: the seed is fixed, so this holds on every run or on none.
    EXPECT_NE(a, items);
    EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), items.begin()));

    std::vector<int32_t> one = {1};
    Random::Shuffle(one);
    EXPECT_EQ(one, std::vector<int32_t>{1});
}

TEST(Guid, NewGuidTextForms) {
    Random::InitState(21);
    const Guid g = Guid::NewGuid();
    const std::string n = g.ToString();
    // 32 digits without hyphens. The 13th is the version, 4, and the 17th is 8, 9, a or b, as the
    // UUID standard lays down for random ones.
    EXPECT_TRUE(std::regex_match(n, std::regex("[0-9a-f]{12}4[0-9a-f]{3}[89ab][0-9a-f]{15}"))) << n;
    const std::string d = g.ToString('D');
    EXPECT_TRUE(std::regex_match(
        d, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << d;
    EXPECT_EQ(g.ToString('B'), "{" + d + "}");
    EXPECT_EQ(g.ToString('P'), "(" + d + ")");
    EXPECT_THROW(g.ToString('Q'), FormatException);

    // A seeded run makes the same guids; consecutive ones differ.
    Random::InitState(21);
    // Guids draw from the shared generator, so the same seed gives the same guid, and making one
    // shifts the draws that follow.
    EXPECT_EQ(Guid::NewGuid(), g);
    EXPECT_NE(Guid::NewGuid(), g);
    EXPECT_EQ(Guid().ToString(), std::string(32, '0'));
}

TEST(Guid, ParseAcceptsEveryFormAndRejectsTheRest) {
    const Guid g = Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(g.ToString(), "0f8fad5bd9cb469fa16570867728950e");
    // Accepted are the form without hyphens, upper case, matching braces or parentheses, and white
    // space around the text.
    for (const char* text :
         {"0f8fad5bd9cb469fa16570867728950e", "0F8FAD5BD9CB469FA16570867728950E",
          "{0f8fad5b-d9cb-469f-a165-70867728950e}", "(0f8fad5b-d9cb-469f-a165-70867728950e)",
          "  0f8fad5b-d9cb-469f-a165-70867728950e\n"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Guid::Parse(text), g);
    }
    Guid out;
    // In order: empty, too short, one digit missing, a letter that is no hex digit, the right
    // length with a misplaced hyphen, and brackets that don't match.
    for (const char* text :
         {"", "0f8fad5b", "0f8fad5b-d9cb-469f-a165-70867728950", "0f8fad5bd9cb469fa16570867728950g",
          "0f8fad5b-d9cb-469fa165-70867728950e-", "{0f8fad5b-d9cb-469f-a165-70867728950e)"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Guid::TryParse(text, out));
        EXPECT_THROW(Guid::Parse(text), FormatException);
    }
}

// The run's seed seeds the generator as InitState does and is kept for the run; an engine's teardown ends
// the run, so the next engine in the process starts without one.
TEST(Random, ARunIsSeededOnceAndEndsWithItsEngine) {
    {
        // The inner block ends the engine's life before the checks below it.
        Engine engine;
        Random::InitRun(20240601);
        EXPECT_TRUE(Random::HasRunSeed());
        EXPECT_EQ(Random::RunSeed(), 20240601);
        // The same figure as the first pinned draw for this seed above.
        EXPECT_EQ(Random::Next(), 977805696u) << "seeded as InitState seeds";
        Random::InitState(5);
        EXPECT_EQ(Random::RunSeed(), 20240601) << "a later InitState leaves the run's seed";
    }
    EXPECT_FALSE(Random::HasRunSeed());
    // Without a run this gives 0 and doesn't fail, so code that must know asks HasRunSeed().
    EXPECT_EQ(Random::RunSeed(), 0);
}

// Derived seeds replay stored runs, so their values are pinned; swapped or neighbouring keys give other
// seeds.
TEST(Random, DerivedSeedsArePinnedAndDependOnEveryKey) {
    const int32_t seed = Random::DeriveSeed(7, 10001, 0);
    EXPECT_EQ(seed, Random::DeriveSeed(7, 10001, 0));
    EXPECT_EQ(seed, -1082808731);
    EXPECT_EQ(Random::DeriveSeed(-1, 0, -1), 1346870746);
    const std::set<int32_t> others = {seed,
                                      Random::DeriveSeed(8, 10001, 0),
                                      Random::DeriveSeed(7, 10002, 0),
                                      Random::DeriveSeed(7, 10001, 1),
                                      Random::DeriveSeed(7, 0, 10001),
                                      Random::DeriveSeed(7, 1, 0)};
    // A set drops duplicates, so a size of 6 means that all six seeds differ, the one with the
    // last two keys swapped included.
    EXPECT_EQ(others.size(), 6u);
}

}  // namespace
}  // namespace engine
