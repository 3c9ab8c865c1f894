#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace engine::detail {
namespace {

// A box covering more cells than this is tested against every box instead.
constexpr int64_t kMaxCellsPerBox = 1024;
// Cells are this many times the median box size: small enough to keep crowds apart, large enough that a
// typical box covers only a few cells.
constexpr float kCellPerMedian = 2.0f;
constexpr float kMinCell = 0.01f;
// Boxes sampled for the median size.
constexpr size_t kSizeSample = 256;
// A grid may have this many cells per entry and still get one bucket per cell.
constexpr int64_t kDenseCellsPerEntry = 4;
constexpr uint32_t kGroups = 32;

}  // namespace

void BroadPhase::Build(std::span<const Aabb> boxes, std::span<const uint8_t> groups,
                       const uint32_t* groupMasks) {
    const size_t n = boxes.size();

    // The grid's axes: drop the one along which the box centres spread least (the height, on a plane).
    Vector3 lo = Vector3::positiveInfinity(), hi = Vector3::negativeInfinity();
    for (size_t i = 0; i < n; ++i) {
        const Vector3 c = (boxes[i].min + boxes[i].max) * 0.5f;
        lo = Vector3::Min(lo, c);
        hi = Vector3::Max(hi, c);
    }
    const Vector3 spread = hi - lo;
    int flat = 1;
    if (spread.x < spread[flat]) flat = 0;
    if (spread.z < spread[flat]) flat = 2;
    axisU_ = flat == 0 ? 1 : 0;
    axisV_ = flat == 2 ? 1 : 2;

    // The median size of an evenly spread sample of the boxes: as good a guide as the exact median, at a
    // fixed cost.
    const size_t stride = std::max<size_t>(n / kSizeSample, 1);
    scratch_.clear();
    for (size_t i = 0; i < n; i += stride) {
        const Vector3 s = boxes[i].max - boxes[i].min;
        scratch_.push_back(std::max({s.x, s.y, s.z}));
    }
    auto mid = scratch_.begin() + static_cast<std::ptrdiff_t>(scratch_.size() / 2);
    std::nth_element(scratch_.begin(), mid, scratch_.end());
    cellSize_ = std::max(*mid * kCellPerMedian, kMinCell);
    // A NaN size (a box of infinities) must not leave the cells undefined.
    if (!(cellSize_ < std::numeric_limits<float>::infinity())) cellSize_ = kMinCell;
    invCell_ = 1.0f / cellSize_;

    // The boxes in group order (a counting sort), so that every bucket below fills in group order.
    uint32_t groupStart[kGroups + 1] = {};
    for (size_t i = 0; i < n; ++i) ++groupStart[(groups[i] & (kGroups - 1)) + 1];
    for (uint32_t g = 0; g < kGroups; ++g) groupStart[g + 1] += groupStart[g];
    // The crowd: groups that meet neither themselves nor one another (a battle's bullets of both sides),
    // taken largest first, when together they outnumber all the others. No two of its boxes can make a
    // pair, so none of them needs a place in the grid.
    uint32_t order[kGroups];
    for (uint32_t g = 0; g < kGroups; ++g) order[g] = g;
    // A stable insertion sort: std::stable_sort takes a heap buffer on every call, even for 32 entries.
    auto sizeOf = [&](uint32_t g) { return groupStart[g + 1] - groupStart[g]; };
    for (uint32_t i = 1; i < kGroups; ++i) {
        const uint32_t g = order[i];
        uint32_t j = i;
        for (; j > 0 && sizeOf(order[j - 1]) < sizeOf(g); --j) order[j] = order[j - 1];
        order[j] = g;
    }
    uint32_t crowd = 0;
    uint32_t crowdSize = 0;
    for (const uint32_t g : order) {
        const uint32_t size = groupStart[g + 1] - groupStart[g];
        // Only groups that hold boxes are looked up in the table (callers may pass a shorter one).
        if (size == 0) break;
        if (((groupMasks[g] >> g) & 1u) != 0 || (groupMasks[g] & crowd) != 0) continue;
        crowd |= 1u << g;
        crowdSize += size;
    }
    if (static_cast<size_t>(crowdSize) * 2 <= n) crowd = 0;
    byGroup_.resize(n);
    for (size_t i = 0; i < n; ++i)
        byGroup_[groupStart[groups[i] & (kGroups - 1)]++] = static_cast<uint32_t>(i);

    oversize_.clear();
    isOversize_.assign(n, 0);
    low_.resize(n);
    placed_.clear();
    queriers_.clear();
    size_t entries = 0;
    int32_t umin = kCellLimit, umax = -kCellLimit, vmin = kCellLimit, vmax = -kCellLimit;
    for (const uint32_t i : byGroup_) {
        low_[i] = {boxes[i].min[axisU_], boxes[i].min[axisV_]};
        const int32_t u0 = CellOf(low_[i].u), u1 = CellOf(boxes[i].max[axisU_]);
        const int32_t v0 = CellOf(low_[i].v), v1 = CellOf(boxes[i].max[axisV_]);
        const int64_t cells = (static_cast<int64_t>(u1) - u0 + 1) * (static_cast<int64_t>(v1) - v0 + 1);
        if (cells > kMaxCellsPerBox) {
            oversize_.push_back(i);
            isOversize_[i] = 1;
            continue;
        }
        if (((crowd >> (groups[i] & (kGroups - 1))) & 1u) != 0) {
            queriers_.push_back({u0, u1, v0, v1, i});
            continue;
        }
        umin = std::min(umin, u0);
        umax = std::max(umax, u1);
        vmin = std::min(vmin, v0);
        vmax = std::max(vmax, v1);
        placed_.push_back({u0, u1, v0, v1, i});
        entries += static_cast<size_t>(cells);
    }
    entryCount_ = entries;
    // Oversized boxes go last, in index order, as the pair loop expects.
    std::sort(oversize_.begin(), oversize_.end());

    // A field of cells no larger than a few per entry gets one bucket per cell: no hashing, no mixing of
    // cells in a bucket. Anything more scattered hashes into a power of two of buckets.
    const int64_t spanU = static_cast<int64_t>(umax) - umin + 1,
                  spanV = static_cast<int64_t>(vmax) - vmin + 1;
    const int64_t denseCells = entries == 0 ? 0 : spanU * spanV;
    const int64_t denseLimit = std::max<int64_t>(static_cast<int64_t>(entries) * kDenseCellsPerEntry, 1024);
    dense_ = entries != 0 && denseCells <= denseLimit;
    if (dense_) {
        u0_ = umin;
        v0_ = vmin;
        denseU_ = static_cast<int32_t>(spanU);
        buckets_ = static_cast<uint32_t>(denseCells);
    } else {
        buckets_ = std::bit_ceil(static_cast<uint32_t>(std::max<size_t>(entries, 16)));
        bucketMask_ = buckets_ - 1;
    }

    // Counting sort of the entries by bucket, straight from the boxes' cell ranges: linear, stable (so each
    // bucket stays in group order), and the buffers are kept between steps.
    bucketStart_.assign(buckets_ + 1, 0);
    for (const Placed& p : placed_)
        for (int32_t u = p.u0; u <= p.u1; ++u)
            for (int32_t v = p.v0; v <= p.v1; ++v) ++bucketStart_[BucketOf(u, v) + 1];
    for (uint32_t b = 0; b < buckets_; ++b) bucketStart_[b + 1] += bucketStart_[b];
    cursor_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
    sorted_.resize(entries);
    for (const Placed& p : placed_) {
        const uint32_t group = groups[p.box];
        for (int32_t u = p.u0; u <= p.u1; ++u)
            for (int32_t v = p.v0; v <= p.v1; ++v) sorted_[cursor_[BucketOf(u, v)]++] = {u, v, group, p.box};
    }
    if (dense_) return;

    // Hashed buckets may mix cells: an insertion sort by cell, then group, orders their handful of
    // entries (and costs nothing where they are in order already).
    auto before = [](const Entry& a, const Entry& b) {
        if (a.cu != b.cu) return a.cu < b.cu;
        if (a.cv != b.cv) return a.cv < b.cv;
        return a.group < b.group;
    };
    for (uint32_t b = 0; b < buckets_; ++b) {
        const uint32_t begin = bucketStart_[b], end = bucketStart_[b + 1];
        for (uint32_t i = begin + 1; i < end; ++i) {
            const Entry e = sorted_[i];
            uint32_t j = i;
            while (j > begin && before(e, sorted_[j - 1])) {
                sorted_[j] = sorted_[j - 1];
                --j;
            }
            sorted_[j] = e;
        }
    }
}

}  // namespace engine::detail
