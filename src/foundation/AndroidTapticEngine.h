#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/android/AndroidJava.h"
#include "foundation/TapticEngine.h"

namespace Kestrum::Native {

// Vibrations through the Android vibrator service: one-shots with an amplitude and waveforms from API
// level 26 on, plain timed vibrations (and patterns without amplitudes) before. Its state is shared by
// every instance, as the platform's is.
class AndroidTapticEngine : public ITapticEngine {
public:
    static constexpr int64_t LightDuration = 20;
    static constexpr int64_t MediumDuration = 40;
    static constexpr int64_t HeavyDuration = 80;
    static constexpr int32_t LightAmplitude = 40;
    static constexpr int32_t MediumAmplitude = 120;
    static constexpr int32_t HeavyAmplitude = 255;
    static constexpr int32_t DefaultAmplitude = 0;

    // Off, on, off, on, ... starting with an off time of 0; amplitude 0 is silence.
    static inline const std::vector<int64_t> _successPattern = {0, LightDuration, LightDuration,
                                                                HeavyDuration};
    static inline const std::vector<int32_t> _successPatternAmplitude = {0, LightAmplitude, 0,
                                                                         HeavyAmplitude};
    static inline const std::vector<int64_t> _warningPattern = {0, HeavyDuration, LightDuration,
                                                                MediumDuration};
    static inline const std::vector<int32_t> _warningPatternAmplitude = {0, HeavyAmplitude, 0,
                                                                         MediumAmplitude};
    static inline const std::vector<int64_t> _failurePattern = {0,
                                                                MediumDuration,
                                                                LightDuration,
                                                                MediumDuration,
                                                                LightDuration,
                                                                HeavyDuration,
                                                                LightDuration,
                                                                LightDuration};
    static inline const std::vector<int32_t> _failurePatternAmplitude = {
        0, MediumAmplitude, 0, MediumAmplitude, 0, HeavyAmplitude, 0, LightAmplitude};

    void Notification(NotificationFeedback feedback) override;
    void Impact(ImpactFeedback feedback) override;
    void Selection() override;
    void Vibrate();
    // The device's default vibration.
    void Default();

    static void AndroidVibrate(int64_t milliseconds);
    static void AndroidVibrate(int64_t milliseconds, int32_t amplitude);
    static void AndroidVibrate(const std::vector<int64_t>& timings, int32_t repeat);
    static void AndroidVibrate(const std::vector<int64_t>& timings, const std::vector<int32_t>& amplitudes,
                               int32_t repeat);
    static void AndroidCancelVibrations();
    // Read once from the operating-system text (the three characters after its first '-').
    static int32_t AndroidSDKVersion();

    // Forgets the activity, the vibrator and the API level, as a new process would (tests).
    static void ResetState();
    static bool HoldsState();

private:
    struct State {
        bool initialized = false;
        int32_t sdkVersion = -1;
        engine::AndroidJavaObject currentActivity;
        engine::AndroidJavaObject androidVibrator;
        std::optional<engine::AndroidJavaClass> vibrationEffectClass;
        bool effectClassLooked = false;
        engine::AndroidJavaObject vibrationEffect;
    };
    static State& state();
    // Finds the activity and its vibrator service on first use; a missing activity throws
    // NullReferenceException, which the public calls log.
    static void EnsureInitialized();
    // The effect class once looked up, or none on a system without it.
    static engine::AndroidJavaClass* EffectClass();
    template <class F>
    static void Guarded(F&& call);
};

}  // namespace Kestrum::Native
