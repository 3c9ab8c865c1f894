#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace PrstData {
class EquipUsedRecord;
}

namespace Veltrane::Data {

// The one facade through which the game and the scripts report what happens (the event-analytics SDK,
// the ad network's actions, the engine's analytics, the exception reports).
class AnalyticsProxy {
public:
    static void PreInit();
    static void Init();
    static void ReportAppStart();

    // Ads; each sends nothing while the player owns a running no-ads card.
    static void TrackAdBtnShow(int32_t adPoint);
    static void TrackAdBtnClick(int32_t adPoint);
    static void TrackAdVideoClick(int32_t adPoint);
    static void TrackAdVideoRequest();
    static void TrackAdVideoSend();
    static void TrackAdVideoOffer(int32_t adPoint);
    static void TrackAdVideoNone(int32_t adPoint);
    static void TrackAdVideoDone(int32_t adPoint, bool isComplete);
    static void TrackAdVideoError(int32_t adPoint, const std::string& errorCode, const std::string& errorMsg);

    static void TrackUserWxOpenId(const std::string& wxOpenId);
    static void TrackUserName(const std::string& nickName);
    static void TrackDiamondCost(int32_t costPoint, int32_t count, const std::string& extraData);
    static void TrackUsedEquip(const std::vector<PrstData::EquipUsedRecord>& equipUsedRecords);
};

// The second analytics outlet, a stub in this build.
class FirebaseProxy {
public:
    static void AnalyticsAdComplete() {}
    static void AnalyticsLogin();
};

}  // namespace Veltrane::Data
