#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>

namespace QVConfig {

// A counted item: the narrow bundle used where only counted items occur (costs, consumptions). The
// bundle operations come with the reward records; the tables only store it.
struct ItemBundle {
    int32_t itemType = 0;  // an ItemType
    int32_t itemCount = 0;
};
BOOST_DESCRIBE_STRUCT(ItemBundle, (), (itemType, itemCount))

}  // namespace QVConfig
