/*
 * Writes reminders to the log instead of scheduling them, and answers a registration with 1 at
 * once.
 */
#include "platform/LocalNotificationEditor.h"

#include "foundation/QuarnConsole.h"
#include "platform/LocalNotificationService.h"

namespace Notification {

namespace {
constexpr std::string_view kTag = LocalNotificationService::logTag;
}

LocalNotificationEditor::LocalNotificationEditor() { QuarnConsole::Log(kTag, "LocalNotificationEditor:New"); }

void LocalNotificationEditor::ScheduleNotification(const LocalNotificationData& data) {
    QuarnConsole::LogFormat(kTag, "ScheduleNotification:{0}", data.ToString());
}

void LocalNotificationEditor::RegisterForNotifications(std::function<void(int32_t)> callback) {
    if (callback) callback(1);
}

// Not called by ScheduleNotification, which logs a record with an image under the same prefix as
// one without. This method and the text variant differ just in the prefix they log.
void LocalNotificationEditor::SendNotificationWithImage(const LocalNotificationData& data) {
    QuarnConsole::LogFormat(kTag, "SendNotificationWithImage: {0}", data.ToString());
}

void LocalNotificationEditor::SendNotificationWithText(const LocalNotificationData& data) {
    QuarnConsole::LogFormat(kTag, "SendNotificationWithText: {0}", data.ToString());
}

}  // namespace Notification
