/*
 * Checks which row a purchase lookup returns when products share a key, and what is logged for
 * duplicates and unknown products.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigSeams.h"
#include "config/PurchaseConfig.h"
#include "engine/core/Debug.h"
#include "engine/core/OrderedMap.h"

using Veltrane::Data::PurchaseConfig;

TEST(PurchaseTable, FirstRowWinsAndMissingProductsAreLogged) {
    engine::LogCapture log(true);
    PurchaseConfig purchases;
    purchases.FromJson(R"({"array": [
        {"id": 1, "product_key": "p.one", "tamrik_android_product_id": "t.one"},
        {"id": 2, "product_key": "p.one", "tamrik_android_product_id": "t.one"},
        {"id": 3, "product_key": "p.three"},
        {"id": 4, "product_key": "p.four"}]})");
    EXPECT_EQ(purchases.GetPurchaseItemDef(std::string("p.one"))->id, 1);
    // Row 2 lost the product key to row 1 but stays reachable by its own id.
    EXPECT_EQ(purchases.GetPurchaseItemDef(2)->product_key, "p.one");
    EXPECT_EQ(purchases.GetPurchaseItemDefByTamrikID("t.one")->id, 1);
    // The rows without a third-store id share the empty one: the first keeps it, the next is logged.
    EXPECT_EQ(purchases.GetPurchaseItemDefByTamrikID("")->id, 3);
    // Counted before the failing lookup of P.three below, which logs an error of its own.
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
    EXPECT_EQ(purchases.GetPurchaseItemDefByDistributionChannel("p.three")->id, 3);
    // The match is case-sensitive.
    EXPECT_FALSE(purchases.GetPurchaseItemDefByDistributionChannel("P.three"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "Product id not found in distribution channel, ProductId=P.three."));

    log.Clear();
    // Reusing p.one raises no error, so the second parse drops the rows of the first before it
    // fills the lookups.
    purchases.FromJson(
        R"({"array": [{"id": 1, "product_key": "p.one", "tamrik_android_product_id": "t.one"}]})");
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}
