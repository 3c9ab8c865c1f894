/*
 * Hands reminders to a Java notification class by static calls. ScheduleNotification gets the
 * start day and repeat interval from CalcScheduleTime, picks the text or the image call and notes
 * the id in a list that all instances share; CancelAllNotification walks that list. Calls to the
 * class go through CallPlugin, which logs and drops them when the class is missing or throws.
 * GetOpenSource asks the current activity instead, so it does not need the plug-in class.
 */
#include "platform/LocalNotificationAndroid.h"

#include <algorithm>
#include <cstdio>

#include "engine/android/AndroidFakes.h"
#include "engine/core/RunScope.h"
#include "engine/math/Color.h"
#include "foundation/QuarnConsole.h"
#include "platform/LocalNotificationService.h"

namespace Notification {

namespace {

constexpr std::string_view kTag = LocalNotificationService::logTag;

const engine::RunScope::Entry kIdsEntry(
    "LocalNotificationAndroid::notificationIds", [] { LocalNotificationAndroid::notificationIds().clear(); },
    [] { return !LocalNotificationAndroid::notificationIds().empty(); });

// Writes two upper-case digits per byte; part holds those and the closing zero. {255, 0, 10} gives
// "#FF000A".
std::string Hex(std::initializer_list<uint8_t> bytes) {
    std::string text = "#";
    char part[3];
    for (uint8_t b : bytes) {
        std::snprintf(part, sizeof part, "%02X", b);
        text += part;
    }
    return text;
}

}  // namespace

std::vector<int32_t>& LocalNotificationAndroid::notificationIds() {
    static std::vector<int32_t> ids;
    return ids;
}

LocalNotificationAndroid::ScheduleTime LocalNotificationAndroid::CalcScheduleTime(
    const NotificationPlanTime& plan, const engine::DateTime& now) {
    ScheduleTime out{plan.afterDays, 0};
    // Today's date at the plan's hour and minute, moved on by the plan's days. It has the same
    // kind as now, so the comparison below is like with like.
    const engine::DateTime t1 =
        engine::DateTime(now.Year(), now.Month(), now.Day(), plan.hour, plan.minute, 0, 0, now.Kind())
            .AddDays(plan.afterDays);
    int32_t periodDays = 0;
    switch (plan.repeatMode) {
        case RepeatMode::Daily:
            out.repeatSeconds = 86400;
            periodDays = 1;
            break;
        case RepeatMode::Weekly:
            out.repeatSeconds = 604800;
            periodDays = 7;
            break;
        case RepeatMode::Monthly:
            // A month counts as a fixed 30 days (30 x 86400 = 2592000 seconds), not as a calendar
            // month.
            out.repeatSeconds = 2592000;
            periodDays = 30;
            break;
        case RepeatMode::None:
            return out;
    }
    // A daily 9:00 plan with afterDays 0 has passed at 10:30, so afterDays becomes 1; at 8:00 or
    // exactly 9:00 it stays 0. A weekly plan would get 7 instead of 1.
    if (t1 < now) out.afterDays += periodDays;
    return out;
}

LocalNotificationAndroid::LocalNotificationAndroid() {
    QuarnConsole::Log(kTag, "LocalNotificationAndroid:New");
    // A failed lookup leaves the handle null, which is what CallPlugin tests before each call.
    try {
        quarnNotificationClass = engine::AndroidJavaClass(quarnNotificationClassName);
    } catch (const engine::AndroidJavaException& e) {
        // Without the plug-in every call is dropped with its own line.
        QuarnConsole::LogErrorFormat(kTag, "LocalNotificationAndroid: {0}", std::string(e.what()));
    }
}

template <class... Args>
void LocalNotificationAndroid::CallPlugin(const char* method, Args&&... args) {
    if (quarnNotificationClass.IsNull()) {
        QuarnConsole::LogErrorFormat(kTag, "{0}: the notification plug-in is missing", std::string(method));
        return;
    }
    try {
        quarnNotificationClass.CallStatic(method, std::forward<Args>(args)...);
    } catch (const std::exception& e) {
        QuarnConsole::LogErrorFormat(kTag, "{0} failed: {1}", std::string(method), std::string(e.what()));
    }
}

void LocalNotificationAndroid::ScheduleNotification(const LocalNotificationData& data) {
    if (LocalNotificationService::logEnable)
        QuarnConsole::LogFormat(kTag, "ScheduleLocalNotification: {0}", data.ToString());
    const ScheduleTime when = CalcScheduleTime(data.planTime, engine::DateTime::Now());
    const std::optional<std::string> imagePath = data.androidImagePath();
    const NotificationTexts& texts = data.texts;
    // A record whose images give an empty Android path goes out as a text reminder.
    if (!imagePath || imagePath->empty()) {
        CallPlugin("SetNotification", data.notificationId, when.afterDays, data.planTime.hour,
                   data.planTime.minute, when.repeatSeconds, texts.GetAndroidTitle(),
                   texts.GetAndroidMessage(), texts.androidTicker, data.notificationSource);
    } else {
        // No record is given a style today; an image reminder without one draws white text with a black edge.
        const NotificationStyle style = data.androidStyle.value_or(NotificationStyle{});
        // Colors are sent as hex text: the text color as #RRGGBB without its alpha, the edge as
        // #AARRGGBB with alpha first.
        const engine::Color32 text(style.textColor);
        const engine::Color32 stroke(style.textStrokeColor);
        CallPlugin("SetNotificationWithImage", data.notificationId, when.afterDays, data.planTime.hour,
                   data.planTime.minute, when.repeatSeconds, texts.GetAndroidTitle(),
                   texts.GetAndroidMessage(), texts.androidTicker, *imagePath, Hex({text.r, text.g, text.b}),
                   Hex({stroke.a, stroke.r, stroke.g, stroke.b}), style.textWidthOffset, style.textFontName,
                   data.notificationSource);
    }
    // The id is noted whether or not the plug-in took the call, as CallPlugin returns nothing.
    // Scheduling again under the same id adds no second entry.
    std::vector<int32_t>& ids = notificationIds();
    if (std::find(ids.begin(), ids.end(), data.notificationId) == ids.end())
        ids.push_back(data.notificationId);
}

// Answers 1 at once, in line with IsRegisteredForNotifications; no permission is requested here.
void LocalNotificationAndroid::RegisterForNotifications(std::function<void(int32_t)> callback) {
    if (callback) callback(1);
}

void LocalNotificationAndroid::CancelNotification(int32_t id) { CallPlugin("CancelNotification", id); }

void LocalNotificationAndroid::CancelAllNotification() {
    // CancelNotification leaves the list alone, so it can be called while the list is being
    // walked.
    for (int32_t id : notificationIds()) CancelNotification(id);
}

void LocalNotificationAndroid::ClearAllNotification() {
    // A failure of the first call is caught and logged inside CallPlugin, so the second still
    // runs.
    CallPlugin("CleanAllNotifications");
    CallPlugin("ClearIntent");
}

std::string LocalNotificationAndroid::GetOpenSource() {
    try {
        const auto activity = engine::AndroidJavaClass(engine::AndroidFakes::kPlayerClass)
                                  .GetStatic<engine::AndroidJavaObject>("currentActivity");
        // Without an activity there is no source to read, and the result is empty, just as it is
        // after an exception.
        if (activity.IsNull()) return {};
        return activity.Call<std::string>("GetNotificationSource");
    } catch (const std::exception& e) {
        QuarnConsole::LogErrorFormat(kTag, "GetNotificationSource failed: {0}", std::string(e.what()));
        return {};
    }
}

void LocalNotificationAndroid::OpenNotificationSettings() { CallPlugin("OpenNotificationSettings"); }

}  // namespace Notification
