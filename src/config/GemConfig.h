#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/CombineAttr.h"
#include "config/ItemType.h"
#include "engine/core/OrderedMap.h"

// The gem rows; the gem model gives them their behaviour.
namespace GemData {

// A gem definition ("gem_def"): one kind at one level.
struct GemDef {
    int32_t id = 0;
    std::string nameKey;
    std::string desc;
    int32_t type = 0;
    int32_t level = 0;
    int32_t groupType = 0;
    std::string dropRes;
    std::string iconRes;
    std::string effectRes;
    std::vector<CombineAttr::CombineAttrDef> cmbAttrDefs;

    std::string GetDropResName(QVConfig::ItemDropScene) const { return dropRes; }
    std::string GetCollectEffect(QVConfig::ItemDropScene) const { return effectRes; }
    float GetDropScale(QVConfig::ItemDropScene scene) const {
        return scene == QVConfig::ItemDropScene::Parkour ? 0.4f : 1.0f;
    }
};
BOOST_DESCRIBE_STRUCT(GemDef, (),
                      (id, nameKey, desc, type, level, groupType, dropRes, iconRes, effectRes, cmbAttrDefs))

// A gem group ("gem_group_def"): slots that reward a full set.
struct GemGroupDef {
    int32_t id = 0;
    int32_t groupType = 0;
    std::vector<int32_t> rewardLevels;
    std::vector<int32_t> slotIds;
    std::string nameKey;
    std::vector<CombineAttr::CombineAttrDef> groupCmbAttrDefs;
};
BOOST_DESCRIBE_STRUCT(GemGroupDef, (), (id, groupType, rewardLevels, slotIds, nameKey, groupCmbAttrDefs))

}  // namespace GemData

namespace QVConfig {

// The gem definitions and groups. Main thread only.
class GemConfig {
public:
    using GemDefPtr = std::shared_ptr<const GemData::GemDef>;
    using GemGroupDefPtr = std::shared_ptr<const GemData::GemGroupDef>;

    static constexpr int32_t GROUP_SLOT_COUNT = 2;   // gem slots per group
    static constexpr int32_t MERGE_NEEDS_COUNT = 3;  // gems one merge takes
    // The highest gem level any load has seen; never lowered.
    static int32_t maxRating;

    // A repeated id throws the map's duplicate-key error.
    void FromJson(std::string_view gemDefJson, std::string_view gemGroupDefJson);

    // Logging lookups: an error line and none.
    GemDefPtr GetGemDefById(int32_t id) const;
    GemDefPtr GetGemDef(int32_t gemType, int32_t level) const;

    engine::OrderedMap<int32_t, GemDefPtr> gemDefDic;
    engine::OrderedMap<int32_t, GemGroupDefPtr> gemGoupDefDic;
};

}  // namespace QVConfig
