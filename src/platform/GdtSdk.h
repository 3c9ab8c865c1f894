#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/android/AndroidJava.h"

namespace Brenlow::GDT {

class AdNative;

// The game's entry to the ad network's Android plug-in and its action reporter (both fake Java classes on
// the engine's Java bridge here). The analytics facade reports its ad-network actions through it. A plug-in
// that is missing or refuses a call is logged and the call does nothing.
class SDK {
public:
    static constexpr const char* kUnionSdkClass = "com.brenlow.gdt.MyGDTUnionAdSDK";
    static constexpr const char* kActionClass = "com.qq.gdt.action.GDTAction";
    static constexpr const char* kJsonClass = "org.json.JSONObject";
    static constexpr const char* kPhoneStatePermission = "android.permission.READ_PHONE_STATE";

    static void Init(const std::string& appId, const std::string& actionId, const std::string& actionKey);
    // Null when the plug-in does not hand out a video object.
    static std::unique_ptr<AdNative> CreateAdNative();
    static void ReportDetectEvent(const std::string& eventId, int32_t userLv, int32_t userMaxLv, int32_t playId,
                                  int32_t playLv, int32_t playMaxId, int32_t playMaxLv);
    static void ReportAppStart();
    static void LogAction(const std::string& eventName, int32_t value);
    // The phone-state permission, asked at most once per installation (an integer preference of its name).
    static void AskForPermissions();
    static void RequestPermission();
    // The current Android activity, looked up once.
    static engine::AndroidJavaObject CurrentActivity();
};

}  // namespace Brenlow::GDT
