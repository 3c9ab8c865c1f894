#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <bit>

namespace engine::detail {
namespace {

// A box covering more cells than this is tested against every box instead.
constexpr int64_t kMaxCellsPerBox = 1024;
// Cells are this many times the median box size: small enough to keep crowds apart, large enough that a
// typical box covers only a few cells.
constexpr float kCellPerMedian = 2.0f;
constexpr float kMinCell = 0.01f;

}  // namespace

void BroadPhase::Build(std::span<const Aabb> boxes, std::span<const uint8_t> groups) {
    const size_t n = boxes.size();

    // The grid's axes: drop the one along which the box centres spread least (the height, on a plane).
    Vector3 lo = Vector3::positiveInfinity(), hi = Vector3::negativeInfinity();
    scratch_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector3 c = (boxes[i].min + boxes[i].max) * 0.5f;
        lo = Vector3::Min(lo, c);
        hi = Vector3::Max(hi, c);
        const Vector3 s = boxes[i].max - boxes[i].min;
        scratch_[i] = std::max({s.x, s.y, s.z});
    }
    const Vector3 spread = hi - lo;
    int flat = 1;
    if (spread.x < spread[flat]) flat = 0;
    if (spread.z < spread[flat]) flat = 2;
    axisU_ = flat == 0 ? 1 : 0;
    axisV_ = flat == 2 ? 1 : 2;

    auto mid = scratch_.begin() + static_cast<std::ptrdiff_t>(n / 2);
    std::nth_element(scratch_.begin(), mid, scratch_.end());
    cellSize_ = std::max(*mid * kCellPerMedian, kMinCell);
    invCell_ = 1.0f / cellSize_;

    entries_.clear();
    oversize_.clear();
    isOversize_.assign(n, 0);
    low_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        low_[i] = {boxes[i].min[axisU_], boxes[i].min[axisV_]};
        const int32_t u0 = CellOf(low_[i].u), u1 = CellOf(boxes[i].max[axisU_]);
        const int32_t v0 = CellOf(low_[i].v), v1 = CellOf(boxes[i].max[axisV_]);
        const int64_t cells = (static_cast<int64_t>(u1) - u0 + 1) * (static_cast<int64_t>(v1) - v0 + 1);
        if (cells > kMaxCellsPerBox) {
            oversize_.push_back(static_cast<uint32_t>(i));
            isOversize_[i] = 1;
            continue;
        }
        for (int32_t u = u0; u <= u1; ++u)
            for (int32_t v = v0; v <= v1; ++v)
                entries_.push_back({u, v, groups[i], static_cast<uint32_t>(i)});
    }

    // Counting sort of the entries by bucket: linear, and the buffers are kept between steps.
    const uint32_t buckets = std::bit_ceil(static_cast<uint32_t>(std::max<size_t>(entries_.size(), 16)));
    bucketMask_ = buckets - 1;
    bucketStart_.assign(buckets + 1, 0);
    for (const Entry& e : entries_) ++bucketStart_[(Hash(e.cu, e.cv) & bucketMask_) + 1];
    for (uint32_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
    cursor_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
    sorted_.resize(entries_.size());
    for (const Entry& e : entries_) sorted_[cursor_[Hash(e.cu, e.cv) & bucketMask_]++] = e;

    // Buckets hold a handful of entries: an insertion sort by cell, then group, is the cheapest order.
    auto before = [](const Entry& a, const Entry& b) {
        if (a.cu != b.cu) return a.cu < b.cu;
        if (a.cv != b.cv) return a.cv < b.cv;
        return a.group < b.group;
    };
    for (uint32_t b = 0; b < buckets; ++b) {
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
