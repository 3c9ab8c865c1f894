#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace QVConfig {

// The kinds of diamond-spending checks.
class DiamondCheckType {
public:
    static constexpr std::string_view EquipChange = "EquipChange";
};

// What the diamond-spending confirmation window is opened with.
struct CostDiamondParameter {
    std::function<void()> CostDiamondCallback;  // run when the player confirms
    std::string type;                           // a DiamondCheckType
    int32_t costDiamondNum = 0;
};
// The scripts' confirmation window reads the record by its field names.
BOOST_DESCRIBE_STRUCT(CostDiamondParameter, (), (CostDiamondCallback, type, costDiamondNum))

}  // namespace QVConfig
