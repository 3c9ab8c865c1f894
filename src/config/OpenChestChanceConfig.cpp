/*
 * Loads the table of possible chest contents and draws from it by weight. Loading fills two maps
 * that share the same row objects, one keyed by row id and one by chest id; lookups and draws only
 * read them. A draw first drops rows whose stage or fighter requirement the player does not meet,
 * then picks among the rest by running sum. Multiple openings repeat the single draw.
 */
#include "config/OpenChestChanceConfig.h"

#include <algorithm>
#include <stdexcept>

#include "config/ConfigSeams.h"
#include "config/TableText.h"
#include "config/Wrapping.h"
#include "engine/core/Random.h"
#include "engine/text/Format.h"
#include "foundation/GameContext.h"

namespace Veltrane::Data {

namespace {

struct OpenChestChanceDefArray {
    std::vector<OpenChestChanceDef> array;
};
BOOST_DESCRIBE_STRUCT(OpenChestChanceDefArray, (), (array))

template <class T>
std::shared_ptr<T> FindService() {
    // Checked before Retrieve so that an unregistered service becomes a null pointer the callers
    // can test.
    if (!GameContext::Main().Contains<T>()) return nullptr;
    return GameContext::Retrieve<T>();
}

}  // namespace

void OpenChestChanceConfig::FromJson(std::string_view json) {
    auto rows = ReadTable<OpenChestChanceDefArray>(json, "open_chest_chance");
    // Clearing comes after parsing, so an exception thrown while reading the text leaves the
    // previous rows in place.
    openChestChanceDic.clear();
    openChestChanceByChestIDDic.clear();
    for (OpenChestChanceDef& row : rows.array) {
        auto chance = std::make_shared<const OpenChestChanceDef>(std::move(row));
        AddRow(openChestChanceDic, chance->id, ChancePtr(chance));
        openChestChanceByChestIDDic[chance->chestID].push_back(chance);
    }
}

OpenChestChanceConfig::ChancePtr OpenChestChanceConfig::GetOpenChestChanceDef(int32_t id) const {
    return FindRow(openChestChanceDic, id);
}

void OpenChestChanceConfig::GetOpenChestChangeDefList(int32_t chestId, std::vector<ChancePtr>& list) const {
    auto it = openChestChanceByChestIDDic.find(chestId);
    if (it == openChestChanceByChestIDDic.end())
        throw std::invalid_argument(engine::Format("The chest {0} has no contents.", chestId));
    list.insert(list.end(), it->second.begin(), it->second.end());
}

OpenChestChanceConfig::ChancePtr OpenChestChanceConfig::OpenRandomChest(int32_t chestId) const {
    const auto fighters = FindService<IFighterModel>();
    const auto battles = FindService<IBattleModel>();
    std::vector<int32_t> owned;
    if (fighters) fighters->GetOwnedFighterIds(owned);

    auto it = openChestChanceByChestIDDic.find(chestId);
    // An unknown chest gives null here, whereas GetOpenChestChangeDefList throws for it.
    if (it == openChestChanceByChestIDDic.end()) return nullptr;

    std::vector<ChancePtr> eligible;
    int32_t total = 0;
    for (const ChancePtr& row : it->second) {
        const bool stageOk = row->requirement < 1 || (battles && battles->IsStageFinished(row->requirement));
        const bool fighterOk = row->requiredFighter < 1 ||
                               std::find(owned.begin(), owned.end(), row->requiredFighter) != owned.end();
        if (!stageOk || !fighterOk) continue;
        eligible.push_back(row);
        total = wrapping::Add(total, row->weights);
    }
    if (eligible.empty()) return nullptr;

    // The upper bound of the draw is exclusive, so the extra 1 makes r run from 1 to total.
    const int32_t end = wrapping::Add(total, 1);
    const int32_t r = randomRange_ ? randomRange_(1, end) : engine::Random::Range(1, end);
    // The first row whose running sum exceeds r; r = total (or all weights 0) falls back to the first.
    int32_t sum = 0;
    // With weights 10, 30 and 60, r runs from 1 to 100: 1 to 9 take the first row, 10 to 39 the
    // second, 40 to 99 the third, and 100 falls back to the first, which restores its share to 10.
    for (const ChancePtr& row : eligible) {
        sum = wrapping::Add(sum, row->weights);
        if (r < sum) return row;
    }
    return eligible.front();
}

void OpenChestChanceConfig::OpenRandomChestMultiple(int32_t chestId, int32_t count,
                                                    std::vector<ChancePtr>& list) const {
    // A draw without an eligible row appends a null pointer, so callers must test the entries; a
    // count of 0 or less appends nothing.
    for (int32_t i = 0; i < count; ++i) list.push_back(OpenRandomChest(chestId));
}

}  // namespace Veltrane::Data
