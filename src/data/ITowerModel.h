#pragma once

#include <string_view>
#include <vector>

#include "config/ItemDropBundle.h"

// The tower, kept by the scripts: the table registered under "TowerModel".
class ITowerModel {
public:
    static constexpr std::string_view kContextKey = "TowerModel";
    virtual ~ITowerModel() = default;
    // The rewards of the current tower level.
    virtual std::vector<QVConfig::ItemDropBundle> GetCurrentTowerDefRewardsAsCSItemDropBundleArray() = 0;
};
