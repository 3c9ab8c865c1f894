/*
 * Converts items, equipment, fighters, gems, pieces and materials into ItemViewInfo records for
 * display, and answers questions about item types such as their text key, value or category. The
 * ItemDropBundle overload of ToItemViewInfo is the broadest way in: it picks the kind, looks up
 * the definition and hands over to the converter of that kind. The key map and type lists live in
 * one static state, built on first use; the lists can be replaced through setters, without
 * locking. The base, fighter, equipment and gem tables must be registered in GameContext before
 * the calls that read them, while the suit table and the fighter model may be absent.
 */
#include "config/ItemUtil.h"

#include <algorithm>

#include "config/ConfigSeams.h"
#include "config/EquipConfig.h"
#include "config/FighterConfig.h"
#include "config/GameConst.h"
#include "config/Wrapping.h"
#include "engine/core/Guid.h"
#include "engine/text/Format.h"
#include "foundation/GameContext.h"

namespace Veltrane::Data {

using QVConfig::ItemViewInfo;

namespace {

// The numbers in the lists are ItemType values. The chest keys skip 26 because that number is Gem,
// and ChestKey5 is 27.
struct StaticState {
    engine::OrderedMap<ItemType, std::string> typeKeyMap{64};
    std::vector<int32_t> materialItemTypes;
    std::vector<int32_t> keysItemTypes{22, 23, 24, 25, 27};
    std::vector<int32_t> actorExpCardItemTypes{29, 30, 31, 32, 33};

