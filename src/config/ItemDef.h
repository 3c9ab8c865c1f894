#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/ItemDropBundle.h"
#include "config/ItemType.h"

namespace QVConfig {

// An item definition ("item_def"), held by the base table by id.
struct ItemDef {
    int32_t id = 0;
    int32_t type = 0;  // an ItemType
    std::string nameKey;
    std::string desc;
    std::string source;
    int32_t value = 0;       // worth of one unit (stars per unit for the star merge)
    std::string res;         // the battle pick-up object
    std::string parkourRes;  // the same in the parkour drop scene
    std::string iconRes;
    std::string cornerIcon;
    int32_t rarity = 0;
    float during = 0.0f;
    bool isLand = false;
    bool isSuction = false;
    bool isAutoSuction = false;
    std::string collectEffect;
    std::string parkourCollectEffect;
    std::string usedEffect;
    std::vector<int32_t> soundID;  // the first entry plays on use
    int32_t poolCount = 0;

    // The file names of the two resource paths, set at load; none for an empty path.
    std::optional<std::string> resName;
    std::optional<std::string> parkourResName;

    void SetResName();
    // The parkour names win in the parkour scene when they are there.
    std::string GetDropResName(ItemDropScene dropScene) const;
    const std::string& GetCollectEffect(ItemDropScene dropScene) const;
    float GetDropScale(ItemDropScene) const { return 1.0f; }
};
BOOST_DESCRIBE_STRUCT(ItemDef, (),
                      (id, type, nameKey, desc, source, value, res, parkourRes, iconRes, cornerIcon, rarity,
                       during, isLand, isSuction, isAutoSuction, collectEffect, parkourCollectEffect,
                       usedEffect, soundID, poolCount))

// A battle drop ("item_drop_def"); the battle draws the count from countMin to countMax.
struct ItemDropConf {
    int32_t id = 0;
    int32_t dropWeight = 0;  // weight among the rows of a group
    int32_t itemId = 0;
    int32_t equipId = 0;
    int32_t equipLv = 0;
    int32_t equipGr = 0;
    int32_t gemId = 0;
    int32_t countMin = 0;
    int32_t countMax = 0;

    // The row's item, equipment and gem fields with itemCount = count; equipCount and gemCount stay 0.
    ItemDropBundle ToItemDropBundle(int32_t count) const;
};
BOOST_DESCRIBE_STRUCT(ItemDropConf, (),
                      (id, dropWeight, itemId, equipId, equipLv, equipGr, gemId, countMin, countMax))

// A drop group ("item_drop_group").
struct ItemDropConfGroup {
    int32_t id = 0;
    float dropProb = 0.0f;  // 1 or more: always; 0 or less: never
    // The drop rows of the group: one is taken as it is, several are drawn by their weights. Absent in
    // the text: none.
    std::optional<std::vector<int32_t>> DropID;
};
BOOST_DESCRIBE_STRUCT(ItemDropConfGroup, (), (id, dropProb, DropID))

}  // namespace QVConfig
