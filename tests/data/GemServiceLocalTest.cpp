/*
 * Merges gems through the offline service, which changes the owned gems and raises the merge event
 * before the call returns.
 */
#include <gtest/gtest.h>

#include "OfflineServicesFixture.h"
#include "data/GemServiceLocal.h"

namespace {

using offlinetest::OfflineServicesTest;
using GemServiceLocalTest = OfflineServicesTest;

TEST_F(GemServiceLocalTest, MergeMakesTheNextRatingAndTopRatedGemsStay) {
    std::vector<GemData::GemEntity> three;
    for (const char* id : {"a", "b", "c"}) three.push_back(*gem->GenerateGemEntity(1, 1, id));
    gem->AquireGems(three);
    std::vector<int32_t> ratings;
    Listen(local->onGemMergeEnd(),
           [&](const GemData::GemEntity& made) { ratings.push_back(made.GetRating()); });
    gem->MergeGems(three);
    EXPECT_EQ(ratings, std::vector<int32_t>{2});
    EXPECT_EQ(gem->GetOwnedGemCount(), 1);

    // The sample's top rating is 2: no merge, no event, nothing lost.
    std::vector<GemData::GemEntity> top;
    for (const char* id : {"d", "e", "f"}) top.push_back(*gem->GenerateGemEntity(1, 2, id));
    gem->AquireGems(top);
    gem->MergeGems(top);
    EXPECT_EQ(ratings.size(), 1u);
    // The one gem made by the first merge plus the three top-rated ones that were kept.
    EXPECT_EQ(gem->GetOwnedGemCount(), 4);
}

}  // namespace
