#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ItemBundle.h"
#include "config/ItemDropBundle.h"
#include "data/CorePrstData.h"
#include "data/DataFixture.h"
#include "data/GemPrstData.h"
#include "data/PrstDataUtil.h"
#include "data/PrstRecords.h"
#include "data/RunningPrstData.h"

using namespace datatest;
using PrstData::CorePrstData;
using PrstData::ItemPieceType;
using QVConfig::ItemBundle;
using QVConfig::ItemDropBundle;

namespace {

constexpr int32_t kStar = 1;
constexpr int32_t kDiamond = 14;
constexpr int32_t kActor = static_cast<int32_t>(ItemPieceType::Actor);
constexpr int32_t kEquip = static_cast<int32_t>(ItemPieceType::Equip);

class RecordOperationsTest : public DataTest {
protected:
    // The count the stored text of "core" holds for an item type, -1 when it has none.
    static int32_t StoredCount(int32_t type) {
        CorePrstData read("core");
        read.Read();
        for (const auto& bundle : read.itemBundles)
            if (bundle.itemType == type) return bundle.itemCount;
        return -1;
    }
    static ItemDropBundle Item(int32_t type, int32_t count) {
        ItemDropBundle b;
        b.itemType = type;
        b.itemCount = count;
        return b;
    }
    static ItemDropBundle PilotPiece(int32_t id, int32_t count) {
        ItemDropBundle b;
        b.actorPieceId = id;
        b.actorPieceCount = count;
        return b;
    }
    static ItemDropBundle Material(int32_t id, int32_t count) {
        ItemDropBundle b;
        b.equipMatId = id;
        b.equipMatCount = count;
        return b;
    }
    static ItemDropBundle Equipment(int32_t id) {
        ItemDropBundle b;
        b.equipId = id;
        b.equipCount = 1;
        return b;
    }

