/*
 * Turns ids and spawn paths into log text, hashes ids for keyed lookup, and reads or extends a
 * path without changing it.
 */
#include "battle/core/BattleObjectId.h"

#include "engine/core/Debug.h"
#include "engine/text/Format.h"

std::string BattleObjectId::ToString() const {
    return engine::Format("bath.{0}, unit.{1}, step.{2}, enity.{3}", b, u, s, e);
}

int32_t BattleObjectIdComparer::GetHashCode(const BattleObjectId& id) {
    // Unsigned arithmetic makes overflow wrap instead of being undefined. Ids 1, 2, 3, 4 give
    // 1020304; step 0 with part 100 collides with step 1 with part 0, so equality must decide.
    const uint32_t h = static_cast<uint32_t>(id.b) * 1000000u + static_cast<uint32_t>(id.u) * 10000u +
                       static_cast<uint32_t>(id.s) * 100u + static_cast<uint32_t>(id.e);
    return static_cast<int32_t>(h);
}

int32_t BattleObjectNodePath::GetNode(int32_t depth) const {
    if (!value || depth < 0 || static_cast<size_t>(depth) >= value->size()) {
        engine::Debug::LogError(
            engine::Format("<color=red>Node depth {0} is outside {1}.</color>", depth, ToString()));
        return -1;
    }
    return (*value)[static_cast<size_t>(depth)];
}

std::vector<int32_t> BattleObjectNodePath::Add(const std::vector<int32_t>& nodes) const {
    std::vector<int32_t> out;
    if (value) out = *value;
    out.insert(out.end(), nodes.begin(), nodes.end());
    return out;
}

std::string BattleObjectNodePath::ToString() const {
    // A null path and an empty one print alike.
    if (!IsValid()) return "path->Null";
    std::string out = "path";
    for (int32_t node : *value) out += "->" + std::to_string(node);
    return out;
}
