/*
 * Loads the purchase catalogue and finds its products by row id, product key or third-store id.
 * Each row becomes one shared object that up to three maps point to, so an entry found through
 * different keys is the same object. The id map holds every loaded row, and the distribution
 * channel lookup scans it.
 */
#include "config/PurchaseConfig.h"

#include "config/TableText.h"
#include "engine/core/Debug.h"
#include "engine/text/Format.h"

namespace Veltrane::Data {

namespace {

struct PurchaseItemDefArray {
    std::vector<PurchaseItemDef> array;
};
BOOST_DESCRIBE_STRUCT(PurchaseItemDefArray, (), (array))

}  // namespace

void PurchaseConfig::FromJson(std::string_view json) {
    auto rows = ReadTable<PurchaseItemDefArray>(json, "purchase");
    // All three maps start over, so a second load does not report its own rows as repeats.
    purchaseItemDic.clear();
    purchaseItemKeyDic.clear();
    purchaseTamrikProductIdDic.clear();
    for (PurchaseItemDef& row : rows.array) {
        auto item = std::make_shared<const PurchaseItemDef>(std::move(row));
        // Goes first because the id must be unique: a repeat throws here, before the row can reach
        // the other two maps.
        AddRow(purchaseItemDic, item->id, ItemPtr(item));
        // TryAdd leaves an existing entry alone, so a later row with the same key stays reachable
        // by its id only through the first map.
        purchaseItemKeyDic.TryAdd(item->product_key, item);
        if (!purchaseTamrikProductIdDic.TryAdd(item->tamrik_android_product_id, item))
            engine::Debug::LogError(
                engine::Format("<color=red>Purchase row {0} repeats the third-store product id \"{1}\"; the "
                               "earlier row keeps it.</color>",
                               item->id, item->tamrik_android_product_id));
    }
}

PurchaseConfig::ItemPtr PurchaseConfig::GetPurchaseItemDef(int32_t id) const {
    return FindRow(purchaseItemDic, id);
}

PurchaseConfig::ItemPtr PurchaseConfig::GetPurchaseItemDef(const std::string& productKey) const {
    return FindRow(purchaseItemKeyDic, productKey);
}

PurchaseConfig::ItemPtr PurchaseConfig::GetPurchaseItemDefByTamrikID(
    const std::string& tamrikProductId) const {
    return FindRow(purchaseTamrikProductIdDic, tamrikProductId);
}

PurchaseConfig::ItemPtr PurchaseConfig::GetPurchaseItemDefByDistributionChannel(
    std::string_view productId) const {
    // The channel's id is compared with product_key, not with the iOS or Android id fields.
    for (const auto& [id, item] : purchaseItemDic)
        if (item->product_key == productId) return item;
    engine::Debug::LogError(
        "Product id not found in distribution channel, ProductId=" + std::string(productId) + ".");
    return nullptr;
}

}  // namespace Veltrane::Data
