#pragma once

// Drop bundles as the screen tests write them: an item by its table id, an equipment part at level and
// grade 1.
#include <cstdint>

#include "config/ItemDropBundle.h"

namespace testsupport {

inline QVConfig::ItemDropBundle Item(int32_t itemId, int32_t count) {
    QVConfig::ItemDropBundle b;
    b.itemId = itemId;
    b.itemCount = count;
    return b;
}

inline QVConfig::ItemDropBundle Equip(int32_t equipId) {
    QVConfig::ItemDropBundle b;
    b.equipId = equipId;
    b.equipCount = 1;
    b.equipLv = 1;
    b.equipGr = 1;
    return b;
}

}  // namespace testsupport