    CorePrstData core{"core"};
};

TEST_F(RecordOperationsTest, ItemCountsAreNeverClamped) {
    EXPECT_EQ(core.GetItemCount(kStar), 0);
    core.ConsumeItemCount(kStar, 5, true);
    EXPECT_TRUE(core.itemBundles.empty()) << "consuming what was never owned changes nothing";
    core.ConsumeItem(kStar, 5);
    EXPECT_EQ(core.GetItemCount(kStar), -5);
    EXPECT_EQ(StoredCount(kStar), -5);
    EXPECT_FALSE(core.CheckItem(kStar, 0));
    EXPECT_TRUE(core.CheckItem(kStar, -5));
}

TEST_F(RecordOperationsTest, OnlyTheSavingOperationsReachTheStore) {
    core.AddItemCount(kDiamond, 30, false);
    EXPECT_EQ(StoredCount(kDiamond), -1);
    core.AddItemCount(kDiamond, 20, true);
    EXPECT_EQ(StoredCount(kDiamond), 50);
    core.SetDiamondCount(7);
    EXPECT_EQ(core.DiamondCount(), 7);
    EXPECT_EQ(StoredCount(kDiamond), 7);
    core.AddItemsCount(std::vector<ItemBundle>{{kStar, 3}, {kStar, 4}});
    EXPECT_EQ(StoredCount(kStar), 7);
}

TEST_F(RecordOperationsTest, SetAllItemsKeepsDuplicatesAndReadsTheFirst) {
    core.SetAllItems(std::vector<ItemBundle>{{kStar, 3}, {kStar, 9}});
    ASSERT_EQ(core.itemBundles.size(), 2u);
    EXPECT_EQ(core.StarCount(), 3);
    core.AddItemCount(kStar, 1, false);
    EXPECT_EQ(core.itemBundles[0].itemCount, 4);
    EXPECT_EQ(core.itemBundles[1].itemCount, 9);

    core.SetAllItems(std::vector<ItemBundle>{});
    EXPECT_TRUE(core.itemBundles.empty());
    EXPECT_EQ(StoredCount(kStar), -1) << "the emptied list was saved";
}

TEST_F(RecordOperationsTest, DropBundleChecksLookAtItemsAndPilotPiecesOnly) {
    core.SetItemCount(kStar, 10);
    core.SetPieceCount(kActor, 3, 2, true);
    struct Case {
        const char* name;
        std::vector<ItemDropBundle> bundles;
        bool owned;
    };
    const Case cases[] = {
        {"enough", {Item(kStar, 10), PilotPiece(3, 2)}, true},
        {"too few stars", {Item(kStar, 11)}, false},
        {"too few pilot pieces", {PilotPiece(3, 3)}, false},
        {"equipment and materials are not checked", {Equipment(500), Material(9, 1000)}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(core.CheckItems(c.bundles), c.owned) << c.name;
}

TEST_F(RecordOperationsTest, DropBundlesGoToTheirItemsAndPieceKinds) {
    core.SetItemCount(kDiamond, 5);
    core.SetAllItemsAndPieces(std::vector<ItemDropBundle>{Item(kStar, 4), PilotPiece(3, 2), Material(9, 6),
                                                          Equipment(500), Item(kStar, 1)});
    EXPECT_EQ(core.GetItemCount(kDiamond), 0) << "the items were replaced";
    EXPECT_EQ(core.StarCount(), 5);
    EXPECT_EQ(core.GetPieceCount(kActor, 3), 2);
    EXPECT_EQ(core.GetPieceCount(kEquip, 9), 6);
    EXPECT_EQ(core.GetPieceCount(kActor, 9), 0) << "kind and id together identify a piece";

    core.ConsumeItemsAndPieces(std::vector<ItemDropBundle>{Item(kStar, 2), Material(9, 10)});
    EXPECT_EQ(core.StarCount(), 3);
    EXPECT_EQ(core.GetPieceCount(kEquip, 9), -4);
    EXPECT_EQ(StoredCount(kStar), 3);
}

TEST_F(RecordOperationsTest, ConsumingOnlyItemsStillSaves) {
    core.AddItemCount(kStar, 8, false);
    core.ConsumeItemsAndPieces(std::vector<ItemDropBundle>{Item(kStar, 3)});
    EXPECT_EQ(StoredCount(kStar), 5);
}

TEST_F(RecordOperationsTest, IdKeyedListsReplaceOrAppend) {
    std::vector<PrstData::DailyGiftRecord> gifts;
    PrstData::DailyGiftRecord gift;
    gift.dailyGiftId = 4;
    gift.openCount = 1;
    PrstDataUtil::SetRecord(gifts, gift);
    gift.openCount = 2;
    PrstDataUtil::SetRecord(gifts, gift);
    gift.dailyGiftId = 6;
    PrstDataUtil::SetRecord(gifts, gift);
    ASSERT_EQ(gifts.size(), 2u);
    EXPECT_EQ(gifts[0].openCount, 2);
    EXPECT_EQ(PrstDataUtil::RecordIndexOf(gifts, 6), 1);
    EXPECT_EQ(PrstDataUtil::RecordIndexOf(gifts, 5), -1);
    EXPECT_FALSE(PrstDataUtil::GetRecord(gifts, 5).has_value());

    PrstData::FighterRecord fighter;
    fighter.id = 2;
    fighter.starProgress = 0.5f;
    core.SetFighterRecord(fighter);
    core.GetFighterRecord(2)->level = 9;  // a class record is changed in place
    EXPECT_EQ(core.fighterRecords[0].level, 9);
    EXPECT_TRUE(core.fighterRecords[0].CompairValues(9, 0, 0.5f));
    EXPECT_FALSE(core.fighterRecords[0].CompairValues(9, 0, 0.50001f));
    EXPECT_EQ(core.GetFighterRecord(3), nullptr);
}

TEST_F(RecordOperationsTest, ARunningRecordFromBeforeAFieldExistedKeepsItsDefault) {
    Store("running", R"({"openGameCount":4,"isEquipLocked":false})");
    PrstData::RunningPrstData running("running");
    running.Read();
    EXPECT_EQ(running.openGameCount, 4);
    EXPECT_FALSE(running.isEquipLocked);
    EXPECT_EQ(running.remainHiddenLevelEnterCount, 2);
    EXPECT_TRUE(running.isNoticePurchaseIdleReward);
    EXPECT_TRUE(running.isTouristLogin);
    EXPECT_EQ(running.levelMode, RowForms::StageMode::Normal);
    EXPECT_TRUE(running.sevenDaysLoginRecord.IsClaimedAll())
        << "an empty claimed array counts as all claimed";
    running.sevenDaysLoginRecord.claimedRewards = {1, 0};
    EXPECT_FALSE(running.sevenDaysLoginRecord.IsClaimedAll());
}

TEST_F(RecordOperationsTest, ClearingABattleKeepsWhatWasCollected) {
    PrstData::InfBattlingPrstData battle("infbattling");
    battle.stageId = 10003;
    battle.waveIndex = 4;
    battle.playerHP = 10;
    battle.items.emplace_back(kStar, 3);
    battle.equipItems.resize(1);
    battle.gemItems.resize(2);
    battle.dropsumes.push_back({7, 1});
    battle.equipPool.push_back({1, 2, 3, 4});
    battle.prebattleInfo.battle_id = "b1";
    EXPECT_TRUE(battle.IsValid());

    PrstData::BattlingPrstData& base = battle;
    base.Clear();  // the endless form clears its pools too
    EXPECT_FALSE(battle.IsValid());
    EXPECT_EQ(battle.waveIndex, -1);
    EXPECT_EQ(battle.playerHP, 0);
    EXPECT_TRUE(battle.items.empty());
    EXPECT_TRUE(battle.prebattleInfo.battle_id.empty());
    EXPECT_TRUE(battle.equipPool.empty());
    EXPECT_EQ(battle.equipItems.size(), 1u);
    EXPECT_EQ(battle.gemItems.size(), 2u);
    EXPECT_EQ(battle.dropsumes.size(), 1u);
    EXPECT_EQ(battle.ver, 2);
}

TEST_F(RecordOperationsTest, OfflineRecordIsClearedWithOnlyLevelNumbersLeft) {
    PrstData::OfflinePrstData offline("offline");
    offline.unclearedPlayerUpdData = {4, 5};
    EXPECT_TRUE(offline.IsCleared());
    offline.unclearedConsumeItems.emplace_back(kStar, 1);
    EXPECT_FALSE(offline.IsCleared());
    offline.Clear();
    EXPECT_TRUE(offline.IsCleared());
    EXPECT_TRUE(offline.unclearedPlayerUpdData.empty());
}

TEST_F(RecordOperationsTest, GemRecordTracksSlotsAndReportsThem) {
    auto analytics = std::make_shared<RecordingAnalytics>();
    GameContext::Register<IPlayerDataAnalytics>(analytics);
    PrstData::GemPrstData gems("gem");
    gems.AquireGems(std::vector<GemData::GemEntity>{{"a", 0, 1, 1}, {"b", 0, 2, 3}});

    gems.RecordUseGem(11, "a");
    gems.RecordUseGem(11, "b");  // the slot's record is replaced
    gems.RecordUseGem(12, "b");
    gems.RecordUseGem(13, "ghost");  // not owned: recorded, not reported
    ASSERT_EQ(gems.usedGems.size(), 3u);
    EXPECT_EQ(gems.usedGems[0], (PrstData::GemUsedRecord{"b", 11}));

    std::vector<GemData::GemEntity*> used;
    gems.GetUsedGemEntities(used);
    ASSERT_EQ(used.size(), 3u);
    EXPECT_EQ(used[0]->uniqueId, "b");
    EXPECT_EQ(used[2], nullptr);

    gems.RecordUnUseGem("b");
    ASSERT_EQ(gems.usedGems.size(), 1u);
    gems.RemoveOwnedGems(std::vector<GemData::GemEntity>{{"a", 0, 1, 1}});
    EXPECT_EQ(analytics->calls, (std::vector<std::string>{"gem 11 a", "gem 11 b", "gem 12 b", "gem 11 b",
                                                          "gem 12 b", "gems 13:ghost"}));

    PrstData::GemPrstData read("gem");
    read.Read();
    ASSERT_EQ(read.ownedGems.size(), 1u);
    EXPECT_EQ(read.ownedGems[0].uniqueId, "b");
    EXPECT_EQ(read.ownedGems[0].level, 3);
    EXPECT_EQ(Stored("gem"), R"({"ownedGems":[{"slotId":0,"uniqueId":"b","type":2,"level":3}],)"
                             R"("usedGems":[{"uniqueId":"ghost","slotId":13}],"redDotSlotIds":[]})");
}

TEST_F(RecordOperationsTest, ReplacingTheGemsKeepsTheRedDots) {
    PrstData::GemPrstData gems("gem");
    gems.SaveRedDot({3, 4}, true);
    gems.ReplaceSavedData(std::vector<GemData::GemEntity>{{"x", 0, 1, 1}, {"y", 21, 1, 2}});
    EXPECT_EQ(gems.ownedGems.size(), 2u);
    ASSERT_EQ(gems.usedGems.size(), 1u);
    EXPECT_EQ(gems.usedGems[0], (PrstData::GemUsedRecord{"y", 21}));
    EXPECT_EQ(gems.redDotSlotIds, (std::vector<int32_t>{3, 4}));

    gems.ClearSave();
    EXPECT_TRUE(gems.ownedGems.empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("gem"));
    EXPECT_EQ(GemData::GemEntity::NewUniqueId().size(), 32u);
}

}  // namespace
