/*
 * Checks how reminders travel from the notification service to the Android plug-in, and how the
 * service reads its stored record. A fake Java class takes the plug-in's place; the bridge records
 * the calls, and PluginCalls turns them into text that is compared argument by argument. The
 * device clock is fixed, so days and times come out as exact numbers. The ids of scheduled
 * notifications are shared by all instances of the Android implementation, which lets a new
 * instance cancel what an earlier one planned.
 */
#include <gtest/gtest.h>

#include "engine/android/AndroidFakes.h"
#include "engine/android/FakeJava.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/LocalNotificationAndroid.h"
#include "platform/NotificationFixture.h"
#include "platform/NotificationManager.h"

namespace {

using engine::AndroidJava;
using engine::JavaArgs;
using engine::JavaValue;
using Notification::LocalNotificationAndroid;
using Notification::NotificationPlanTime;
using Notification::RepeatMode;
using platformtest::PlanText;
using Veltrane::NotificationManager;

// Adds the fake plug-in and a readable form of its recorded calls to the shared notification
// fixture. InstallPlugin must run before the calls that are to be answered.
class LocalNotificationServiceTest : public platformtest::NotificationTest {
protected:
    // The plug-in's static methods as a fake class that only answers; the bridge records each call.
    static void InstallPlugin() {
        auto& plugin = AndroidJava::DefineClass(LocalNotificationAndroid::quarnNotificationClassName);
        for (const char* method : {"SetNotification", "SetNotificationWithImage", "CancelNotification",
                                   "CleanAllNotifications", "ClearIntent", "OpenNotificationSettings"})
            plugin.DefineStatic(method, [](const JavaArgs&) -> JavaValue { return {}; });
        // This method belongs to the utility class, not the notification class, so it must already
        // be defined when the result is dereferenced, and its calls do not show up in PluginCalls.
        AndroidJava::FindClass(engine::AndroidFakes::kUtilityPluginClass)
            ->DefineMethod("GetNotificationSource",
                           [](const engine::AndroidJavaObject&, const JavaArgs&) -> JavaValue {
                               return std::string("enemyapproaching");
                           });
        // Starts the record afresh, so the first PluginCalls holds only what happens after
        // installation.
        AndroidJava::ClearCalls();
    }
    // The plug-in's calls since the last look, each as "Method(arg, arg, ...)".
    static std::vector<std::string> PluginCalls() {
        std::vector<std::string> out;
        for (const engine::JavaCallRecord& call : AndroidJava::Calls()) {
            // Constructor records appear as "<init>" and are left out along with other classes, so
            // creating an implementation does not disturb the expected lists.
            if (call.className != LocalNotificationAndroid::quarnNotificationClassName ||
                call.method == "<init>")
                continue;
            std::string text = call.method + "(";
            for (size_t i = 0; i < call.args.size(); ++i) {
                if (i > 0) text += ", ";
                // Integers are written bare and strings in quotes, so 3 and "3" stay distinct in a
                // comparison. Other kinds show only their kind name, not their value.
                if (auto* n = std::get_if<int32_t>(&call.args[i]))
                    text += std::to_string(*n);
                else if (auto* s = std::get_if<std::string>(&call.args[i]))
                    text += "\"" + *s + "\"";
                else
                    text += engine::JavaKindName(call.args[i]);
            }
            out.push_back(text + ")");
        }
        // Clears the whole record, including calls of other classes that were skipped above, so
        // each call is reported once.
        AndroidJava::ClearCalls();
        return out;
    }
};

// A record is taken whole or not at all. In the second row enable is a valid 0, but the text "yes"
// in place of a boolean rejects the record, so enable stays 1. Unknown keys are ignored, and a
// missing one keeps its default.
TEST_F(LocalNotificationServiceTest, AnUnreadableRecordIsLoggedAndTheValuesHeldBeforeStay) {
    struct Case {
        const char* stored;
        int32_t enable;
        bool registered;
        bool error;
    };
    const Case cases[] = {
        {"{not json", 1, false, true},
        {R"({"enable":0,"androidNativeRegistered":"yes"})", 1, false, true},
        {R"([1,2])", 1, false, true},
        {R"({"enable":0,"androidNativeRegistered":true})", 0, true, false},
        {R"({"enable":0,"somethingNew":3})", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Restores the defaults, enable 1 and not registered, which are the values expected to
        // survive a record that cannot be read.
        Service::prstData() = {};
        engine::PlayerPrefs::SetString(Service::PREFS_KEY_LOCALNT, c.stored);
        log().Clear();
        Service::Init();
        EXPECT_EQ(Service::prstData().enable, c.enable);
        EXPECT_EQ(Service::IsRegisteredForNotifications(), c.registered);
        EXPECT_EQ(log().Contains(engine::LogType::Error, "[notify]:LoadPrstData failed"), c.error);
        // An implementation is in place after Init even when loading the record failed.
        EXPECT_NE(Service::localNotificationImpl(), nullptr);
    }
}

// The shift needs a repeating plan that is due today at a time already past. Daily at 8:00 moves
// from 0 to 1 day, weekly to 7 and monthly to a fixed 30, while a plan without repetition keeps
// its day, even -1.
TEST_F(LocalNotificationServiceTest, ARepeatingPlanWhosePlaceTodayHasPassedStartsOnePeriodLater) {
    // The time 14:30 is the boundary: a daily plan at 14:29 has passed and moves to tomorrow,
    // while one at exactly 14:30 still counts for today.
    const engine::DateTime now(2026, 3, 10, 14, 30, 0, 0, engine::DateTimeKind::Local);
    struct Case {
        NotificationPlanTime plan;
        int32_t afterDays;
        int32_t repeatSeconds;
    };
    // The repeat interval is the period in seconds, so weekly is 7 * 86400 = 604800 and monthly 30
    // * 86400 = 2592000. Daily at 8:00 with one day's delay is not moved further, because its
    // first time is still ahead.
    const Case cases[] = {
        {{0, 8, 0, RepeatMode::Daily}, 1, 86400},      {{0, 14, 29, RepeatMode::Daily}, 1, 86400},
        {{0, 14, 30, RepeatMode::Daily}, 0, 86400},    {{0, 20, 0, RepeatMode::Daily}, 0, 86400},
        {{1, 8, 0, RepeatMode::Daily}, 1, 86400},      {{0, 8, 0, RepeatMode::Weekly}, 7, 604800},
        {{0, 8, 0, RepeatMode::Monthly}, 30, 2592000}, {{0, 8, 0, RepeatMode::None}, 0, 0},
        {{-1, 20, 0, RepeatMode::None}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PlanText(c.plan));
        const auto when = LocalNotificationAndroid::CalcScheduleTime(c.plan, now);
        EXPECT_EQ(when.afterDays, c.afterDays);
        EXPECT_EQ(when.repeatSeconds, c.repeatSeconds);
    }
}

TEST_F(LocalNotificationServiceTest, TheAndroidServiceHandsEachReminderToThePlugin) {
    InstallPlugin();
    SetLocalNow(engine::DateTime(2026, 3, 10, 21, 0, 0));
    MarkRegistered();
    Service::SetLocalNotificationImpl(std::make_shared<LocalNotificationAndroid>());
    EXPECT_TRUE(log().Contains("[notify]:LocalNotificationAndroid:New"));
    NotificationManager::ScheduleAllNotifications();
    // The arguments run id, days ahead, hour, minute, repeat seconds, title, message, ticker and
    // source. The first line is thus id 1 in two days at 8:00, repeating daily; the zeros in the
    // others mean that they fire once.
    EXPECT_EQ(
        PluginCalls(),
        (std::vector<std::string>{
            R"(SetNotification(1, 2, 8, 0, 86400, "", "T:offlinereward_full", "", "offlinereward_full"))",
            R"(SetNotification(2, 1, 18, 0, 0, "", "T:chest_available_1", "", "chest_available_1"))",
            R"(SetNotification(3, 3, 12, 0, 0, "", "T:enemyapproaching", "", "enemyapproaching"))",
            R"(SetNotification(4, 5, 12, 0, 0, "", "T:enemyapproaching", "", "enemyapproaching"))",
            R"(SetNotification(5, 7, 12, 0, 0, "", "T:enemyapproaching", "", "enemyapproaching"))",
            R"(SetNotification(6, 9, 12, 0, 0, "", "T:enemyapproaching", "", "enemyapproaching"))",
        }));
    // A later trip cancels what this run scheduled, also through a new instance, then plans again.
    Service::SetLocalNotificationImpl(std::make_shared<LocalNotificationAndroid>());
    // The trip ends at 9:15 local time on the next day, given in UTC seconds as 1:15 with the
    // clock at UTC+8. It must come back as one day ahead at 9:15 in the last call.
    scripts.dispatchEntities = {{true, UtcSecOf(engine::DateTime(2026, 3, 11, 9, 15, 0))}};
    NotificationManager::ScheduleAllNotifications();
    std::vector<std::string> calls = PluginCalls();
    // Six cancellations, the six earlier reminders planned again and the new one for the trip make
    // 13.
    ASSERT_EQ(calls.size(), 13u);
    // The cancellations must come first: the same ids are used again, so a later cancel would
    // remove the reminder just planned.
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 6),
              (std::vector<std::string>{"CancelNotification(1)", "CancelNotification(2)",
                                        "CancelNotification(3)", "CancelNotification(4)",
                                        "CancelNotification(5)", "CancelNotification(6)"}));
    EXPECT_EQ(calls.back(),
              R"(SetNotification(11, 1, 9, 15, 0, "", "T:noti_disp_misson_cmpl", "", "disp_misson_cmpl"))");
    // Ids 1 to 6 were scheduled twice but are held once each.
    EXPECT_EQ(LocalNotificationAndroid::notificationIds(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 11}));

    NotificationManager::ClearAllNotifications();
    EXPECT_EQ(PluginCalls(), (std::vector<std::string>{"CleanAllNotifications()", "ClearIntent()"}));
    Service::OpenNotificationSettings();
    EXPECT_EQ(PluginCalls(), (std::vector<std::string>{"OpenNotificationSettings()"}));
    EXPECT_EQ(Service::GetOpenSource(), "enemyapproaching");
    EXPECT_EQ(Service::IsNativeRegisteredForNotifications(), 1);
}

