#include "app/standins/HubPlatformStandIn.h"

#include <memory>

#include "app/standins/PlatformStandIns.h"
#include "data/PrstRecords.h"
#include "foundation/GameContext.h"

void HubPlatformStandIn::Install() {
    if (!GameContext::Main().Contains<IHubPlatform>())
        GameContext::Register<IHubPlatform>(std::make_shared<HubPlatformStandIn>());
}

void HubPlatformStandIn::TrackUsedEquip(const std::vector<PrstData::EquipUsedRecord>& usedEquip) {
    AnalyticsProxy::TrackUsedEquip(usedEquip);
}

void HubPlatformStandIn::TrackDiamondCost(int32_t costPoint, int32_t amount, const std::string&) {
    AnalyticsProxy::events().push_back("TrackDiamondCost " + std::to_string(costPoint) + " " +
                                       std::to_string(amount));
}

// The name is the player's: only that it was set is recorded.
void HubPlatformStandIn::TrackUserName(const std::string&) {
    AnalyticsProxy::events().push_back("TrackUserName");
}

void HubPlatformStandIn::ReportAppStart() { AnalyticsProxy::events().push_back("ReportAppStart"); }

void HubPlatformStandIn::ShowRewardedVideo(int32_t adPoint, std::function<void(bool)> onFinished) {
    AnalyticsProxy::events().push_back("ShowRewardedVideo " + std::to_string(adPoint));
    if (onFinished) onFinished(false);
}

void HubPlatformStandIn::InitNotifications() { AnalyticsProxy::events().push_back("Notifications Init"); }
void HubPlatformStandIn::ClearAllNotifications() {
    AnalyticsProxy::events().push_back("Notifications Clear");
}
void HubPlatformStandIn::RegisterLocalNotifications() {
    AnalyticsProxy::events().push_back("Notifications Register");
}
void HubPlatformStandIn::ScheduleAllNotifications() {
    AnalyticsProxy::events().push_back("Notifications Schedule");
}
