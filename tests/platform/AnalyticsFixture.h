#pragma once

#include "config/StoreConfig.h"
#include "data/ModelsFixture.h"
#include "foundation/Settings.h"
#include "platform/AnalyticsProxy.h"
#include "platform/EventLog.h"
#include "platform/EventLines.h"
#include "platform/AdNetworkLines.h"

namespace platformtest {

// The sample content's models (a new player) with the event log kept in memory only.
class AnalyticsTest : public modelstest::ModelsTest {
protected:
    using AnalyticsProxy = Veltrane::Data::AnalyticsProxy;

    void SetUp() override {
        ModelsTest::SetUp();
        // The ad network's actions reach the log through its plug-in's stand-in.
        InstallAdPlugin();
        StartModels();
        mark = platform::EventLog::Lines().size();
    }
    void TearDown() override {
        ModelsTest::TearDown();
        Settings::Reset();
    }
    // The lines logged since the last Mark (or the set-up), without the bridge's first fetch of the ad
    // plug-in's instance, which is plumbing and not a report.
    std::vector<Logged> Since() {
        std::vector<Logged> out;
        for (Logged& l : LoggedSince(mark))
            if (l.Head() != "adnetwork getInstance") out.push_back(std::move(l));
        return out;
    }
    std::vector<std::string> Heads() {
        std::vector<std::string> out;
        for (const Logged& l : Since()) out.push_back(l.Head());
        return out;
    }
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
