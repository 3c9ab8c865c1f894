/*
 * Checks which class each service's GetInstance returns once a service set is selected, and how
 * long that choice lasts. The offline set gives the local classes; the server-backed set gives the
 * rank list its server class and the other services checked a class that is not the local one.
 * Selecting drops the instances made or set before, so an instance meant to stay must be set after
 * Select. The choice and its instances end with the engine of the run.
 */
#include <gtest/gtest.h>

#include "OfflineServicesFixture.h"
#include "data/BattleServiceLocal.h"
#include "data/CommonServiceLocal.h"
#include "data/EquipServiceLocal.h"
#include "data/FighterServiceLocal.h"
#include "data/GemServiceLocal.h"
#include "data/ProductServiceLocal.h"
#include "data/RankListServiceLocal.h"
#include "data/RankListServiceRmt.h"
#include "data/ServiceSet.h"
#include "data/TalentServiceLocal.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "support/main/RunScopeCheck.h"

namespace {

// The cast works on a pointer, so a mismatch gives null where a reference cast would throw. A
// class derived from Implementation also counts as a match.
template <class Implementation, class Service>
bool Is(Service& service) {
    return dynamic_cast<Implementation*>(&service) != nullptr;
}

// The rank list services resolve the model proxy and the common model: the models are in place.
using ServiceSetTest = offlinetest::OfflineServicesTest;

TEST_F(ServiceSetTest, EachServiceComesFromTheSetChosenAtStartUp) {
    ServiceSet::Select(ServiceSetKind::Offline);
    EXPECT_TRUE(ServiceSet::IsOffline());
    EXPECT_TRUE(Is<CommonServiceLocal>(CommonService::GetInstance()));
    EXPECT_TRUE(Is<TalentServiceLocal>(TalentService::GetInstance()));
    EXPECT_TRUE(Is<RankListServiceLocal>(RankListService::GetInstance()));
    EXPECT_TRUE(Is<EquipServiceLocal>(EquipService::GetInstance()));
    EXPECT_TRUE(Is<FighterServiceLocal>(FighterService::GetInstance()));
    EXPECT_TRUE(Is<GemServiceLocal>(GemService::GetInstance()));
    EXPECT_TRUE(Is<ProductServiceLocal>(ProductService::GetInstance()));
    EXPECT_TRUE(Is<BattleServiceLocal>(BattleService::GetInstance()));

    // The server-backed set: the rank list's server implementation; the services whose server
    // implementation is not in place yet keep their plain class.
    ServiceSet::Select(ServiceSetKind::ServerBacked);
    EXPECT_FALSE(ServiceSet::IsOffline());
    // The same service was fetched from the offline set above, so this also shows that the second
    // Select does not leave the earlier instance in place.
    EXPECT_TRUE(Is<RankListServiceRmt>(RankListService::GetInstance()));
    EXPECT_FALSE(Is<CommonServiceLocal>(CommonService::GetInstance()));
    EXPECT_FALSE(Is<ProductServiceLocal>(ProductService::GetInstance()));
    EXPECT_FALSE(Is<BattleServiceLocal>(BattleService::GetInstance()));
}

// The services a test makes without an engine go when it ends.
using ServiceSetChoice = testsupport::RunScopeTest;

TEST_F(ServiceSetChoice, AnInstanceSetInPlaceOutlivesNoChoice) {
    // `stand` keeps the first object alive through the comparison. Without it the new service
    // could be created at the same address and the check would mean nothing.
    auto stand = std::make_shared<CommonService>();
    CommonService::SetInstance(stand);
    ServiceSet::Select(ServiceSetKind::Offline);
    EXPECT_NE(&CommonService::GetInstance(), stand.get()) << "a new choice drops what was made before";
}

TEST(ServiceSet, TheChoiceAndTheServicesMadeEndWithTheRun) {
    engine::LogCapture log(true);
    // Held outside the block so that the object outlives the first engine and its use count can be
    // read afterwards.
    auto stand = std::make_shared<ProductService>();
    {
        engine::Engine first;
        // Select comes before SetInstance, since a later Select would drop the instance again.
        ServiceSet::Select(ServiceSetKind::Offline);
        ProductService::SetInstance(stand);
        ASSERT_EQ(&ProductService::GetInstance(), stand.get());
    }
    engine::Engine second;
    EXPECT_FALSE(ServiceSet::IsOffline()) << "the next run starts on the server-backed set";
    EXPECT_NE(&ProductService::GetInstance(), stand.get());
    // A count of 1 means that only the test's own pointer is left. An instance still held from the
    // first run would make it 2.
    EXPECT_EQ(stand.use_count(), 1) << "the run's service was let go";
}

}  // namespace
