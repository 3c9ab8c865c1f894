/*
 * Checks the gem model: owning gems, setting them into slots, merging three into one, red dots and
 * the attributes and power they add. A gem from Make belongs to nobody until AquireGems takes it,
 * and slot calls work only on owned gems, so tests acquire first and then fetch the owned entity
 * by its id. Results are read from the model, from the change flags the fixture records and from
 * the stored text.
 */
#include <gtest/gtest.h>

#include "ModelsFixture.h"
#include "config/GemConfig.h"
#include "data/GemModel.h"

namespace modelstest {
namespace {

using GemData::GemEntity;

class GemModelTest : public ModelsTest {
protected:
    void SetUp() override {
        ModelsTest::SetUp();
        StartModels();
        // Added after the models have started, so flags raised by the start itself are not
        // recorded.
        proxy->onGemDataChanged().AddListener([this](int32_t f) { flags.push_back(f); });
    }
    GemEntity Make(int32_t type, int32_t level, const std::string& id) {
        return *gem->GenerateGemEntity(type, level, id);
    }
    std::vector<int32_t> flags;
};

TEST_F(GemModelTest, SettingIntoAnOccupiedSlotTakesTheOldGemOutFirst) {
    gem->AquireGems({Make(1, 1, "a"), Make(1, 2, "b")});
    gem->UseGemEntity(1, *gem->GetOwnedGemEntity("a"));
    EXPECT_EQ(gem->GetSlotGem(1)->uniqueId, "a");
    gem->UseGemEntity(1, *gem->GetOwnedGemEntity("b"));
    // The exact list shows two things: replacing "a" by "b" reports Unused before Used, and
    // acquiring the gems raised no flag on this event.
    EXPECT_EQ(flags, (std::vector<int32_t>{GemDataChangedFlag::Used, GemDataChangedFlag::Unused,
                                           GemDataChangedFlag::Used}));
    EXPECT_EQ(gem->GetOwnedGemEntity("a")->slotId, 0);
    EXPECT_EQ(gem->GetOwnedGemEntity("b")->slotId, 1);
    std::vector<GemEntity> used;
    gem->GetUsedGemEntities(used);
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0].uniqueId, "b");
    // A later acquisition reorders the owned list; the slot still holds its gem.
    gem->AquireGems({Make(1, 1, "c")});
    EXPECT_EQ(gem->GetSlotGem(1)->uniqueId, "b");
    // A gem whose id is not in the owned list is ignored, and the slot keeps what it holds.
    gem->UseGemEntity(1, Make(1, 1, "not-owned"));
    EXPECT_EQ(gem->GetSlotGem(1)->uniqueId, "b");
}

TEST_F(GemModelTest, MergeCandidates) {
    std::vector<GemEntity> list{Make(1, 1, "a1"), Make(1, 1, "a2"), Make(1, 2, "b1"), Make(1, 2, "b2"),
                                Make(1, 2, "b3")};
    // Three gems of the same type and level are needed, so the pair at level 1 is passed over. The
    // group is filled from the back of the list: b3 first, b1 last.
    const auto group = GemModel::GetOneGroupOfCanMergeGems(list, true);
    ASSERT_TRUE(group.has_value());
    EXPECT_EQ((*group)[0].uniqueId, "b3");
    EXPECT_EQ((*group)[2].uniqueId, "b1");
    // Two pairs make four gems but no three alike.
    std::vector<GemEntity> four{Make(1, 1, "a1"), Make(1, 1, "a2"), Make(1, 2, "b1"), Make(1, 2, "b2")};
    EXPECT_FALSE(GemModel::GetOneGroupOfCanMergeGems(four, false).has_value());

    gem->AquireGems({Make(2, 1, "h1"), Make(2, 1, "h2"), Make(2, 1, "h3")});
    gem->UseGemEntity(2, *gem->GetOwnedGemEntity("h3"));
    EXPECT_TRUE(gem->IsMergeAvaliabe(*gem->GetOwnedGemEntity("h1")));  // a set gem counts
    EXPECT_TRUE(gem->HaveCanMergeGems());

    // Gems at the top rating are no candidates, and a local merge of them destroys nothing.
    gem->DestroyOwnedGemEntities(
        {*gem->GetOwnedGemEntity("h1"), *gem->GetOwnedGemEntity("h2"), *gem->GetOwnedGemEntity("h3")});
    EXPECT_EQ(gem->GetOwnedGemCount(), 0);
    // Destroying a set gem also empties its slot, so no slot refers to a gem that is gone.
    EXPECT_EQ(gem->GetSlotGem(2), nullptr);
    const int32_t top = QVConfig::GemConfig::maxRating;
    gem->AquireGems({Make(1, top, "t1"), Make(1, top, "t2"), Make(1, top, "t3")});
    EXPECT_FALSE(gem->HaveCanMergeGems());
    std::vector<GemEntity> tops;
    gem->GetOwnedGems(tops, true);
    // The merge has to be refused before the three gems are taken, or they would be lost without a
    // new one.
    EXPECT_FALSE(gem->MergeGemsPrstData(tops).has_value());
    EXPECT_EQ(gem->GetOwnedGemCount(), 3);
}

