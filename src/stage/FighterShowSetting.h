#pragma once

#include <boost/describe/class.hpp>
#include <vector>

#include "stage/SimpleBattleUnitParam.h"

// What one fighter shows in the hangar: the fighter and the practice enemies it fights. An authored asset
// ("FighterShow/" + the fighter definition's show setting), carried as a record asset.
struct FighterShowSetting {
    static constexpr const char* kRecordName = "FighterShowSetting";
    static constexpr const char* kAssetFolder = "FighterShow/";

    SimpleBattleUnitParam playerParam;
    std::vector<SimpleBattleUnitParam> enemyParams;
};
BOOST_DESCRIBE_STRUCT(FighterShowSetting, (), (playerParam, enemyParams))
