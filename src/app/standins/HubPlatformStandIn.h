#pragma once

#include "app/hub/HubSeams.h"

// The hub's platform services until they exist; it goes when the rewarded-video ads and the local
// notifications land. The analytics calls go to the analytics facade (the nickname only as recorded here:
// it stays out of the event log until the real adapter lands) and are recorded in calls(), no rewarded
// video is ever shown (its callback answers false at once, so no
// free energy is given), and local notifications are recorded only. Install() registers one unless
// platform services are registered already.
class HubPlatformStandIn : public IHubPlatform {
public:
    static void Install();
    // What was asked, for the tests and the console.
    static std::vector<std::string>& calls();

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
