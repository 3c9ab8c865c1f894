#include "app/standins/PlatformStandIns.h"

#include "data/PrstRecords.h"
#include "data/UserAttribute.h"
#include "engine/core/Debug.h"
#include "engine/core/RunScope.h"

PlatformController& PlatformController::Inst() {
    static PlatformController instance;
    return instance;
}

void PlatformController::LoginToPlatform(const std::function<void(int32_t)>& callback) {
    const int32_t code = Settings::GetInt(LoginCodeSetting.name, 0);
    calls.push_back("LoginToPlatform " + std::to_string(code));
    engine::Debug::LogDebug("[platform] login answers " + std::to_string(code));
    if (code == -1) UserAttribute::SetIsRefuseLogin(true);
    if (code == -1 || code == -2) UserAttribute::SetIsTourist(true);
    if (callback) callback(code);
}

void PlatformController::RebindUserId() { calls.push_back("RebindUserId"); }

void PlatformController::RevertUserId(bool forceRefuseLogin, bool refuseLogin) {
    calls.push_back("RevertUserId " + std::to_string(forceRefuseLogin) + " " + std::to_string(refuseLogin));
    if (forceRefuseLogin) UserAttribute::SetIsRefuseLogin(refuseLogin);
}

void PlatformController::OpenStore(const std::string& url) {
    calls.push_back("OpenStore " + url);
    engine::Debug::Log("[platform] store page " + url);
}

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
    return !AnalyticsProxy::events().empty() || !PlatformController::Inst().calls.empty();
});
}  // namespace

void AnalyticsProxy::Reset() {
    events().clear();
    PlatformController::Inst().calls.clear();
}