// The style is optional: without one the call still carries white text, a black outline, offset 0
// and no font name. A second call with a style shows which arguments it replaces.
TEST_F(LocalNotificationServiceTest, AnImageReminderSendsItsColoursAndADefaultStyleWithoutOne) {
    InstallPlugin();
    LocalNotificationAndroid android;
    Notification::LocalNotificationData data(7,
                                             Notification::NotificationTexts("Title", "Message", "", "Tick"),
                                             Notification::NotificationImages("img/a.png"),
                                             NotificationPlanTime(0, 23, 59, RepeatMode::None), "src");
    android.ScheduleNotification(data);
    Notification::NotificationStyle style;
    // Each channel is scaled to 0 to 255, so 0.5 becomes 80 in hexadecimal. The text colour is
    // sent without alpha as #FF8000, while the outline puts alpha first: half-transparent blue is
    // #800000FF.
    style.textColor = engine::Color(1.0f, 0.5f, 0.0f, 1.0f);
    style.textStrokeColor = engine::Color(0.0f, 0.0f, 1.0f, 0.5f);
    style.textWidthOffset = 12;
    style.textFontName = "Bold";
    data.androidStyle = style;
    // An Android title replaces the general one when it is set; the message and ticker stay as
    // they were.
    data.texts.androidTitle = "Android title";
    android.ScheduleNotification(data);
    EXPECT_EQ(
        PluginCalls(),
        (std::vector<std::string>{
            R"(SetNotificationWithImage(7, 0, 23, 59, 0, "Title", "Message", "Tick", "img/a.png", "#FFFFFF", "#FF000000", 0, "", "src"))",
            R"(SetNotificationWithImage(7, 0, 23, 59, 0, "Android title", "Message", "Tick", "img/a.png", "#FF8000", "#800000FF", 12, "Bold", "src"))",
        }));
    // Scheduling id 7 twice leaves a single entry.
    EXPECT_EQ(LocalNotificationAndroid::notificationIds(), std::vector<int32_t>{7});
}

