#include "foundation/MathUtil.h"

#include "engine/math/Math.h"

namespace Veltrane {

int64_t MathUtil::DrawUpTo(int64_t sum) {
    constexpr int64_t cap = std::numeric_limits<int32_t>::max() - 1;
    const int64_t upper = std::min(sum, cap);
    // A sum of 0 or less leaves the range empty, and the generator answers its lower end, 1.
    return engine::Random::Range(1, static_cast<int32_t>(std::max<int64_t>(upper, 0)) + 1);
}

int32_t MathUtil::RandomWithWeight(std::span<const int32_t> weight) {
    if (weight.size() == 1) return 0;
    // Works on a copy: the arrays passed in are shared table rows.
    std::vector<int32_t> w(weight.begin(), weight.end());
    int64_t sum = 0;
    for (int32_t& v : w) {
        if (v <= 0) v = 1;
        sum += v;
    }
    int64_t r = DrawUpTo(sum);
    for (size_t i = 0; i < w.size(); ++i) {
        if (w[i] >= r) return static_cast<int32_t>(i);
        r -= w[i];
    }
    return 0;
}

bool MathUtil::RandomProb(float prob) {
    if (prob >= 1.0f) return true;
    return engine::Random::value() < prob;
}

std::vector<int32_t> MathUtil::DistributeToInt(int32_t total, std::span<const int32_t> weights) {
    const size_t n = weights.size();
    std::vector<int32_t> parts(n, 0);
    int64_t sum = 0;
    for (int32_t w : weights) sum += w;
    if (sum <= 0) return parts;

    const float sumF = static_cast<float>(sum);
    int64_t assigned = 0;
    for (size_t k = 0; k < n; ++k) {
        const float share = static_cast<float>(total) * static_cast<float>(weights[k]) / sumF;
        parts[k] = engine::Math::SaturatingToInt32(share);
        assigned += parts[k];
    }

    struct Pair {
        size_t index;
        int32_t weight;
    };
    std::vector<Pair> pool;
    pool.reserve(n);
    for (size_t k = 0; k < n; ++k) pool.push_back({k, weights[k]});
    std::vector<Pair> shuffled;
    shuffled.reserve(n);
    while (!pool.empty()) {
        const int32_t at = engine::Random::Range(0, static_cast<int32_t>(pool.size()));
        shuffled.push_back(pool[static_cast<size_t>(at)]);
        pool.erase(pool.begin() + at);
    }
    // Stable, so the shuffle alone orders equal weights.
    std::stable_sort(shuffled.begin(), shuffled.end(),
                     [](const Pair& a, const Pair& b) { return a.weight > b.weight; });

    // Single-precision shares of very large totals can lose more than one unit per entry; going round
    // again keeps the parts summing to the total.
    int64_t r = static_cast<int64_t>(total) - assigned;
    for (size_t i = 0; r > 0 && n > 0; i = (i + 1) % n, --r) parts[shuffled[i].index] += 1;
    return parts;
}

}  // namespace Veltrane
