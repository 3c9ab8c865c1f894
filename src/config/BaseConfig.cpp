/*
 * Loads the item, drop, event, preview, piece and material tables into maps keyed by row id and
 * answers lookups on them. The lookups differ in how a missing row shows: some throw, some log and
 * return null, and the preview lookup just returns null. A drop by group goes from the group to
 * its id list, through a weighted draw when there are several ids, and back to one drop row. That
 * draw fills a member scratch list, which is why it is not const.
 */
#include "config/BaseConfig.h"

#include "config/ConfigExceptions.h"
#include "config/TableText.h"
#include "config/Wrapping.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/text/Format.h"

using QVConfig::ItemBundle;
using QVConfig::ItemDef;
using QVConfig::ItemDropBundle;
using QVConfig::ItemDropConf;
using QVConfig::ItemDropConfGroup;

namespace {

// Rows by their `id`, in text order, with the map's plain insert.
template <class Row, class Wrapper, class Map>
void FillById(Map& map, std::string_view text, std::string_view table) {
    // The text is read before the map is cleared, so if reading throws, the old rows are still
    // there.
    auto rows = ReadTable<Wrapper>(text, table);
    map.clear();
    map.reserve(rows.array.size());
    for (Row& row : rows.array) {
        // The id is copied out first because the row itself is moved into the shared object on the
        // next line.
        const int32_t id = row.id;
        AddRow(map, id, std::shared_ptr<const Row>(std::make_shared<Row>(std::move(row))));
    }
}

// Shared by the lookups that treat a missing row as a logged event: the id fills {0} in the
// message and the caller gets null, which it has to check.
template <class Map>
typename Map::mapped_type Logged(const Map& map, int32_t id, std::string_view message) {
    auto it = map.find(id);
    if (it != map.end()) return it->second;
    engine::Debug::LogError(engine::Format(message, id));
    return nullptr;
}

}  // namespace

BaseConfig::BaseConfig()
    : itemDic(64),
      actorPieceDic(16),
      itemDropDic(64),
      itemDropGroupDic(32),
      firebaseCustomEventDic(16),
      objPreviewDic(16),
      equipMaterialDic(16) {}

// The tables are replaced one after another, not as a unit: if one of them throws, those before it
// already hold new rows and those after it still hold the old ones.
void BaseConfig::FromJson(std::string_view itemJson, std::string_view itemDropJson,
                          std::string_view itemDropGroupJson, std::string_view firebaseEventJson,
                          std::string_view objPreviewJson, std::string_view actorPieceJson,
                          std::string_view equipMaterialJson) {
    auto items = ReadTable<ItemDefArray>(itemJson, "item_def");
    itemDic.clear();
    itemDic.reserve(items.array.size());
    for (ItemDef& row : items.array) {
        // Items do not go through FillById because this call changes the row, which must happen
        // before it is stored as a pointer to const.
        row.SetResName();
        const int32_t id = row.id;
        AddRow(itemDic, id, ItemDefPtr(std::make_shared<ItemDef>(std::move(row))));
    }
    FillById<ItemDropConf, ItemDropConfArray>(itemDropDic, itemDropJson, "item_drop_def");
    FillById<ItemDropConfGroup, ItemDropConfGroupArray>(itemDropGroupDic, itemDropGroupJson,
                                                        "item_drop_group");
    FillById<FirebaseCustomEventDefs, FirebaseCustomEventDefsArray>(firebaseCustomEventDic, firebaseEventJson,
                                                                    "firebase_custom_event");
    FillById<ObjPreviewDef, ObjPreviewDefArray>(objPreviewDic, objPreviewJson, "obj_preview");
    FillById<ActorPieceDef, ActorPieceDefArray>(actorPieceDic, actorPieceJson, "actor_piece_def");
    FillById<EquipMaterialDef, EquipMaterialDefArray>(equipMaterialDic, equipMaterialJson,
                                                      "equip_material_def");
}

BaseConfig::ItemDefPtr BaseConfig::GetItemDef(int32_t id) const {
    return RequireRow(itemDic, id, "Not found Item definition, id={0}.");
}

BaseConfig::ActorPiecePtr BaseConfig::GetActorPieceDef(int32_t id) const {
    return RequireRow(actorPieceDic, id, "Not found ActorPiece definition, id={0}.");
}

BaseConfig::EquipMaterialPtr BaseConfig::GetEquipMaterialDef(int32_t id) const {
    return RequireRow(equipMaterialDic, id, "Not found EquipMaterialDef definition, id={0}.");
}

BaseConfig::ItemDropPtr BaseConfig::GetItemDropConf(int32_t id) const {
    return RequireRow(itemDropDic, id, "Not found ItemDropBundle definition, id={0}.");
}

