#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/OrderedMap.h"

namespace Veltrane::Data {

// A store product of the catalogue ("purchase").
struct PurchaseItemDef {
    int32_t id = 0;
    std::string product_key;  // the catalogue key
    std::string product_type;
    std::string payout_type;
    std::string payout_subtype;
    std::string ios_product_id;
    std::string android_product_id;
    std::string tamrik_android_product_id;  // the product's id in the third store
    std::string cn_name;
    std::string en_name;
    std::string desc;
    int32_t price = 0;
};
BOOST_DESCRIBE_STRUCT(PurchaseItemDef, (),
                      (id, product_key, product_type, payout_type, payout_subtype, ios_product_id,
                       android_product_id, tamrik_android_product_id, cn_name, en_name, desc, price))

// The purchase catalogue that real-money shop items refer to. Main thread only.
class PurchaseConfig {
public:
    using ItemPtr = std::shared_ptr<const PurchaseItemDef>;

    // A repeated id throws the map's duplicate-key error; a repeated product key keeps the first row; a
    // repeated third-store id (the empty one included) keeps the first row and logs an error line.
    void FromJson(std::string_view json);

    ItemPtr GetPurchaseItemDef(int32_t id) const;
    ItemPtr GetPurchaseItemDef(const std::string& productKey) const;
    ItemPtr GetPurchaseItemDefByTamrikID(const std::string& tamrikProductId) const;
    // The first row, in table order, with that product key; none, with an error line, when there is none.
    ItemPtr GetPurchaseItemDefByDistributionChannel(std::string_view productId) const;

    engine::OrderedMap<int32_t, ItemPtr> purchaseItemDic;
    engine::OrderedMap<std::string, ItemPtr> purchaseItemKeyDic;
    engine::OrderedMap<std::string, ItemPtr> purchaseTamrikProductIdDic;
};

}  // namespace Veltrane::Data
