/*
 * Loads the shop table and indexes it for lookup. FromJson renames one member the record type
 * cannot spell, converts the text to rows, then fills the containers in one pass over them. An
 * item is a single shared object, reachable by id, by shop row, by purchase id and in table order.
 * The getters only read these containers, so they find nothing until a load has run.
 */
#include "config/StoreConfig.h"

#include "config/TableText.h"

namespace Veltrane::Data {

namespace {

struct StoreItemDefArray {
    std::vector<StoreItemDef> array;
};
BOOST_DESCRIBE_STRUCT(StoreItemDefArray, (), (array))

}  // namespace

void StoreConfig::FromJson(std::string_view json) {
    boost::json::value table = ReadTableValue(json, "store");
    for (boost::json::value& row : table.as_object().at("array").as_array()) {
        boost::json::object* members = row.if_object();
        if (members == nullptr) continue;  // the record reader reports it with the row's place
        if (boost::json::value* type = members->if_contains("typeid")) {
            // Moved out first, because erase destroys the value that `type` points to.
            boost::json::value moved = std::move(*type);
            members->erase("typeid");
            (*members)["typeid_"] = std::move(moved);
        }
    }
    // A malformed text throws by this point, before any clearing, so the earlier rows survive it.
    auto rows = engine::json::FromValue<StoreItemDefArray>(table, "store");

    // Everything is rebuilt: a second load must not keep the rows of the first.
    storeItemDic.clear();
    storeRowDic.clear();
    storeItemByPurchaseIdDic.clear();
    storeItemDefs.clear();
    engine::OrderedMap<int32_t, std::shared_ptr<StoreRowGroup>> groups;
    for (StoreItemDef& row : rows.array) {
        auto item = std::make_shared<const StoreItemDef>(std::move(row));
        AddRow(storeItemDic, item->id, ItemPtr(item));
        storeItemDefs.push_back(item);
        // A rowid seen for the first time yields a null pointer here; that item creates the group
        // and gives it its pageId.
        std::shared_ptr<StoreRowGroup>& group = groups[item->rowid];
        if (!group) {
            group = std::make_shared<StoreRowGroup>();
            group->pageId = item->pageid;
            group->rowId = item->rowid;
        }
        group->itemList.push_back(item);
        group->active = group->active || item->active;
        // TryAdd keeps the entry already there: if items 5 and 9 both have purchaseid 3, looking
        // up 3 gives item 5.
        if (item->purchaseid > 0) storeItemByPurchaseIdDic.TryAdd(item->purchaseid, item);
    }
    for (auto& [rowId, group] : groups) storeRowDic.Add(rowId, RowPtr(std::move(group)));
}

StoreConfig::ItemPtr StoreConfig::GetStoreItemDef(int32_t id) const { return FindRow(storeItemDic, id); }

std::vector<StoreConfig::ItemPtr> StoreConfig::GetStoreItems(int32_t type) const {
    std::vector<ItemPtr> items;
    for (const ItemPtr& item : storeItemDefs)
        if (item->typeid_ == type) items.push_back(item);
    return items;
}

StoreConfig::ItemPtr StoreConfig::GetStoreItemDefByPurchaseId(int32_t purchaseId) const {
    return FindRow(storeItemByPurchaseIdDic, purchaseId);
}

}  // namespace Veltrane::Data
