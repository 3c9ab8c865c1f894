/*
 * Loads the battle buff table into shared read-only rows by id, and turns a zero maxStack or prob
 * into 1.
 */
#include "config/BattleBuffDef.h"

#include "config/TableText.h"

void BattleBuffDef::OnAfterDeserialize() {
    if (maxStack == 0) maxStack = 1;
    if (prob == 0.0f) prob = 1.0f;
}

void BattleBuffConfig::FromJson(std::string_view buffJson) {
    auto rows = ReadTable<BattleBuffArray>(buffJson, "battle_buff");
    // Cleared only after parsing, so the old rows survive if ReadTable throws; a repeated id
    // leaves the map partly filled.
    buffDefDic.clear();
    buffDefDic.reserve(rows.array.size());
    for (BattleBuffDef& row : rows.array) {
        const int32_t id = row.id;
        AddRow(buffDefDic, id, DefPtr(std::make_shared<BattleBuffDef>(std::move(row))));
    }
}

BattleBuffConfig::DefPtr BattleBuffConfig::GetDefById(int32_t id) const { return FindRow(buffDefDic, id); }
