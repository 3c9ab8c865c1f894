/*
 * Checks the identity, addition, text and conversions of drop bundles, which hold one of several
 * kinds of reward in a single struct. The fields that are set decide the kind, and the kind and
 * its fields give a 32-bit unique key. Add relies on that key: two bundles combine when their keys
 * match and their kind can be summed. Bundles that carry just an item id need a BaseConfig in
 * GameContext to find their type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "config/BaseConfig.h"
#include "config/ItemDropBundle.h"
#include "foundation/GameContext.h"

using QVConfig::ItemBundle;
using QVConfig::ItemDropBundle;
using Veltrane::Data::SuperiorItemType;

namespace {

ItemDropBundle Equip(int32_t id, int32_t gr, int32_t lv, int32_t count = 1) {
    ItemDropBundle b;
    b.equipId = id;
    b.equipGr = gr;
    b.equipLv = lv;
    b.equipCount = count;
    return b;
}

// Leaves itemId at 0, so the key comes from the type alone and no base table has to be registered.
ItemDropBundle ItemOfType(int32_t type, int32_t count) {
    ItemDropBundle b;
    b.itemType = type;
    b.itemCount = count;
    return b;
}

// Returns the text of the exception that Add throws, or an empty string when the addition
// succeeds, so an unexpected success fails the comparison.
std::string AddError(const ItemDropBundle& a, const ItemDropBundle& b) {
    try {
        a.Add(b);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

// A base table in the service locator for the bundles that resolve item ids.
class WithBaseTable : public ::testing::Test {
protected:
    // Just the first of the seven tables, the items, has rows. Two of them share type 14, which
    // lets a test see which one a type resolves to.
    void SetUp() override {
        auto base = std::make_shared<BaseConfig>();
        base->FromJson(
            R"({"array": [{"id": 1001, "type": 1}, {"id": 1003, "type": 14}, {"id": 1004, "type": 14}]})",
            "{\"array\": []}", "{\"array\": []}", "{\"array\": []}", "{\"array\": []}", "{\"array\": []}",
            "{\"array\": []}");
        GameContext::Register<BaseConfig>(base);
    }
    // Takes the table out of the process-wide locator, so later tests do not resolve ids through
    // it.
    void TearDown() override { GameContext::Unregister<BaseConfig>(); }
};

}  // namespace

TEST(ItemDropBundleKeys, EachKindAgainstItsConstant) {
    struct Case {
        const char* name;
        ItemDropBundle bundle;
        SuperiorItemType kind;
        int32_t key;
    };
    ItemDropBundle fighter;
    fighter.fighterId = 5;
    ItemDropBundle gem;
    gem.gemId = 3;
    ItemDropBundle actor;
    actor.actorId = 2;
    ItemDropBundle piece;
    piece.actorPieceId = 1;
    ItemDropBundle material;
    material.equipMatId = 5;
    // Has both an equipment id and an item type, to show which kind takes precedence.
    ItemDropBundle equipAndItem = Equip(12, 3, 40);
    equipAndItem.itemType = 14;
    // A key is the kind times 1,000,000,000 plus the kind's own part. For equipment, kind 2, that
    // part is id * 100000 + grade * 1000 + level: id 12, grade 3, level 40 gives 2001203040. Id
    // 1500 would give 2150000000, which is above the 32-bit maximum of 2147483647 and wraps to
    // -2144967296. Fighters, kind 3, wrap in the same way: 3000000000 becomes -1294967296.
    const Case cases[] = {
        {"none", ItemDropBundle{}, SuperiorItemType::None, 0},
        {"equipment", Equip(12, 3, 40), SuperiorItemType::Equip, 2000000000 + 1200000 + 3000 + 40},
        {"equipment past the range wraps", Equip(1500, 0, 0), SuperiorItemType::Equip, -2144967296},
        {"equipment wins over item", equipAndItem, SuperiorItemType::Equip, 2001203040},
        {"item by type", ItemOfType(14, 9), SuperiorItemType::Item, 1000000014},
        // From kind 3 on the kind's base leaves the 32-bit range.
        {"fighter", fighter, SuperiorItemType::Fighter, -1294967296 + 5},
        {"gem", gem, SuperiorItemType::Gem, -294967296 + 3},
        {"actor", actor, SuperiorItemType::Actor, 705032704 + 2},
        {"actor piece", piece, SuperiorItemType::ActorPiece, 1705032704 + 1},
        {"material", material, SuperiorItemType::EquipMaterial, -1589934592 + 5},
    };
    // The case name is printed on failure, since the loop gives all rows the same source location.
    for (const Case& c : cases) {
        EXPECT_EQ(c.bundle.superiorType(), c.kind) << c.name;
        EXPECT_EQ(c.bundle.uniqueKey(), c.key) << c.name;
    }
    // The level is part of an equipment's identity.
    EXPECT_NE(Equip(12, 3, 40).uniqueKey(), Equip(12, 3, 41).uniqueKey());
}

TEST(ItemDropBundleAdd, SumsTheCountOfItsKind) {
    const ItemDropBundle a = ItemOfType(14, 5);
    const ItemDropBundle b = ItemOfType(14, 7);
    // Add returns a new bundle and leaves both operands as they were, which the next checks
    // confirm.
    const ItemDropBundle sum = a.Add(b);
    EXPECT_EQ(sum.itemCount, 12);
    EXPECT_EQ(a.itemCount, 5);
    EXPECT_EQ(b.itemCount, 7);

    EXPECT_EQ(Equip(12, 3, 40, 2).Add(Equip(12, 3, 40, 3)).equipCount, 5);

    ItemDropBundle m3;
    m3.equipMatId = 5;
    m3.equipMatCount = 3;
    ItemDropBundle m4 = m3;
    m4.equipMatCount = 4;
    const ItemDropBundle m7 = m3.Add(m4);
    EXPECT_EQ(m7.equipMatId, 5);
    EXPECT_EQ(m7.equipMatCount, 7);
    // The count is not part of the key, so a sum keeps the identity of its parts and can be added
    // to again.
    EXPECT_EQ(m7.uniqueKey(), m3.uniqueKey());

    ItemDropBundle gem;
    gem.gemId = 2;
    gem.gemCount = 1;
    // Adding a bundle to itself works: 1 + 1 gives 2.
    EXPECT_EQ(gem.Add(gem).gemCount, 2);
}

TEST(ItemDropBundleAdd, RefusesOtherKeysAndFightersWithTheirTexts) {
    // Both are equipment and differ in level alone. Add compares whole keys, not just kinds, so
    // they are refused even though the message speaks of superior types.
    EXPECT_EQ(AddError(Equip(12, 3, 40), Equip(12, 3, 41)),
              "Items of different superior types cannot be added together.");
    EXPECT_EQ(AddError(ItemOfType(14, 1), ItemOfType(1, 1)),
              "Items of different superior types cannot be added together.");
    ItemDropBundle fighter;
    fighter.fighterId = 5;
    // Equal fighters pass the key comparison and are then refused because of their kind.
    EXPECT_EQ(AddError(fighter, fighter), "Fighter and Actor superior type items do not add together.");
    ItemDropBundle actor;
    actor.actorId = 1;
    EXPECT_EQ(AddError(actor, actor), "Fighter and Actor superior type items do not add together.");
}

TEST(ItemDropBundleText, KindsAndTheEmptyBundle) {
    // With no kind to go by, the text lists raw fields instead of the short form used for a known
    // kind.
    EXPECT_EQ(
        ItemDropBundle{}.ToString(),
        "ItemDropBundle is Unknow. itemId=0, itemCount=0, equipId=0, equipLv=0, equipCount=0, fighterId=0, "
        "fighterStar=0, fighterLv=0");
    EXPECT_EQ(ItemOfType(2, 5).ToString(), "ItemDropBundle is Item. safeItemType=2, itemCount=5");
    // The grade, 1 here, does not appear in the text, so two grades of one component print alike.
    EXPECT_EQ(Equip(7, 1, 3, 2).ToString(), "ItemDropBundle is Equip. equipId=7, equipLv=3, equipCount=2");
    ItemDropBundle material;
    material.equipMatId = 5;
    material.equipMatCount = 4;
    EXPECT_EQ(material.ToString(), "ItemDropBundle is isEquipMaterial. equipMatId=5, equipMatCount=4");

    try {
        (void)Equip(7, 1, 3).safeItemType();
        // Reached if no exception came; without it the test would pass silently.
        ADD_FAILURE() << "an equipment bundle has no item type";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Only item types can get this property.");
    }
}

TEST_F(WithBaseTable, ItemIdsResolveThroughTheBaseTable) {
    ItemDropBundle byId;
    byId.itemId = 1003;
    byId.itemCount = 2;
    // Only the id was set. The base table maps 1003 to type 14, so the key equals that of a bundle
    // given by type 14 directly.
    EXPECT_EQ(byId.safeItemType(), 14);
    EXPECT_EQ(byId.uniqueKey(), 1000000000 + 14);
    // The field as it is, not the resolved type.
    EXPECT_EQ(byId.ToItemBundle().itemType, 0);
    EXPECT_EQ(byId.ToItemBundle().itemCount, 2);

    // The first definition of a type, in load order; -1 for a type no definition has.
    EXPECT_EQ(ItemBundle(Veltrane::Data::ItemType::Diamond, 3).ToItemDropBundle().itemId, 1003);
    EXPECT_EQ(ItemBundle(39, 3).ToItemDropBundle().itemId, -1);
    EXPECT_EQ(ItemBundle(14, 3).ToItemDropBundle().itemCount, 3);
    EXPECT_EQ(ItemBundle(14, 3).ToString(), "ItemBundle type=14 count=3");
}
