/*
 * Loads the star shop goods into shared read-only records keyed by id and looks them up there.
 */
#include "config/BattleStarShopConfig.h"

#include "config/TableText.h"

namespace {

struct BattleStarShopDefArray {
    std::vector<BattleStarShopDef> array;
};
BOOST_DESCRIBE_STRUCT(BattleStarShopDefArray, (), (array))

}  // namespace

void BattleStarShopConfig::FromJson(std::string_view defJson) {
    auto rows = ReadTable<BattleStarShopDefArray>(defJson, "battle_store");
    // Clearing after the parse keeps the old goods if ReadTable throws.
    BattleStarShopDefDic.clear();
    for (BattleStarShopDef& row : rows.array) {
        const int32_t id = row.id;
        AddRow(BattleStarShopDefDic, id, DefPtr(std::make_shared<BattleStarShopDef>(std::move(row))));
    }
}

BattleStarShopConfig::DefPtr BattleStarShopConfig::GetBattleStarShopDef(int32_t id) const {
    return FindRow(BattleStarShopDefDic, id);
}
