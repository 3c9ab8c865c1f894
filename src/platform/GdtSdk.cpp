#include "platform/GdtSdk.h"

#include "platform/EventLog.h"

// Placeholder bodies until the ad network bridge lands: the calls go to the event log in the shape the
// plug-in stand-in will write.
namespace Brenlow::GDT {

void SDK::Init(const std::string&, const std::string&, const std::string&) {}

void SDK::ReportDetectEvent(const std::string& eventId, int32_t userLv, int32_t, int32_t, int32_t, int32_t,
                            int32_t) {
    platform::EventLog::Append("adnetwork", "reportDetectEvent", eventId,
                               {{"level", platform::EventValue::Int(userLv)}});
}

void SDK::ReportAppStart() { platform::EventLog::Append("adnetwork", "logAction", "START_APP"); }

void SDK::LogAction(const std::string& eventName, int32_t value) {
    platform::EventLog::Append("adnetwork", "logAction", eventName, {{"value", platform::EventValue::Int(value)}});
}

void SDK::AskForPermissions() {}
void SDK::RequestPermission() {}

}  // namespace Brenlow::GDT