// Two failures are covered: the class is absent altogether, or it exists and rejects one call.
// Both end in an error line, and the implementation object stays usable.
TEST_F(LocalNotificationServiceTest, WithoutThePluginEveryCallIsLoggedAndDropped) {
    AndroidJava::RemoveClass(LocalNotificationAndroid::quarnNotificationClassName);
    LocalNotificationAndroid android;
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "[notify]:LocalNotificationAndroid:"));
    android.ScheduleNotification(Notification::LocalNotificationData(
        1, Notification::NotificationTexts("", "m", "", ""), NotificationPlanTime(), "s"));
    android.ClearAllNotification();
    EXPECT_TRUE(
        log().Contains(engine::LogType::Error, "SetNotification: the notification plug-in is missing"));
    // Clearing makes two plug-in calls, and ClearIntent is still attempted and logged after the
    // one before it found no plug-in.
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "ClearIntent: the notification plug-in is missing"));
    // A plug-in that refuses a call (a wrong signature on the Java side) costs that call only.
    AndroidJava::DefineClass(LocalNotificationAndroid::quarnNotificationClassName)
        .DefineStatic("CancelNotification", [](const JavaArgs& args) -> JavaValue {
            // The id arrives as an integer, so reading it as a string fails inside the fake, much
            // as a mismatched Java signature would.
            args.String(0);
            return {};
        });
    LocalNotificationAndroid refusing;
    refusing.CancelNotification(3);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "[notify]:CancelNotification failed"));
    // InstallPlugin did not run here, so the source it would supply is absent and the result is an
    // empty string.
    EXPECT_EQ(Service::GetOpenSource(), "");
}

}  // namespace
