/*
 * Carries a reminder as plain records from the code that plans it to the platform implementation
 * that schedules it. LocalNotificationData groups the texts, plan time, optional images and
 * optional style; the getters of the texts and images prefer a platform's own value over the
 * common one. An implementation of ILocalNotification receives the record in ScheduleNotification
 * and takes its id for a later cancel.
 */
#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/math/Color.h"

// The records of a planned reminder and the interface of the implementations that hand them to the phone.
namespace Notification {

enum class RepeatMode : int32_t { None = 0, Daily = 1, Weekly = 2, Monthly = 3 };
// Boost.Describe knows just the enumerators listed here. A mode added to the enum but not to this
// list would be printed as None by NotificationPlanTime::ToString.
BOOST_DESCRIBE_ENUM(RepeatMode, None, Daily, Weekly, Monthly)

// When a reminder shows: `afterDays` days after today at hour:minute, local time.
struct NotificationPlanTime {
    int32_t afterDays = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    RepeatMode repeatMode = RepeatMode::None;

    NotificationPlanTime() = default;
    NotificationPlanTime(int32_t afterDays, int32_t hour, int32_t minute, RepeatMode repeatMode)
        : afterDays(afterDays), hour(hour), minute(minute), repeatMode(repeatMode) {}

    std::string ToString() const;
};

// A reminder's texts; a platform's own text wins when it is not empty.
struct NotificationTexts {
    std::string title;
    std::string message;
    std::string androidTitle;
    std::string androidMessage;
    std::string iosTitle;
    std::string iosMessage;
    // The ticker and the iOS subtitle have no common text to fall back to, so they are read
    // directly and may be empty.
    std::string androidTicker;
    std::string iosSubTitle;

    NotificationTexts() = default;
    NotificationTexts(std::string title, std::string message, std::string iosSubTitle,
                      std::string androidTicker);
    NotificationTexts(std::string iosTitle, std::string iosSubTitle, std::string iosMessage,
                      std::string androidTitle, std::string androidTicker, std::string androidMessage);

    // These getters return references into the object, so the result must not outlive it. With
    // title "Hi" and androidTitle empty, GetAndroidTitle gives "Hi".
    const std::string& GetAndroidTitle() const { return androidTitle.empty() ? title : androidTitle; }
    const std::string& GetAndroidMessage() const { return androidMessage.empty() ? message : androidMessage; }
    const std::string& GetIosTitle() const { return iosTitle.empty() ? title : iosTitle; }
    const std::string& GetIosMessage() const { return iosMessage.empty() ? message : iosMessage; }

    std::string ToString() const;
};

struct NotificationImages {
    std::string path;
    std::string androidPath;
    std::string iosAttachmentPath;

    NotificationImages() = default;
    // One path serves both platforms through the getters. Being explicit, it keeps a bare string
    // from silently turning into images.
    explicit NotificationImages(std::string path) : path(std::move(path)) {}
    NotificationImages(std::string androidPath, std::string iosAttachmentPath)
        : androidPath(std::move(androidPath)), iosAttachmentPath(std::move(iosAttachmentPath)) {}

    const std::string& GetAndroidPath() const { return androidPath.empty() ? path : androidPath; }
    const std::string& GetIosAttachmentPath() const {
        return iosAttachmentPath.empty() ? path : iosAttachmentPath;
    }

    std::string ToString() const;
};

// How an image reminder draws its text.
struct NotificationStyle {
    // Channels are red, green, blue and alpha from 0 to 1, so the defaults are opaque white text
    // and an opaque black edge.
    engine::Color textColor{1, 1, 1, 1};
    engine::Color textStrokeColor{0, 0, 0, 1};
    int32_t textWidthOffset = 0;
    std::string textFontName;
};

// The id is the handle for cancelling, so reminders that must be cancelled separately need
// different ids.
struct LocalNotificationData {
    int32_t notificationId = 0;
    // Comes back when the reminder opens the app.
    std::string notificationSource;
    NotificationTexts texts;
    // Unset means a reminder with text only; the Android implementation treats an empty path in
    // the same way.
    std::optional<NotificationImages> images;
    NotificationPlanTime planTime;
    std::optional<NotificationStyle> androidStyle;
    // Local date and time the record was made.
    engine::DateTime generateDate;

    LocalNotificationData() = default;
    LocalNotificationData(int32_t id, NotificationTexts texts, NotificationPlanTime planTime,
                          std::string source);
    LocalNotificationData(int32_t id, NotificationTexts texts, NotificationImages images,
                          NotificationPlanTime planTime, std::string source);

    std::optional<std::string> androidImagePath() const;
    std::optional<std::string> iosAttachmentPath() const;

    std::string ToString() const;
};

// What plans, cancels and clears reminders on a platform.
class ILocalNotification {
public:
    // Virtual, so an implementation can be deleted through a pointer to this interface.
    virtual ~ILocalNotification() = default;
    virtual void ScheduleNotification(const LocalNotificationData& data) = 0;
    virtual void RegisterForNotifications(std::function<void(int32_t)> callback) = 0;
    virtual int32_t IsRegisteredForNotifications() = 0;
    virtual void CancelNotification(int32_t id) = 0;
    virtual void CancelAllNotification() = 0;
    virtual void ClearAllNotification() = 0;
    virtual std::string GetOpenSource() = 0;
    virtual void OpenNotificationSettings() = 0;
};

}  // namespace Notification
