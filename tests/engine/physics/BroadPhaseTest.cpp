#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/BroadPhase.h"

using engine::Vector3;
using engine::detail::Aabb;
using engine::detail::BroadPhase;

namespace {

using Pairs = std::set<std::pair<uint32_t, uint32_t>>;

Pairs BruteForce(const std::vector<Aabb>& boxes) {
    Pairs out;
    for (uint32_t i = 0; i < boxes.size(); ++i)
        for (uint32_t j = i + 1; j < boxes.size(); ++j)
            if (engine::detail::Overlaps(boxes[i], boxes[j])) out.insert({i, j});
    return out;
}

// Every overlapping pair exactly once, lower index first.
void ExpectSameAsBruteForce(BroadPhase& grid, const std::vector<Aabb>& boxes) {
    std::vector<std::pair<uint32_t, uint32_t>> found;
    grid.ForEachPair(std::span<const Aabb>(boxes), [&](uint32_t i, uint32_t j) { found.emplace_back(i, j); });
    for (auto [i, j] : found) ASSERT_LT(i, j);
    Pairs unique(found.begin(), found.end());
    EXPECT_EQ(unique.size(), found.size()) << "a pair was reported twice";
    EXPECT_EQ(unique, BruteForce(boxes));
}

Aabb At(const Vector3& c, float half) {
    return {c - Vector3(half, half, half), c + Vector3(half, half, half)};
}

TEST(BroadPhaseTest, FindsTheSamePairsAsTestingEveryPair) {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> pos(-6.0f, 6.0f);
    std::uniform_real_distribution<float> small(0.05f, 0.3f);
    std::uniform_real_distribution<float> large(0.8f, 2.5f);
    BroadPhase grid;
    for (int round = 0; round < 4; ++round) {
        std::vector<Aabb> boxes;
        for (int i = 0; i < 600; ++i) boxes.push_back(At({pos(rng), pos(rng) * 0.1f, pos(rng)}, small(rng)));
        for (int i = 0; i < 30; ++i) boxes.push_back(At({pos(rng), 0, pos(rng)}, large(rng)));
        // Far bigger than the cells: tested against everything instead.
        boxes.push_back(At({0, 0, 0}, 50.0f));
        boxes.push_back(At({3, 0, 3}, 40.0f));
        // Stacked on one spot, touching faces, and parked far away.
        for (int i = 0; i < 5; ++i) boxes.push_back(At({1, 0, 1}, 0.2f));
        boxes.push_back({{2.0f, 0, 0}, {2.5f, 0.5f, 0.5f}});
        boxes.push_back({{2.5f, 0, 0}, {3.0f, 0.5f, 0.5f}});
        boxes.push_back(At({999, 0, 0}, 0.2f));
        boxes.push_back(At({999.1f, 0, 0}, 0.2f));
        boxes.push_back(At({-1e9f, 0, 0}, 0.2f));
        ExpectSameAsBruteForce(grid, boxes);
        EXPECT_FALSE(grid.denseCells()) << "boxes that far apart hash their cells";
        boxes.resize(boxes.size() - 3);
        ExpectSameAsBruteForce(grid, boxes);
        EXPECT_TRUE(grid.denseCells());
    }
}

TEST(BroadPhaseTest, GroupsThatDoNotMeetAreSkippedWhateverTheLayout) {
    // Group 1 never meets itself, groups 2 and 3 never meet each other; everything else meets.
    uint32_t masks[32];
    std::fill(std::begin(masks), std::end(masks), ~0u);
    masks[1] &= ~(1u << 1);
    masks[2] &= ~(1u << 3);
    masks[3] &= ~(1u << 2);
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> pos(-4.0f, 4.0f), size(0.05f, 0.6f);
    std::uniform_int_distribution<int> group(0, 3);
    std::uniform_int_distribution<int> percent(0, 99);
    BroadPhase grid;
    // Flat in x, flat in y, flat in z, and spread in all three; then the same with a crowd of group 1
    // (which never meets itself) outnumbering the rest, so the crowd looks the grid up.
    for (int layout = 0; layout < 8; ++layout) {
        const int flat = layout % 4;
        const bool crowd = layout >= 4;
        SCOPED_TRACE(layout);
        std::vector<Aabb> boxes;
        std::vector<uint8_t> groups;
        for (int i = 0; i < 800; ++i) {
            Vector3 c(pos(rng), pos(rng), pos(rng));
            if (flat < 3) c[flat] = 0.01f * pos(rng);
            boxes.push_back(At(c, size(rng)));
            groups.push_back(static_cast<uint8_t>(crowd && percent(rng) < 80 ? 1 : group(rng)));
        }
        boxes.push_back(At({0, 0, 0}, 30.0f));  // oversize, group 0
        groups.push_back(0);
        if (layout == 7) {
            // A touching pair parked far away: the cells are hashed, the crowd still finds its pairs.
            boxes.push_back(At({1e6f, 0, 0}, 0.2f));
            groups.push_back(1);
            boxes.push_back(At({1e6f + 0.3f, 0, 0}, 0.2f));
            groups.push_back(2);
        }
        // Skip pairs whose indices are both multiples of 7, to see the caller's filter applied too.
        auto skip7 = [](uint32_t i, uint32_t j) { return i % 7 != 0 || j % 7 != 0; };
        Pairs expected;
        for (auto [i, j] : BruteForce(boxes))
            if (((masks[groups[i]] >> groups[j]) & 1u) != 0 && skip7(i, j)) expected.insert({i, j});
        std::vector<std::pair<uint32_t, uint32_t>> found;
        grid.ForEachPair(std::span<const Aabb>(boxes), std::span<const uint8_t>(groups), masks, skip7,
                         [&](uint32_t i, uint32_t j) { found.emplace_back(i, j); });
        Pairs unique(found.begin(), found.end());
        EXPECT_EQ(unique.size(), found.size());
        EXPECT_EQ(unique, expected);
        EXPECT_EQ(grid.queryCount() > 0, crowd);
        if (layout == 7) {
            EXPECT_FALSE(grid.denseCells());
        }
    }
}

// Bullets of two sides (groups 4 and 5, each under half of the boxes) among parts (group 0, meeting both):
// where the sides meet neither themselves nor each other, together they are the crowd that looks the grid
// up; where the two sides do meet, neither is; the pairs come out exactly as a brute force finds them.
TEST(BroadPhaseTest, TwoSidesOfBulletsThatNeverMeetLookTheGridUpTogether) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(-5.0f, 5.0f), bullet(0.05f, 0.3f), part(0.5f, 1.5f);
    std::uniform_int_distribution<int> percent(0, 99);
    struct Case {
        bool sidesMeet;
        bool crowd;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.sidesMeet);
        uint32_t masks[32];
        std::fill(std::begin(masks), std::end(masks), ~0u);
        masks[4] &= ~(1u << 4);
        masks[5] &= ~(1u << 5);
        if (!c.sidesMeet) {
            masks[4] &= ~(1u << 5);
            masks[5] &= ~(1u << 4);
        }
        std::vector<Aabb> boxes;
        std::vector<uint8_t> groups;
        for (int i = 0; i < 1000; ++i) {
            const int p = percent(rng);
            const uint8_t g = p < 10 ? 0 : (p < 55 ? 4 : 5);
            boxes.push_back(At({pos(rng), 0.0f, pos(rng)}, g == 0 ? part(rng) : bullet(rng)));
            groups.push_back(g);
        }
        auto all = [](uint32_t, uint32_t) { return true; };
        Pairs expected;
        for (auto [i, j] : BruteForce(boxes))
            if (((masks[groups[i]] >> groups[j]) & 1u) != 0) expected.insert({i, j});
        BroadPhase grid;
        std::vector<std::pair<uint32_t, uint32_t>> found;
        grid.ForEachPair(std::span<const Aabb>(boxes), std::span<const uint8_t>(groups), masks, all,
                         [&](uint32_t i, uint32_t j) { found.emplace_back(i, j); });
        Pairs unique(found.begin(), found.end());
        EXPECT_EQ(unique.size(), found.size());
        EXPECT_EQ(unique, expected);
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(grid.queryCount() > 0, c.crowd);
    }
}

TEST(BroadPhaseTest, HandlesFewAndDegenerateBoxes) {
    BroadPhase grid;
    ExpectSameAsBruteForce(grid, {});
    ExpectSameAsBruteForce(grid, {At({0, 0, 0}, 1)});
    // All of zero size on one point: the cell size has a floor.
    ExpectSameAsBruteForce(grid, {At({0, 0, 0}, 0), At({0, 0, 0}, 0), At({0, 0, 0}, 0)});
    ExpectSameAsBruteForce(grid, {At({0, 0, 0}, 0.5f), At({1, 0, 0}, 0.5f), At({2.01f, 0, 0}, 0.5f)});
}

}  // namespace
