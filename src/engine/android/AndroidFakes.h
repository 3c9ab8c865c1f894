#pragma once

#include <cstdint>
#include <vector>

#include "engine/android/AndroidJava.h"

namespace engine {

// One call that reached the fake vibrator (or the activity's own vibration methods).
struct VibrationRecord {
    enum class Kind {
        Timed,            // Vibrator.vibrate(long ms): timings {ms}
        Pattern,          // Vibrator.vibrate(long[] timings, int repeat): no amplitudes
        OneShot,          // Vibrator.vibrate(VibrationEffect.createOneShot(ms, amplitude))
        Waveform,         // Vibrator.vibrate(VibrationEffect.createWaveform(...))
        Cancel,           // Vibrator.cancel()
        ActivityVibrate,  // activity "DoVibrate": timings = its number arguments
        ActivityCancel,   // activity "CancelVibrate"
    };
    Kind kind = Kind::Timed;
    std::vector<int64_t> timings;
    // One per timing for effects; a waveform made without amplitudes reads 0 for the off times and
    // VibrationEffect.DEFAULT_AMPLITUDE (-1) for the on times, as Android builds it.
    std::vector<int32_t> amplitudes;
    int32_t repeat = -1;

    friend bool operator==(const VibrationRecord&, const VibrationRecord&) = default;
};

// The built-in fake Java classes, installed in the bridge from its first use:
//   - the maker's utility plug-in kUtilityPluginClass: static "GetElapsedRealtime" (long: milliseconds
//     since boot, the engine clock's uptime); its instances are the current activity, which answers
//     "DoVibrate" and "CancelVibrate" (recorded), "getSystemService" ("vibrator" gives the vibrator,
//     anything else null) and "getPackageName" (the application identifier);
//   - the engine's player class kPlayerClass with the static field "currentActivity";
//   - "android.os.Vibrator": "vibrate"(long ms), "vibrate"(long[] timings, int repeat),
//     "vibrate"(VibrationEffect), "cancel", "hasVibrator", "hasAmplitudeControl";
//   - "android.os.VibrationEffect": static "createOneShot"(long ms, int amplitude),
//     "createWaveform"(long[] timings, int repeat), "createWaveform"(long[] timings, int[] amplitudes,
//     int repeat), and the static field "DEFAULT_AMPLITUDE" (-1). Bad arguments raise
//     java.lang.IllegalArgumentException as Android does (a duration that is not positive, an amplitude
//     outside 1..255 other than -1, a repeat index outside the timings, ...).
// Every vibrator and activity vibration call is recorded, whether or not the device has a vibrator.
class AndroidFakes {
public:
    static constexpr const char* kUtilityPluginClass = "com.brenlow.androidcommon.MainPluginActivity";
    static constexpr const char* kPlayerClass = "com.arclane.player.ArclanePlayer";
    static constexpr const char* kVibratorClass = "android.os.Vibrator";
    static constexpr const char* kVibrationEffectClass = "android.os.VibrationEffect";
    static constexpr int32_t kDefaultAmplitude = -1;

    // (Re)defines the built-in classes with fresh state: an empty log and every switch on.
    static void Install();

    static std::vector<VibrationRecord> VibrationLog();
    static void ClearVibrationLog();

    static void SetHasVibrator(bool on);
    static void SetHasAmplitudeControl(bool on);
    // Off: getSystemService("vibrator") answers null (a phone without the service).
    static void SetVibratorServiceAvailable(bool on);
    // Off: the player's "currentActivity" reads null (no activity yet).
    static void SetCurrentActivityAvailable(bool on);
};

}  // namespace engine