BaseConfig::ItemDropPtr BaseConfig::GetItemDropConfByGroup(int32_t groupId) {
    // This reference and the one to the id list point into the stored group; they stay valid
    // during the draw because GetIdFromWeight changes only the scratch list.
    const ItemDropGroupPtr& group = itemDropGroupDic.at(groupId);
    if (!group->DropID) return nullptr;
    const std::vector<int32_t>& ids = *group->DropID;
    // A group without drop ids would have the draw index an empty list.
    if (ids.empty()) {
        engine::Debug::LogError(
            engine::Format("<color=red>The ItemDropGroup lists no drop id, id={0}.</color>", groupId));
        return nullptr;
    }
    // A single id skips the draw: no random number is used up, its weight does not matter, and a
    // missing row is reported by the throw below instead of by the at() in GetIdFromWeight.
    const int32_t key = ids.size() == 1 ? ids.front() : GetIdFromWeight(ids);
    if (key <= 0) return nullptr;
    auto it = itemDropDic.find(key);
    // The message names the group, not the drop row: the group is what the caller asked for.
    if (it == itemDropDic.end())
        throw UndefinedException(engine::Format("Not found ItemDropBundle definition, id={0}.", groupId));
    return it->second;
}

BaseConfig::ItemDropGroupPtr BaseConfig::GetItemDropGroup(int32_t id) const {
    return Logged(itemDropGroupDic, id, "<color=red>Not found ItemDropGroup definition, id={0}.</color>");
}

BaseConfig::FirebaseEventPtr BaseConfig::GetFirebaseCustomEventDef(int32_t id) const {
    return Logged(firebaseCustomEventDic, id,
                  "<color=red>Not found FirebaseCustomEventDefs definition, id={0}.</color>");
}

BaseConfig::ObjPreviewPtr BaseConfig::GetObjPreviewDef(int32_t id) const {
    return FindRow(objPreviewDic, id);
}

std::vector<ItemDropBundle> BaseConfig::GetItemDropDefFromItemBundle(
    std::span<const ItemBundle> itemBundles) const {
    std::vector<ItemDropBundle> rewards;
    rewards.reserve(itemBundles.size());
    for (const ItemBundle& bundle : itemBundles) {
        // A type that no item has gives -1 here, so GetItemDef normally throws with id=-1 in its
        // message, and the rewards gathered so far are lost.
        const ItemDefPtr def = GetItemDef(ToItemId(bundle.itemType));
        ItemDropBundle reward;
        reward.itemId = def->id;
        reward.itemCount = bundle.itemCount;
        rewards.push_back(reward);
    }
    return rewards;
}

int32_t BaseConfig::GetIdFromWeight(std::span<const int32_t> ids) {
    // Cleared on entry, not on exit, so leftovers of an earlier call, even one that threw halfway,
    // cannot mix in. The rows of the last pick stay referenced until the next one.
    weightItemDropList.clear();
    for (int32_t id : ids) weightItemDropList.push_back(itemDropDic.at(id));
    // Checked before the draw, since rand answers 0 for an empty weight list and the lookup by
    // index would then read past the end.
    if (weightItemDropList.empty()) {
        engine::Debug::LogError("<color=red>A weighted drop pick was given no drop id.</color>");
        return 0;
    }
    std::vector<int32_t> weight;
    weight.reserve(weightItemDropList.size());
    int32_t total = 0;
    for (const ItemDropPtr& row : weightItemDropList) {
        weight.push_back(row->dropWeight);
        total = wrapping::Add(total, row->dropWeight);
    }
    const int32_t index = rand(weight, total);
    // The index fits because weight was filled in the same order as the list, one entry per row; a
    // repeated id has several entries and so several chances.
    return weightItemDropList[static_cast<size_t>(index)]->id;
}

// Weights {2, 3} with total 5: r = 1 is below 2 and gives index 0; r = 2, 3 and 4 are below 5 and
// give index 1; r = 5 is below neither and falls through to 0. The odds are therefore 2 in 5 and 3
// in 5.
int32_t BaseConfig::rand(std::span<const int32_t> weight, int32_t total) const {
    // The upper bound is exclusive, hence total + 1 to make total itself drawable.
    const int32_t r = randomRange_ ? randomRange_(1, wrapping::Add(total, 1))
                                   : engine::Random::Range(1, wrapping::Add(total, 1));
    int32_t sum = 0;
    for (size_t i = 0; i < weight.size(); ++i) {
        sum = wrapping::Add(sum, weight[i]);
        if (r < sum) return static_cast<int32_t>(i);
    }
    return 0;
}

// Walks the whole table until a type matches, so the cost grows with the number of items, and
// GetItemDropDefFromItemBundle pays it once per bundle.
int32_t BaseConfig::ToItemId(int32_t itemType) const {
    for (const auto& [id, def] : itemDic)
        if (def->type == itemType) return id;
    return -1;
}

void BaseConfig::SetRandomRange(RandomRange range) { randomRange_ = std::move(range); }
