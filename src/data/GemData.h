#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>

#include "foundation/MathUtil.h"

namespace GemData {

// One owned gem. Its identity is uniqueId: a new GUID as 32 lower-case hex digits, or the id the server
// gave. Only slotId, uniqueId, type and level are stored; the weight of weighted picks is never set.
class GemEntity : public QVConfig::IWeightable {
public:
    int32_t slotId = 0;  // 0: in no slot
    std::string uniqueId;
    int32_t type = 0;   // the gem kind
    int32_t level = 0;  // the rating, 1 upward
    int32_t weight = 0;

    GemEntity() = default;
    GemEntity(std::string gemUniqueId, int32_t gemSlotId, int32_t gemType, int32_t gemLevel)
        : slotId(gemSlotId), uniqueId(std::move(gemUniqueId)), type(gemType), level(gemLevel) {}
    GemEntity(const GemEntity&) = default;
    GemEntity& operator=(const GemEntity&) = default;

    bool IsUsed() const { return slotId != 0; }
    int32_t GetWeight() const override { return weight; }
    GemEntity Clone() const { return *this; }

    // A fresh unique id for a gem made on this device.
    static std::string NewUniqueId();

    BOOST_DESCRIBE_CLASS(GemEntity, (), (slotId, uniqueId, type, level), (), ())
};

}  // namespace GemData
