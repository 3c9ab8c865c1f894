#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/android/AndroidJava.h"
#include "foundation/Settings.h"

namespace platform {

// The ad network's Android plug-in and action reporter as fake Java classes on the engine's bridge: the
// plug-in "com.brenlow.gdt.MyGDTUnionAdSDK" (getInstance, InitSDK, createAdNative, reportDetectEvent), its
// video object (loadRewardVideoAd, IsRewardAdValid, hasShown, showRewardVideoAd, destoryAd) and the
// reporter "com.qq.gdt.action.GDTAction" (logAction), with the activity's "runOnUiThread" and
// "org.json.JSONObject" where the bridge lacks them. Each call appends one line to the event log (outlet
// "adnetwork"), never an id or the key. Like the plug-in, the video answers its listener from a thread of
// its own. The setting "ad_video_mode" picks how:
//   "reward" (default): a load answers onAdLoaded, onVideoCached; a show answers onShow, onExpose,
//                       onVideoComplete, onReward, onClose;
//   "fail":             a load (or show) answers onError;
//   "never":            neither a load nor a show answers (a test raises what it wants).
class GdtPluginStandIn {
public:
    static constexpr SettingDef ModeSetting{"ad_video_mode", "reward"};
    static constexpr const char* kVideoClass = "com.brenlow.gdt.AdNative";
    static constexpr const char* kErrorClass = "com.brenlow.gdt.AdError";
    static constexpr int32_t kNoFillCode = 5004;

    enum class Mode { Reward, Fail, Never };

    // (Re)defines the classes with fresh state.
    static void Install();
    // The setting's mode; an unknown text is logged and rewards.
    static Mode CurrentMode();

    // The listener of the latest load, null before one.
    static std::shared_ptr<engine::AndroidJavaProxy> LastListener();
    // Raises a call of the latest load's listener from a plug-in thread (finished before it returns), and
    // keeps the video's state in step: cached makes it valid, shown marks it used, an error drops it.
    static void Raise(const std::string& method);
    static void RaiseError(int32_t code, const std::string& message);
    // InitSDK calls so far.
    static int32_t InitCount();
};

}  // namespace platform
