/*
 * Parses the chest table into shared read-only rows keyed by id and looks them up.
 */
#include "config/OpenChestConfig.h"

#include "config/TableText.h"

namespace Veltrane::Data {

namespace {

struct OpenChestDefArray {
    std::vector<OpenChestDef> array;
};
BOOST_DESCRIBE_STRUCT(OpenChestDefArray, (), (array))

}  // namespace

void OpenChestConfig::FromJson(std::string_view json) {
    auto rows = ReadTable<OpenChestDefArray>(json, "open_chest_config");
    openChestDic.clear();
    for (OpenChestDef& row : rows.array) {
        // The key is copied out first, because the next statement moves the row into its shared
        // object.
        const int32_t id = row.id;
        AddRow(openChestDic, id, ChestPtr(std::make_shared<const OpenChestDef>(std::move(row))));
    }
}

OpenChestConfig::ChestPtr OpenChestConfig::GetOpenChestDef(int32_t id) const {
    return FindRow(openChestDic, id);
}

}  // namespace Veltrane::Data
