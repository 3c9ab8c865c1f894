// The exception reports of the analytics facade: failed and slow game-server exchanges, refused logins.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "data/UserAttribute.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/json/JsonRecord.h"
#include "net/ServiceRequest.h"
#include "platform/AnalyticsProxy.h"

namespace Veltrane::Data {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The host of an address, without user, port or path; empty when the address has no scheme.
std::string HostOf(std::string_view url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return {};
    std::string_view rest = url.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    if (!rest.empty() && rest.front() == '[') return Lower(rest.substr(0, rest.find(']') + 1));
    return Lower(rest.substr(0, rest.find(':')));
}

// 127.0.0.0/8 written as four decimal parts; a name that merely begins with "127." is no address.
bool IsLoopbackIpv4(std::string_view host) {
    int parts = 0;
    size_t start = 0;
    while (start <= host.size()) {
        const size_t dot = std::min(host.find('.', start), host.size());
        const std::string_view part = host.substr(start, dot - start);
        if (part.empty() || part.size() > 3) return false;
        for (char c : part)
            if (c < '0' || c > '9') return false;
        if (std::stoi(std::string(part)) > 255) return false;
        if (parts == 0 && part != "127") return false;
        ++parts;
        start = dot + 1;
    }
    return parts == 4;
}

// The report carries the player id: it goes out encrypted by TLS, or stays on this machine.
bool MayCarryReport(std::string_view url) {
    const std::string lower = Lower(url);
    if (lower.rfind("https://", 0) == 0) return !HostOf(url).empty();
    if (lower.rfind("http://", 0) != 0) return false;
    const std::string host = HostOf(url);
    return host == "localhost" || host == "[::1]" || IsLoopbackIpv4(host);
}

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
    if (!MayCarryReport(url)) {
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
