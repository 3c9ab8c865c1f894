/*
 * Holds the planned reminders, the stored settings and the installed implementation in one shared
 * state, and passes requests on to that implementation. Planning and delivery are separate steps:
 * AddNotification only fills the record map, and ScheduleAllNotification hands the map over if
 * reminders are enabled. Until Init or SetLocalNotificationImpl has supplied an implementation,
 * forwarded calls do nothing or answer 0 or an empty string. The settings are kept in PlayerPrefs
 * as JSON, while the records live in memory only.
 */
#include "platform/LocalNotificationService.h"

#include <filesystem>

#include "engine/core/RunScope.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/QuarnConsole.h"
#include "platform/LocalNotificationEditor.h"

namespace Notification {

namespace {

// The records are keyed by id in an ordered map, so there is one per id and they are scheduled in
// ascending id order.
struct State {
    LocalNotificationService::LocalNotificationPrstData prstData;
    std::shared_ptr<ILocalNotification> impl;
    std::map<int32_t, LocalNotificationData> records;
};

State& state() {
    // Built on first use, so code that runs during static initialisation can reach it whatever
    // order the files are initialised in.
    static State s;
    return s;
}

const engine::RunScope::Entry kStateEntry(
    "LocalNotificationService",
    [] {
        // Assigning a fresh State drops the implementation handle, the records and the settings
        // together. logEnable lives outside State and needs its own reset.
        state() = State{};
        LocalNotificationService::logEnable = false;
    },
    [] {
        const State& s = state();
        // Tells whether anything differs from a fresh state. The comparison with 1 mirrors the
        // default of enable, so a changed default or a new setting has to be matched here.
        return s.impl != nullptr || !s.records.empty() || s.prstData.enable != 1 ||
               s.prstData.iOSNativeRegDlgShown || s.prstData.androidNativeRegistered ||
               s.prstData.editorRegistered || LocalNotificationService::logEnable;
    });

}  // namespace

bool LocalNotificationService::logEnable = false;

LocalNotificationService::LocalNotificationPrstData& LocalNotificationService::prstData() {
    return state().prstData;
}

// The pointer is borrowed: the shared state owns the object, and a later SetLocalNotificationImpl
// or reset may destroy it. Fetch it for each use instead of keeping it.
ILocalNotification* LocalNotificationService::localNotificationImpl() { return state().impl.get(); }

void LocalNotificationService::SetLocalNotificationImpl(std::shared_ptr<ILocalNotification> impl) {
    state().impl = std::move(impl);
}

const std::map<int32_t, LocalNotificationData>& LocalNotificationService::localNotifyDataMaps() {
    return state().records;
}

void LocalNotificationService::Init() {
    // Calling Init again rereads the settings and installs a new implementation, but leaves the
    // planned records in place.
    LoadPrstData();
    SetLocalNotificationImpl(std::make_shared<LocalNotificationEditor>());
}

void LocalNotificationService::LoadPrstData() {
    // With nothing stored, as on a first run, the current values stay, which means enable is 1 and
    // the flags are false.
    if (!engine::PlayerPrefs::HasKey(PREFS_KEY_LOCALNT)) return;
    const std::string text = engine::PlayerPrefs::GetString(PREFS_KEY_LOCALNT);
    // Read into a copy: a record that breaks off half way leaves the values held before untouched.
    LocalNotificationPrstData read = state().prstData;
    try {
        engine::json::FromJsonOverwrite(text, read, PREFS_KEY_LOCALNT);
    } catch (const std::exception& e) {
        // The failure ends here in the log, so callers of LoadPrstData and Init go on with the
        // earlier settings.
        QuarnConsole::LogErrorFormat(logTag, "LoadPrstData failed: {0}", std::string(e.what()));
        return;
    }
    state().prstData = read;
}

void LocalNotificationService::SavePrstData() {
    engine::PlayerPrefs::SetString(PREFS_KEY_LOCALNT, engine::json::ToJson(state().prstData));
    engine::PlayerPrefs::Save();
}

void LocalNotificationService::AddNotification(int32_t id, const NotificationTexts& texts,
                                               const NotificationPlanTime& planTime,
                                               const std::string& source) {
    // A second record with the same id replaces the first: adding id 3 twice leaves one entry
    // holding the later texts and time.
    state().records.insert_or_assign(id, LocalNotificationData(id, texts, planTime, source));
}

void LocalNotificationService::AddNotification(int32_t id, const NotificationTexts& texts,
                                               const NotificationImages& images,
                                               const NotificationPlanTime& planTime,
                                               const std::string& source) {
    state().records.insert_or_assign(id, LocalNotificationData(id, texts, images, planTime, source));
}

int32_t LocalNotificationService::NotificationCount() { return static_cast<int32_t>(state().records.size()); }

void LocalNotificationService::RemoveAllNotifications() { state().records.clear(); }

void LocalNotificationService::ScheduleAllNotification() {
    // While reminders are off the records stay planned, and a later call after SetEnabled(true)
    // can still send them.
    if (!GetEnabled()) return;
    ILocalNotification* impl = localNotificationImpl();
    if (impl == nullptr) return;
    // Sending does not empty the map, so a second call hands over the same records again unless
    // RemoveAllNotifications runs in between.
    for (const auto& [id, data] : state().records) impl->ScheduleNotification(data);
}

bool LocalNotificationService::IOSNativeRegisterDialogShown() {
    return state().prstData.iOSNativeRegDlgShown;
}

void LocalNotificationService::RegisterForNotifications(std::function<void(int32_t)> callback) {
    // The flag is set and saved before the implementation is asked, so it records that
    // registration was requested. The result given to the callback does not change it.
    state().prstData.androidNativeRegistered = true;
    SavePrstData();
    if (ILocalNotification* impl = localNotificationImpl())
        impl->RegisterForNotifications(std::move(callback));
}

bool LocalNotificationService::IsRegisteredForNotifications() {
    // Answers from the stored flag, so it survives a restart once LoadPrstData has run.
    // IsNativeRegisteredForNotifications asks the implementation instead.
    return state().prstData.androidNativeRegistered;
}

int32_t LocalNotificationService::IsNativeRegisteredForNotifications() {
    ILocalNotification* impl = localNotificationImpl();
    return impl != nullptr ? impl->IsRegisteredForNotifications() : 0;
}

void LocalNotificationService::OpenNotificationSettings() {
    if (ILocalNotification* impl = localNotificationImpl()) impl->OpenNotificationSettings();
}

void LocalNotificationService::CancelAllNotification() {
    if (ILocalNotification* impl = localNotificationImpl()) impl->CancelAllNotification();
}

void LocalNotificationService::ClearAllNotification() {
    if (ILocalNotification* impl = localNotificationImpl()) impl->ClearAllNotification();
}

std::string LocalNotificationService::GetOpenSource() {
    ILocalNotification* impl = localNotificationImpl();
    return impl != nullptr ? impl->GetOpenSource() : std::string();
}

// Any positive stored value counts as on, although SetEnabled writes only 0 or 1.
bool LocalNotificationService::GetEnabled() { return state().prstData.enable > 0; }

void LocalNotificationService::SetEnabled(bool isEnable) {
    const int32_t value = isEnable ? 1 : 0;
    // An unchanged choice returns early and spares a write to the preferences.
    if (state().prstData.enable == value) return;
    state().prstData.enable = value;
    SavePrstData();
}

std::string LocalNotificationService::SaveNotificationImage(const void*, int32_t) { return {}; }

std::string LocalNotificationService::CombineNotificationDataPath(const std::string& basePath) {
    // The path operator adds a separator only where one is needed, so "data" and "data/" both lead
    // to local_nt inside data, and an empty base gives just "local_nt".
    return (std::filesystem::path(basePath) / PREFS_KEY_LOCALNT).string();
}

}  // namespace Notification
