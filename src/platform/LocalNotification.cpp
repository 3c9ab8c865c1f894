/*
 * Builds the reminder records and turns them into log text. The text and image records print the
 * values a platform would get, after the fallback to the common text or path, and
 * LocalNotificationData joins those strings into one line. Its constructors that take an id also
 * stamp the creation time.
 */
#include "platform/LocalNotification.h"

#include <boost/describe/enum_to_string.hpp>

#include "engine/text/Format.h"

namespace Notification {

// A plan of 1 day, 9:30 and Daily prints afterDays=1 hour=9 minute=30 repeatMode=Daily. A value
// outside the described enumerators prints as None.
std::string NotificationPlanTime::ToString() const {
    return engine::Format("[NotificationPlanTime] afterDays={0} hour={1} minute={2} repeatMode={3}",
                          afterDays, hour, minute,
                          std::string(boost::describe::enum_to_string(repeatMode, "None")));
}

// Fills the common title and message and leaves the platform ones empty, so the getters of both
// platforms fall back to the common pair.
NotificationTexts::NotificationTexts(std::string title, std::string message, std::string iosSubTitle,
                                     std::string androidTicker)
    : title(std::move(title)),
      message(std::move(message)),
      androidTicker(std::move(androidTicker)),
      iosSubTitle(std::move(iosSubTitle)) {}

// Leaves the common title and message empty, so an empty platform text has nothing to fall back
// to. All six parameters are strings: a swapped pair still compiles, and their order differs from
// that of the members.
NotificationTexts::NotificationTexts(std::string iosTitle, std::string iosSubTitle, std::string iosMessage,
                                     std::string androidTitle, std::string androidTicker,
                                     std::string androidMessage)
    : androidTitle(std::move(androidTitle)),
      androidMessage(std::move(androidMessage)),
      iosTitle(std::move(iosTitle)),
      iosMessage(std::move(iosMessage)),
      androidTicker(std::move(androidTicker)),
      iosSubTitle(std::move(iosSubTitle)) {}

std::string NotificationTexts::ToString() const {
    return engine::Format(
        "[NotificationTexts] iosTitle={0} androidTitle={1} iosMessage={2} androidMessage={3}", GetIosTitle(),
        GetAndroidTitle(), GetIosMessage(), GetAndroidMessage());
}

std::string NotificationImages::ToString() const {
    return engine::Format("[NotificationImages] androidImagePath={0} iosAttachmentPath={1}", GetAndroidPath(),
                          GetIosAttachmentPath());
}

LocalNotificationData::LocalNotificationData(int32_t id, NotificationTexts texts,
                                             NotificationPlanTime planTime, std::string source)
    : notificationId(id),
      notificationSource(std::move(source)),
      texts(std::move(texts)),
      planTime(planTime),
      generateDate(engine::DateTime::Now()) {}

LocalNotificationData::LocalNotificationData(int32_t id, NotificationTexts texts, NotificationImages images,
                                             NotificationPlanTime planTime, std::string source)
    : LocalNotificationData(id, std::move(texts), planTime, std::move(source)) {
    // The parameter hides the member of the same name, hence the explicit this.
    this->images = std::move(images);
}

// No value means the reminder has no images; an empty string means it has images but no path for
// Android. Callers have to test for both.
std::optional<std::string> LocalNotificationData::androidImagePath() const {
    if (!images) return std::nullopt;
    return images->GetAndroidPath();
}

std::optional<std::string> LocalNotificationData::iosAttachmentPath() const {
    if (!images) return std::nullopt;
    return images->GetIosAttachmentPath();
}

std::string LocalNotificationData::ToString() const {
    return engine::Format(
        "[LocalNotification] id={0}, texts=[{1}], planTime=[{2}] images=[{3}] notification={4}",
        notificationId, texts.ToString(), planTime.ToString(),
        images ? images->ToString() : std::string("null"), notificationSource);
}

}  // namespace Notification
