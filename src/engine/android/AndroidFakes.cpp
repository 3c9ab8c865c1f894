/*
 * Fakes the Java side of Android vibration inside the process, so that bridge calls end in a log
 * that can be read back. Install makes one shared state, defines the classes around it and
 * publishes the activity that leads to the vibrator. Handlers that need the state reach it through
 * a weak pointer and use its mutex to append a record or read a switch. The static functions at
 * the end reach the same state through current(), so a switch set there shows in the next Java
 * call.
 */
#include "engine/android/AndroidFakes.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "engine/android/FakeJava.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"

namespace engine {
namespace {

// The mutex guards the log and the three switches. The two objects are set by Install and not
// reassigned afterwards.
struct FakeState {
    std::mutex mutex;
    std::vector<VibrationRecord> log;
    bool hasVibrator = true;
    bool hasAmplitudeControl = true;
    bool vibratorService = true;
    AndroidJavaObject activity;
    AndroidJavaObject vibrator;
};

// Replaced on every Install. The fake classes only hold it weakly, so a class kept by an old handle
// cannot keep old state alive, and no ownership cycle runs through the objects the state holds.
std::shared_ptr<FakeState>& current() {
    static std::shared_ptr<FakeState> s;
    return s;
}

// Gives a handler a strong reference for the length of its call. Once a new Install has replaced
// the state and the last owner is gone, a class from the earlier install gets a Java exception
// here.
std::shared_ptr<FakeState> Use(const std::weak_ptr<FakeState>& weak) {
    auto s = weak.lock();
    if (!s)
        AndroidJava::Throw("java.lang.IllegalStateException", "fake Android object outlived a bridge reset");
    return s;
}

// Takes the mutex itself, and std::mutex is not recursive, so a handler must not hold the lock
// when it calls this.
void Record(FakeState& s, VibrationRecord r) {
    std::lock_guard lock(s.mutex);
    s.log.push_back(std::move(r));
}

[[noreturn]] void IllegalArgument(const std::string& detail) {
    AndroidJava::Throw("java.lang.IllegalArgumentException", detail);
}

// The default amplitude -1 passes before the range is looked at. A waveform allows 0 as an off
// step and a one-shot does not: 0 passes with allowZero and throws without it, 255 passes both
// ways, 256 and -2 throw.
void CheckAmplitude(int32_t amplitude, bool allowZero) {
    if (amplitude == AndroidFakes::kDefaultAmplitude) return;
    if (amplitude < (allowZero ? 0 : 1) || amplitude > 255) {
        IllegalArgument(std::string("amplitude must either be DEFAULT_AMPLITUDE, or between ") +
                        (allowZero ? "0" : "1") +
                        " and 255 inclusive (amplitude=" + std::to_string(amplitude) + ")");
    }
}

void CheckWaveform(const std::vector<int64_t>& timings, const std::vector<int32_t>& amplitudes,
                   int32_t repeat) {
    if (timings.size() != amplitudes.size()) {
        IllegalArgument("timing and amplitude arrays must be of equal length (timings.length=" +
                        std::to_string(timings.size()) +
                        ", amplitudes.length=" + std::to_string(amplitudes.size()) + ")");
    }
    bool anyOn = false;
    for (int64_t t : timings) {
        if (t < 0) IllegalArgument("timings must all be >= 0");
        anyOn = anyOn || t > 0;
    }
    // An empty waveform has equal lengths and no negative timing, so this is the check that stops
    // it; {0, 0} fails here too.
    if (!anyOn) IllegalArgument("at least one timing must be non-zero");
    for (int32_t a : amplitudes) CheckAmplitude(a, true);
    // With three timings, -1 (no repeat) to 2 pass and 3 throws. The cast keeps the comparison
    // signed: against a size_t, -1 would turn into a huge number and be refused.
    if (repeat < -1 || repeat >= static_cast<int32_t>(timings.size())) {
        IllegalArgument("repeat index must be within the bounds of the timings array (timings.length=" +
                        std::to_string(timings.size()) + ", index=" + std::to_string(repeat) + ")");
    }
}

// The effect is a plain object whose fields carry the data. "vibrate" reads them back by the same
// names and types, so both places have to change together.
AndroidJavaObject MakeEffect(FakeJavaClass& cls, const char* kind, std::vector<int64_t> timings,
                             std::vector<int32_t> amplitudes, int32_t repeat) {
    AndroidJavaObject effect = cls.NewObject();
    effect.Set("kind", std::string(kind));
    effect.Set("timings", std::move(timings));
    effect.Set("amplitudes", std::move(amplitudes));
    effect.Set("repeat", repeat);
    return effect;
}

void DefineVibrationEffect(const std::weak_ptr<FakeState>& /*weak*/) {
    FakeJavaClass& cls = AndroidJava::DefineClass(AndroidFakes::kVibrationEffectClass);
    cls.DefineStaticField("DEFAULT_AMPLITUDE", AndroidFakes::kDefaultAmplitude);
    // The handler may hold a reference to the class because it is stored inside that class, and
    // CallStaticValue keeps the class until the call returns.
    cls.DefineStatic("createOneShot", [&cls](const JavaArgs& a) -> JavaValue {
        if (!a.Matches({"long", "int"})) {
            AndroidJava::Throw("java.lang.NoSuchMethodError",
                               "no static method createOneShot" + a.Signature());
        }
        const int64_t ms = a.Long(0);
        const int32_t amplitude = a.Int(1);
        if (ms <= 0) IllegalArgument("timing must be > 0 (timing=" + std::to_string(ms) + ")");
        CheckAmplitude(amplitude, false);
        return MakeEffect(cls, "oneshot", {ms}, {amplitude}, -1);
    });
    cls.DefineStatic("createWaveform", [&cls](const JavaArgs& a) -> JavaValue {
        std::vector<int64_t> timings;
        std::vector<int32_t> amplitudes;
        int32_t repeat = -1;
        if (a.Matches({"long[]", "int"})) {
            timings = a.LongArray(0);
            repeat = a.Int(1);
            // Android fills the amplitudes itself: off for even entries, the default strength for odd.
            for (size_t i = 0; i < timings.size(); ++i) {
                // Timings {0, 100, 50, 200} give amplitudes {0, -1, 0, -1}, so both overloads can
                // share the check and the effect layout below.
                amplitudes.push_back(i % 2 == 0 ? 0 : AndroidFakes::kDefaultAmplitude);
            }
        } else if (a.Matches({"long[]", "int[]", "int"})) {
            timings = a.LongArray(0);
            amplitudes = a.IntArray(1);
            repeat = a.Int(2);
        } else {
            AndroidJava::Throw("java.lang.NoSuchMethodError",
                               "no static method createWaveform" + a.Signature());
        }
        CheckWaveform(timings, amplitudes, repeat);
        return MakeEffect(cls, "waveform", std::move(timings), std::move(amplitudes), repeat);
    });
}

void DefineVibrator(const std::weak_ptr<FakeState>& weak) {
    FakeJavaClass& cls = AndroidJava::DefineClass(AndroidFakes::kVibratorClass);
    cls.DefineMethod("vibrate", [weak](const AndroidJavaObject&, const JavaArgs& a) -> JavaValue {
        auto s = Use(weak);
        VibrationRecord r;
        if (a.Matches({"long"})) {
            r.kind = VibrationRecord::Kind::Timed;
            r.timings = {a.Long(0)};
        } else if (a.Matches({"long[]", "int"})) {
            r.kind = VibrationRecord::Kind::Pattern;
            r.timings = a.LongArray(0);
            r.repeat = a.Int(1);
            // With two timings, -1, 0 and 1 pass and 2 throws. The throw comes before Record, so a
            // refused call leaves no entry in the log.
            if (r.repeat < -1 || r.repeat >= static_cast<int32_t>(r.timings.size())) {
                AndroidJava::Throw(
                    "java.lang.ArrayIndexOutOfBoundsException",
                    "length=" + std::to_string(r.timings.size()) + "; index=" + std::to_string(r.repeat));
            }
        } else if (a.Matches({"Object"})) {
            const AndroidJavaObject effect = a.Object(0);
            // Matches accepts null as an Object and Object(0) turns it into a null handle, so null
            // is caught here before the fields are read.
            if (effect.IsNull())
                AndroidJava::Throw("java.lang.NullPointerException", "effect must not be null");
            if (effect.className() != AndroidFakes::kVibrationEffectClass) {
                IllegalArgument("vibrate expects a VibrationEffect, got " + effect.className());
            }
            r.kind = effect.Get<std::string>("kind") == "oneshot" ? VibrationRecord::Kind::OneShot
                                                                  : VibrationRecord::Kind::Waveform;
            r.timings = effect.Get<std::vector<int64_t>>("timings");
            r.amplitudes = effect.Get<std::vector<int32_t>>("amplitudes");
            r.repeat = effect.Get<int32_t>("repeat");
        } else {
            AndroidJava::Throw("java.lang.NoSuchMethodError",
                               "no method android.os.Vibrator.vibrate" + a.Signature());
        }
        Record(*s, std::move(r));
        return std::monostate{};
    });
    cls.DefineMethod("cancel", [weak](const AndroidJavaObject&, const JavaArgs&) -> JavaValue {
        // The shared_ptr returned by Use is a temporary that lives to the end of the statement, so
        // the state cannot go away while Record writes.
        Record(*Use(weak), {VibrationRecord::Kind::Cancel, {}, {}, -1});
        return std::monostate{};
    });
    cls.DefineMethod("hasVibrator", [weak](const AndroidJavaObject&, const JavaArgs&) -> JavaValue {
        // Declared before the lock and so destroyed after it: the mutex is released while its
        // owner still exists.
        auto s = Use(weak);
        std::lock_guard lock(s->mutex);
        return s->hasVibrator;
    });
    cls.DefineMethod("hasAmplitudeControl", [weak](const AndroidJavaObject&, const JavaArgs&) -> JavaValue {
        auto s = Use(weak);
        std::lock_guard lock(s->mutex);
        return s->hasAmplitudeControl;
    });
}

void DefineUtilityPlugin(const std::weak_ptr<FakeState>& weak) {
    FakeJavaClass& cls = AndroidJava::DefineClass(AndroidFakes::kUtilityPluginClass);
    cls.DefineStatic("GetElapsedRealtime", [](const JavaArgs&) -> JavaValue {
        return static_cast<int64_t>(Clock::Current().UptimeMilliseconds());
    });
    cls.DefineMethod("DoVibrate", [weak](const AndroidJavaObject&, const JavaArgs& a) -> JavaValue {
        VibrationRecord r;
        r.kind = VibrationRecord::Kind::ActivityVibrate;
        // Numbers are collected in argument order and other kinds are skipped: (100, "x", 50)
        // records the timings {100, 50}.
        for (const JavaValue& v : a.values()) {
            if (auto* i = std::get_if<int32_t>(&v)) r.timings.push_back(*i);
            if (auto* l = std::get_if<int64_t>(&v)) r.timings.push_back(*l);
        }
        Record(*Use(weak), std::move(r));
        return std::monostate{};
    });
    cls.DefineMethod("CancelVibrate", [weak](const AndroidJavaObject&, const JavaArgs&) -> JavaValue {
        Record(*Use(weak), {VibrationRecord::Kind::ActivityCancel, {}, {}, -1});
        return std::monostate{};
    });
    cls.DefineMethod("getSystemService", [weak](const AndroidJavaObject&, const JavaArgs& a) -> JavaValue {
        auto s = Use(weak);
        const std::string name = a.String(0);
        std::lock_guard lock(s->mutex);
        if (name == "vibrator" && s->vibratorService) return s->vibrator;
        return std::monostate{};
    });
    cls.DefineMethod("getPackageName", [](const AndroidJavaObject&, const JavaArgs&) -> JavaValue {
        return Application::identifier();
    });
}

}  // namespace

// The order counts. EnsureInstalled and Reset mark the registry as installed before they call
// this, so DefineClass does not come back here. The classes must be defined before FindClass can
// supply them, and the activity must exist before the player's field takes it.
void AndroidFakes::Install() {
    auto state = std::make_shared<FakeState>();
    current() = state;
    std::weak_ptr<FakeState> weak = state;
    DefineVibrationEffect(weak);
    DefineVibrator(weak);
    DefineUtilityPlugin(weak);
    state->vibrator = AndroidJava::FindClass(kVibratorClass)->NewObject();
    state->activity = AndroidJava::FindClass(kUtilityPluginClass)->NewObject();
    AndroidJava::DefineClass(kPlayerClass).DefineStaticField("currentActivity", state->activity);
}

std::vector<VibrationRecord> AndroidFakes::VibrationLog() {
    auto s = current();
    if (!s) return {};
    std::lock_guard lock(s->mutex);
    return s->log;
}

void AndroidFakes::ClearVibrationLog() {
    if (auto s = current()) {
        std::lock_guard lock(s->mutex);
        s->log.clear();
    }
}

void AndroidFakes::SetHasVibrator(bool on) {
    AndroidJava::HasClass(kVibratorClass);  // installs the fakes on first use
    std::lock_guard lock(current()->mutex);
    current()->hasVibrator = on;
}

void AndroidFakes::SetHasAmplitudeControl(bool on) {
    // The result is ignored: the lookup runs the first-use install, without which current() would
    // be null in the next line.
    AndroidJava::HasClass(kVibratorClass);
    std::lock_guard lock(current()->mutex);
    current()->hasAmplitudeControl = on;
}

// Works on later getSystemService calls; a vibrator handle fetched earlier goes on answering.
void AndroidFakes::SetVibratorServiceAvailable(bool on) {
    AndroidJava::HasClass(kVibratorClass);
    std::lock_guard lock(current()->mutex);
    current()->vibratorService = on;
}

// FindClass installs the fakes first, so null means that the player class was removed, and nothing
// changes. The activity stays in the state, so switching back on publishes the same object.
void AndroidFakes::SetCurrentActivityAvailable(bool on) {
    auto player = AndroidJava::FindClass(kPlayerClass);
    if (!player) return;
    player->SetStaticField("currentActivity",
                           on ? JavaValue(current()->activity) : JavaValue(std::monostate{}));
}

}  // namespace engine
