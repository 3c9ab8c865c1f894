/*
 * Checks settlement text and analytics log lines word for word. Settlement::Of takes drops, stage
 * id, wave index and experience from the settle interface, and the failure reason, wave total and
 * kill count from a BattleData that may be null. Lines() then returns the result, progress, items,
 * equipment and gems in that order. The tests read the lines by position, so moving one breaks
 * them just as a changed word does.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/ItemType.h"
#include "data/ModelSeams.h"
#include "main/Settlement.h"
#include "main/StageStandIns.h"
#include "stage/BattleData.h"

namespace {

using arclane::LogBattleAnalytics;
using arclane::Settlement;
using Veltrane::Data::ItemType;

// The settle interface over a few collected bundles.
class SettledData : public IBattleData {
public:
    StageData::StageType currStageType() const override { return StageData::StageType::Normal; }
    bool HasCurrPlayer() const override { return true; }
    void AddCurrPlayerSpecialAttr(SpecialAttr&) const override {}
    const UserEquippedData& usedEquipData() const override { return equipped; }
    DropDic& battleIDBDic() override { return drops; }
    int32_t currStageId() const override { return 10001; }
    // Counted from zero: index 2 with a wave total of 3 is expected to print as "waves 3 of 3".
    int32_t currWaveIndex() const override { return 2; }
    // Both conf getters return null, so none of the expected text can come from a stage's table
    // row.
    std::shared_ptr<const StageData::Conf> currStageConf() const override { return nullptr; }
    std::shared_ptr<const StageData::InfiniteConf> currInfStageConf() const override { return nullptr; }
    const std::vector<int32_t>& destroyBattleUnitIdList() const override { return destroyed; }
    int32_t ItemCount(ItemType type) const override { return type == ItemType::Exp ? 75 : 0; }
    void AddItem(ItemType, int32_t) override {}
    void CalcInfiniteReward() override {}

    UserEquippedData equipped;
    DropDic drops;
    std::vector<int32_t> destroyed;
};

TEST(StageStandInsTest, ALostSettlementNamesWhyAndListsItsDropsByKind) {
    SettledData data;
    QVConfig::ItemDropBundle stars;
    stars.itemType = static_cast<int32_t>(ItemType::Star);
    stars.itemId = 1001;
    stars.itemCount = 40;
    QVConfig::ItemDropBundle equip;
    equip.itemType = static_cast<int32_t>(ItemType::Equipment);
    equip.equipId = 101;
    equip.equipLv = 2;
    equip.equipGr = 1;
    equip.equipCount = 1;
    QVConfig::ItemDropBundle gem;
    gem.itemType = static_cast<int32_t>(ItemType::Gem);
    gem.gemId = 7;
    gem.gemCount = 3;
    // One bundle of each kind, so each must land on its own line. The keys 1 to 3 do not show up
    // in the expected text.
    data.drops.Add(1, stars);
    data.drops.Add(2, equip);
    data.drops.Add(3, gem);

    Veltrane::Data::BattleData full;
    full.failedReason = Veltrane::Data::BattleData::FailedReason::OutTimeLimit;
    full.waveTotals = 3;
    full.enemyKilled = 17;

    const std::vector<std::string> lines = Settlement::Of(data, &full, false, 0).Lines();
    // An assert rather than an expect, because the checks below index up to lines[4] and must not
    // run on a shorter list.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "settlement: stage 10001 lost (out of the time limit)");
    EXPECT_EQ(lines[1], "settlement: waves 3 of 3, level 1, experience 75, 17 kills");
    EXPECT_EQ(lines[2], "settlement: items item_star:1001 x40");
    EXPECT_EQ(lines[3], "settlement: equipment 101 lv 2 gr 1 x1");
    EXPECT_EQ(lines[4], "settlement: gems 7 x3");
}

// The lost line names the battle's reason, the value its analytics send.
TEST(StageStandInsTest, ALostSettlementNamesEachReason) {
    using Reason = Veltrane::Data::BattleData::FailedReason;
    const struct {
        Reason reason;
        const char* line;
    } cases[] = {{Reason::PlayerDied, "settlement: stage 10001 lost (player died)"},
                 {Reason::OutTimeLimit, "settlement: stage 10001 lost (out of the time limit)"},
                 {Reason::ForceExit, "settlement: stage 10001 lost (given up)"}};
    for (const auto& c : cases) {
        SettledData data;
        Veltrane::Data::BattleData full;
        full.failedReason = c.reason;
        EXPECT_EQ(Settlement::Of(data, &full, false, 0).Lines().front(), c.line);
    }
}

// With a null BattleData the settlement must still give its lines. The appointed id 10003 takes
// the place of the interface's 10001, whereas the 0 passed in the tests above leaves 10001
// standing. With no drops, the items and equipment lines stay and read "none".
TEST(StageStandInsTest, AWonSettlementWithoutTheBattleDataNamesTheAppointedStage) {
    SettledData data;
    const Settlement won = Settlement::Of(data, nullptr, true, 10003);
    const std::vector<std::string> lines = won.Lines();
    EXPECT_EQ(lines[0], "settlement: stage 10003 won");
    EXPECT_EQ(lines[2], "settlement: items none");
    EXPECT_EQ(lines[3], "settlement: equipment none");
}

// The sink appends to a vector declared before the analytics object, so the captured reference
// outlives it. A false result is written as 0, and the loading step's name becomes part of the
// event name: "pool" with 12 gives "Stage_loading_pool 10001 (12 ms)".
TEST(StageStandInsTest, AnalyticsBecomeLogLines) {
    std::vector<std::string> lines;
    LogBattleAnalytics analytics([&lines](const std::string& line) { lines.push_back(line); });
    analytics.TrackStageBegin(10001);
    analytics.TrackWaveComplete(10001, 2);
    analytics.TrackStageFinish(10001, false, 1);
    analytics.TrackStageLoading(10001, "pool", 12);
    analytics.TrackDiamondCost(3, 10, "revival");
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "analytics: StageBegin 10001", "analytics: WaveComplete 10001 2",
                         "analytics: StageFinish 10001 0 1", "analytics: Stage_loading_pool 10001 (12 ms)",
                         "analytics: DiamondCost 3 10 revival"}));
}

}  // namespace
