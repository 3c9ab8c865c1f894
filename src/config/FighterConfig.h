#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string_view>

#include "config/SkillBase.h"
#include "config/UnitData.h"
#include "engine/core/OrderedMap.h"

namespace Veltrane::Data {

// A pending fighter-upgrade offer, built by the product model from the server's chest records.
struct FighterUpRecord {
    int32_t fighterId = 0;
    bool showUpView = false;
    int32_t closeTime = 0;  // UTC seconds until which the offer stands
};
BOOST_DESCRIBE_STRUCT(FighterUpRecord, (), (fighterId, showUpView, closeTime))

// The playable fighters with their rarities, extra skills and the level and star extra attributes that
// unlock those skills.
class FighterConfig {
public:
    using FighterPtr = std::shared_ptr<const UnitData::FighterDef>;
    using RarityPtr = std::shared_ptr<const UnitData::FighterRarityDef>;
    using SkillPtr = std::shared_ptr<const BattleExtraSkill>;

    // All four texts are read before any map changes. A repeated id (or product id) throws
    // DuplicatedIdException and leaves the maps partly filled.
    void FromJson(std::string_view fighterDefJson, std::string_view extraAttrJson,
                  std::string_view extraSkillJson, std::string_view fighterRarityJson);

    // Logging lookups: an error line and none.
    FighterPtr GetFighterDef(int32_t id) const;
    FighterPtr GetFighterDefByProductId(int32_t productId) const;
    SkillPtr GetExtraSkill(int32_t id) const;
    // The first fighter, in sort order, whose pieces are of that item type; 0 when none.
    int32_t PieceToFighterId(int32_t pieceType) const;

    engine::OrderedMap<int32_t, RarityPtr> rarityDef;
    engine::OrderedMap<int32_t, FighterPtr> defDic;  // ascending sort_id
    engine::OrderedMap<int32_t, FighterPtr> defPurchaseDic;
    engine::OrderedMap<int32_t, SkillPtr> extraSkillDic;
};

}  // namespace Veltrane::Data
