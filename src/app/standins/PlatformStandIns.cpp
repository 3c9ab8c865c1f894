#include "app/standins/PlatformStandIns.h"

#include "data/PrstRecords.h"
#include "engine/core/RunScope.h"

std::vector<std::string>& AnalyticsProxy::events() {
    static std::vector<std::string> list;
    return list;
}

void AnalyticsProxy::PreInit() { events().push_back("PreInit"); }
void AnalyticsProxy::Init() { events().push_back("Init"); }
void AnalyticsProxy::TrackByQuarn(const std::string& name) { events().push_back(name); }
void AnalyticsProxy::TrackWithTime(const std::string& name, int64_t ms) {
    events().push_back(name + " time=" + std::to_string(ms));
}
void AnalyticsProxy::TrackLastLoginTime() { events().push_back("LastLoginTime"); }
void AnalyticsProxy::TrackUsedEquip(const std::vector<PrstData::EquipUsedRecord>& usedEquip) {
    events().push_back("UsedEquip count=" + std::to_string(usedEquip.size()));
}
void AnalyticsProxy::TrackUsedActor(int32_t actorId, int32_t rate, float rateProgress, int32_t level,
                                    float levelProgress) {
    events().push_back("UsedActor id=" + std::to_string(actorId) + " rate=" + std::to_string(rate) + " (" +
                       std::to_string(rateProgress) + ") level=" + std::to_string(level) + " (" +
                       std::to_string(levelProgress) + ")");
}
engine::Routine AnalyticsProxy::BindUserId() {
    events().push_back("BindUserId");
    co_return;
}

namespace {
const engine::RunScope::Entry analyticsEntry("AnalyticsProxy", &AnalyticsProxy::Reset, [] {
    return !AnalyticsProxy::events().empty();
});
}  // namespace

void AnalyticsProxy::Reset() {
    events().clear();
}
