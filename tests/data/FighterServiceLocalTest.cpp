/*
 * Runs level-ups, star-ups and resets through the FighterService singleton with the offline
 * services in place. Each command takes its price from the item counts, changes the fighter's
 * record and raises its events on the local proxy, all before the call returns, so the tests
 * compare counts, records and events directly.
 */
#include <gtest/gtest.h>

#include "OfflineServicesFixture.h"
#include "data/FighterServiceLocal.h"

namespace {

using offlinetest::OfflineServicesTest;
using Veltrane::Data::ItemType;
using FighterServiceLocalTest = OfflineServicesTest;

TEST_F(FighterServiceLocalTest, LevelAndStarUpsArePaidThenApplied) {
    const int32_t stars = Items(ItemType::Star);
    std::vector<std::string> raised;
    // All three listeners write to one list, so the final comparison also fixes the order: each
    // core flag (16 for level, 32 for star) comes before the event naming the fighter.
    Listen(local->onCoreDataChanged(), [&](int32_t f) { raised.push_back("core " + std::to_string(f)); });
    Listen(local->onFighterLevelUpgraded(),
           [&](int32_t id) { raised.push_back("level " + std::to_string(id)); });
    Listen(local->onFighterStarUpgraded(),
           [&](int32_t id) { raised.push_back("star " + std::to_string(id)); });
    FighterService::GetInstance().UpgradeFighterLevel(1, false, {QVConfig::ItemBundle(ItemType::Star, 40)});
    FighterService::GetInstance().UpgradeFighterStar(1, {QVConfig::ItemBundle(ItemType::Star, 10)});
    EXPECT_EQ(Items(ItemType::Star), stars - 50);
    EXPECT_EQ(fighter->GetFighterRecord(1)->level, 2);
    EXPECT_EQ(fighter->GetFighterRecord(1)->star, 1);
    EXPECT_EQ(raised, (std::vector<std::string>{"core 16", "level 1", "core 32", "star 1"}));
}

TEST_F(FighterServiceLocalTest, ResetPaysItsCostAndReturnsTheFighterToItsStart) {
    // An empty price list makes this level-up free; it only gives the reset something to undo.
    FighterService::GetInstance().UpgradeFighterLevel(1, false, {});
    ASSERT_EQ(fighter->GetFighterRecord(1)->level, 2);
    const int32_t diamonds = Items(ItemType::Diamond);
    int32_t resets = 0;
    Listen(local->onResetFighterEvent(), [&](const UnitData::ResetFighterData&) { ++resets; });
    FighterService::GetInstance().ResetFighter(*fighter->GetFighterEntity(1));
    EXPECT_EQ(Items(ItemType::Diamond), diamonds - 100) << "fighter 1's reset costs 100 diamonds";
    EXPECT_EQ(fighter->GetFighterRecord(1)->level, 1);
    EXPECT_EQ(resets, 1);
}

}  // namespace
