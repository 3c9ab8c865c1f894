/*
 * Passes calls from the game to Java objects on Android: a union SDK instance for ads and detect
 * events, and an action class for logged actions. The Java handles sit in one shared cache that is
 * filled on first use and emptied through a run-scope entry. Calls to the plug-ins run inside
 * Guarded, which turns a std::exception into a log line, so callers see no error. Init asks for
 * the phone-state permission before it starts the SDK.
 */
#include "platform/GdtSdk.h"

#include <exception>
#include <functional>
#include <optional>

#include "engine/android/AndroidFakes.h"
#include "engine/android/AndroidJava.h"
#include "engine/core/Debug.h"
#include "engine/core/RunScope.h"
#include "engine/device/Permission.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/AdNative.h"

namespace Brenlow::GDT {

namespace {

using engine::AndroidJavaClass;
using engine::AndroidJavaObject;

// What the bridge keeps of the plug-ins, each looked up on first use.
struct Cache {
    std::optional<AndroidJavaObject> activity;
    std::optional<AndroidJavaClass> unionSDKCls;
    std::optional<AndroidJavaObject> unionSDKObj;
    std::optional<AndroidJavaClass> gdtActionCls;
};

Cache& cache() {
    static Cache c;
    return c;
}

// The first function drops the cached handles, the second tells whether one is still held. A field
// added to Cache must also join the second test.
const engine::RunScope::Entry kCacheEntry(
    "GDT.SDK", [] { cache() = Cache{}; },
    [] {
        const Cache& c = cache();
        return c.activity || c.unionSDKCls || c.unionSDKObj || c.gdtActionCls;
    });

AndroidJavaObject unionSDKObj() {
    Cache& c = cache();
    // The class has to exist before getInstance can be called on it. If either step throws, its
    // optional stays empty and the next call tries again.
    if (!c.unionSDKCls) c.unionSDKCls.emplace(SDK::kUnionSdkClass);
    if (!c.unionSDKObj) c.unionSDKObj = c.unionSDKCls->CallStatic<AndroidJavaObject>("getInstance");
    return *c.unionSDKObj;
}

AndroidJavaClass& gdtActionCls() {
    Cache& c = cache();
    if (!c.gdtActionCls) c.gdtActionCls.emplace(SDK::kActionClass);
    return *c.gdtActionCls;
}

// A plug-in that is missing or throws costs the call, not the game.
template <class F>
bool Guarded(const char* what, F&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("[GDT] ") + what + " failed: " + e.what());
        return false;
    }
}

}  // namespace

AndroidJavaObject SDK::CurrentActivity() {
    Cache& c = cache();
    // An activity not there yet is asked for again next time.
    if (!c.activity || c.activity->IsNull())
        c.activity = AndroidJavaClass(engine::AndroidFakes::kPlayerClass)
                         .GetStatic<AndroidJavaObject>("currentActivity");
    return *c.activity;
}

void SDK::Init(const std::string& appId, const std::string& actionId, const std::string& actionKey) {
    AskForPermissions();
    Guarded("InitSDK", [&] { unionSDKObj().Call("InitSDK", SDK::CurrentActivity(), appId, actionId, actionKey); });
}

std::unique_ptr<AdNative> SDK::CreateAdNative() {
    std::unique_ptr<AdNative> made;
    Guarded("createAdNative", [&] {
        AndroidJavaObject video = unionSDKObj().Call<AndroidJavaObject>("createAdNative", SDK::CurrentActivity());
        // A null answer raises no exception, so it is logged here. The return leaves just the
        // lambda; made stays null and that is what the caller gets.
        if (video.IsNull()) {
            engine::Debug::LogError("[GDT] createAdNative answered no video object");
            return;
        }
        made = std::make_unique<AdNative>(std::move(video));
    });
    return made;
}

void SDK::ReportDetectEvent(const std::string& eventId, int32_t userLv, int32_t userMaxLv, int32_t playId,
                            int32_t playLv, int32_t playMaxId, int32_t playMaxLv) {
    Guarded("reportDetectEvent", [&] {
        unionSDKObj().Call("reportDetectEvent", eventId, userLv, userMaxLv, playId, playLv, playMaxId, playMaxLv);
    });
}

void SDK::ReportAppStart() {
    Guarded("logAction", [] { gdtActionCls().CallStatic("logAction", "START_APP"); });
}

void SDK::LogAction(const std::string& eventName, int32_t value) {
    Guarded("logAction", [&] {
        AndroidJavaObject json(kJsonClass);
        // A value of 5 gives {"value":5}. JSONObject.put returns the object itself, hence the
        // object return type; the result is not needed.
        json.Call<AndroidJavaObject>("put", "value", value);
        gdtActionCls().CallStatic("logAction", eventName, json);
    });
}

void SDK::AskForPermissions() {
    if (engine::Permission::HasUserAuthorizedPermission(kPhoneStatePermission)) return;
    if (engine::PlayerPrefs::GetInt(kPhoneStatePermission, 0) != 0) return;
    // Written before the request, so a refusal, or an app closed during the dialog, still counts
    // as asked.
    engine::PlayerPrefs::SetInt(kPhoneStatePermission, 1);
    engine::Permission::RequestUserPermission(kPhoneStatePermission);
}

// Asks for three permissions in one request and neither reads nor sets the preference, so
// AskForPermissions may still ask once later.
void SDK::RequestPermission() {
    engine::Permission::RequestUserPermissions({engine::Permission::FineLocation, kPhoneStatePermission,
                                                engine::Permission::ExternalStorageWrite});
}

}  // namespace Brenlow::GDT
