#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/AttributeLevel.h"
#include "config/BattleAttr.h"
#include "config/ItemBundle.h"
#include "config/ItemType.h"
#include "config/SkillBase.h"
#include "config/SpecialAttr.h"
#include "engine/math/Color.h"

// The unit records shared by the battle, unit and fighter tables.
namespace UnitData {

// An enemy entity's numbers at one level ("entity_property_levels"); `id` is the entity property id.
struct EntityLevel {
    int32_t id = 0;
    int32_t levelValue = 0;
    int64_t hpMAX = 0;
    int32_t atk = 0;
    int32_t def = 0;

    // Adds hpMAX, atk and def to the set's own values.
    void AddToBattleAttr(BattleAttr& attr) const;
};
BOOST_DESCRIBE_STRUCT(EntityLevel, (), (id, levelValue, hpMAX, atk, def))

// An entity property's drop weight ("entity_property").
struct EntityProperty {
    int32_t id = 0;
    int32_t dropWeight = 0;
};
BOOST_DESCRIBE_STRUCT(EntityProperty, (), (id, dropWeight))

// The colours and frames of one fighter rarity ("fighter_rarity_def").
struct FighterRarityDef {
    std::string sLightColor;
    std::string sLabelBeginColor;
    std::string sLabelEndColor;
    int32_t id = 0;
    std::string label;
    int32_t rarity = 0;
    // Filled by ParseColors, never stored.
    engine::Color32 sLightColorVal;
    engine::Color32 sLabelBeginColorVal;
    engine::Color32 sLabelEndColorVal;
    std::string sBorder;
    std::string sGotBackground;
    std::string sSkillBorder;

    // The three colour texts as HTML colours; a text that does not parse gives clear black and a warning.
    void ParseColors();
};
BOOST_DESCRIBE_STRUCT(FighterRarityDef, (),
                      (sLightColor, sLabelBeginColor, sLabelEndColor, id, label, rarity, sBorder,
                       sGotBackground, sSkillBorder))

enum class ExtraSkillUnlockWay : int32_t {
    Level = 1,
    Star = 2,
};

enum class ExtraSkillAffect : int32_t {
    All = 1,
    Own = 2,
};

// An extra skill a fighter unlocks at a level or star count ("fighter_extra_attr").
struct FighterExtraAttr {
    int32_t ownerId = 0;  // the fighter id
    ExtraSkillUnlockWay unlockWay = ExtraSkillUnlockWay::Level;
    ExtraSkillAffect affect = ExtraSkillAffect::All;
    int32_t unlockValue = 0;
    int32_t extraSkillId = 0;
    // The skill of extraSkillId, attached by the fighter table; never stored.
    std::shared_ptr<const BattleExtraSkill> extraSkill;
};
BOOST_DESCRIBE_STRUCT(FighterExtraAttr, (), (ownerId, unlockWay, affect, unlockValue, extraSkillId))

// A playable fighter ("fighter_def").
struct FighterDef {
    FighterDef() {
        levelExtraAttrs.reserve(16);
        starExtraAttrs.reserve(16);
    }

    int32_t id = 0;
    bool isOpen = false;
    int32_t sort_id = 0;
    std::string name;
    std::string iconRes;
    std::string unitName;
    std::string previewName;
    std::string showSetting;
    int32_t rarity = 0;
    std::shared_ptr<const FighterRarityDef> rarityDef;  // attached by the fighter table; never stored
    std::optional<BattleAttr> inherentBattleAttr;
    std::optional<SpecialAttr> inherentSpecialAttr;
    int32_t extraSkillId = 0;
    std::string extraSkillTitle;
    QVConfig::ItemBundle getRequiredItems;
    std::vector<std::string> pointKeys;
    std::vector<std::string> pointNames;
    std::vector<AttributeLevel> attrLevels;
    std::vector<AttributeLevel> starLevels;
    int32_t productId = 0;
    float dingjia = 0.0f;
    std::string viewPrice;
    Veltrane::Data::ItemType pieceItemType = Veltrane::Data::ItemType::None;
    QVConfig::ItemBundle piece;  // the piece item type and the number of pieces
    QVConfig::ItemBundle FighterReset;
    int32_t dispatchEnergy = 0;
    int32_t energyRecoveryTime = 0;
    // Rebuilt by the fighter table from "fighter_extra_attr"; never stored.
    std::vector<FighterExtraAttr> levelExtraAttrs;
    std::vector<FighterExtraAttr> starExtraAttrs;
    // The player's stored record of this fighter; the player-data layer owns its type and sets it.
    std::shared_ptr<void> userRecord;
};
BOOST_DESCRIBE_STRUCT(FighterDef, (),
                      (id, isOpen, sort_id, name, iconRes, unitName, previewName, showSetting, rarity,
                       inherentBattleAttr, inherentSpecialAttr, extraSkillId, extraSkillTitle,
                       getRequiredItems, pointKeys, pointNames, attrLevels, starLevels, productId, dingjia,
                       viewPrice, pieceItemType, piece, FighterReset, dispatchEnergy, energyRecoveryTime))

// An equipment suit; the scripts' suit table serves these.
struct EquipSuitDef {
    int32_t id = 0;
    std::string nameKey;
    std::string descKey;
    std::string iconRes;
    std::string compFighter;
    std::string compMainGun;
    std::string compAssistantGun;
    std::string compMissile;
    std::string compArmor;
    int32_t suit3 = 0;  // the extra skill of three pieces
    int32_t suit5 = 0;
};
BOOST_DESCRIBE_STRUCT(EquipSuitDef, (),
                      (id, nameKey, descKey, iconRes, compFighter, compMainGun, compAssistantGun, compMissile,
                       compArmor, suit3, suit5))

// One extra-skill slot of a fighter the player has, locked until its level or star count.
struct FighterExtraItem {
    std::shared_ptr<const FighterExtraAttr> attr;  // shares the definition's lifetime
    bool upgradeable = false;
    bool unlocked = false;
};

// The player's state of one fighter; the fighter model builds and changes it.
struct FighterEntity {
    FighterEntity() {
        extraItems.reserve(16);
        starExtraItems.reserve(16);
    }

    std::shared_ptr<const FighterDef> def;
    std::shared_ptr<const EquipSuitDef> suitDef;
    bool owned = false;
    bool used = false;
    int32_t level = 0;
    int32_t star = 0;
    float starProgress = 0.0f;
    bool upgradable = false;
    bool starUpgradable = false;
    std::vector<FighterExtraItem> extraItems;
    std::vector<FighterExtraItem> starExtraItems;

    std::shared_ptr<const FighterRarityDef> rarityDef() const { return def ? def->rarityDef : nullptr; }

    // One locked item per level extra attribute of the definition (the list is rebuilt).
    void CreateExtraItems();
    // One locked item per star extra attribute, appended; called once, on a new entity.
    void CreateStarExtraItems();
    void UpdateExtraItems();
    void UpdateStarExtraItems();
};

// A fighter reset offer.
struct ResetFighterData {
    std::shared_ptr<FighterEntity> fighterEntity;
    int32_t newLevel = 0;
    int32_t newStar = 0;
    float newStarProgress = 0.0f;
    std::vector<QVConfig::ItemBundle> returnItems;
    // The game server's item record of the cost; its type belongs to the player-data layer.
    std::shared_ptr<void> cost_items;
};

enum class BuyFighterType : int32_t {
    Star = 0,
    Diamond = 1,
    Money = 2,
    Puzzle = 3,
    Chest = 4,
};

}  // namespace UnitData
