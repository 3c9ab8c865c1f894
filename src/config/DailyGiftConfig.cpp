/*
 * Fills the gift dictionary from one JSON table and looks rows up by id.
 */
#include "config/DailyGiftConfig.h"

#include "config/TableText.h"

void DailyGiftConfig::FromJson(std::string_view json) {
    // The table is read before the old rows are dropped, so an exception from the read leaves the
    // previous dictionary as it was.
    auto rows = ReadTable<DailyGiftTmplArray>(json, "daily_gift_config");
    dailyGiftDic.clear();
    for (DailyGiftTemplate& row : rows.array) {
        const int32_t id = row.id;
        // The row is moved into a shared object, so its strings and lists are not copied.
        AddRow(dailyGiftDic, id, GiftPtr(std::make_shared<DailyGiftTemplate>(std::move(row))));
    }
}

DailyGiftConfig::GiftPtr DailyGiftConfig::GetGiftTemplate(int32_t boxId) const {
    return FindRow(dailyGiftDic, boxId);
}
