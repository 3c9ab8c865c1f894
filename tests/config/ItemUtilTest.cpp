/*
 * Checks the static helpers of ItemUtil: type keys, classification, sprite names, conversions, and
 * the view records built from bundles, equipment, fighters, gems and pieces. The helpers take no
 * tables as arguments; the fixture parses small ones and registers them in GameContext, where the
 * helpers find them. The suit and fighter models are stubs that a test registers itself, before it
 * builds the views that depend on them. Definitions, grades and item types in the tables refer to
 * one another by number, so changing one row can affect several tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/BaseConfig.h"
#include "config/ConfigExceptions.h"
#include "config/ConfigSeams.h"
#include "config/EquipConfig.h"
#include "config/EquipExtensions.h"
#include "config/FighterConfig.h"
#include "config/GameConst.h"
#include "config/GemConfig.h"
#include "config/ItemUtil.h"
#include "engine/core/Debug.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/RunScope.h"
#include "foundation/GameContext.h"

using QVConfig::ItemDropBundle;
using QVConfig::ItemViewInfo;
using Veltrane::Data::EquipConfig;
using Veltrane::Data::EquipExtensions;
using Veltrane::Data::FighterConfig;
using Veltrane::Data::ItemType;
using Veltrane::Data::ItemUtil;
using Veltrane::Data::SuperiorItemType;

namespace {

constexpr const char* kEmpty = R"({"array": []})";

// Sets id and type separately, so a caller can pass 0 for one of them and test how the other is
// resolved.
ItemDropBundle Item(int32_t id, int32_t type, int32_t count) {
    ItemDropBundle b;
    b.itemId = id;
    b.itemType = type;
    b.itemCount = count;
    return b;
}

// Stub suit service with a single suit, 7, which owns fighter 1 and component 101; other ids get
// null.
struct Suits : IEquipSuitConfig {
    // The lambda runs once per Suits object, so its lookups hand out the same definition.
    SuitPtr suit = [] {
        auto def = std::make_shared<UnitData::EquipSuitDef>();
        def->id = 7;
        def->iconRes = "suit_icon_7";
        return def;
    }();
    SuitPtr GetSuit(int32_t id) const override { return id == 7 ? suit : nullptr; }
    SuitPtr GetBelongedSuitByFighter(int32_t fighterId) const override {
        return fighterId == 1 ? suit : nullptr;
    }
    SuitPtr GetBelongedSuitByEquipComp(int32_t compId) const override {
        return compId == 101 ? suit : nullptr;
    }
    int32_t GetBelongedSuit(int32_t, const std::vector<int32_t>&, int32_t) const override { return 0; }
};

// Stub fighter model in which fighter 1 is both the one in use and the one owned.
struct UsedFighter : IFighterModel {
    int32_t UsedFighterId() const override { return 1; }
    void GetOwnedFighterIds(std::vector<int32_t>& list) const override { list.push_back(1); }
};

// Small tables in the service locator: stars worth 10, two diamond definitions, a fighter-piece item, one
// gun in two grades, one fighter and one gem.
class ItemUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Created before the first parse and held in a member, so it covers table loading as well
        // as the test body.
        log_ = std::make_unique<engine::LogCapture>(true);
        base_ = std::make_shared<BaseConfig>();
        // Item 1008 has type 1101, which the fighter below names as its piece type; that link
        // supplies the corner icon. Types 100 and 122 are there for the choice of atlas. The last
        // two tables hold the pilot and the material that the piece records look up.
        base_->FromJson(
            R"({"array": [{"id": 1001, "type": 1, "value": 10, "rarity": 2, "iconRes": "icon_star"},
                                      {"id": 1003, "type": 14}, {"id": 1004, "type": 14},
                                      {"id": 1008, "type": 1101, "cornerIcon": "corner_piece"},
                                      {"id": 1010, "type": 100}, {"id": 1011, "type": 122}]})",
            kEmpty, kEmpty, kEmpty, kEmpty,
            R"({"array": [{"id": 1, "name": "pilot", "rarity": 3, "desc": "pilot_desc"}]})",
            R"({"array": [{"id": 2, "name": "mat", "rarity": 5, "compType": 1}]})");
        equips_ = std::make_shared<EquipConfig>();
        // Component 101 has two grades whose star and rarity differ, 1 and 2 against 4 and 6, so a
        // view that mixed up the two values or the two grades would show it.
        equips_->FromJson(
            R"({"array": [{"id": 101, "compType": 1, "group": 1, "name": "gun", "iconRes": "icon_gun"}]})",
            kEmpty, kEmpty, R"({"array": [{"group": 1, "levelValue": 1}, {"group": 1, "levelValue": 2}]})",
            R"({"array": [{"group": 1, "grade": 1, "rarity": 2, "star": 1, "maxLevel": 2},
                                        {"group": 1, "grade": 2, "rarity": 6, "star": 4, "maxLevel": 2}]})",
            kEmpty);
        fighters_ = std::make_shared<FighterConfig>();
        // The attribute levels end at 30, which becomes the fighter's maximum level in a view.
        fighters_->FromJson(R"({"array": [{"id": 1, "sort_id": 1, "rarity": 2, "iconRes": "icon_f1",
                                           "pieceItemType": 1101, "attrLevels": [{"levelValue": 1}, {"levelValue": 30}]}]})",
                            kEmpty, kEmpty, R"({"array": [{"id": 2, "rarity": 4}]})");
        gems_ = std::make_shared<QVConfig::GemConfig>();
        gems_->FromJson(
            R"({"array": [{"id": 5, "type": 1, "level": 1, "nameKey": "gem", "iconRes": "icon_gem"}]})",
            kEmpty);
        // Registered after parsing, so the locator holds filled tables by the time a test body
        // starts.
        GameContext::Register<BaseConfig>(base_);
        GameContext::Register<EquipConfig>(equips_);
        GameContext::Register<FighterConfig>(fighters_);
        GameContext::Register<QVConfig::GemConfig>(gems_);
    }
    // The tables' registrations and what reading them set (the gems' highest rating) end with the test.
    void TearDown() override { engine::RunScope::Clear(); }

    std::unique_ptr<engine::LogCapture> log_;
    // Kept next to the registrations so that tests can take definitions straight from a table.
    std::shared_ptr<BaseConfig> base_;
    std::shared_ptr<EquipConfig> equips_;
    std::shared_ptr<FighterConfig> fighters_;
    std::shared_ptr<QVConfig::GemConfig> gems_;
};

}  // namespace

TEST(ItemKeys, TypesAndTheirServerKeys) {
    EXPECT_EQ(ItemUtil::typeKeyMap().size(), 55u);
    // Exp is type 36 and still comes first, ahead of lower numbers such as 14 for diamonds, so the
    // map is not ordered by type number.
    EXPECT_EQ(ItemUtil::typeKeyMap().begin()->second, "item_exp");
    const struct {
        ItemType type;
        // The keys follow no single spelling rule: one has an underscore before its digit, others
        // do not, and one contains capitals. They have to be looked up, not built from the enum
        // name.
        std::string key;
    } cases[] = {{ItemType::ChestKey5, "item_chest_key_5"},
                 {ItemType::ActorExpCard5, "item_actor_exp_card5"},
                 {ItemType::FighterPiece7, "item_fighter_piece7"},
                 {ItemType::FighterPiece21, "item_fighter_piece21"},
                 {ItemType::FighterPiece101, "item_fighter_piece101"},
                 {ItemType::UVAModule, "item_UVA_module"},
                 {ItemType::TugFuel, "item_tug_fuel"}};
    for (const auto& c : cases) {
        // Checked in both directions, so a key that was shared by two types or misspelled would
        // break the round trip.
        EXPECT_EQ(ItemUtil::TypeToKey(c.type), c.key);
        EXPECT_EQ(ItemUtil::KeyToType(c.key), c.type);
    }
    EXPECT_EQ(ItemUtil::KeyToIntType("item_diamond"), 14);
    // Matching is case-sensitive, and an unknown key gives 0 without an error. The opposite
    // direction throws for a type that has no key, such as Gem.
    EXPECT_EQ(ItemUtil::KeyToIntType("ITEM_DIAMOND"), 0);
    EXPECT_EQ(ItemUtil::KeyToIntType("item_gem"), 0);
    EXPECT_THROW(ItemUtil::TypeToKey(ItemType::Gem), engine::KeyNotFoundException);
    EXPECT_EQ(ItemUtil::TypeToKey(14), "item_diamond");

    EXPECT_EQ(ItemUtil::ToIdbUniqueKey(36), 1000000036);
    // Same formula as a bundle's own key, 1,000,000,000 plus the type; the count of 5 plays no
    // part.
    EXPECT_EQ(ItemUtil::ToIdbUniqueKey(ItemType::Exp), Item(0, 36, 5).uniqueKey());
    EXPECT_EQ(ItemUtil::materialItemTypes().size(), 30u);
    // The run is not contiguous: 26 is left out, so a plain range check from 22 to 27 would be
    // wrong.
    EXPECT_EQ(ItemUtil::keysItemTypes(), (std::vector<int32_t>{22, 23, 24, 25, 27}));
}

TEST(ItemKeys, ClassificationAndSpriteNames) {
    // The classes overlap in one way here: both pieces, 101 and 1101, are materials too. No case
    // is both material and abstract. Type 0 counts as abstract, while 14 and 122 belong to none of
    // the three.
    const struct {
        int32_t type;
        bool material, abstract, piece;
    } cases[] = {{8, true, false, false},   {15, true, false, false},   {13, false, true, false},
                 {34, true, false, false},  {35, false, true, false},   {101, true, false, true},
                 {1101, true, false, true}, {122, false, false, false}, {46, true, false, false},
                 {48, true, false, false},  {0, false, true, false},    {14, false, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(ItemUtil::IsMaterial(c.type), c.material) << c.type;
        EXPECT_EQ(ItemUtil::IsAbstractItem(c.type), c.abstract) << c.type;
        EXPECT_EQ(ItemUtil::IsFighterPiece(c.type), c.piece) << c.type;
    }
    EXPECT_TRUE(ItemUtil::IsGainDirectlyItem(16));
    // Type 34 is a material, as the table above shows, but not an actor experience card.
    EXPECT_FALSE(ItemUtil::IsActorExpCard(34));

    // Ratings 0 and 8 have no image of their own and fall back to the first one.
    for (auto [r, name] : std::vector<std::pair<int32_t, std::string>>{
             {1, "zbsx_img1"}, {0, "zbsx_img1"}, {8, "zbsx_img1"}, {2, "zbsx_img2"}, {7, "zbsx_img7"}})
        EXPECT_EQ(ItemUtil::GetItemViewBgByRating(r), name) << r;
    // Rarities 1 and 4 map to the image numbered rarity + 6, that is 7 and 10. Rarities 5 and 0
    // get number 6.
    for (auto [r, name] : std::vector<std::pair<int32_t, std::string>>{
             {1, "zjqh_img7"}, {4, "zjqh_img10"}, {5, "zjqh_img6"}, {0, "zjqh_img6"}})
        EXPECT_EQ(ItemUtil::GetProgressBgByRarity(r), name) << r;
    // Component types 0 and 7 fall back to the image of type 1.
    for (auto [t, name] : std::vector<std::pair<int32_t, std::string>>{
             {1, "sp_img_zp"}, {0, "sp_img_zp"}, {2, "sp_img_fp"}, {6, "sp_img_bs"}, {7, "sp_img_zp"}})
        EXPECT_EQ(ItemUtil::GetCommonCompTypeImg(t), name) << t;
}

TEST_F(ItemUtilTest, ConversionsAndTheStarMerge) {
    EXPECT_EQ(ItemUtil::ToItemId(ItemType::Diamond), 1003);
    // A type that no definition has gives -1, but an unknown id in ToItemType throws, so the two
    // directions need different handling by callers.
    EXPECT_EQ(ItemUtil::ToItemId(ItemType::EquipMaterial), -1);
    EXPECT_EQ(ItemUtil::ToItemType(1004), ItemType::Diamond);
    EXPECT_THROW(ItemUtil::ToItemType(42), engine::KeyNotFoundException);
    EXPECT_EQ(ItemUtil::GetItemValue(ItemType::Star), 10);
    // Takes an item id, not a type: the star and the fighter piece can drop, the diamond cannot.
    EXPECT_TRUE(ItemUtil::IsCanDropItem(1001));
    EXPECT_FALSE(ItemUtil::IsCanDropItem(1003));
    EXPECT_TRUE(ItemUtil::IsCanDropItem(1008));

    const std::vector<ItemDropBundle> rewards{Item(1001, 0, 3), Item(1001, 0, 2), Item(1003, 0, 5)};
    // The count of the result is worth, not pieces: 3 + 2 stars at a value of 10 each make 50. The
    // 5 diamonds are ignored, and the id and the unset type come from the star bundles.
    const ItemDropBundle stars = ItemUtil::MergeStarDropBundles(rewards);
    EXPECT_EQ(stars.itemId, 1001);
    EXPECT_EQ(stars.itemType, 0);
    EXPECT_EQ(stars.itemCount, 50);

    ItemDropBundle equip;
    equip.equipId = 101;
    try {
        // The merge asks for an item type even on bundles that are no stars, so one piece of
        // equipment in the list makes the whole call throw.
        ItemUtil::MergeStarDropBundles(std::vector<ItemDropBundle>{Item(1001, 0, 1), equip});
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Only item types can get this property.");
    }
    // A star bundle given by its type alone has no definition to take the worth from.
    EXPECT_THROW(ItemUtil::MergeStarDropBundles(std::vector<ItemDropBundle>{Item(0, 1, 4)}),
                 UndefinedException);

    const std::vector<QVConfig::ItemBundle> costs{{1, 5}, {14, 2}, {14, 9}};
    // Two entries have type 14; the first position is returned, and -1 when there is none.
    EXPECT_EQ(ItemUtil::ItemBundleIndexOf(costs, 14), 1);
    EXPECT_EQ(ItemUtil::ItemBundleIndexOf(costs, 2), -1);
}

TEST_F(ItemUtilTest, ViewsOfItemsEquipmentAndPilots) {
    const ItemViewInfo star = ItemUtil::ToItemViewInfo(Item(1001, 0, 3));
    EXPECT_EQ(star.superiorItemType, SuperiorItemType::Item);
    EXPECT_EQ(star.spritePath, GameConst::UI_SPRITE_ATLAS_BATTLING);
    // The star's rarity of 2 selects the background image number.
    EXPECT_EQ(star.bgSpriteFullPath, std::string(GameConst::UI_SPRITE_ATLAS_EQUIPS) + "/zbsx_img2");
    EXPECT_EQ(star.value, 10);
    EXPECT_TRUE(star.isShowCount);
    EXPECT_EQ(star.needCount, 1);
    // The type decides the atlas: the fighter piece, 1101, comes from the fighter atlas, while 100
    // and 122 stay in the battle atlas.
    for (auto [id, atlas] :
         std::vector<std::pair<int32_t, std::string_view>>{{1008, GameConst::UI_SPRITE_ATLAS_FIGHTER},
                                                           {1010, GameConst::UI_SPRITE_ATLAS_BATTLING},
                                                           {1011, GameConst::UI_SPRITE_ATLAS_BATTLING}})
        EXPECT_EQ(ItemUtil::ToItemViewInfoByItemDef(*base_->GetItemDef(id), 0, 0).spritePath, atlas) << id;

    // Equipment wins over a fighter in the same bundle; the raw kind is carried over.
    ItemDropBundle both;
    both.equipId = 101;
    both.equipGr = 2;
    both.equipLv = 1;
    both.equipCount = 1;
    both.fighterId = 1;
    both.rawSuperiorType = 3;
    both.rawFighterId = 1;
    // Must be registered before the view is built, because the suit icon comes from this service:
    // component 101 belongs to suit 7.
    GameContext::Register<IEquipSuitConfig>(std::make_shared<Suits>());
    const ItemViewInfo gun = ItemUtil::ToItemViewInfo(both);
    EXPECT_EQ(gun.superiorItemType, SuperiorItemType::Equip);
    // Grade 2 supplies both numbers: its star, 4, becomes the rating, and its rarity, 6, picks the
    // background below. The view's own rarity stays 0.
    EXPECT_EQ(gun.rating, 4);
    EXPECT_EQ(gun.rarity, 0);
    EXPECT_EQ(gun.sortIndex, 7);
    EXPECT_EQ(gun.suitIconSpriteName, "suit_icon_7");
    EXPECT_EQ(gun.bgSpriteFullPath, std::string(GameConst::UI_SPRITE_ATLAS_EQUIPS) + "/zbsx_img6");
    // The raw kind 3 turns into the enum value Fighter, although the view itself is for equipment.
    EXPECT_EQ(gun.rawSuperiorType, SuperiorItemType::Fighter);
    EXPECT_EQ(gun.rawFighterId, 1);

    ItemDropBundle pilot;
    pilot.actorId = 4;
    pilot.rawSuperiorType = 5;
    pilot.rawFighterId = 9;
    // A bundle with just an actor id gives an empty view of kind None, yet the raw kind, 5 for
    // Actor, and the raw fighter id are still copied.
    const ItemViewInfo empty = ItemUtil::ToItemViewInfo(pilot);
    EXPECT_EQ(empty.superiorItemType, SuperiorItemType::None);
    EXPECT_EQ(empty.id, 0);
    EXPECT_EQ(empty.rawSuperiorType, SuperiorItemType::Actor);
    EXPECT_EQ(empty.rawFighterId, 9);

    // An owned component at its grade, and as a generic cost cell of its type.
    QVConfig::EquipData::CompEntity entity;
    entity.id = 77;
    entity.compId = 101;
    entity.gr = 2;
    entity.lv = 2;
    entity.locked = true;
    // So far the entity holds plain numbers. This attaches the definitions from the table, and has
    // to happen before the conversions below, which take the rating from grade 2.
    EquipExtensions::SetCompDef(entity, *equips_, nullptr);
    ItemViewInfo owned = ItemUtil::EquipToItemViewInfo(entity, 1);
    EXPECT_EQ(owned.equipEntityId, 77);
    EXPECT_EQ(owned.grade, 2);
    EXPECT_EQ(owned.rating, 4);
    EXPECT_EQ(owned.GetCustomParam(ItemViewInfo::CustomParam_Locked), 1);
    // A parameter that was not set reads as 0 here.
    EXPECT_EQ(owned.GetCustomParam(ItemViewInfo::CustomParam_Selected), 0);
    // The cell does not stand for component 101, so it has id -1, level 0 and a common type image
    // in place of the entity's id, level 2 and gun icon.
    ItemViewInfo cell = ItemUtil::EquipToItemViewInfo(entity, QVConfig::EquipData::EquipCost{3, 1, 2}, 2);
    EXPECT_EQ(cell.id, -1);
    EXPECT_EQ(cell.spriteName, "sp_img_dd");
    EXPECT_EQ(cell.rarity, 2);
    EXPECT_EQ(cell.level, 0);
    EXPECT_EQ(ItemUtil::ToItemDropBundle(entity).equipGr, 2);

    // The lambda is called at once to fill a bundle inside the argument, which lets the view be
    // const.
    const ItemViewInfo gem = ItemUtil::ToItemViewInfo([] {
        ItemDropBundle b;
        b.gemId = 5;
        b.gemCount = 2;
        return b;
    }());
    EXPECT_EQ(gem.superiorItemType, SuperiorItemType::Gem);
    EXPECT_EQ(gem.spritePath, GameConst::UI_SPRITE_ATLAS_GEMS);
    // The bundle names a gem definition but no entity, and the view still gets an entity id of 32
    // characters.
    EXPECT_EQ(gem.gemEntityId.size(), 32u);

    // A struct local to this test: ToItemViewInfo accepts it because it reads these three members
    // by name, so they must keep their spelling.
    struct PieceRecord {
        int32_t pieceType, id, count;
    };
    // Piece type 1 is looked up among the pilots and type 2 among the materials. Type 3 matches
    // neither and gives an empty view, not an error.
    EXPECT_EQ(ItemUtil::ToItemViewInfo(PieceRecord{1, 1, 3}).desc, "pilot_desc");
    EXPECT_EQ(ItemUtil::ToItemViewInfo(PieceRecord{2, 2, 3}).sortIndex, 39);
    EXPECT_EQ(ItemUtil::ToItemViewInfo(PieceRecord{3, 2, 3}).superiorItemType, SuperiorItemType::None);
    const ItemViewInfo material = ItemUtil::ToItemViewInfo(QVConfig::EquipData::MaterialCost{2, 4});
    // The material's row has a rarity and a component type of 1, but a view made from a cost fills
    // in neither the background nor the component type.
    EXPECT_TRUE(material.bgSpriteFullPath.empty());
    EXPECT_EQ(material.equipCompType, 0);
    EXPECT_EQ(material.count, 4);

    std::vector<ItemViewInfo> views(3);
    views[0].sortIndex = 39;
    views[1].sortIndex = 7;
    views[2].sortIndex = 28;
    // Sorts in place by ascending sort index: 39, 7, 28 becomes 7, 28, 39.
    ItemUtil::SortItemViewInfoList(views);
    EXPECT_EQ(views[0].sortIndex, 7);
    EXPECT_EQ(views[2].sortIndex, 39);
}

TEST_F(ItemUtilTest, FighterViewsAndThePieceFlag) {
    // Needed before the view is made, since the flag for the fighter in use is compared with this
    // model's answer, 1.
    GameContext::Register<IFighterModel>(std::make_shared<UsedFighter>());
    UnitData::FighterEntity fighter;
    // The definition supplies the maximum level and the rarity, while the current level, the star
    // and the ownership come from the entity.
    fighter.def = fighters_->GetFighterDef(1);
    fighter.level = 12;
    fighter.star = 2;
    fighter.owned = true;
    const ItemViewInfo view = ItemUtil::FighterToItemViewInfo(fighter);
    EXPECT_EQ(view.maxLevel, 30);
    EXPECT_EQ(view.level, 12);
    EXPECT_EQ(view.rating, 2);
    // Rarity and star are both 2, yet the background is number 4, whereas the star item with
    // rarity 2 has number 2. Fighters do not use the item numbering directly.
    EXPECT_EQ(view.bgSpriteFullPath, std::string(GameConst::UI_SPRITE_ATLAS_EQUIPS) + "/zbsx_img4");
    EXPECT_EQ(view.progressSpriteName, "zjqh_img8");
    // Custom parameters travel with a copy of the view, as the two flags below show.
    ItemViewInfo copy = view;
    EXPECT_EQ(copy.GetCustomParam(ItemViewInfo::CustomParam_IsUsing), 1);
    EXPECT_EQ(copy.GetCustomParam(ItemViewInfo::CustomParam_IsOwned), 1);
    // The suit service is not registered in this test, so the icon stays empty even though the
    // stub would link fighter 1 to a suit.
    EXPECT_TRUE(copy.suitIconSpriteName.empty());

    // The flag has three states: -1 when the count or the need is 0, 1 when the count reaches the
    // need, as in 5 of 5, and 0 when it falls short, as in 4 of 5.
    const struct { int32_t count, need, composed; } cases[] = {{0, 5, -1}, {5, 5, 1}, {4, 5, 0}, {3, 0, -1}};
    for (const auto& c : cases) {
        ItemViewInfo piece = ItemUtil::FighterPieceToItemViewInfo(fighter, c.count, c.need);
        EXPECT_EQ(piece.GetCustomParam(ItemViewInfo::CustomParam_Composed), c.composed)
            << c.count << "/" << c.need;
        // Found through the fighter's piece type, 1101, which leads to item 1008 and its corner
        // icon, whatever the counts are.
        EXPECT_EQ(piece.cornerIconSpriteName, "corner_piece");
    }
}
