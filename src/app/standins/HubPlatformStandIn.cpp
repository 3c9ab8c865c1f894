/*
 * Answers the hub's platform calls without a real service: what is asked is noted as text in one
 * shared list, in call order, and part of the analytics is passed on as well.
 */
#include "app/standins/HubPlatformStandIn.h"

#include <memory>

#include "data/PrstRecords.h"
#include "engine/core/RunScope.h"
#include "foundation/GameContext.h"
#include "platform/AnalyticsProxy.h"

using Veltrane::Data::AnalyticsProxy;

namespace {
// The first function empties the list, the second tells whether it still holds anything.
const engine::RunScope::Entry kCallsEntry("HubPlatformStandIn::calls", [] { HubPlatformStandIn::calls().clear(); },
                                          [] { return !HubPlatformStandIn::calls().empty(); });
}  // namespace

// A function-local static is built on first use, so the list exists whichever caller comes first.
std::vector<std::string>& HubPlatformStandIn::calls() {
    static std::vector<std::string> list;
    return list;
}

void HubPlatformStandIn::Install() {
    // An earlier registration wins, which also makes a second Install() harmless.
    if (!GameContext::Main().Contains<IHubPlatform>())
        GameContext::Register<IHubPlatform>(std::make_shared<HubPlatformStandIn>());
}

void HubPlatformStandIn::TrackUsedEquip(const std::vector<PrstData::EquipUsedRecord>& usedEquip) {
    AnalyticsProxy::TrackUsedEquip(usedEquip);
}

void HubPlatformStandIn::TrackDiamondCost(int32_t costPoint, int32_t amount, const std::string& text) {
    AnalyticsProxy::TrackDiamondCost(costPoint, amount, text);
    // Cost point 3 and amount 50 leave "TrackDiamondCost 3 50"; the text goes to the analytics
    // call alone.
    calls().push_back("TrackDiamondCost " + std::to_string(costPoint) + " " +
                                       std::to_string(amount));
}

// The name is the player's: only that it was set is recorded.
void HubPlatformStandIn::TrackUserName(const std::string&) {
    calls().push_back("TrackUserName");
}

void HubPlatformStandIn::ReportAppStart() {
    AnalyticsProxy::ReportAppStart();
    calls().push_back("ReportAppStart");
}

void HubPlatformStandIn::ShowRewardedVideo(int32_t adPoint, std::function<void(bool)> onFinished) {
    calls().push_back("ShowRewardedVideo " + std::to_string(adPoint));
    // Runs before ShowRewardedVideo returns, so the caller's state must be ready beforehand.
    if (onFinished) onFinished(false);
}

void HubPlatformStandIn::InitNotifications() { calls().push_back("Notifications Init"); }
void HubPlatformStandIn::ClearAllNotifications() {
    calls().push_back("Notifications Clear");
}
void HubPlatformStandIn::RegisterLocalNotifications() {
    calls().push_back("Notifications Register");
}
void HubPlatformStandIn::ScheduleAllNotifications() {
    calls().push_back("Notifications Schedule");
}
