#pragma once

#include "config/StoreConfig.h"
#include "data/ModelsFixture.h"
#include "foundation/Settings.h"
#include "platform/AnalyticsProxy.h"
#include "platform/EventLog.h"
#include "platform/EventLines.h"

namespace platformtest {

// The sample content's models (a new player) with the event log kept in memory only.
class AnalyticsTest : public modelstest::ModelsTest {
protected:
    using AnalyticsProxy = Veltrane::Data::AnalyticsProxy;

    void SetUp() override {
        ModelsTest::SetUp();
        Settings::Set(platform::EventLog::FileSetting.name, "");
        StartModels();
        mark = platform::EventLog::Lines().size();
    }
    void TearDown() override {
        ModelsTest::TearDown();
        Settings::Reset();
    }
    // The lines logged since the last Mark (or the set-up).
    std::vector<Logged> Since() { return LoggedSince(mark); }
    std::vector<std::string> Heads() { return HeadsSince(mark); }
    void Mark() { mark = platform::EventLog::Lines().size(); }
    // The no-ads card of the sample store, bought and endless.
    void BuyNoAdsCard() {
        const auto cards = init().storeConfig()->GetStoreItems(Veltrane::Data::StoreItemType::SubscriptItem);
        ASSERT_FALSE(cards.empty());
        product->SetStoreItemRecord(cards.front()->id, true, 0, 0, -1);
        ASSERT_TRUE(product->IsNoAdsItemAvaliable());
    }

    size_t mark = 0;
};

}  // namespace platformtest
