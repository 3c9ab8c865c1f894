#include <gtest/gtest.h>

#include <string>

#include "data/DataEvents.h"

using namespace Veltrane::BattleCore;

namespace {

TEST(DataEventsTest, EventsCarryPlayerAndServerRecords) {
    GemMergeEndEvent merged;
    std::string uniqueId;
    merged.AddListener([&](const GemData::GemEntity& gem) { uniqueId = gem.uniqueId; });
    merged.Invoke(GemData::GemEntity("0123456789abcdef0123456789abcdef", 0, 1, 2));
    EXPECT_EQ(uniqueId, "0123456789abcdef0123456789abcdef");

    RankListReceived ranks;
    int32_t myRank = 0;
    ranks.AddListener([&](const RmtUserData::RankListResult& r) { myRank = r.myRank; });
    RmtUserData::RankListResult result;
    result.myRank = 42;
    ranks.Invoke(result);
    EXPECT_EQ(myRank, 42);
}

}  // namespace