TEST_F(GemModelTest, LocalMergeMakesOneGemOfTheNextRating) {
    gem->AquireGems({Make(1, 1, "a1"), Make(1, 1, "a2"), Make(1, 1, "a3")});
    std::vector<GemEntity> three;
    gem->GetOwnedGems(three, true);
    const auto made = gem->MergeGemsPrstData(three);
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(made->GetRating(), 2);
    EXPECT_EQ(gem->GetOwnedGemCount(), 1);
    EXPECT_NE(Stored("gem").find(made->uniqueId), std::string::npos);
}

TEST_F(GemModelTest, RedDotsMarkSlotsAHigherRatingWouldImprove) {
    gem->AquireGems({Make(1, 1, "low"), Make(1, 2, "high")});
    // Acquiring gems can itself set red dots, so they are cleared to start from a known state.
    gem->ClearGroupRedDot(1);
    EXPECT_FALSE(gem->CheckRedDot());
    gem->UseGemEntity(1, *gem->GetOwnedGemEntity("low"));
    gem->UseGemEntity(2, *gem->GetOwnedGemEntity("high"));
    // A rating-2 gem beats the rating 1 in slot 1 but only equals the rating 2 in slot 2, so just
    // slot 1 gets a dot.
    gem->AquireGems({Make(1, 2, "new")});
    EXPECT_TRUE(gem->CheckRedDot(1));   // holds a rating-1 gem
    EXPECT_FALSE(gem->CheckRedDot(2));  // holds a rating-2 gem already
    gem->ClearGroupRedDot(1);
    EXPECT_FALSE(gem->CheckRedDot());
    EXPECT_NE(Stored("gem").find("\"redDotSlotIds\":[]"), std::string::npos);
}

TEST_F(GemModelTest, GemAndGroupAttributes) {
    gem->AquireGems({Make(1, 1, "a"), Make(1, 2, "b")});
    BattleAttr none;
    gem->AddGemSystemToBattleAttr(none);
    EXPECT_EQ(gem->GetAllUsedGemsExtraCombatPower(), 0.0f);
    gem->UseGemEntity(1, *gem->GetOwnedGemEntity("a"));
    EXPECT_EQ(gem->GetAllGroupExtraCombatPower(), 0);  // rating total 1 reaches no threshold
    // The group's bonus goes by the sum of the set gems' ratings: 1 + 2 = 3 passes the threshold
    // of 2, where 1 alone did not.
    gem->UseGemEntity(2, *gem->GetOwnedGemEntity("b"));
    EXPECT_EQ(gem->GetAllGroupExtraCombatPower(), 30);  // total 3 reaches the first threshold (2)
    EXPECT_EQ(gem->GetAllUsedGemsExtraCombatPower(), 65.0f);
    BattleAttr part;
    gem->AddAllGemsToESBattleAttr(EmittingPartType::Main, part);
    EXPECT_EQ(part.atk, 35);  // the main-gun rows of both gems
    std::vector<CombineAttr> summary;
    gem->GetMergedAllCombineAttrs(summary);
    EXPECT_EQ(summary.size(), 2u);  // the group's active row, then the two gems' rows stacked into one

    // Combat power of one gem and of the next rating.
    const GemEntity low = *gem->GetOwnedGemEntity("a");
    EXPECT_EQ(power->GetGemPower(low), 10 * 4 + 20);  // main-gun attack 10, weight 4, extra 20
    // The next rating's power must equal that of a gem really made at that rating; at the top
    // there is none, and the result is 0.
    EXPECT_EQ(power->GetGemNextLevelPower(low), power->GetGemPower(Make(1, 2, "x")));
    EXPECT_EQ(power->GetGemNextLevelPower(Make(1, QVConfig::GemConfig::maxRating, "top")), 0);
}

}  // namespace
}  // namespace modelstest
