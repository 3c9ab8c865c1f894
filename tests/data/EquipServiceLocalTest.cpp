/*
 * Follows a decompose through the offline service: the model's call changes the level, pays the
 * refund and raises the events before it returns, so the checks follow directly with no waiting or
 * stepping.
 */
#include <gtest/gtest.h>

#include "OfflineServicesFixture.h"
#include "data/EquipServiceLocal.h"

namespace {

using offlinetest::OfflineServicesTest;
using EquipServiceLocalTest = OfflineServicesTest;

TEST_F(EquipServiceLocalTest, DecomposeTakesThePieceBackToLevelOneAndRefundsItsMaterials) {
    const auto piece = equip->GenerateEquipEntity(101, 3, 1);
    equip->AcquireEquipEntity(piece);
    // Worked out while the piece is still at level 3; afterwards it would be at level 1 with
    // nothing to refund.
    const auto refund = equip->CalcEquipCompDecompose({piece.id}).returnItems;
    ASSERT_FALSE(refund.empty());
    const int32_t before = common->GetItemCount(refund[0].itemType);
    std::vector<std::string> raised;
    Listen(local->onEquipDataChanged(), [&](int32_t f) { raised.push_back("equip " + std::to_string(f)); });
    Listen(local->onItemDataChanged(), [&](int32_t f) { raised.push_back("item " + std::to_string(f)); });
    Listen(local->onEquipDecomposed(),
           [&](const QVConfig::EquipData::DecomposeData&) { raised.push_back("decomposed"); });

    equip->DecomposeEquipComp({piece.id});
    EXPECT_EQ(equip->GetOwnedEquipEntity(piece.id)->lv, 1);
    EXPECT_EQ(common->GetItemCount(refund[0].itemType), before + refund[0].itemCount);
    // The three listeners share one list, so their order is checked: the decompose event comes
    // after both data events.
    EXPECT_EQ(raised, (std::vector<std::string>{"equip 255", "item 255", "decomposed"}));
}

}  // namespace