    StaticState() {
        auto add = [this](ItemType type, std::string key) { typeKeyMap.Add(type, std::move(key)); };
        add(ItemType::Exp, "item_exp");
        add(ItemType::Star, "item_star");
        add(ItemType::BattleStar, "item_battle_star");
        add(ItemType::Energy, "item_energy");
        add(ItemType::Reward, "item_reward");
        add(ItemType::PlayerExp, "item_player_exp");
        add(ItemType::Equipment, "item_equipment");
        add(ItemType::MainModule, "item_main_module");
        add(ItemType::AssistModule, "item_assist_module");
        add(ItemType::MissileModule, "item_missile_module");
        add(ItemType::ArmorModule, "item_armor_module");
        add(ItemType::UVAModule, "item_UVA_module");
        add(ItemType::RecoverHp, "item_recover_hp");
        add(ItemType::Diamond, "item_diamond");
        add(ItemType::USModule, "item_us_module");
        add(ItemType::USPower, "item_us_power");
        add(ItemType::FighterModule, "item_fighter_module");
        add(ItemType::FighterStarModule, "item_fighter_star_module");
        // n = 1 gives type 101 with "item_fighter_piece1" and n = 21 gives type 121.
        // FighterPiece101 is number 1101, outside this run, so it is added on its own.
        for (int32_t n = 1; n <= 21; ++n)
            add(static_cast<ItemType>(100 + n), "item_fighter_piece" + std::to_string(n));
        add(ItemType::FighterPiece101, "item_fighter_piece101");
        // The chest keys carry an underscore before the digit, the cards and pieces none.
        add(ItemType::ChestKey1, "item_chest_key_1");
        add(ItemType::ChestKey2, "item_chest_key_2");
        add(ItemType::ChestKey3, "item_chest_key_3");
        add(ItemType::ChestKey4, "item_chest_key_4");
        add(ItemType::ChestKey5, "item_chest_key_5");
        // Types 29 to 33: n = 1 gives ActorExpCard1 with "item_actor_exp_card1".
        for (int32_t n = 1; n <= 5; ++n)
            add(static_cast<ItemType>(28 + n), "item_actor_exp_card" + std::to_string(n));
        add(ItemType::ActorStarMaterial, "item_actor_star_material");
        add(ItemType::RandomFighterPiece, "item_random_fighter_piece");
        add(ItemType::TitanShopScore, "item_titan_shop_score");
        add(ItemType::TugNano, "item_tug_nano");
        add(ItemType::TugFuel, "item_tug_fuel");

        // The first five are MainModule to UVAModule, then USModule, FighterModule and
        // FighterStarModule. The fighter pieces follow, with 1101 added apart because it does not
        // continue the 101 to 121 run.
        materialItemTypes = {8, 9, 10, 11, 12, 15, 19, 20};
        for (int32_t t = 101; t <= 121; ++t) materialItemTypes.push_back(t);
        materialItemTypes.push_back(1101);
    }
};

// A function-local static is built once, on the first call, even when threads race for it. That
// covers construction alone: a setter running while another thread reads a list needs outside
// synchronisation.
StaticState& State() {
    static StaticState state;
    return state;
}

// These four return references into registered services, so a reference must not be kept beyond
// the life of the service, and the service must be registered before the call.
const BaseConfig& Base() { return *GameContext::Retrieve<BaseConfig>(); }
const FighterConfig& Fighters() { return *GameContext::Retrieve<FighterConfig>(); }
const EquipConfig& Equips() { return *GameContext::Retrieve<EquipConfig>(); }
const QVConfig::GemConfig& Gems() { return *GameContext::Retrieve<QVConfig::GemConfig>(); }

// Asks Contains before Retrieve, so a service that is not registered yields a null pointer.
// Callers have to test the result.
template <class T>
std::shared_ptr<T> Optional() {
    if (!GameContext::Main().Contains<T>()) return nullptr;
    return GameContext::Retrieve<T>();
}

// Joins atlas and sprite name with a slash: rarity 3 ends in "/zbsx_img3", and a rarity outside 2
// to 7 ends in "/zbsx_img1".
std::string Background(int32_t rarity) {
    return std::string(GameConst::UI_SPRITE_ATLAS_EQUIPS) + "/" + ItemUtil::GetItemViewBgByRating(rarity);
}

// An empty name means there is no suit icon, either because the suit table is not registered or
// because the component belongs to no suit.
std::string SuitIconOfComp(int32_t compId) {
    const auto suits = Optional<IEquipSuitConfig>();
    if (!suits) return {};
    const auto suit = suits->GetBelongedSuitByEquipComp(compId);
    return suit ? suit->iconRes : std::string();
}

std::string SuitIconOfFighter(int32_t fighterId) {
    const auto suits = Optional<IEquipSuitConfig>();
    if (!suits) return {};
    const auto suit = suits->GetBelongedSuitByFighter(fighterId);
    return suit ? suit->iconRes : std::string();
}

// Writes 0 as well as 1, so a flag that is off overwrites an earlier value in the view.
void SetEntityFlags(ItemViewInfo& view, const QVConfig::EquipData::CompEntity& entity) {
    view.SetCustomParam(ItemViewInfo::CustomParam_Composed, entity.composed ? 1 : 0);
    view.SetCustomParam(ItemViewInfo::CustomParam_Selected, entity.selected ? 1 : 0);
    view.SetCustomParam(ItemViewInfo::CustomParam_Upgradeable, entity.upgradeable ? 1 : 0);
    view.SetCustomParam(ItemViewInfo::CustomParam_Locked, entity.locked ? 1 : 0);
    view.SetCustomParam(ItemViewInfo::CustomParam_Equippable, entity.equippable ? 1 : 0);
}

// The entity must already be linked to its definition. A missing link becomes an exception that
// names the component instead of a null dereference in the converters.
const QVConfig::EquipData::CompDef& OwnerOf(const QVConfig::EquipData::CompEntity& entity) {
    if (!entity.ownerDef)
        throw std::invalid_argument(engine::Format(
            "The equipment component {0} (definition {1}) has no definition set.", entity.id, entity.compId));
    return *entity.ownerDef;
}

// Reads the rarity from the linked rarity definition, not from the fighter's own rarity field. An
// unlinked definition gives 0, which Background maps to the default sprite.
int32_t RarityOfDef(const UnitData::FighterDef& def) { return def.rarityDef ? def.rarityDef->rarity : 0; }

}  // namespace

// Builds the state ahead of time; the other methods work without this call, since State builds it
// on demand.
void ItemUtil::Init() { (void)State(); }

const engine::OrderedMap<ItemType, std::string>& ItemUtil::typeKeyMap() { return State().typeKeyMap; }

// The type must be in the map. Several are not, among them None, Gem, Money, ActorPiece and
// EquipMaterial.
const std::string& ItemUtil::TypeToKey(ItemType type) { return State().typeKeyMap.at(type); }

// A linear scan over the map, so better not called in tight loops. An unknown key gives None,
// which has no key of its own and so cannot be confused with a match.
ItemType ItemUtil::KeyToType(std::string_view key) {
    for (const auto& [type, text] : State().typeKeyMap)
        if (text == key) return type;
    return ItemType::None;
}

int32_t ItemUtil::ToIntItemType(int32_t itemId) { return Base().itemDic.at(itemId)->type; }

int32_t ItemUtil::ToItemId(int32_t itemType) { return Base().ToItemId(itemType); }

// The same number ItemDropBundle::uniqueKey gives for an item bundle, since the item kind has base
// 1000000000: type 14 becomes 1000000014. The two have to change together.
int32_t ItemUtil::ToIdbUniqueKey(int32_t itemType) { return wrapping::Add(1000000000, itemType); }

// The argument type selects the meaning: an ItemType is first mapped to an item id, while the
// int32_t overload below takes its number as an item id. Passing a type as a plain integer
// therefore reads a different definition.
int32_t ItemUtil::GetItemValue(ItemType itemType) { return Base().GetItemDef(ToItemId(itemType))->value; }

int32_t ItemUtil::GetItemValue(int32_t itemId) { return Base().GetItemDef(itemId)->value; }

// Returns the first match; later entries of the same type are not seen or summed. An empty span
// gives -1.
int32_t ItemUtil::ItemBundleIndexOf(std::span<const ItemBundle> bundles, int32_t itemType) {
    for (size_t i = 0; i < bundles.size(); ++i)
        if (bundles[i].itemType == itemType) return static_cast<int32_t>(i);
    return -1;
}

QVConfig::ItemDropBundle ItemUtil::ToItemDropBundle(const CompEntity& compEntity) {
    ItemDropBundle bundle;
    // The id comes from the linked definition, so an unlinked entity throws here. The count is 1
    // because an entity stands for a single piece.
    bundle.equipId = OwnerOf(compEntity).id;
    bundle.equipLv = compEntity.lv;
    bundle.equipGr = compEntity.gr;
    bundle.equipCount = 1;
    return bundle;
}

// Sums the worth of the star bundles into one bundle. Three of an item worth 10 and two of an item
// worth 50 give 30 + 100 = 130 stars; an empty span gives a bundle with count 0.
QVConfig::ItemDropBundle ItemUtil::MergeStarDropBundles(std::span<const ItemDropBundle> bundles) {
    int32_t sum = 0;
    for (const ItemDropBundle& bundle : bundles) {
        // Other item types are skipped, but safeItemType throws for a bundle that is not an item,
        // so callers pass item bundles alone.
        if (bundle.safeItemType() != static_cast<int32_t>(ItemType::Star)) continue;
        // The worth is looked up by item id because definitions of the star type can differ in
        // value. The product is formed unsigned so that overflow wraps instead of being undefined.
        const int32_t stars = static_cast<int32_t>(static_cast<uint32_t>(bundle.itemCount) *
                                                   static_cast<uint32_t>(GetItemValue(bundle.itemId)));
        sum = wrapping::Add(sum, stars);
    }
    ItemDropBundle merged;
    merged.itemId = ToItemId(ItemType::Star);
    // With the type at 0, safeItemType resolves it from the item id.
    merged.itemType = 0;
    merged.itemCount = sum;
    return merged;
}

const std::vector<int32_t>& ItemUtil::materialItemTypes() { return State().materialItemTypes; }
// Replaces the whole list inside the shared state. A reference from the getter then shows the new
// list, but iterators and element references taken earlier are no longer valid.
void ItemUtil::SetMaterialItemTypes(std::vector<int32_t> types) {
    State().materialItemTypes = std::move(types);
}
const std::vector<int32_t>& ItemUtil::keysItemTypes() { return State().keysItemTypes; }
void ItemUtil::SetKeysItemTypes(std::vector<int32_t> types) { State().keysItemTypes = std::move(types); }
const std::vector<int32_t>& ItemUtil::actorExpCardItemTypes() { return State().actorExpCardItemTypes; }
void ItemUtil::SetActorExpCardItemTypes(std::vector<int32_t> types) {
    State().actorExpCardItemTypes = std::move(types);
}

bool ItemUtil::IsMaterial(int32_t itemType) {
    return IsEquipModule(itemType) || IsFighterModule(itemType) || IsFighterPiece(itemType) ||
           IsActorMaterial(itemType) || IsTitanModule(itemType) || IsTugModule(itemType);
}

// By ItemType these are None, BattleStar, Reward, PlayerExp, Equipment, RecoverHp, USPower,
// EquipmentModules, Gem, ActorExp and Exp. The cases are bare numbers, so a new type has to be
// added here by its number.
bool ItemUtil::IsAbstractItem(int32_t itemType) {
    switch (itemType) {
        case 0:
        case 4:
        case 5:
        case 6:
        case 7:
        case 13:
        case 16:
        case 21:
        case 26:
        case 35:
        case 36:
            return true;
        default:
            return false;
    }
}

bool ItemUtil::IsCanDropItem(int32_t itemId) {
    // The parameter is an item id, while the switch and IsMaterial work on types, hence the lookup
    // first.
    const int32_t type = ToIntItemType(itemId);
    switch (static_cast<ItemType>(type)) {
        case ItemType::Star:
        case ItemType::BattleStar:
        case ItemType::Reward:
        case ItemType::Equipment:
        case ItemType::RecoverHp:
        case ItemType::Gem:
            return true;
        default:
            return IsMaterial(type);
    }
}

std::string ItemUtil::GetItemViewBgByRating(int32_t rarity) {
    // Rarity 1 shares its sprite with the values out of range.
    if (rarity >= 2 && rarity <= 7) return "zbsx_img" + std::to_string(rarity);
    return "zbsx_img1";
}

std::string ItemUtil::GetProgressBgByRarity(int32_t rarity) {
    // The sprite numbers run six ahead of the rarity: 1 gives "zjqh_img7" and 4 gives
    // "zjqh_img10". Other values get "zjqh_img6".
    if (rarity >= 1 && rarity <= 4) return "zjqh_img" + std::to_string(rarity + 6);
    return "zjqh_img6";
}

std::string ItemUtil::GetCommonCompTypeImg(int32_t compType) {
    switch (compType) {
        case 2:
            return "sp_img_fp";
        case 3:
            return "sp_img_dd";
        case 4:
            return "sp_img_wrj";
        case 5:
            return "sp_img_hj";
        case 6:
            return "sp_img_bs";
        // Type 1 lands here together with 0 and unknown types.
        default:
            return "sp_img_zp";
    }
}

ItemViewInfo ItemUtil::ToItemViewInfoByItemDef(const QVConfig::ItemDef& itemDef, int32_t count,
                                               int32_t needCount) {
    ItemViewInfo view;
    view.id = itemDef.id;
    view.nameKey = itemDef.nameKey;
    view.count = count;
    view.needCount = needCount;
    view.rarity = itemDef.rarity;
    view.value = itemDef.value;
    // Sorting by type lets SortItemViewInfoList group items of one type.
    view.sortIndex = itemDef.type;
    view.spriteName = itemDef.iconRes;
    // Fighter pieces take their icon from the fighter atlas, other items from the battling atlas.
    view.spritePath = std::string(IsFighterPiece(itemDef.type) ? GameConst::UI_SPRITE_ATLAS_FIGHTER
                                                               : GameConst::UI_SPRITE_ATLAS_BATTLING);
    view.bgSpriteFullPath = Background(itemDef.rarity);
    view.cornerIconSpritePath = std::string(GameConst::UI_SPRITE_ATLAS_EQUIPS);
    view.cornerIconSpriteName = itemDef.cornerIcon;
    // Zero stands for a cell without a number, so a caller that wants just the icon passes count
    // 0.
    view.isShowCount = count != 0;
    view.superiorItemType = SuperiorItemType::Item;
    view.desc = itemDef.desc;
    view.getSource = itemDef.source;
    return view;
}

// The bundle names a type and not an id, so the view shows the first definition of that type. One
// must exist, because the result is dereferenced unchecked.
ItemViewInfo ItemUtil::ToItemViewInfo(const ItemBundle& itemBundle) {
    return ToItemViewInfoByItemDef(*Base().GetItemDef(ToItemId(itemBundle.itemType)), itemBundle.itemCount,
                                   1);
}

std::vector<ItemViewInfo> ItemUtil::ToViewInfos(std::span<const ItemBundle> bundles) {
    std::vector<ItemViewInfo> views;
    views.reserve(bundles.size());
    for (const ItemBundle& bundle : bundles) views.push_back(ToItemViewInfo(bundle));
    return views;
}

// Base converter for equipment; the entity overloads start from its result and overwrite what
// differs. It leaves view.rarity unset: the rarity of the grade goes into the background alone.
ItemViewInfo ItemUtil::EquipToItemViewInfo(const CompDef& compDef, int32_t count, int32_t level,
                                           int32_t grade) {
    int32_t rarity = 0;
    int32_t star = 0;
    // Fills rarity and star through its reference parameters from the component's group and the
    // grade.
    Equips().GetGradeVars(compDef.group, grade, rarity, star);
    ItemViewInfo view;
    view.id = compDef.id;
    view.nameKey = compDef.name;
    view.count = count;
    view.level = level;
    view.grade = grade;
    view.rating = star;
    // The number of ItemType::Equipment, which places equipment among the items when a list is
    // sorted.
    view.sortIndex = 7;
    view.spriteName = compDef.iconRes;
    view.spritePath = std::string(GameConst::UI_SPRITE_ATLAS_EQUIP_COMP);
    view.bgSpriteFullPath = Background(rarity);
    view.suitSpritePath = std::string(GameConst::UI_SPRITE_ATLAS_EQUIPS);
    view.suitIconSpriteName = SuitIconOfComp(compDef.id);
    // The count is stored but not displayed.
    view.isShowCount = false;
    view.superiorItemType = SuperiorItemType::Equip;
    view.equipCompType = compDef.compType;
    return view;
}

ItemViewInfo ItemUtil::EquipToItemViewInfo(const CompEntity& compEntity, int32_t count) {
    const CompDef& def = OwnerOf(compEntity);
    // Level and grade 1 are placeholders; the entity's own values replace them below. Rating and
    // background must be computed again too, since they were derived from grade 1.
    ItemViewInfo view = EquipToItemViewInfo(def, count, 1, 1);
    view.equipEntityId = compEntity.id;
    int32_t rarity = 0;
    int32_t star = 0;
    Equips().GetGradeVars(def.group, compEntity.gr, rarity, star);
    view.grade = compEntity.gr;
    view.level = compEntity.lv;
    view.rating = star;
    view.bgSpriteFullPath = Background(rarity);
    SetEntityFlags(view, compEntity);
    return view;
}

// Describes a piece that an upgrade asks for, not the one owned: grade, rating and rarity come
// from the cost, and the level is reset to 0. The entity supplies the component group, the suit
// and the flags.
ItemViewInfo ItemUtil::EquipToItemViewInfo(const CompEntity& compEntity,
                                           const QVConfig::EquipData::EquipCost& cost, int32_t count) {
    const CompDef& def = OwnerOf(compEntity);
    ItemViewInfo view = EquipToItemViewInfo(compEntity, count);
    // A non-zero type accepts different components of that type, so the cell shows a type picture
    // and id -1. With 0 the cost is for this very component and its own icon is used.
    if (cost.equipType != 0) {
        // Any component of that type: a generic type cell.
        view.id = -1;
        view.equipCompType = cost.equipType;
        view.spriteName = GetCommonCompTypeImg(cost.equipType);
        view.spritePath = std::string(GameConst::UI_SPRITE_ATLAS_EQUIPS);
    } else {
        view.id = def.id;
        view.equipCompType = def.compType;
        view.spriteName = def.iconRes;
        view.spritePath = std::string(GameConst::UI_SPRITE_ATLAS_EQUIP_COMP);
    }
    int32_t rarity = 0;
    int32_t star = 0;
    // The grade table is that of the entity's group, even when the cost names just a type.
    Equips().GetGradeVars(def.group, cost.grade, rarity, star);
    view.suitSpritePath = std::string(GameConst::UI_SPRITE_ATLAS_EQUIPS);
    view.bgSpriteFullPath = Background(rarity);
    // The suit linked to the entity takes precedence; without one, the icon found by component id
    // remains.
    if (compEntity.suitDef) view.suitIconSpriteName = compEntity.suitDef->iconRes;
    view.grade = cost.grade;
    view.rating = star;
    view.rarity = rarity;
    view.level = 0;
    view.superiorItemType = SuperiorItemType::Equip;
    view.count = count;
    view.isShowCount = false;
    SetEntityFlags(view, compEntity);
    return view;
}

ItemViewInfo ItemUtil::FighterToItemViewInfo(const UnitData::FighterDef& fighterDef, int32_t level,
                                             int32_t star) {
    ItemViewInfo view;
    view.id = fighterDef.id;
    view.nameKey = fighterDef.name;
    view.level = level;
    // Relies on the level rows being in ascending order, so that the last holds the highest level.
    // No rows give 0.
    view.maxLevel = fighterDef.attrLevels.empty() ? 0 : fighterDef.attrLevels.back().levelValue;
    view.rating = star;
    view.rarity = fighterDef.rarity;
    view.sortId = fighterDef.sort_id;
    view.spriteName = fighterDef.iconRes;
    view.spritePath = std::string(GameConst::UI_SPRITE_ATLAS_FIGHTER);
    // The background follows the linked rarity definition, while view.rarity and the progress
    // sprite use the fighter's own field. Changing one does not change the other.
    view.bgSpriteFullPath = Background(RarityOfDef(fighterDef));
    view.suitSpritePath = std::string(GameConst::UI_SPRITE_ATLAS_EQUIPS);
    view.suitIconSpriteName = SuitIconOfFighter(fighterDef.id);
    view.progressSpritePath = std::string(GameConst::UI_SPRITE_ATLAS_EQUIPS);
    view.progressSpriteName = GetProgressBgByRarity(fighterDef.rarity);
    view.isShowCount = false;
    view.superiorItemType = SuperiorItemType::Fighter;
    return view;
}

ItemViewInfo ItemUtil::FighterToItemViewInfo(const UnitData::FighterEntity& fighterEntity) {
    if (!fighterEntity.def) throw std::invalid_argument("The fighter has no definition.");
    // The zeros are replaced by the entity's level and star on the next lines.
    ItemViewInfo view = FighterToItemViewInfo(*fighterEntity.def, 0, 0);
    view.level = fighterEntity.level;
    view.rating = fighterEntity.star;
    view.SetCustomParam(ItemViewInfo::CustomParam_Upgradeable, fighterEntity.upgradable ? 1 : 0);
    view.SetCustomParam(ItemViewInfo::CustomParam_StarUpgradable, fighterEntity.starUpgradable ? 1 : 0);
    view.SetCustomParam(ItemViewInfo::CustomParam_IsOwned, fighterEntity.owned ? 1 : 0);
    // The fighter model is optional. Without it the fighter is reported as not in use instead of
    // failing.
    const auto model = Optional<IFighterModel>();
    const bool using_ = model && model->UsedFighterId() == fighterEntity.def->id;
    view.SetCustomParam(ItemViewInfo::CustomParam_IsUsing, using_ ? 1 : 0);
    return view;
}

// Starts from the full fighter view, so the fighter's definition must be set, then adds the piece
// counts and the corner icon.
ItemViewInfo ItemUtil::FighterPieceToItemViewInfo(const UnitData::FighterEntity& fighterEntity, int32_t count,
                                                  int32_t needCount) {
    ItemViewInfo view = FighterToItemViewInfo(fighterEntity);
    view.count = count;
    view.needCount = needCount;
    view.cornerIconSpritePath = std::string(GameConst::UI_SPRITE_ATLAS_EQUIPS);
    view.cornerIconSpriteName = Base().GetItemDef(fighterEntity.def->pieceItemType)->cornerIcon;
    // With 5 of 10 pieces the flag is 0, with 10 of 10 it is 1. If either number is zero or less,
    // the parameter is not written at all.
    if (count > 0 && needCount > 0)
        view.SetCustomParam(ItemViewInfo::CustomParam_Composed, count >= needCount ? 1 : 0);
    return view;
}

// Fills just the icon and background; id, name and kind keep their defaults, so the view cannot be
// traced back to the fighter.
ItemViewInfo ItemUtil::ToItemViewInfoOnlyIcon(const UnitData::FighterDef& fighterDef) {
    ItemViewInfo view;
    view.spriteName = fighterDef.iconRes;
    view.spritePath = std::string(GameConst::UI_SPRITE_ATLAS_FIGHTER);
    view.bgSpriteFullPath = Background(RarityOfDef(fighterDef));
    return view;
}

ItemViewInfo ItemUtil::ToItemViewInfoByGemEntity(const GemData::GemDef& ownDef, std::string_view uniqueId,
                                                 int32_t count) {
    ItemViewInfo view;
    view.id = ownDef.id;
    view.nameKey = ownDef.nameKey;
    view.count = count;
    // The gem's level is shown as its rating.
    view.rating = ownDef.level;
    view.spriteName = ownDef.iconRes;
    view.spritePath = std::string(GameConst::UI_SPRITE_ATLAS_GEMS);
    // The view owns its copy of the id, so the caller's string may go away afterwards.
    view.gemEntityId = std::string(uniqueId);
    view.superiorItemType = SuperiorItemType::Gem;
    return view;
}

ItemViewInfo ItemUtil::ToItemViewInfoByActorPieceDef(const ActorPieceDef& actorPieceDef, int32_t count) {
    ItemViewInfo view;
    view.id = actorPieceDef.id;
    view.nameKey = actorPieceDef.name;
    view.count = count;
    view.rarity = actorPieceDef.rarity;
    // The number of ItemType::ActorPiece, used as the sort position.
    view.sortIndex = 28;
    view.spriteName = actorPieceDef.icon;
    view.spritePath = std::string(GameConst::UI_SPRITE_ATLAS_BATTLING);
    view.bgSpriteFullPath = Background(actorPieceDef.rarity);
    view.cornerIconSpritePath = std::string(GameConst::UI_SPRITE_ATLAS_EQUIPS);
    view.cornerIconSpriteName = actorPieceDef.cornerIcon;
    view.isShowCount = true;
    view.superiorItemType = SuperiorItemType::ActorPiece;
    // The description is not copied here; PieceToItemViewInfo adds it for its callers.
    view.getSource = actorPieceDef.source;
    return view;
}

ItemViewInfo ItemUtil::ToItemViewInfoByEquipMaterialDef(const EquipMaterialDef& def, int32_t count) {
    ItemViewInfo view;
    view.id = def.id;
    view.nameKey = def.name;
    view.count = count;
    view.grade = def.grade;
    view.rarity = def.rarity;
    // The number of ItemType::EquipMaterial, so materials sort after items with lower type
    // numbers.
    view.sortIndex = 39;
    view.spriteName = def.icon;
    view.spritePath = std::string(GameConst::UI_SPRITE_ATLAS_BATTLING);
    view.bgSpriteFullPath = Background(def.rarity);
    view.isShowCount = true;
    view.superiorItemType = SuperiorItemType::EquipMaterial;
    view.desc = def.desc;
    view.getSource = def.source;
    view.equipCompType = def.compType;
    return view;
}

ItemViewInfo ItemUtil::ToItemViewInfo(const QVConfig::EquipData::MaterialCost& materialCost) {
    ItemViewInfo view = ToItemViewInfoByEquipMaterialDef(*Base().GetEquipMaterialDef(materialCost.equipMatId),
                                                         materialCost.equipMatCount);
    // A cost cell drops the rarity background and the component type that the general material
    // view sets.
    view.bgSpriteFullPath.clear();
    view.equipCompType = 0;
    return view;
}

ItemViewInfo ItemUtil::PieceToItemViewInfo(int32_t pieceType, int32_t id, int32_t count) {
    // Piece type 2 is equipment material and 1 a pilot piece; other values give a default view.
    // The id must exist in its table, as the definition is dereferenced unchecked.
    if (pieceType == 2) return ToItemViewInfoByEquipMaterialDef(*Base().GetEquipMaterialDef(id), count);
    if (pieceType == 1) {
        const auto def = Base().GetActorPieceDef(id);
        ItemViewInfo view = ToItemViewInfoByActorPieceDef(*def, count);
        view.desc = def->desc;
        return view;
    }
    return ItemViewInfo{};
}

// The sprite location is taken as given from the preview row, and kind None marks that no item,
// equipment or fighter stands behind it.
ItemViewInfo ItemUtil::ToItemViewInfo(const ObjPreviewDef& preview) {
    ItemViewInfo view;
    view.rarity = preview.rarity;
    view.spriteName = preview.file_name;
    view.spritePath = preview.atlas_path;
    view.bgSpriteFullPath = Background(preview.rarity);
    view.superiorItemType = SuperiorItemType::None;
    return view;
}

// Throws std::invalid_argument when the definition of the chosen kind is missing. A bundle that
// matches no branch gives a default view carrying just the two raw fields.
ItemViewInfo ItemUtil::ToItemViewInfo(const ItemDropBundle& bundle) {
    ItemViewInfo view;
    // This order, not the kind order: a bundle naming equipment and a fighter shows the equipment.
    if (bundle.isEquip()) {
        const auto def = Equips().GetCompDef(bundle.equipId);
        if (!def)
            throw std::invalid_argument(
                engine::Format("Not found equipment definition, equipId={0}.", bundle.equipId));
        view = EquipToItemViewInfo(*def, bundle.equipCount, bundle.equipLv, bundle.equipGr);
    } else if (bundle.isFighter()) {
        const auto def = Fighters().GetFighterDef(bundle.fighterId);
        if (!def)
            throw std::invalid_argument(
                engine::Format("Not found Fighter definition, fighterId={0}.", bundle.fighterId));
        view = FighterToItemViewInfo(*def, bundle.fighterLv, bundle.fighterStar);
    } else if (bundle.isGem()) {
        const QVConfig::GemConfig& gems = Gems();
        const auto def = gems.GetGemDefById(bundle.gemId);
        // The gem a player would hold: the definition of its type and level, under a fresh id.
        const auto own = def && def->level <= QVConfig::GemConfig::maxRating
                             ? gems.GetGemDef(def->type, def->level)
                             : nullptr;
        // Covers three cases at once: an unknown gem id, a level above maxRating, and no
        // definition for that type and level.
        if (!own) throw std::invalid_argument(engine::Format("No gem can be made of gem {0}.", bundle.gemId));
        // A new id is made on each call, so converting the same bundle twice gives views with
        // different gemEntityId values.
        view = ToItemViewInfoByGemEntity(*own, engine::Guid::NewGuid().ToString('N'), bundle.gemCount);
    } else if (bundle.isItem()) {
        const int32_t type = bundle.safeItemType();
        // Going through the type means the first definition of that type is shown, even when the
        // bundle's itemId names another definition of it.
        const int32_t id = type > -999 ? ToItemId(type) : bundle.itemId;
        const auto def = Base().GetItemDef(id);
        if (!def) throw std::invalid_argument(engine::Format("Not found item definition, itemId={0}.", id));
        view = ToItemViewInfoByItemDef(*def, bundle.itemCount, 1);
    } else if (bundle.isActorPiece()) {
        const auto def = Base().GetActorPieceDef(bundle.actorPieceId);
        if (!def)
            throw std::invalid_argument(
                engine::Format("Not found actor piece definition, actorPieceId={0}.", bundle.actorPieceId));
        view = ToItemViewInfoByActorPieceDef(*def, bundle.actorPieceCount);
    } else if (bundle.isEquipMaterial()) {
        const auto def = Base().GetEquipMaterialDef(bundle.equipMatId);
        if (!def)
            throw std::invalid_argument(
                engine::Format("Not found equipment material definition, equipMatId={0}.", bundle.equipMatId));
        view = ToItemViewInfoByEquipMaterialDef(*def, bundle.equipMatCount);
    }
    // Set after the branches because each of them assigns the whole view and would wipe these
    // fields.
    view.rawSuperiorType = static_cast<SuperiorItemType>(bundle.rawSuperiorType);
    view.rawFighterId = bundle.rawFighterId;
    return view;
}

// Views keep the order of the bundles. One bundle with a missing definition throws, and no list is
// returned.
std::vector<ItemViewInfo> ItemUtil::ToViewInfos(std::span<const ItemDropBundle> bundles) {
    std::vector<ItemViewInfo> views;
    views.reserve(bundles.size());
    for (const ItemDropBundle& bundle : bundles) views.push_back(ToItemViewInfo(bundle));
    return views;
}

// Items sort by their type number, with equipment at 7, pilot pieces at 28 and equipment materials
// at 39, so a star item (1) comes before equipment. std::sort is not stable: views with equal
// sortIndex may change places, so callers must not count on their earlier order.
void ItemUtil::SortItemViewInfoList(std::vector<ItemViewInfo>& list) {
    std::sort(list.begin(), list.end(),
              [](const ItemViewInfo& a, const ItemViewInfo& b) { return a.sortIndex < b.sortIndex; });
}

}  // namespace Veltrane::Data
