#pragma once

#include "app/hub/HubSeams.h"

// The hub's platform services: its analytics go to the analytics facade, its rewarded videos to the ad
// manager, and its local notifications to the notification manager. Install() registers one unless
// platform services are registered already.
class HubPlatformServices : public IHubPlatform {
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
