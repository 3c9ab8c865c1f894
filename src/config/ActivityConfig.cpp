/*
 * Loads the activity table from JSON and answers look-ups by activity, group and stage. FromJson
 * rebuilds the maps and the list of first activities together; an activity that has a group is one
 * shared object, reached through both its id and its group.
 */
#include "config/ActivityConfig.h"

#include <stdexcept>

#include "config/TableText.h"

const std::shared_ptr<const ActivityData::Def>& ActivityData::GroupDef::operator[](int32_t index) const {
    if (index < 0 || index >= activityCount())
        throw std::out_of_range(engine::Format("Activity index {0} is outside group {1} of {2} activities.",
                                               index, id, activityCount()));
    return activityDefs[static_cast<size_t>(index)];
}

int32_t ActivityData::GroupDef::ActivityIndexOf(int32_t activId) const {
    for (size_t i = 0; i < activityDefs.size(); ++i)
        if (activityDefs[i]->id == activId) return static_cast<int32_t>(i);
    return -1;
}

void ActivityConfig::FromJson(std::string_view activityDefJson) {
    // Parsed before anything is cleared, so if reading throws, the earlier tables stay as they
    // were.
    auto rows = ReadTable<ActivityDefArray>(activityDefJson, "activity_config");
    activityGroupDefDic.clear();
    activityDefDic.clear();
    for (ActivityData::Def& row : rows.array) {
        // Both numbers are read before the row is moved into its shared definition.
        const int32_t id = row.id;
        const int32_t group = row.group;
        DefPtr def = std::make_shared<ActivityData::Def>(std::move(row));
        AddRow(activityDefDic, id, def);
        // A row with group 0 or below can still be found by its id but joins no group.
        if (group <= 0) continue;
        GroupPtr& entry = activityGroupDefDic[group];
        if (!entry) {
            entry = std::make_shared<ActivityData::GroupDef>();
            entry->id = group;
        }
        entry->AddActivity(std::move(def));
    }
    firstActivityIds.clear();
    // A group is made only when a row is about to join it, so front() has an activity to return.
    for (const auto& [groupId, group] : activityGroupDefDic)
        firstActivityIds.push_back(group->activityDefs.front()->id);
}

ActivityConfig::GroupPtr ActivityConfig::GetGroupDef(int32_t id) const {
    return FindRow(activityGroupDefDic, id);
}

ActivityConfig::DefPtr ActivityConfig::GetActivityDef(int32_t id) const {
    return FindRow(activityDefDic, id);
}

ActivityConfig::GroupPtr ActivityConfig::GetGroupDefByFirstActivity(int32_t firstActivId) const {
    DefPtr def = GetActivityDef(firstActivId);
    if (!def)
        throw UndefinedException(engine::Format("Not found Activity definition, id={0}.", firstActivId));
    // Any member's id leads to its group; its place in the group is not checked.
    return GetGroupDef(def->group);
}

bool ActivityConfig::GetActivityIdFromStageId(int32_t stageId, int32_t& activityId) const {
    // Visits the definitions one by one in the map's order, and the first match wins when several
    // share a stage.
    for (const auto& [id, def] : activityDefDic) {
        if (def->stageId == stageId) {
            activityId = id;
            return true;
        }
    }
    activityId = -1;
    return false;
}
