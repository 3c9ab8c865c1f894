/*
 * Turns each notification request into a log line and an entry in a shared list, both made by one
 * helper so that they cannot differ.
 */
#include "app/standins/NotificationStandIn.h"

#include "engine/core/Debug.h"
#include "engine/core/RunScope.h"

namespace {
void Record(const char* call) {
    NotificationStandIn::calls().push_back(call);
    engine::Debug::LogDebug(std::string("[notifications] ") + call);
}

// Registered at static initialisation; clearing through calls() empties the same list that Record
// fills.
const engine::RunScope::Entry kCallsEntry(
    "NotificationStandIn", [] { NotificationStandIn::calls().clear(); },
    [] { return !NotificationStandIn::calls().empty(); });
}  // namespace

std::vector<std::string>& NotificationStandIn::calls() {
    static std::vector<std::string> list;
    return list;
}

void NotificationStandIn::Init() { Record("Init"); }
void NotificationStandIn::ClearAllNotifications() { Record("Clear"); }
void NotificationStandIn::RegisterLocalNotifications() { Record("Register"); }
void NotificationStandIn::ScheduleAllNotifications() { Record("Schedule"); }
