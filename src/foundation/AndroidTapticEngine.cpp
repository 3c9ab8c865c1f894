/*
 * Turns feedback kinds into fixed durations, amplitudes and patterns and plays them on the Android
 * vibrator. The public feedback calls go through Guarded, which finds the activity and vibrator
 * first and then runs an AndroidVibrate overload; the overload picks effect objects or plain calls
 * by API level. The static AndroidVibrate and AndroidCancelVibrations calls do no lookup
 * themselves, so until a guarded call has succeeded they find no vibrator and do nothing. All of
 * it shares one State, which the run-scope entry at the end replaces with a fresh one.
 */
#include "foundation/AndroidTapticEngine.h"

#include "engine/android/AndroidFakes.h"
#include "engine/core/Exceptions.h"
#include "engine/core/RunScope.h"
#include "engine/device/SystemInfo.h"
#include "engine/text/Number.h"
#include "engine/text/Utf.h"
#include "foundation/QuarnConsole.h"

namespace Kestrum::Native {

using engine::AndroidJavaClass;
using engine::AndroidJavaObject;

namespace {
constexpr int32_t kFirstLevelWithEffects = 26;
// The engine has no vibration of its own; the device's default one is a plain timed vibration this long.
constexpr int64_t kDeviceDefaultMilliseconds = 400;
}  // namespace

AndroidTapticEngine::State& AndroidTapticEngine::state() {
    static State s;
    return s;
}

void AndroidTapticEngine::ResetState() { state() = State(); }
bool AndroidTapticEngine::HoldsState() { return state().initialized || state().effectClassLooked; }

void AndroidTapticEngine::EnsureInitialized() {
    State& s = state();
    if (s.initialized) return;
    AndroidJavaClass player(engine::AndroidFakes::kPlayerClass);
    AndroidJavaObject activity = player.GetStatic<AndroidJavaObject>("currentActivity");
    // Through a null activity this throws, and the next call tries again.
    AndroidJavaObject vibrator = activity.Call<AndroidJavaObject>("getSystemService", "vibrator");
    // Stored only after both lookups returned, so a throw above leaves the state as it was, with
    // initialized still false.
    s.currentActivity = activity;
    s.androidVibrator = vibrator;
    s.initialized = true;
}

AndroidJavaClass* AndroidTapticEngine::EffectClass() {
    State& s = state();
    if (!s.effectClassLooked) {
        // Set before the attempt, so a failed lookup is remembered as well and is not repeated
        // until ResetState.
        s.effectClassLooked = true;
        try {
            s.vibrationEffectClass.emplace(engine::AndroidFakes::kVibrationEffectClass);
        } catch (const engine::AndroidJavaException&) {
            s.vibrationEffectClass.reset();
        }
    }
    // The pointer leads into the shared state: use it at once and do not keep it across
    // ResetState.
    return s.vibrationEffectClass ? &*s.vibrationEffectClass : nullptr;
}

int32_t AndroidTapticEngine::AndroidSDKVersion() {
    State& s = state();
    // -1 means not read yet. An unreadable text is cached as 0, so it is not parsed again either.
    if (s.sdkVersion != -1) return s.sdkVersion;
    const std::string& os = engine::SystemInfo::operatingSystem();
    const size_t dash = os.find('-');
    int32_t level = 0;
    // A text without a readable level counts as an old system: plain vibrations work everywhere.
    if (dash != std::string::npos) {
        // For a text containing "API-33 (", the three characters after the dash are "33 ", which
        // trim to "33" and give level 33. A dash at the very end gives an empty piece, not an
        // out-of-range error.
        std::string_view digits = engine::Trim(std::string_view(os).substr(dash + 1, 3));
        if (!engine::TryParseInt32(digits, level)) level = 0;
    }
    s.sdkVersion = level;
    return level;
}

void AndroidTapticEngine::AndroidVibrate(int64_t milliseconds) {
    State& s = state();
    if (s.androidVibrator) s.androidVibrator.Call("vibrate", milliseconds);
}

// Falls back to the plain timed vibration, losing the amplitude, when the level is below 26, the
// effect class is missing or no effect was created.
void AndroidTapticEngine::AndroidVibrate(int64_t milliseconds, int32_t amplitude) {
    State& s = state();
    if (AndroidSDKVersion() >= kFirstLevelWithEffects) {
        if (AndroidJavaClass* effects = EffectClass()) {
            s.vibrationEffect =
                effects->CallStatic<AndroidJavaObject>("createOneShot", milliseconds, amplitude);
            if (s.vibrationEffect && s.androidVibrator) {
                s.androidVibrator.Call("vibrate", s.vibrationEffect);
                return;
            }
        }
    }
    AndroidVibrate(milliseconds);
}

void AndroidTapticEngine::AndroidVibrate(const std::vector<int64_t>& timings, int32_t repeat) {
    State& s = state();
    if (AndroidSDKVersion() >= kFirstLevelWithEffects) {
        AndroidJavaClass* effects = EffectClass();
        // There is no fallback here, unlike the one-shot overload: without the effect class the
        // pattern is not played.
        if (effects == nullptr) return;
        s.vibrationEffect = effects->CallStatic<AndroidJavaObject>("createWaveform", timings, repeat);
        if (s.vibrationEffect && s.androidVibrator) s.androidVibrator.Call("vibrate", s.vibrationEffect);
        return;
    }
    if (s.androidVibrator) s.androidVibrator.Call("vibrate", timings, repeat);
}

void AndroidTapticEngine::AndroidVibrate(const std::vector<int64_t>& timings,
                                         const std::vector<int32_t>& amplitudes, int32_t repeat) {
    State& s = state();
    if (AndroidSDKVersion() >= kFirstLevelWithEffects) {
        AndroidJavaClass* effects = EffectClass();
        if (effects == nullptr) return;
        s.vibrationEffect =
            effects->CallStatic<AndroidJavaObject>("createWaveform", timings, amplitudes, repeat);
        if (s.vibrationEffect && s.androidVibrator) s.androidVibrator.Call("vibrate", s.vibrationEffect);
        return;
    }
    // The plain call has no place for amplitudes, so before level 26 only the on and off times are
    // felt.
    if (s.androidVibrator) s.androidVibrator.Call("vibrate", timings, repeat);
}

void AndroidTapticEngine::AndroidCancelVibrations() {
    // Without a vibrator there is nothing to cancel (and a call through Java null would throw).
    State& s = state();
    if (s.androidVibrator) s.androidVibrator.Call("cancel");
}

// The lookup runs inside the try, so when it throws, the call is skipped and the reason logged.
// Only NullReferenceException is caught; other exceptions reach the caller.
template <class F>
void AndroidTapticEngine::Guarded(F&& call) {
    try {
        EnsureInitialized();
        call();
    } catch (const engine::NullReferenceException& e) {
        // No activity or no vibrator service yet: a missed vibration is not worth more than a log line.
        QuarnConsole::Log(TapticEngine::logTag, e.what());
    }
}

void AndroidTapticEngine::Impact(ImpactFeedback feedback) {
    Guarded([feedback] {
        switch (feedback) {
            case ImpactFeedback::Heavy:
                AndroidVibrate(HeavyDuration, HeavyAmplitude);
                break;
            case ImpactFeedback::Medium:
                AndroidVibrate(MediumDuration, MediumAmplitude);
                break;
            case ImpactFeedback::Light:
                AndroidVibrate(LightDuration, LightAmplitude);
                break;
        }
    });
}

// The -1 passed as repeat plays a pattern once. Success, for example, is 20 ms at amplitude 40, a
// 20 ms pause, then 80 ms at amplitude 255: 120 ms in all.
void AndroidTapticEngine::Notification(NotificationFeedback feedback) {
    Guarded([feedback] {
        switch (feedback) {
            case NotificationFeedback::Failure:
                AndroidVibrate(_failurePattern, _failurePatternAmplitude, -1);
                break;
            case NotificationFeedback::Warning:
                AndroidVibrate(_warningPattern, _warningPatternAmplitude, -1);
                break;
            case NotificationFeedback::Success:
                AndroidVibrate(_successPattern, _successPatternAmplitude, -1);
                break;
        }
    });
}

void AndroidTapticEngine::Selection() {
    Guarded([] { AndroidVibrate(LightDuration, LightAmplitude); });
}

// Uses the overload without an amplitude, so this stays a plain 40 ms vibration at every API
// level.
void AndroidTapticEngine::Vibrate() {
    Guarded([] { AndroidVibrate(MediumDuration); });
}

void AndroidTapticEngine::Default() {
    Guarded([] { AndroidVibrate(kDeviceDefaultMilliseconds); });
}

}  // namespace Kestrum::Native

namespace {
// The activity and vibrator found are the run's.
const engine::RunScope::Entry stateEntry("AndroidTapticEngine",
                                         &Kestrum::Native::AndroidTapticEngine::ResetState,
                                         [] { return Kestrum::Native::AndroidTapticEngine::HoldsState(); });
}  // namespace
