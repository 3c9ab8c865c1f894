#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine::detail {

struct Aabb {
    Vector3 min;
    Vector3 max;
};

inline bool Overlaps(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

// A uniform grid rebuilt every step. Each box goes into the cells it covers; boxes meet only inside a
// shared cell, so thousands of small moving boxes cost about one cell's worth of tests each.
//
// - The grid spans the two axes along which the boxes spread most: a battle on a plane then never splits
//   its boxes across cells of the flat axis, and a truly three-dimensional scene still gets two.
// - Every box carries a group (its layer) and a table says which groups meet; inside a cell the entries
//   are ordered by group, so a crowd of one group that never meets itself (bullets of one side) costs
//   nothing among itself.
// - A pair sharing several cells is reported only from the cell holding the lowest corner of their
//   overlap, which both boxes are sure to cover, so every pair comes out once without a seen-set.
// - Boxes far larger than the cells skip the grid and are tested against every box instead.
// - When most boxes belong to groups that meet neither themselves nor one another (a battle's bullets of
//   both sides), only the others go into the grid, and each box of those groups looks up the cells it
//   covers: the crowd is never sorted.
class BroadPhase {
public:
    // Calls onPair(i, j) with i < j for every pair of boxes that overlap (touching counts), whose groups
    // meet (bit groups[j] of groupMasks[groups[i]]; groups below 32, the table symmetric) and that mayMeet(i,
    // j) lets through. mayMeet must be symmetric and cheap: it runs before the box test. The order of the
    // calls is not meaningful; callers sort what they keep.
    template <class Filter, class F>
    void ForEachPair(std::span<const Aabb> boxes, std::span<const uint8_t> groups, const uint32_t* groupMasks,
                     Filter&& mayMeet, F&& onPair);
    // Every overlapping pair, with no groups.
    template <class F>
    void ForEachPair(std::span<const Aabb> boxes, F&& onPair) {
        noGroups_.assign(boxes.size(), 0);
        static constexpr uint32_t kAll[1] = {~0u};  // every box is in group 0, which meets itself
        ForEachPair(
            boxes, noGroups_, kAll, [](uint32_t, uint32_t) { return true; }, onPair);
    }

    float cellSize() const { return cellSize_; }
    size_t entryCount() const { return entryCount_; }
    // Whether the last build gave every cell a bucket of its own (else the cells were hashed).
    bool denseCells() const { return dense_; }
    // How many boxes of the last build looked the grid up instead of joining it.
    size_t queryCount() const { return queriers_.size(); }

private:
    struct Low {
        float u, v;  // the box's minimum on the grid's two axes
    };
    struct Entry {
        int32_t cu, cv;  // cell on the grid's two axes
        uint32_t group;
        uint32_t box;
    };

    // Cell indices are clamped: far-away boxes share the edge cells, which costs tests but never loses a
    // pair, since the clamp keeps the order of coordinates.
    static constexpr int32_t kCellLimit = 1 << 20;

    void Build(std::span<const Aabb> boxes, std::span<const uint8_t> groups, const uint32_t* groupMasks);
    int32_t CellOf(float v) const {
        const float f = v * invCell_;
        if (!(f > -static_cast<float>(kCellLimit))) return -kCellLimit;
        if (f > static_cast<float>(kCellLimit)) return kCellLimit;
        // Floor by hand: the library call is not inlined without newer instruction sets.
        const int32_t i = static_cast<int32_t>(f);
        return static_cast<float>(i) > f ? i - 1 : i;
    }
    // Cells in a box of dense cells get their own bucket each; scattered grids hash into buckets.
    uint32_t BucketOf(int32_t u, int32_t v) const {
        if (dense_)
            return static_cast<uint32_t>(v - v0_) * static_cast<uint32_t>(denseU_) +
                   static_cast<uint32_t>(u - u0_);
        return ((static_cast<uint32_t>(u) * 73856093u) ^ (static_cast<uint32_t>(v) * 19349663u)) &
               bucketMask_;
    }
    static bool SameCell(const Entry& a, const Entry& b) { return a.cu == b.cu && a.cv == b.cv; }
    // Whether the cell can hold entries (dense buckets cover only the entries' own span of cells).
    bool InGrid(int32_t u, int32_t v) const {
        if (buckets_ == 0 || bucketStart_.empty()) return false;
        if (!dense_) return true;
        return u >= u0_ && v >= v0_ && u < u0_ + denseU_ &&
               static_cast<int64_t>(v - v0_) * denseU_ + (u - u0_) < static_cast<int64_t>(buckets_);
    }

    template <class Filter, class F>
    void TestPair(std::span<const Aabb> boxes, const Entry& ei, const Entry& ej, Filter& mayMeet,
                  F& onPair) const;

    float cellSize_ = 1.0f;
    float invCell_ = 1.0f;
    int axisU_ = 0, axisV_ = 2;
    uint32_t bucketMask_ = 0;
    uint32_t buckets_ = 0;
    bool dense_ = false;
    int32_t u0_ = 0, v0_ = 0, denseU_ = 0;
    std::vector<uint32_t> byGroup_;  // box indices ordered by group, so each bucket fills in group order
    // A box placed in the grid: the cells it covers.
    struct Placed {
        int32_t u0, u1, v0, v1;
        uint32_t box;
    };
    std::vector<Placed> placed_;    // in group order
    std::vector<Placed> queriers_;  // the crowd that looks the grid up, when there is one
    size_t entryCount_ = 0;
    std::vector<Entry> sorted_;
    std::vector<uint32_t> bucketStart_;
    std::vector<uint32_t> cursor_;
    std::vector<uint32_t> oversize_;
    std::vector<uint8_t> isOversize_;
    std::vector<float> scratch_;
    std::vector<Low> low_;
    std::vector<uint8_t> noGroups_;
};

template <class Filter, class F>
void BroadPhase::TestPair(std::span<const Aabb> boxes, const Entry& ei, const Entry& ej, Filter& mayMeet,
                          F& onPair) const {
    if (ei.box == ej.box || !mayMeet(ei.box, ej.box)) return;
    const Aabb& a = boxes[ei.box];
    const Aabb& b = boxes[ej.box];
    if (!Overlaps(a, b)) return;
    // Report from the cell of the overlap's lowest corner only.
    const Low& la = low_[ei.box];
    const Low& lb = low_[ej.box];
    if (CellOf(la.u > lb.u ? la.u : lb.u) != ei.cu || CellOf(la.v > lb.v ? la.v : lb.v) != ei.cv) return;
    if (ei.box < ej.box)
        onPair(ei.box, ej.box);
    else
        onPair(ej.box, ei.box);
}

template <class Filter, class F>
void BroadPhase::ForEachPair(std::span<const Aabb> boxes, std::span<const uint8_t> groups,
                             const uint32_t* groupMasks, Filter&& mayMeet, F&& onPair) {
    if (boxes.size() < 2 || groups.size() != boxes.size()) return;
    Build(boxes, groups, groupMasks);
    // The crowd against the grid: each querier tries the entries of every cell it covers; the cell test
    // of TestPair keeps one report per pair, since the querier covers the overlap's lowest corner too.
    for (const Placed& q : queriers_) {
        const uint32_t group = groups[q.box];
        const uint32_t meets = groupMasks[group];
        for (int32_t u = q.u0; u <= q.u1; ++u)
            for (int32_t v = q.v0; v <= q.v1; ++v) {
                if (!InGrid(u, v)) continue;
                const Entry probe{u, v, group, q.box};
                const uint32_t bkt = BucketOf(u, v);
                for (uint32_t k = bucketStart_[bkt], end = bucketStart_[bkt + 1]; k < end; ++k) {
                    const Entry& e = sorted_[k];
                    if (((meets >> e.group) & 1u) == 0 || !SameCell(e, probe)) continue;
                    TestPair(boxes, probe, e, mayMeet, onPair);
                }
            }
    }
    const uint32_t buckets = buckets_;
    for (uint32_t bkt = 0; bkt < buckets; ++bkt) {
        const uint32_t begin = bucketStart_[bkt], end = bucketStart_[bkt + 1];
        // Within the bucket the entries are ordered by cell, then group: walk cell by cell, and within a
        // cell pair up runs of groups that meet.
        uint32_t cellBegin = begin;
        while (cellBegin < end) {
            uint32_t cellEnd = cellBegin + 1;
            while (cellEnd < end && SameCell(sorted_[cellEnd], sorted_[cellBegin])) ++cellEnd;
            for (uint32_t runA = cellBegin; runA < cellEnd;) {
                const uint32_t ga = sorted_[runA].group;
                uint32_t runAEnd = runA + 1;
                while (runAEnd < cellEnd && sorted_[runAEnd].group == ga) ++runAEnd;
                const uint32_t meets = groupMasks[ga];
                if ((meets >> ga) & 1u)
                    for (uint32_t i = runA; i + 1 < runAEnd; ++i)
                        for (uint32_t j = i + 1; j < runAEnd; ++j)
                            TestPair(boxes, sorted_[i], sorted_[j], mayMeet, onPair);
                for (uint32_t runB = runAEnd; runB < cellEnd;) {
                    const uint32_t gb = sorted_[runB].group;
                    uint32_t runBEnd = runB + 1;
                    while (runBEnd < cellEnd && sorted_[runBEnd].group == gb) ++runBEnd;
                    if ((meets >> gb) & 1u)
                        for (uint32_t i = runA; i < runAEnd; ++i)
                            for (uint32_t j = runB; j < runBEnd; ++j)
                                TestPair(boxes, sorted_[i], sorted_[j], mayMeet, onPair);
                    runB = runBEnd;
                }
                runA = runAEnd;
            }
            cellBegin = cellEnd;
        }
    }
    const uint32_t n = static_cast<uint32_t>(boxes.size());
    for (uint32_t o : oversize_) {
        const uint32_t meets = groupMasks[groups[o]];
        for (uint32_t j = 0; j < n; ++j) {
            if (j == o || (isOversize_[j] != 0 && j < o)) continue;
            if (((meets >> groups[j]) & 1u) == 0 || !mayMeet(o, j)) continue;
            if (!Overlaps(boxes[o], boxes[j])) continue;
            if (o < j)
                onPair(o, j);
            else
                onPair(j, o);
        }
    }
}

}  // namespace engine::detail
