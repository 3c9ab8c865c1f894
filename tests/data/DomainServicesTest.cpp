/*
 * Checks the replaceable service instance and the helper that clears a failed request out of a map
 * of pending records. An installed instance stays in force until SetInstance is called again, so
 * the first test ends by passing null.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "data/DomainServices.h"
#include "support/main/RunScopeCheck.h"

namespace {
// A request stamps itself and reads the identity and the settings: the test ends that run.
using DomainServices = testsupport::RunScopeTest;

class CountingProductService : public ProductService {
public:
    std::vector<int32_t> opened;
    void OpenChest(int32_t chestId, bool, int32_t) override { opened.push_back(chestId); }
};
}  // namespace

TEST_F(DomainServices, InstanceIsMadeOnceAndCanBeReplaced) {
    ProductService& plain = ProductService::GetInstance();
    EXPECT_EQ(&ProductService::GetInstance(), &plain);
    plain.OpenChest(1, false, 0);  // the base does nothing

    auto counting = std::make_shared<CountingProductService>();
    ProductService::SetInstance(counting);
    ProductService::GetInstance().OpenChest(3, true, 1);
    EXPECT_EQ(counting->opened, (std::vector<int32_t>{3}));
    ProductService::SetInstance(nullptr);
    // Null drops the double and a different object answers. `counting` still keeps the double
    // alive, so its address cannot be reused and the comparison means something.
    EXPECT_NE(&ProductService::GetInstance(), static_cast<ProductService*>(counting.get()));
    ProductService::SetInstance(nullptr);
}

TEST_F(DomainServices, FailedRequestDropsOnlyItsPendingRecord) {
    std::map<int32_t, int32_t> pending{{4, 40}, {5, 50}};
    BizService::ProcessCommonRequestError(pending, 4, Service::ServiceError(101, "no", ""));
    EXPECT_EQ(pending, (std::map<int32_t, int32_t>{{5, 50}}));
    // Key 9 is not pending; an unknown key must leave the map as it is.
    BizService::ProcessCommonRequestError(pending, 9, Service::ServiceError());
    EXPECT_EQ(pending.size(), 1u);
}
