#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/ItemDropBundle.h"
#include "engine/core/OrderedMap.h"

// One good of the in-battle star shop ("battle_store").
struct BattleStarShopDef {
    int32_t id = 0;
    std::string nameKey;
    bool isad = false;  // paid with an advertisement
    std::string icon;
    QVConfig::ItemDropBundle price;
    QVConfig::ItemDropBundle number;  // what is bought
    bool active = false;
};
BOOST_DESCRIBE_STRUCT(BattleStarShopDef, (), (id, nameKey, isad, icon, price, number, active))

class BattleStarShopConfig {
public:
    using DefPtr = std::shared_ptr<const BattleStarShopDef>;

    void FromJson(std::string_view defJson);
    // Quiet lookup.
    DefPtr GetBattleStarShopDef(int32_t id) const;

    engine::OrderedMap<int32_t, DefPtr> BattleStarShopDefDic;
};
