/*
 * Tests the weighted draws, integer shares, arrangement positions and list replacement of
 * MathUtil. Random results are checked by seeding the generator, taking the draw the function is
 * expected to make, seeding again and calling the function, so both see the same number. Expected
 * then repeats the weight walk separately to say which index that number must give. These tests
 * therefore also fix how many draws are made and over what range.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/AnimationCurve.h"
#include "foundation/MathUtil.h"

using engine::Random;
using engine::Vector3;
using Veltrane::MathUtil;

namespace {

// The smallest weighted item the sequence overload accepts; it is passed below both through shared
// pointers and by value.
struct Row : QVConfig::IWeightable {
    explicit Row(int32_t w) : w(w) {}
    int32_t GetWeight() const override { return w; }
    int32_t w;
};

// What the walk should answer for a given draw, computed independently from the rule's text.
int32_t Expected(const std::vector<int32_t>& weights, int32_t r, int32_t none) {
    // With weights 2, 0, 5, 3 and r = 3, index 0 is too small and leaves r = 1, index 1 has weight
    // 0 and is passed over, and index 2 is chosen since 5 >= 1.
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] >= r) return static_cast<int32_t>(i);
        r -= weights[i];
    }
    return none;
}

TEST(MathUtilTest, SequenceDrawWalksTheRunningWeights) {
    const std::vector<int32_t> weights = {2, 0, 5, 3};
    std::vector<std::shared_ptr<Row>> rows;
    for (int32_t w : weights) rows.push_back(std::make_shared<Row>(w));
    std::vector<int> hits(4, 0);
    for (int32_t seed = 1; seed <= 200; ++seed) {
        Random::InitState(seed);
        // The upper bound is exclusive, so r runs from 1 to the weight sum of 10. Starting at 0
        // would let a weight of 0 match.
        const int32_t r = Random::Range(1, 11);
        Random::InitState(seed);
        const int32_t index = MathUtil::RandomWithWeight(rows);
        EXPECT_EQ(index, Expected(weights, r, -1)) << seed;
        // The cast relies on the index not being -1, which holds because r never exceeds the sum
        // of the weights.
        ++hits[static_cast<size_t>(index)];
    }
    EXPECT_EQ(hits[1], 0);  // weight 0 is never chosen
    EXPECT_GT(hits[2], hits[0]);

    // All weights 0: r is 1 and nothing reaches it.
    const std::vector<Row> zeros = {Row(0), Row(0)};
    // This overload reports "nothing chosen" as -1, whereas the plain array overload below treats
    // a weight of 0 as 1 and so still picks an entry.
    EXPECT_EQ(MathUtil::RandomWithWeight(zeros), -1);
}

TEST(MathUtilTest, ArrayDrawCountsNonPositiveWeightsAsOneWithoutTouchingTheArray) {
    const std::vector<int32_t> weights = {1, 0, 3};
    for (int32_t seed = 1; seed <= 100; ++seed) {
        Random::InitState(seed);
        // The sum is 5 once the 0 counts as 1, so r runs from 1 to 5.
        const int32_t r = Random::Range(1, 6);  // weights 1, 1, 3
        Random::InitState(seed);
        EXPECT_EQ(MathUtil::RandomWithWeight(weights), Expected({1, 1, 3}, r, 0)) << seed;
    }
    EXPECT_EQ(weights, (std::vector<int32_t>{1, 0, 3}));

    // One entry is chosen without a draw.
    Random::InitState(5);
    const auto before = Random::state();
    // Even a lone weight of 0 is chosen, and the unchanged generator state shows that no random
    // number was used up.
    EXPECT_EQ(MathUtil::RandomWithWeight(std::vector<int32_t>{0}), 0);
    EXPECT_EQ(Random::state(), before);
}

TEST(MathUtilTest, RandomProb) {
    Random::InitState(3);
    const auto before = Random::state();
    EXPECT_TRUE(MathUtil::RandomProb(1.5f));
    EXPECT_TRUE(MathUtil::RandomProb(1.0f));
    EXPECT_EQ(Random::state(), before);  // no draw at 1 and above
    int yes = 0;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_FALSE(MathUtil::RandomProb(0.0f));
        if (MathUtil::RandomProb(0.25f)) ++yes;
    }
    // About 250 hits are expected from 1000 tries at 0.25; the wide bounds keep the check from
    // depending on the exact sequence.
    EXPECT_GT(yes, 150);
    EXPECT_LT(yes, 350);
}

TEST(MathUtilTest, DistributeToIntGivesLeftoversToTheHeaviest) {
    struct Case {
        int32_t total;
        std::vector<int32_t> weights;
        // The least each entry must receive. For total 10 and weights 1, 1, 4 the shares truncate
        // to 1, 1, 6 with 2 left over; the heaviest is sure of one of them, so its entry here is
        // 7.
        std::vector<int32_t> floor;  // the truncated shares
        std::vector<bool> mayGetMore;
    };
    const Case cases[] = {
        {10, {1, 1, 1}, {3, 3, 3}, {true, true, true}},
        {10, {1, 2, 7}, {1, 2, 7}, {false, false, false}},
        {10, {1, 1, 4}, {1, 1, 7}, {true, true, false}},  // the heaviest first, then one of the ties
        {7, {0, 0}, {0, 0}, {false, false}},
        {7, {-1, 1}, {0, 0}, {false, false}},
        {0, {3, 5}, {0, 0}, {false, false}},
    };
    for (int32_t seed = 1; seed <= 20; ++seed) {
        Random::InitState(seed);
        for (const Case& c : cases) {
            const auto parts = MathUtil::DistributeToInt(c.total, c.weights);
            ASSERT_EQ(parts.size(), c.weights.size());
            const int64_t weightSum = std::accumulate(c.weights.begin(), c.weights.end(), int64_t{0});
            // A weight sum of 0 or less gives every entry 0, so the total is not handed out; {-1,
            // 1} falls under this although one weight is positive.
            const int32_t expectedSum = weightSum > 0 ? c.total : 0;
            EXPECT_EQ(std::accumulate(parts.begin(), parts.end(), 0), expectedSum) << c.total;
            for (size_t k = 0; k < parts.size(); ++k) {
                EXPECT_GE(parts[k], c.floor[k]);
                EXPECT_LE(parts[k], c.floor[k] + (c.mayGetMore[k] ? 1 : 0));
            }
        }
    }
}

TEST(MathUtilTest, DistributeToIntBreaksTiesByTheSeededShuffle) {
    std::vector<int> winners(3, 0);
    for (int32_t seed = 1; seed <= 60; ++seed) {
        Random::InitState(seed);
        // 10 over three equal weights gives 3 each with 1 left over, so exactly one entry gets 4.
        const auto parts = MathUtil::DistributeToInt(10, std::vector<int32_t>{1, 1, 1});
        for (size_t k = 0; k < 3; ++k)
            if (parts[k] == 4) ++winners[k];
        Random::InitState(seed);
        EXPECT_EQ(MathUtil::DistributeToInt(10, std::vector<int32_t>{1, 1, 1}), parts) << seed;
    }
    // Each position must win at least once in 60 seeds, which a fixed tie order could not achieve.
    for (int w : winners) EXPECT_GT(w, 0);
}

enum class ArrangementType { Line = 1, Curve = 2 };
// A type local to this test, so CalcArrangementPosition has to be a template that finds the
// members by name; renaming one here can break the build.
struct Arrangement {
    ArrangementType type = ArrangementType::Line;
    Vector3 direction;
    int32_t count = 0;
    float spacing = 0.0f;
    Vector3 curveDirection;
    engine::AnimationCurve curve;
};

TEST(MathUtilTest, ArrangementAlongALineAndACurve) {
    Arrangement line;
    // The length of 2 is deliberate: the points come out 2 apart, equal to the spacing, so only
    // the heading of the vector counts.
    line.direction = Vector3(0.0f, 2.0f, 0.0f);
    line.count = 3;
    line.spacing = 2.0f;
    // The existing element shows that results are appended and the caller must clear the list
    // itself.
    std::vector<Vector3> out = {Vector3(9.0f, 9.0f, 9.0f)};
    MathUtil::CalcArrangementPosition(line, out);
    EXPECT_EQ(out, (std::vector<Vector3>{Vector3(9.0f, 9.0f, 9.0f), Vector3(0.0f, 0.0f, 0.0f),
                                         Vector3(0.0f, 2.0f, 0.0f), Vector3(0.0f, 4.0f, 0.0f)}));

    Arrangement curve = line;
    curve.type = ArrangementType::Curve;
    curve.direction = Vector3(1.0f, 0.0f, 0.0f);
    // The length of 5 has no effect either: the middle point is at 2 of 4, the curve gives 0.5
    // there, and z is 0.5 rather than 2.5.
    curve.curveDirection = Vector3(0.0f, 0.0f, 5.0f);
    curve.curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    out.clear();
    MathUtil::CalcArrangementPosition(curve, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_FLOAT_EQ(out[1].x, 2.0f);
    EXPECT_FLOAT_EQ(out[1].z, 0.5f);  // halfway along a length of 4
    EXPECT_FLOAT_EQ(out[2].z, 1.0f);

    curve.count = 1;  // a length of 0 bends nothing
    out.clear();
    MathUtil::CalcArrangementPosition(curve, out);
    EXPECT_EQ(out, (std::vector<Vector3>{Vector3(0.0f, 0.0f, 0.0f)}));
    // The list still holds the point from the previous call, so a size of 1 means that a count of
    // 0 adds nothing.
    curve.count = 0;
    MathUtil::CalcArrangementPosition(curve, out);
    EXPECT_EQ(out.size(), 1u);
}

TEST(MathUtilTest, ReplaceListReportsRemovedFromTheEndAndAddedInOrder) {
    std::vector<char> target = {'a', 'b', 'c'};
    std::vector<char> removed, added;
    // "c" is in both lists and is reported in neither; "b" comes before "a" because the old list
    // is scanned backwards.
    MathUtil::ReplaceList(target, std::vector<char>{'c', 'd'}, removed, added);
    EXPECT_EQ(removed, (std::vector<char>{'b', 'a'}));
    EXPECT_EQ(added, (std::vector<char>{'d'}));
    EXPECT_EQ(target, (std::vector<char>{'c', 'd'}));
}

}  // namespace
