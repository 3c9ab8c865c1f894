#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/ItemBundle.h"
#include "config/ItemDropBundle.h"
#include "engine/core/OrderedMap.h"

namespace Veltrane::Data {

enum class StoreItemType : int32_t {
    ChestItem = 1,
    SubscriptItem = 2,
    DiamondItem = 3,
    StarItem = 4,
    StageGift = 7,
};

// A condition for offering a shop item; the product model reads it.
struct OpenConditionDef {
    int32_t type = 0;
    int32_t value = 0;
};
BOOST_DESCRIBE_STRUCT(OpenConditionDef, (), (type, value))

// A shop item ("store").
struct StoreItemDef {
    int32_t id = 0;
    int32_t typeid_ = 0;  // a StoreItemType; "typeid" in the text, a word C++ keeps for itself
    int32_t pageid = 0;
    int32_t rowid = 0;  // items of one row are shown together
    QVConfig::ItemBundle price;
    int32_t duration = 0;  // of a subscription; -1 is endless
    std::string itemname;
    std::string desc;
    std::vector<QVConfig::ItemDropBundle> goods;
    QVConfig::ItemDropBundle bonusnumber;
    bool active = false;
    int32_t purchaseid = 0;  // the catalogue product of a real-money item; 0 or less for none
    float dingjia = 0.0f;    // the money price
    std::string promLabel;
    std::vector<int32_t> relativechestids;
    std::vector<QVConfig::ItemDropBundle> rewardshow;
    std::vector<OpenConditionDef> openCondition;
    std::vector<int32_t> buytimes;  // the second entry is the buy limit of a new purchase record
    std::string viewPrice;
    std::vector<std::string> probability_name;
    std::vector<float> probability_number;

    // Only the bonus's count and type count; its item id is not looked at.
    bool IsBonusNumberAvailable() const { return bonusnumber.itemCount != 0 || bonusnumber.itemType != 0; }
    bool IsEndLessDuration() const { return duration == -1; }
};
BOOST_DESCRIBE_STRUCT(StoreItemDef, (),
                      (id, typeid_, pageid, rowid, price, duration, itemname, desc, goods, bonusnumber,
                       active, purchaseid, dingjia, promLabel, relativechestids, rewardshow, openCondition,
                       buytimes, viewPrice, probability_name, probability_number))

// The items of one shop row, in table order; active when any of them is.
struct StoreRowGroup {
    int32_t pageId = 0;
    int32_t rowId = 0;
    bool active = false;
    std::vector<std::shared_ptr<const StoreItemDef>> itemList;
};

// The shop. Main thread only; loaded once, then only read.
class StoreConfig {
public:
    using ItemPtr = std::shared_ptr<const StoreItemDef>;
    using RowPtr = std::shared_ptr<const StoreRowGroup>;

    // A repeated id throws the map's duplicate-key error. A second load replaces everything.
    void FromJson(std::string_view json);

    ItemPtr GetStoreItemDef(int32_t id) const;
    std::vector<ItemPtr> GetStoreItems(int32_t type) const;
    std::vector<ItemPtr> GetStoreItems(StoreItemType type) const {
        return GetStoreItems(static_cast<int32_t>(type));
    }
    // The first item of that catalogue product.
    ItemPtr GetStoreItemDefByPurchaseId(int32_t purchaseId) const;

    engine::OrderedMap<int32_t, ItemPtr> storeItemDic;
    engine::OrderedMap<int32_t, RowPtr> storeRowDic;
    engine::OrderedMap<int32_t, ItemPtr> storeItemByPurchaseIdDic;
    std::vector<ItemPtr> storeItemDefs;
};

}  // namespace Veltrane::Data
