// The exception reports of the analytics facade: failed and slow game-server exchanges, refused logins.
#include <string>
#include <string_view>

#include "data/UserAttribute.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/json/JsonRecord.h"
#include "net/ServiceRequest.h"
#include "platform/AnalyticsProxy.h"
#include "platform/UrlRules.h"

namespace Veltrane::Data {

namespace {

AnalyticsProxy::ExceptionReportData NewReport(std::string type) {
    AnalyticsProxy::ExceptionReportData report;
    report.type = std::move(type);
    report.uid = UserAttribute::GetPlayerId();
    report.version = engine::Application::version();
    return report;
}

}  // namespace

void AnalyticsProxy::TrackResponseTime(float time, int32_t success, const std::string& opType,
                                       const std::string& errMsg) {
    // The heartbeat's failures and delays say nothing about the player's operations.
    if (opType == "HEART_BEAT") return;
    Track("TrackResponseTime", {{"response_time", time}, {"response_result", success}, {"errMsg", errMsg}});
    ExceptionReportData report = NewReport(success > 0 ? "respTooLong" : "netError");
    report.subType = errMsg;
    report.opType = opType;
    PostExceptionReport(report);
}

void AnalyticsProxy::TrackLoginFailed(int32_t failureCode) {
    ExceptionReportData report = NewReport("noLogin");
    report.subType = std::to_string(failureCode);
    PostExceptionReport(report);
}

void AnalyticsProxy::PostExceptionReport(const ExceptionReportData& report) {
    if (Settings::Get(ReportServerSetting).empty()) {
        engine::Debug::LogDebug("[analytics] no report server is set; the exception report (" + report.type +
                                ") is dropped");
        return;
    }
    const std::string url = mardelExceptionReportUrl();
    if (!platform::IsHttpsOrLoopbackUrl(url)) {
        engine::Debug::LogWarning("[analytics] an exception report (" + report.type +
                                  ") is dropped: the report server is neither https nor this machine");
        return;
    }
    const int32_t sendId = ServiceRequest::SendWithRawResp(url, engine::json::ToJson(report), nullptr, nullptr);
    if (sendId < 0) return;
    // Both switches reach the exchange before its request is built, one frame after the send: the report's
    // own failure reports nothing, and the body goes out as plain JSON without the "encry" header.
    ServiceRequest::SetRequiredExceptionReport(sendId, false);
    ServiceRequest::SetEncrypted(sendId, false);
}

}  // namespace Veltrane::Data
