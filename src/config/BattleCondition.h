#pragma once

#include <array>
#include <boost/describe/class.hpp>
#include <string>
#include <string_view>

// The quantities a condition can test, as the buff tables name them.
struct BattleConditionType {
    static constexpr std::string_view HpPct = "HpPct";
    static constexpr std::string_view DroneNum = "DroneNum";
    static constexpr std::string_view HadOnce = "HadOnce";
};

// A condition row of the battle tables: compares a checked value (left) with `value` (right).
struct BattleCondition {
    static constexpr std::array<std::string_view, 5> comparers = {"==", ">=", "<=", ">", "<"};
    static constexpr std::array<std::string_view, 3> types = {"HpPct", "DroneNum", "HadOnce"};

    float value = 0.0f;
    std::string comparer;
    std::string type;

    // An empty comparer holds; "==" holds within 0.00001; an unknown comparer logs an error and fails.
    bool CheckByComparer(float checkValue) const;
};
BOOST_DESCRIBE_STRUCT(BattleCondition, (), (value, comparer, type))
