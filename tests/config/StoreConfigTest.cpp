/*
 * Parses store rows and checks the indexes built from them: by row, by purchase id and by item
 * type. It then parses again on the same object to show that the indexes are rebuilt, not
 * extended.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigSeams.h"
#include "config/StoreConfig.h"
#include "engine/core/Debug.h"
#include "engine/core/OrderedMap.h"

using Veltrane::Data::StoreConfig;
using Veltrane::Data::StoreItemType;

TEST(StoreTable, RowGroupsPurchaseIdsAndBonuses) {
    StoreConfig store;
    store.FromJson(R"({"array": [
        {"id": 1, "typeid": 3, "pageid": 2, "rowid": 10, "active": false, "purchaseid": 7},
        {"id": 2, "typeid": 4, "pageid": 2, "rowid": 10, "active": true, "purchaseid": 7,
         "bonusnumber": {"itemId": 1003}},
        {"id": 3, "typeid": 3, "pageid": 2, "rowid": 11, "active": false, "purchaseid": 0, "duration": -1,
         "bonusnumber": {"itemType": 14, "itemCount": 5}}]})");
    const auto row10 = store.storeRowDic.at(10);
    EXPECT_EQ(row10->pageId, 2);
    ASSERT_EQ(row10->itemList.size(), 2u);
    EXPECT_EQ(row10->itemList[1]->id, 2);
    // Item 1 is inactive and item 2 active, so one active item is enough for the row.
    EXPECT_TRUE(row10->active);
    EXPECT_FALSE(store.storeRowDic.at(11)->active);

    // Items 1 and 2 share purchase id 7 and the first one wins. Purchase id 0 is not indexed,
    // which leaves one entry.
    EXPECT_EQ(store.GetStoreItemDefByPurchaseId(7)->id, 1);
    EXPECT_FALSE(store.GetStoreItemDefByPurchaseId(0));
    EXPECT_EQ(store.storeItemByPurchaseIdDic.size(), 1u);

    // "typeid" is read under its stored name.
    const auto diamonds = store.GetStoreItems(StoreItemType::DiamondItem);
    ASSERT_EQ(diamonds.size(), 2u);
    EXPECT_EQ(diamonds[1]->id, 3);
    // Its bonus has an item id but no count, while item 3 gives a type and a count.
    EXPECT_FALSE(store.GetStoreItemDef(2)->IsBonusNumberAvailable());
    EXPECT_TRUE(store.GetStoreItemDef(3)->IsBonusNumberAvailable());
    EXPECT_TRUE(store.GetStoreItemDef(3)->IsEndLessDuration());

    store.FromJson(R"({"array": [{"id": 9, "rowid": 10}]})");
    EXPECT_EQ(store.storeItemDefs.size(), 1u);
    EXPECT_EQ(store.storeRowDic.at(10)->itemList.size(), 1u);
    EXPECT_FALSE(store.GetStoreItemDefByPurchaseId(7));
    EXPECT_THROW(store.FromJson(R"({"array": [{"id": 1}, {"id": 1}]})"), engine::ArgumentException);
}
