#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/text/Format.h"

namespace Veltrane::BattleCore {

// The key of a cached equipment attribute row: a level of a grade of a level-and-grade group.
struct EquipAttributeLevelId {
    int32_t group = -1;
    int32_t grade = -1;
    int32_t level = -1;

    static constexpr EquipAttributeLevelId Null() { return {-1, -1, -1}; }

    std::string ToString() const { return engine::Format("{0}, {1}, {2}", group, grade, level); }

    friend bool operator==(const EquipAttributeLevelId&, const EquipAttributeLevelId&) = default;
};

// Equality and hash of the attribute cache. The hash keeps the game's 32-bit wrapping formula, so it
// stays the same number on every platform.
struct EquipAttributeLevelIdComparer {
    static bool Equals(const EquipAttributeLevelId& a, const EquipAttributeLevelId& b) { return a == b; }
    static int32_t GetHashCode(const EquipAttributeLevelId& id) {
        const uint32_t h = static_cast<uint32_t>(id.group) * 1000000u +
                           static_cast<uint32_t>(id.grade) * 10000u + static_cast<uint32_t>(id.level);
        return static_cast<int32_t>(h);
    }

    bool operator()(const EquipAttributeLevelId& a, const EquipAttributeLevelId& b) const {
        return Equals(a, b);
    }
    size_t operator()(const EquipAttributeLevelId& id) const {
        return static_cast<size_t>(static_cast<uint32_t>(GetHashCode(id)));
    }
};

}  // namespace Veltrane::BattleCore
