#pragma once

#include "app/hub/HubSeams.h"

// The hub's platform services until they exist; it goes when the analytics facade, the rewarded-video ads
// and the local notifications land. Analytics calls are recorded with the start-up's
// (AnalyticsProxy::events), no rewarded video is ever shown (its callback answers false at once, so no
// free energy is given), and local notifications are recorded only. Install() registers one unless
// platform services are registered already.
class HubPlatformStandIn : public IHubPlatform {
public:
    static void Install();

    void TrackUsedEquip(const std::vector<PrstData::EquipUsedRecord>& usedEquip) override;
    void TrackDiamondCost(int32_t costPoint, int32_t amount, const std::string& text) override;
    void TrackUserName(const std::string& name) override;
    void ReportAppStart() override;
    void ShowRewardedVideo(int32_t adPoint, std::function<void(bool)> onFinished) override;
    void InitNotifications() override;
    void ClearAllNotifications() override;
    void RegisterLocalNotifications() override;
    void ScheduleAllNotifications() override;
};
