#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/ItemBundle.h"
#include "engine/core/DateTime.h"
#include "engine/core/OrderedMap.h"

// The container of the activity records.
struct ActivityData {
    enum class LoopType : int32_t { Once = 0, Daily = 1, Weekly = 2, Monthly = 3, Custom = 999 };
    enum class ResetType : int32_t { None = 0, Daily = 1 };
    struct Ids {
        static constexpr int32_t DailyStage = 10001;
    };

    // One activity ("activity_config").
    struct Def {
        int32_t id = 0;
        int32_t group = 0;  // 0 or less: the activity belongs to no group
        bool isOn = false;
        int32_t unlockStage = 0;
        std::string name;
        std::string desc;
        std::string diffTitle;
        std::string diffDesc;
        int32_t stageId = 0;  // the stage the activity plays, if any
        std::vector<int32_t> rewardPreview;
        int32_t countFreeLimit = 0;
        int32_t countPurchaseLimit = 0;
        std::vector<QVConfig::ItemBundle> countPurchaseConsume;
        std::vector<QVConfig::ItemBundle> enterConsume;
        int32_t duration = 0;
        ResetType resetType = ResetType::None;
        LoopType loopType = LoopType::Once;
        std::vector<int32_t> loopRule;
        std::string openTimePoint;
        std::string customExtraData;
    };

    // The activities of one group, in row order; built while loading.
    class GroupDef {
    public:
        int32_t id = 0;
        std::vector<std::shared_ptr<const Def>> activityDefs;

        GroupDef() { activityDefs.reserve(4); }
        int32_t activityCount() const { return static_cast<int32_t>(activityDefs.size()); }
        // A position outside the list throws std::out_of_range.
        const std::shared_ptr<const Def>& operator[](int32_t index) const;
        void AddActivity(std::shared_ptr<const Def> def) { activityDefs.push_back(std::move(def)); }
        bool ContainsActivity(int32_t activId) const { return ActivityIndexOf(activId) >= 0; }
        int32_t ActivityIndexOf(int32_t activId) const;
    };

    // The window of an activity at run time, worked out by the player-data models.
    struct State {
        engine::DateTime openTime;
        engine::DateTime closeTime;
        bool inOpenTime = false;
    };
};
BOOST_DESCRIBE_STRUCT(ActivityData::Def, (),
                      (id, group, isOn, unlockStage, name, desc, diffTitle, diffDesc, stageId, rewardPreview,
                       countFreeLimit, countPurchaseLimit, countPurchaseConsume, enterConsume, duration,
                       resetType, loopType, loopRule, openTimePoint, customExtraData))

struct ActivityDefArray {
    std::vector<ActivityData::Def> array;
};
BOOST_DESCRIBE_STRUCT(ActivityDefArray, (), (array))

// The activities by id and by group.
class ActivityConfig {
public:
    using DefPtr = std::shared_ptr<const ActivityData::Def>;
    using GroupPtr = std::shared_ptr<ActivityData::GroupDef>;

    void FromJson(std::string_view activityDefJson);

    GroupPtr GetGroupDef(int32_t id) const;
    DefPtr GetActivityDef(int32_t id) const;
    // The group of an activity; an id with no activity row throws UndefinedException.
    GroupPtr GetGroupDefByFirstActivity(int32_t firstActivId) const;
    // The first activity in row order that plays the stage; false and -1 when none does.
    bool GetActivityIdFromStageId(int32_t stageId, int32_t& activityId) const;

    engine::OrderedMap<int32_t, GroupPtr> activityGroupDefDic;
    engine::OrderedMap<int32_t, DefPtr> activityDefDic;
    // Each group named by its first activity, groups in the order they were first seen.
    std::vector<int32_t> firstActivityIds;
};
