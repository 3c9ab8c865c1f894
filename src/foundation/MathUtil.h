#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Vector3.h"

namespace QVConfig {

// A configuration record that takes part in weighted draws.
class IWeightable {
public:
    virtual ~IWeightable() = default;
    virtual int32_t GetWeight() const = 0;
};

}  // namespace QVConfig

namespace Veltrane {

// The game's weighted and random rules. Each rule has its own edge cases, so they stay separate. Every
// draw comes from engine::Random, so a seeded run repeats them.
class MathUtil {
public:
    // Index of the chosen weighted item, or -1 when no item reaches the drawn number (all weights 0).
    // `items` holds IWeightables, pointers or shared pointers to them; it is walked twice.
    template <class Range>
    requires(!std::is_convertible_v<const Range&, std::span<const int32_t>>) static int32_t
        RandomWithWeight(const Range& items);

    // Index of the chosen weight. A single entry is chosen without a draw; non-positive weights count as
    // 1. The caller's array is left as it is (table rows are shared and read-only). An empty array gives 0,
    // which is no index: callers check for it first.
    static int32_t RandomWithWeight(std::span<const int32_t> weight);

    // True with probability prob; prob >= 1 is true without a draw.
    static bool RandomProb(float prob);

    // `total` split into whole parts by the weights; the units lost to truncation go one each to the
    // heaviest entries (a random order among equal weights). A weight sum of 0 or less gives zeros.
    static std::vector<int32_t> DistributeToInt(int32_t total, std::span<const int32_t> weights);

    // Appends arrParam.count local positions along a line, bent by a curve for the Curve type. Param has
    // the fields type (with enumerators Line and Curve), direction, count, spacing, curveDirection and
    // curve (with Evaluate(float)).
    template <class Param>
    static void CalcArrangementPosition(const Param& arrParam, std::vector<engine::Vector3>& coll);

    // Makes targetList hold the items of fromList: what it loses goes to `removed` (walked from the end),
    // what it gains to `added` and to its own end.
    template <class T>
    static void ReplaceList(std::vector<T>& targetList, const std::vector<T>& fromList,
                            std::vector<T>& removed, std::vector<T>& added);

private:
    template <class Item>
    static int32_t WeightOf(const Item& item) {
        if constexpr (std::is_base_of_v<QVConfig::IWeightable, std::remove_cvref_t<Item>>) {
            return item.GetWeight();
        } else {
            return item->GetWeight();
        }
    }
    // A draw in 1 ... sum; sums beyond the generator's range are capped there.
    static int64_t DrawUpTo(int64_t sum);
};

template <class Range>
requires(!std::is_convertible_v<const Range&, std::span<const int32_t>>) int32_t MathUtil::RandomWithWeight(
    const Range& items) {
    int64_t sum = 0;
    for (const auto& item : items) sum += WeightOf(item);
    int64_t r = DrawUpTo(sum);
    int32_t counter = 0;
    for (const auto& item : items) {
        const int32_t weight = WeightOf(item);
        if (weight >= r) return counter;
        r -= weight;
        ++counter;
    }
    return -1;
}

template <class Param>
void MathUtil::CalcArrangementPosition(const Param& arrParam, std::vector<engine::Vector3>& coll) {
    using Type = std::remove_cvref_t<decltype(arrParam.type)>;
    const int32_t count = arrParam.count;
    if (count <= 0) return;
    const engine::Vector3 direction = arrParam.direction.normalized();
    for (int32_t i = 0; i < count; ++i) {
        engine::Vector3 p = direction * arrParam.spacing * static_cast<float>(i);
        if (arrParam.type == Type::Curve) {
            const float length = arrParam.spacing * static_cast<float>(count - 1);
            const float offset = length > 0.0f ? arrParam.curve.Evaluate(p.magnitude() / length) : 0.0f;
            p = p + arrParam.curveDirection.normalized() * offset;
        }
        coll.push_back(p);
    }
}

template <class T>
void MathUtil::ReplaceList(std::vector<T>& targetList, const std::vector<T>& fromList,
                           std::vector<T>& removed, std::vector<T>& added) {
    for (size_t i = targetList.size(); i-- > 0;) {
        if (std::find(fromList.begin(), fromList.end(), targetList[i]) == fromList.end()) {
            removed.push_back(targetList[i]);
            targetList.erase(targetList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (const T& item : fromList) {
        if (std::find(targetList.begin(), targetList.end(), item) == targetList.end()) {
            added.push_back(item);
            targetList.push_back(item);
        }
    }
}

}  // namespace Veltrane
