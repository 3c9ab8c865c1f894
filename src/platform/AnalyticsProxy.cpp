#include "platform/AnalyticsProxy.h"

// Placeholder bodies until the analytics facade lands.
namespace Veltrane::Data {

void AnalyticsProxy::PreInit() {}
void AnalyticsProxy::Init() {}
void AnalyticsProxy::ReportAppStart() {}
void AnalyticsProxy::TrackAdBtnShow(int32_t) {}
void AnalyticsProxy::TrackAdBtnClick(int32_t) {}
void AnalyticsProxy::TrackAdVideoClick(int32_t) {}
void AnalyticsProxy::TrackAdVideoRequest() {}
void AnalyticsProxy::TrackAdVideoSend() {}
void AnalyticsProxy::TrackAdVideoOffer(int32_t) {}
void AnalyticsProxy::TrackAdVideoNone(int32_t) {}
void AnalyticsProxy::TrackAdVideoDone(int32_t, bool) {}
void AnalyticsProxy::TrackAdVideoError(int32_t, const std::string&, const std::string&) {}
void AnalyticsProxy::TrackUserWxOpenId(const std::string&) {}
void AnalyticsProxy::TrackUserName(const std::string&) {}
void AnalyticsProxy::TrackDiamondCost(int32_t, int32_t, const std::string&) {}
void AnalyticsProxy::TrackUsedEquip(const std::vector<PrstData::EquipUsedRecord>&) {}
void FirebaseProxy::AnalyticsLogin() {}

}  // namespace Veltrane::Data
