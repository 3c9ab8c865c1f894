/*
 * Drives the weighted chest draw with a scripted random source, so that the chosen rows can be
 * worked out from the weights. Draw replaces the generator before each draw and turns the results
 * into row ids, while the fixture registers two fake player models in GameContext for the
 * requirement checks. Changing the fakes between draws changes the answers of the same config, so
 * eligibility is decided at draw time and not while parsing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigSeams.h"
#include "config/OpenChestChanceConfig.h"
#include "config/OpenChestConfig.h"
#include "engine/core/Debug.h"
#include "engine/core/OrderedMap.h"
#include "foundation/GameContext.h"

using Veltrane::Data::OpenChestChanceConfig;

namespace {

struct FakeFighters : IFighterModel {
    std::vector<int32_t> owned;
    int32_t UsedFighterId() const override { return owned.empty() ? 0 : owned.front(); }
    // Appends to the caller's list and leaves what is already in it.
    void GetOwnedFighterIds(std::vector<int32_t>& list) const override {
        list.insert(list.end(), owned.begin(), owned.end());
    }
};

struct FakeBattles : IBattleModel {
    std::vector<int32_t> finished;
    bool IsStageFinished(int32_t stageId) const override {
        return std::find(finished.begin(), finished.end(), stageId) != finished.end();
    }
};

std::string Chances(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) text += (text.empty() ? "" : ",") + row;
    return "{\"array\": [" + text + "]}";
}

// The rows drawn for the draws r, one after the other; 0 for an empty draw.
std::vector<int32_t> Draw(OpenChestChanceConfig& config, int32_t chestId, const std::vector<int32_t>& draws) {
    std::vector<int32_t> ids;
    for (int32_t r : draws) {
        // The source ignores the bounds it is given, so a test can force edge values such as r
        // equal to the total.
        config.SetRandomRange([r](int32_t, int32_t) { return r; });
        const auto row = config.OpenRandomChest(chestId);
        ids.push_back(row ? row->id : 0);
    }
    return ids;
}

class ChestDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        log_ = std::make_unique<engine::LogCapture>(true);
        // The context gets the same shared objects the tests hold, so a later change to finished
        // or owned reaches the config without a new registration.
        GameContext::Register<IFighterModel>(fighters_);
        GameContext::Register<IBattleModel>(battles_);
    }
    void TearDown() override {
        GameContext::Unregister<IFighterModel>();
        GameContext::Unregister<IBattleModel>();
    }

    std::shared_ptr<FakeFighters> fighters_ = std::make_shared<FakeFighters>();
    std::shared_ptr<FakeBattles> battles_ = std::make_shared<FakeBattles>();
    std::unique_ptr<engine::LogCapture> log_;
};

}  // namespace

TEST_F(ChestDrawTest, DrawsFollowTheRunningWeights) {
    OpenChestChanceConfig config;
    config.FromJson(
        Chances({R"({"id": 1, "chestID": 1, "weights": 1})", R"({"id": 2, "chestID": 1, "weights": 1})",
                 R"({"id": 3, "chestID": 2, "weights": 10})", R"({"id": 4, "chestID": 2, "weights": 30})",
                 R"({"id": 5, "chestID": 3, "weights": 1})", R"({"id": 6, "chestID": 4, "weights": 0})",
                 R"({"id": 7, "chestID": 4, "weights": 0})"}));
    // r = 1 only beats the sum once the second row is in; r = total falls back to the first row.
    EXPECT_EQ(Draw(config, 1, {1, 2}), (std::vector<int32_t>{2, 1}));
    // The weights 10 and 30 give the running sums 10 and 40, and the first sum above r wins: 9
    // gives row 3, 10 and 39 give row 4, and 40 beats neither sum, hence the first row.
    EXPECT_EQ(Draw(config, 2, {1, 9, 10, 39, 40}), (std::vector<int32_t>{3, 3, 4, 4, 3}));
    EXPECT_EQ(Draw(config, 3, {1}), (std::vector<int32_t>{5}));
    // With a total of 0 no sum beats 1, so the fallback picks row 6.
    EXPECT_EQ(Draw(config, 4, {1}), (std::vector<int32_t>{6}));
    EXPECT_EQ(Draw(config, 99, {1}), (std::vector<int32_t>{0}));

    // The draw is asked for 1 ... total.
    std::vector<std::pair<int32_t, int32_t>> ranges;
    config.SetRandomRange([&](int32_t lo, int32_t hi) {
        ranges.emplace_back(lo, hi);
        return lo;
    });
    std::vector<OpenChestChanceConfig::ChancePtr> drawn;
    config.OpenRandomChestMultiple(2, 10, drawn);
    config.OpenRandomChestMultiple(99, 3, drawn);
    // An unknown chest still adds one empty entry per draw: 10 + 3 = 13.
    EXPECT_EQ(drawn.size(), 13u);
    EXPECT_FALSE(drawn.back());
    // The weights 10 + 30 make a total of 40, and the upper bound passed is one past it.
    EXPECT_EQ(ranges.front(), (std::pair<int32_t, int32_t>{1, 41}));

    std::vector<OpenChestChanceConfig::ChancePtr> rows;
    config.GetOpenChestChangeDefList(2, rows);
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_THROW(config.GetOpenChestChangeDefList(99, rows), std::invalid_argument);
}

TEST_F(ChestDrawTest, StageAndFighterRequirementsExcludeRows) {
    OpenChestChanceConfig config;
    config.FromJson(
        Chances({R"({"id": 1, "chestID": 1, "weights": 5, "requirement": 1005})",
                 R"({"id": 2, "chestID": 1, "weights": 5, "requiredFighter": 3})",
                 R"({"id": 3, "chestID": 1, "weights": 5, "requirement": 0, "requiredFighter": -1})"}));
    // Only row 3 is eligible: every draw gives it.
    EXPECT_EQ(Draw(config, 1, {1, 4, 5}), (std::vector<int32_t>{3, 3, 3}));
    battles_->finished = {1005};
    fighters_->owned = {1, 3};
    // Three rows of 5 give the sums 5, 10 and 15: r = 5 passes the first sum and takes row 2, and
    // 15 falls back to row 1.
    EXPECT_EQ(Draw(config, 1, {1, 5, 9, 15}), (std::vector<int32_t>{1, 2, 2, 1}));

    OpenChestChanceConfig locked;
    locked.FromJson(Chances({R"({"id": 1, "chestID": 1, "weights": 5, "requirement": 2000})"}));
    EXPECT_EQ(Draw(locked, 1, {1}), (std::vector<int32_t>{0}));

    // Without the player's models the rows that need them stay out.
    GameContext::Unregister<IFighterModel>();
    GameContext::Unregister<IBattleModel>();
    EXPECT_EQ(Draw(config, 1, {1}), (std::vector<int32_t>{3}));
}
