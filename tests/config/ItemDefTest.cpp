/*
 * Checks how an item definition picks its resource and effect names for a drop scene, and how a
 * drop row becomes a bundle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "config/ItemDef.h"
#include "config/ItemDropBundle.h"

using QVConfig::ItemDropBundle;

TEST(ItemRows, ResourceNamesAndDropBundles) {
    QVConfig::ItemDef def;
    def.res = "Items/Pickups/star";
    def.parkourRes = "";
    def.collectEffect = "fx_a";
    // Keeps the part after the last slash, so "Items/Pickups/star" gives "star". An empty
    // parkourRes yields no name, and the parkour scene falls back to the normal one.
    def.SetResName();
    EXPECT_EQ(def.resName, "star");
    EXPECT_FALSE(def.parkourResName.has_value());
    EXPECT_EQ(def.GetDropResName(QVConfig::ItemDropScene::Parkour), "star");
    EXPECT_EQ(def.GetCollectEffect(QVConfig::ItemDropScene::Parkour), "fx_a");
    def.parkourRes = "park";
    def.parkourCollectEffect = "fx_p";
    // The short names are derived in this call, so it must run again after a resource path
    // changes.
    def.SetResName();
    EXPECT_EQ(def.GetDropResName(QVConfig::ItemDropScene::Parkour), "park");
    EXPECT_EQ(def.GetDropResName(QVConfig::ItemDropScene::Normal), "star");
    EXPECT_EQ(def.GetCollectEffect(QVConfig::ItemDropScene::Parkour), "fx_p");

    QVConfig::ItemDropConf drop;
    drop.equipId = 7;
    drop.equipLv = 2;
    const ItemDropBundle bundle = drop.ToItemDropBundle(5);
    EXPECT_TRUE(bundle.isEquip());
    // The count passed in goes to itemCount even for equipment; equipCount stays 0.
    EXPECT_EQ(bundle.itemCount, 5);
    EXPECT_EQ(bundle.equipCount, 0);
    EXPECT_EQ(bundle.equipLv, 2);
}
