/*
 * Describes the rows of the daily gift table and the holder that keeps them by id. The describe
 * macros publish the member names to reflection code, which lets a generic reader fill the
 * records.
 */
#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/OrderedMap.h"

enum class DailyGiftType : int32_t { star = 1, resource = 2, diamond = 3 };

// A daily gift box ("daily_gift_config").
struct DailyGiftTemplate {
    int32_t id = 0;
    DailyGiftType type = DailyGiftType::star;
    std::string name_key;
    std::string iconRes;
    int32_t openCount = 0;
    std::vector<int32_t> dropgroupid;  // drop groups of the base table
    int32_t Outputcoefficient = 0;
};
// A new field must be added to this list too, or code that walks the described members will not
// see it.
BOOST_DESCRIBE_STRUCT(DailyGiftTemplate, (),
                      (id, type, name_key, iconRes, openCount, dropgroupid, Outputcoefficient))

struct DailyGiftTmplArray {
    std::vector<DailyGiftTemplate> array;
};
BOOST_DESCRIBE_STRUCT(DailyGiftTmplArray, (), (array))

class DailyGiftConfig {
public:
    using GiftPtr = std::shared_ptr<const DailyGiftTemplate>;

    void FromJson(std::string_view json);
    GiftPtr GetGiftTemplate(int32_t boxId) const;

    // Rows are shared and const: a caller that keeps a GiftPtr still has a valid row after
    // FromJson clears the dictionary.
    engine::OrderedMap<int32_t, GiftPtr> dailyGiftDic;
};
