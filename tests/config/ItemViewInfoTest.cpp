/*
 * Pins down how the custom flags of an item view behave: an unset one reads -1, and the copy works
 * on the same flags.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "config/ItemViewInfo.h"

using Veltrane::Data::SuperiorItemType;

TEST(ItemViewFlags, SharedByCopiesMadeAfterTheFirstFlag) {
    QVConfig::ItemViewInfo view;
    EXPECT_EQ(view.GetCustomParam(QVConfig::ItemViewInfo::CustomParam_Locked), -1);
    QVConfig::ItemViewInfo copy = view;
    copy.SetCustomParam("locked", 1);
    EXPECT_EQ(view.GetCustomParam("locked"), 1);
    // Turns starUpgradable to 0 yet leaves selected unset at -1, so the reset does not cover every
    // flag.
    view.SetAllSymbolParamFalse();
    EXPECT_EQ(copy.GetCustomParam("starUpgradable"), 0);
    EXPECT_EQ(copy.GetCustomParam("selected"), -1);
    view.superiorItemType = SuperiorItemType::Gem;
    EXPECT_TRUE(view.isGem());
    EXPECT_FALSE(view.isItem());
}
