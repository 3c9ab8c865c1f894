#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/OrderedMap.h"

namespace Veltrane::Data {

// One possible content of a chest ("open_chest_chance"); the product model turns a drawn row into a
// reward record.
struct OpenChestChanceDef {
    int32_t id = 0;
    int32_t chestID = 0;
    int32_t weights = 0;  // the relative weight in the draw
    int32_t itemID = 0;
    int32_t equipID = 0;
    int32_t equipLv = 0;
    int32_t equipGr = 0;
    int32_t gemID = 0;
    int32_t fighterID = 0;
    int32_t count = 0;
    int32_t requirement = 0;      // a stage that must be finished; below 1 for none
    int32_t requiredFighter = 0;  // a fighter that must be owned; below 1 for none
};
BOOST_DESCRIBE_STRUCT(OpenChestChanceDef, (),
                      (id, chestID, weights, itemID, equipID, equipLv, equipGr, gemID, fighterID, count,
                       requirement, requiredFighter))

// The chests' contents and the weighted draw. The draw asks the player's fighters and stage records
// through IFighterModel and IBattleModel in the service locator; without them, the rows that require a
// fighter or a stage do not take part. Main thread only.
class OpenChestChanceConfig {
public:
    using ChancePtr = std::shared_ptr<const OpenChestChanceDef>;
    // The integer draw: a value in [minInclusive, maxExclusive), minInclusive when the range is empty
    // (engine::Random::Range by default).
    using RandomRange = std::function<int32_t(int32_t minInclusive, int32_t maxExclusive)>;

    // A repeated id throws the map's duplicate-key error.
    void FromJson(std::string_view json);

    ChancePtr GetOpenChestChanceDef(int32_t id) const;
    // Appends the chest's rows in table order; std::invalid_argument for a chest without rows.
    void GetOpenChestChangeDefList(int32_t chestId, std::vector<ChancePtr>& list) const;
    // One row drawn by weight among the rows the player may get; none when the chest has none.
    ChancePtr OpenRandomChest(int32_t chestId) const;
    // count draws, the empty ones included.
    void OpenRandomChestMultiple(int32_t chestId, int32_t count, std::vector<ChancePtr>& list) const;

    // An empty function puts the engine's generator back.
    void SetRandomRange(RandomRange range) { randomRange_ = std::move(range); }

    engine::OrderedMap<int32_t, ChancePtr> openChestChanceDic;
    engine::OrderedMap<int32_t, std::vector<ChancePtr>> openChestChanceByChestIDDic;

private:
    RandomRange randomRange_;
};

}  // namespace Veltrane::Data
