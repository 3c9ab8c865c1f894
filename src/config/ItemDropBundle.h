#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>

namespace QVConfig {

// The universal reward record: one counted item, equipment piece, gem, fighter, pilot, or a stack of
// pilot pieces or equipment material. The tables store it by field name, absent fields reading as 0; its
// operations come with the reward records.
struct ItemDropBundle {
    int32_t itemId = 0;
    int32_t itemType = 0;
    int32_t itemCount = 0;
    int32_t equipId = 0;
    int32_t equipLv = 0;
    int32_t equipGr = 0;
    int32_t equipCount = 0;
    int32_t gemId = 0;
    int32_t gemCount = 0;
    int32_t fighterId = 0;
    int32_t fighterStar = 0;
    int32_t fighterLv = 0;
    int32_t actorId = 0;
    int32_t actorStar = 0;
    int32_t actorLv = 0;
    int32_t actorPieceId = 0;
    int32_t actorPieceCount = 0;
    int32_t equipMatId = 0;
    int32_t equipMatCount = 0;
    int32_t rawSuperiorType = 0;
    int32_t rawFighterId = 0;
};
BOOST_DESCRIBE_STRUCT(ItemDropBundle, (),
                      (itemId, itemType, itemCount, equipId, equipLv, equipGr, equipCount, gemId, gemCount,
                       fighterId, fighterStar, fighterLv, actorId, actorStar, actorLv, actorPieceId,
                       actorPieceCount, equipMatId, equipMatCount, rawSuperiorType, rawFighterId))

}  // namespace QVConfig
