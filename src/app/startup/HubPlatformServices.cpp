/*
 * Passes each hub platform call straight on to the analytics facade, the ad manager or the
 * notification manager. The object keeps no state of its own, so the one instance registered in
 * GameContext can serve every caller.
 */
#include "app/startup/HubPlatformServices.h"

#include <memory>

#include "data/PrstRecords.h"
#include "foundation/GameContext.h"
#include "platform/AdManager.h"
#include "platform/AnalyticsProxy.h"
#include "platform/NotificationManager.h"

using Veltrane::Data::AnalyticsProxy;

// Checks before registering, so platform services put in earlier stay in force and a second call
// changes nothing.
void HubPlatformServices::Install() {
    if (!GameContext::Main().Contains<IHubPlatform>())
        GameContext::Register<IHubPlatform>(std::make_shared<HubPlatformServices>());
}

void HubPlatformServices::TrackUsedEquip(const std::vector<PrstData::EquipUsedRecord>& usedEquip) {
    AnalyticsProxy::TrackUsedEquip(usedEquip);
}

void HubPlatformServices::TrackDiamondCost(int32_t costPoint, int32_t amount, const std::string& text) {
    AnalyticsProxy::TrackDiamondCost(costPoint, amount, text);
}

void HubPlatformServices::TrackUserName(const std::string& name) { AnalyticsProxy::TrackUserName(name); }

void HubPlatformServices::ReportAppStart() { AnalyticsProxy::ReportAppStart(); }

// The hub hands the ad point over as a plain number, so its values must match those of the AdPoint
// enumeration.
void HubPlatformServices::ShowRewardedVideo(int32_t adPoint, std::function<void(bool)> onFinished) {
    AdManagerBase::Inst().ShowRewardAd(static_cast<AdPoint>(adPoint), std::move(onFinished));
}

void HubPlatformServices::InitNotifications() { Veltrane::NotificationManager::Init(); }
void HubPlatformServices::ClearAllNotifications() { Veltrane::NotificationManager::ClearAllNotifications(); }
void HubPlatformServices::RegisterLocalNotifications() { Veltrane::NotificationManager::RegisterLocalNotifications(); }
void HubPlatformServices::ScheduleAllNotifications() { Veltrane::NotificationManager::ScheduleAllNotifications(); }
