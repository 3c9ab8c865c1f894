/*
 * Loads the login rewards into a map keyed by day and looks them up by day or by zero-based index.
 */
#include "config/SevenDaysLoginConfig.h"

#include "config/TableText.h"

void SevenDaysLoginConfig::FromJson(std::string_view defJson) {
    auto rows = ReadTable<SevenDaysDefArray>(defJson, "seven_days_login_config");
    sevenDaysDefDic.clear();
    for (SevenDaysDef& row : rows.array) {
        const int32_t day = row.day;
        AddRow(sevenDaysDefDic, day, DayPtr(std::make_shared<SevenDaysDef>(std::move(row))));
    }
}

SevenDaysLoginConfig::DayPtr SevenDaysLoginConfig::GetSevenDaysDef(int32_t day) const {
    // Only the upper end is capped: day 9 reads day 7, but day 0 is looked up as it is.
    return FindRow(sevenDaysDefDic, std::min(day, 7));
}

SevenDaysLoginConfig::DayPtr SevenDaysLoginConfig::GetSevenDaysDefByIndex(int32_t index) const {
    // Past the last int the key cannot exist; the sum is kept from wrapping.
    if (index == INT32_MAX) return nullptr;
    // Index 0 is day 1. There is no cap here, so index 7 looks for day 8.
    return FindRow(sevenDaysDefDic, index + 1);
}
