#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "config/ItemType.h"

namespace QVConfig {

// Everything an item cell shows. The builders that fill it come with the item utilities.
struct ItemViewInfo {
    static constexpr std::string_view CustomParam_Locked = "locked";
    static constexpr std::string_view CustomParam_Selected = "selected";
    static constexpr std::string_view CustomParam_Composed = "composed";
    static constexpr std::string_view CustomParam_Upgradeable = "upgradeable";
    static constexpr std::string_view CustomParam_StarUpgradable = "starUpgradable";
    static constexpr std::string_view CustomParam_IsOwned = "isOwned";
    static constexpr std::string_view CustomParam_ShowRedDot = "showRedDot";
    static constexpr std::string_view CustomParam_IsUsing = "isUsing";
    static constexpr std::string_view CustomParam_Equippable = "equippable";

    using CustomParams = std::unordered_map<std::string, int32_t>;

    int32_t id = 0;  // -1 for a generic equipment-type cell
    std::string nameKey;
    int32_t count = 0;
    int32_t needCount = 0;
    int32_t level = 0;
    int32_t maxLevel = 0;
    int32_t grade = 0;
    int32_t rating = 0;
    int32_t rarity = 0;
    int32_t value = 0;
    int32_t sortIndex = 0;
    int32_t sortId = 0;
    std::string spriteName;
    std::string spritePath;
    std::string spriteFullPath;
    std::string bgSpriteFullPath;
    std::string cornerIconSpritePath;
    std::string cornerIconSpriteName;
    std::string suitSpritePath;
    std::string suitIconSpriteName;
    std::string progressSpritePath;
    std::string progressSpriteName;
    bool isShowCount = false;
    Veltrane::Data::SuperiorItemType superiorItemType = Veltrane::Data::SuperiorItemType::None;
    std::string desc;
    std::string getSource;
    Veltrane::Data::SuperiorItemType rawSuperiorType = Veltrane::Data::SuperiorItemType::None;
    int32_t rawFighterId = 0;
    int32_t equipEntityId = 0;
    std::string gemEntityId;
    int32_t equipCompType = 0;
    // Made on the first read or write of a flag. Shared on purpose: copies made after that see each
    // other's flags.
    std::shared_ptr<CustomParams> customParamDic;

    bool isEquip() const { return Is(Veltrane::Data::SuperiorItemType::Equip); }
    bool isItem() const { return Is(Veltrane::Data::SuperiorItemType::Item); }
    bool isFighter() const { return Is(Veltrane::Data::SuperiorItemType::Fighter); }
    bool isGem() const { return Is(Veltrane::Data::SuperiorItemType::Gem); }
    bool isActor() const { return Is(Veltrane::Data::SuperiorItemType::Actor); }
    bool isActorPiece() const { return Is(Veltrane::Data::SuperiorItemType::ActorPiece); }
    bool isEquipMaterial() const { return Is(Veltrane::Data::SuperiorItemType::EquipMaterial); }

    // -1 for a flag never set.
    int32_t GetCustomParam(std::string_view name);
    void SetCustomParam(std::string_view name, int32_t value);
    // "upgradeable", "composed" and "starUpgradable" to 0.
    void SetAllSymbolParamFalse();

private:
    bool Is(Veltrane::Data::SuperiorItemType t) const { return superiorItemType == t; }
    CustomParams& Params();
};
// The fields that cross to the scripts and other by-name readers (the flags go through their operations).
BOOST_DESCRIBE_STRUCT(ItemViewInfo, (),
                      (id, nameKey, count, needCount, level, maxLevel, grade, rating, rarity, value,
                       sortIndex, sortId, spriteName, spritePath, spriteFullPath, bgSpriteFullPath,
                       cornerIconSpritePath, cornerIconSpriteName, suitSpritePath, suitIconSpriteName,
                       progressSpritePath, progressSpriteName, isShowCount, superiorItemType, desc, getSource,
                       rawSuperiorType, rawFighterId, equipEntityId, gemEntityId, equipCompType))

}  // namespace QVConfig
