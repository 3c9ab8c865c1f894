#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/android/AndroidFakes.h"
#include "engine/android/AndroidJava.h"
#include "engine/android/FakeJava.h"
#include "engine/android/JavaMainThread.h"
#include "engine/core/Clock.h"
#include "engine/core/Exceptions.h"
#include "support/EngineFixture.h"

namespace {

using engine::AndroidFakes;
using engine::AndroidJava;
using engine::AndroidJavaClass;
using engine::AndroidJavaException;
using engine::AndroidJavaObject;
using engine::AndroidJavaProxy;
using engine::JavaArgs;
using engine::JavaValue;
using engine::VibrationRecord;

class AndroidJavaTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AndroidJava::Reset();
        engine::JavaMainThread::Clear();
    }
    void TearDown() override {
        // Queued callbacks are dropped before the classes are reset and the engine goes, so none
        // of them can run in a later test.
        engine::JavaMainThread::Clear();
        AndroidJava::Reset();
        EngineTest::TearDown();
    }
};

// The Java exception class a call raises, or "" when it returns.
template <class F>
std::string JavaErrorOf(F&& call) {
    try {
        call();
    } catch (const AndroidJavaException& e) {
        // Searching backwards from position 0 only matches at the very start, so this demands that
        // the message begin with the class name and a colon.
        EXPECT_EQ(std::string(e.what()).rfind(e.javaClass() + ": ", 0), 0u) << e.what();
        return e.javaClass();
    }
    // Exceptions of other types are not caught here and fail the calling test.
    return "";
}

TEST_F(AndroidJavaTest, RefusedCallsRaiseTheJavaError) {
    EXPECT_EQ(JavaErrorOf([] { AndroidJavaClass("com.nowhere.Missing"); }),
              "java.lang.ClassNotFoundException");
    try {
        AndroidJavaClass cls("com.nowhere.Missing");
        FAIL();
    } catch (const AndroidJavaException& e) {
        EXPECT_STREQ(e.what(), "java.lang.ClassNotFoundException: com.nowhere.Missing");
    }

    AndroidJavaClass plugin(AndroidFakes::kUtilityPluginClass);
    EXPECT_EQ(JavaErrorOf([&] { plugin.CallStatic("NoSuchThing", 1); }), "java.lang.NoSuchMethodError");
    EXPECT_EQ(JavaErrorOf([&] { plugin.GetStatic<int32_t>("NOPE"); }), "java.lang.NoSuchFieldError");
    EXPECT_EQ(JavaErrorOf([&] { plugin.Call("DoVibrate"); }),
              "java.lang.NoSuchMethodError");  // instance method on a class
    // Asking for the wrong result type is a cast failure; an unfitting argument is refused by the method.
    EXPECT_EQ(JavaErrorOf([&] { plugin.CallStatic<std::string>("GetElapsedRealtime"); }),
              "java.lang.ClassCastException");
    AndroidJavaObject activity =
        AndroidJavaClass(AndroidFakes::kPlayerClass).GetStatic<AndroidJavaObject>("currentActivity");
    // The service is asked for by a string name, so the number 12 does not fit. The method exists,
    // which is why the error differs from NoSuchMethodError.
    EXPECT_EQ(JavaErrorOf([&] { activity.Call<AndroidJavaObject>("getSystemService", 12); }),
              "java.lang.IllegalArgumentException");

    // A Java null is an empty object; using it is the game side's null reference.
    AndroidJavaObject none = activity.Call<AndroidJavaObject>("getSystemService", "no-such-service");
    EXPECT_TRUE(none.IsNull());
    EXPECT_THROW(none.Call("vibrate", 40), engine::NullReferenceException);
}

TEST_F(AndroidJavaTest, UtilityPluginUptimeFollowsTheEngineClock) {
    // The third argument is the uptime in milliseconds. Starting one short of 91 seconds shows the
    // whole-second value still truncating to 90.
    auto clock = std::make_shared<engine::ManualClock>(0, 0, 90'999);
    // Without this the clock could move with the frames, and the exact values below would not
    // hold.
    clock->SetAutoAdvance(false);
    engine::Clock::Set(clock);
    AndroidJavaClass plugin(AndroidFakes::kUtilityPluginClass);
    EXPECT_EQ(plugin.CallStatic<int64_t>("GetElapsedRealtime"), 90'999);
    EXPECT_EQ(plugin.CallStatic<int64_t>("GetElapsedRealtime") / 1000, 90);

    clock->AdvanceMilliseconds(1);
    EXPECT_EQ(plugin.CallStatic<int64_t>("GetElapsedRealtime"), 91'000);

    // With auto-advance the uptime moves with the frames.
    clock->SetAutoAdvance(true);
    // 60 frames of half a second are 30 seconds: 91'000 + 30'000 = 121'000.
    Step(60, 0.5f);
    EXPECT_EQ(plugin.CallStatic<int64_t>("GetElapsedRealtime"), 121'000);
}

TEST_F(AndroidJavaTest, VibratorRecordsOneShotsAndWaveformsWithTheirNumbers) {
    AndroidJavaObject activity =
        AndroidJavaClass(AndroidFakes::kPlayerClass).GetStatic<AndroidJavaObject>("currentActivity");
    ASSERT_FALSE(activity.IsNull());
    // The current activity is an instance of the plug-in class, which is why DoVibrate and
    // CancelVibrate can be called on it further down.
    EXPECT_EQ(activity.className(), AndroidFakes::kUtilityPluginClass);
    AndroidJavaObject vibrator = activity.Call<AndroidJavaObject>("getSystemService", "vibrator");
    ASSERT_FALSE(vibrator.IsNull());
    EXPECT_TRUE(vibrator.Call<bool>("hasVibrator"));

    AndroidJavaClass effects(AndroidFakes::kVibrationEffectClass);
    EXPECT_EQ(effects.GetStatic<int32_t>("DEFAULT_AMPLITUDE"), -1);
    vibrator.Call("vibrate", effects.CallStatic<AndroidJavaObject>("createOneShot", int64_t{80}, 255));
    // Entries alternate between off and on, starting with off. The amplitudes follow the same
    // rhythm, with 0 at every even index.
    const std::vector<int64_t> timings = {0, 40, 20, 40, 20, 80, 20, 20};
    const std::vector<int32_t> amplitudes = {0, 120, 0, 120, 0, 255, 0, 40};
    vibrator.Call("vibrate",
                  effects.CallStatic<AndroidJavaObject>("createWaveform", timings, amplitudes, -1));
    vibrator.Call("vibrate",
                  effects.CallStatic<AndroidJavaObject>("createWaveform", std::vector<int64_t>{0, 20}, 0));
    // Durations are Java longs, hence the explicit int64_t; a plain 40 would be passed as an int.
    vibrator.Call("vibrate", int64_t{40});
    vibrator.Call("vibrate", timings, -1);
    vibrator.Call("cancel");
    activity.Call("DoVibrate", int64_t{30});
    activity.Call("CancelVibrate");

    using K = VibrationRecord::Kind;
    // One record per vibrator or activity call, in call order; creating an effect adds none. A
    // waveform made without amplitudes is recorded with 0 for the off entry and the default -1 for
    // the on entry, so {0, 20} becomes {0, -1}. Calls that take no amplitudes leave that list
    // empty, and -1 stands for no repeat.
    const std::vector<VibrationRecord> expected = {
        {K::OneShot, {80}, {255}, -1},      {K::Waveform, timings, amplitudes, -1},
        {K::Waveform, {0, 20}, {0, -1}, 0}, {K::Timed, {40}, {}, -1},
        {K::Pattern, timings, {}, -1},      {K::Cancel, {}, {}, -1},
        {K::ActivityVibrate, {30}, {}, -1}, {K::ActivityCancel, {}, {}, -1},
    };
    EXPECT_EQ(AndroidFakes::VibrationLog(), expected);
}

TEST_F(AndroidJavaTest, VibrationEffectsRefuseWhatAndroidRefuses) {
    AndroidJavaClass effects(AndroidFakes::kVibrationEffectClass);
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    // With four entries the last repeat index is 3, so the 4 used below is the first one past the
    // end.
    const std::vector<int64_t> four = {0, 20, 20, 80};
    const Case cases[] = {
        {"zero duration", [&] { effects.CallStatic<AndroidJavaObject>("createOneShot", int64_t{0}, 100); }},
        {"amplitude 0", [&] { effects.CallStatic<AndroidJavaObject>("createOneShot", int64_t{10}, 0); }},
        {"amplitude 256", [&] { effects.CallStatic<AndroidJavaObject>("createOneShot", int64_t{10}, 256); }},
        {"lengths differ",
         [&] {
             // Four timings against two amplitudes.
             effects.CallStatic<AndroidJavaObject>("createWaveform", four, std::vector<int32_t>{0, 40}, -1);
         }},
        {"repeat past end", [&] { effects.CallStatic<AndroidJavaObject>("createWaveform", four, 4); }},
        {"all off",
         [&] {
             effects.CallStatic<AndroidJavaObject>("createWaveform", std::vector<int64_t>{0, 0}, -1);
         }},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JavaErrorOf(c.call), "java.lang.IllegalArgumentException") << c.what;
    // The effects are refused on creation, before a vibrator sees them, so there is nothing to
    // record.
    EXPECT_TRUE(AndroidFakes::VibrationLog().empty());
}

TEST_F(AndroidJavaTest, MissingVibratorServiceAndActivityReadAsNull) {
    AndroidFakes::SetVibratorServiceAvailable(false);
    AndroidJavaClass player(AndroidFakes::kPlayerClass);
    AndroidJavaObject activity = player.GetStatic<AndroidJavaObject>("currentActivity");
    // The activity itself is still there; only the lookup of the service answers null.
    EXPECT_TRUE(activity.Call<AndroidJavaObject>("getSystemService", "vibrator").IsNull());

    AndroidFakes::SetCurrentActivityAvailable(false);
    EXPECT_TRUE(player.GetStatic<AndroidJavaObject>("currentActivity").IsNull());
    AndroidFakes::SetCurrentActivityAvailable(true);
    // Switching the activity back on yields an object equal to the one fetched before, so handles
    // taken earlier stay comparable.
    EXPECT_EQ(player.GetStatic<AndroidJavaObject>("currentActivity"), activity);
}

// A listener as the game writes one: it answers by overriding Invoke.
class ResultListener : public AndroidJavaProxy {
public:
    ResultListener() : AndroidJavaProxy("com.test.sdk.ResultListener") {}
    JavaValue Invoke(const std::string& method, const JavaArgs& args) override {
        // The returned true becomes the Java result, which is what the static call to report hands
        // back to the test. Names not handled here go on to the base class, which raises
        // NoSuchMethodError when it has no handler either.
        if (method == "onResult") {
            results.push_back(args.String(0) + ":" + std::to_string(args.Int(1)));
            threads.push_back(std::this_thread::get_id());
            return true;
        }
        return AndroidJavaProxy::Invoke(method, args);
    }
    std::vector<std::string> results;
    // Notes which thread ran each callback, index for index with the results.
    std::vector<std::thread::id> threads;
};

TEST_F(AndroidJavaTest, FakePluginCallsBackThroughAProxy) {
    // A plug-in that keeps a listener and reports to it, at once or from a thread of its own.
    auto listener = std::make_shared<std::shared_ptr<AndroidJavaProxy>>();
    // The lambdas outlive this scope's statements and must see the same listener, so they share
    // one slot through an outer shared pointer; setListener fills it and the other two read it.
    auto& sdk = AndroidJava::DefineClass("com.test.sdk.Sdk");
    sdk.DefineStatic("setListener", [listener](const JavaArgs& a) -> JavaValue {
        *listener = a.Proxy(0);
        // An empty variant is how a fake method returns void.
        return std::monostate{};
    });
    sdk.DefineStatic("report", [listener](const JavaArgs& a) -> JavaValue {
        return (*listener)->Invoke("onResult", {a.String(0), 7});
    });
    sdk.DefineStatic("reportLater", [listener](const JavaArgs& a) -> JavaValue {
        // The worker gets its own copies of the listener and the text. Joining it before returning
        // makes the queue length of 1 checked below certain.
        std::thread worker([l = *listener, text = a.String(0)] { l->InvokeLater("onResult", {text, 8}); });
        worker.join();
        return std::monostate{};
    });

    auto proxy = std::make_shared<ResultListener>();
    AndroidJavaClass cls("com.test.sdk.Sdk");
    cls.CallStatic("setListener", proxy);
    EXPECT_TRUE(cls.CallStatic<bool>("report", "now"));
    ASSERT_EQ(proxy->results, (std::vector<std::string>{"now:7"}));

    cls.CallStatic("reportLater", "later");
    EXPECT_EQ(proxy->results.size(), 1u);  // waits for the main thread
    EXPECT_EQ(engine::JavaMainThread::Pending(), 1u);
    Step();
    ASSERT_EQ(proxy->results, (std::vector<std::string>{"now:7", "later:8"}));
    // The callback was queued by the worker but must run on the thread that steps the engine.
    EXPECT_EQ(proxy->threads[1], std::this_thread::get_id());

    // A method the listener does not implement.
    EXPECT_EQ(JavaErrorOf([&] { proxy->Invoke("onCancel", {}); }), "java.lang.NoSuchMethodError");
}

TEST_F(AndroidJavaTest, HandlerProxiesAndQueuedFailuresAreLogged) {
    // Here the proxy is the plain base class with a handler attached by name, instead of a
    // subclass.
    auto proxy = std::make_shared<AndroidJavaProxy>("com.test.Listener");
    int calls = 0;
    proxy->On("onDone", [&](const JavaArgs& a) { calls += a.Int(0); });
    proxy->InvokeLater("onDone", {2});
    proxy->InvokeLater("onMissing", {});
    proxy->InvokeLater("onDone", {3});
    // All three callbacks run in this one frame. The unknown method in the middle is logged and
    // does not stop the third, so the sum is 2 + 3 = 5.
    Step();
    EXPECT_EQ(calls, 5);
    EXPECT_TRUE(log().Contains(engine::LogType::Exception, "java.lang.NoSuchMethodError"));
}

TEST_F(AndroidJavaTest, FakeObjectsWithConstructorsFieldsAndACallLog) {
    auto& counter = AndroidJava::DefineClass("com.test.Counter");
    counter.DefineConstructor(
        [](const AndroidJavaObject& self, const JavaArgs& a) { self.Set("count", a.Int(0)); });
    counter.DefineMethod("add", [](const AndroidJavaObject& self, const JavaArgs& a) -> JavaValue {
        const int32_t next = self.Get<int32_t>("count") + a.Int(0);
        self.Set("count", next);
        return next;
    });
    // Starts the log afresh so that the indexes checked below count from the constructor.
    AndroidJava::ClearCalls();

    AndroidJavaObject c("com.test.Counter", 5);
    EXPECT_EQ(c.Call<int32_t>("add", 2), 7);
    EXPECT_EQ(c.Call<int64_t>("add", 1), 8);  // an int result widens to long
    EXPECT_EQ(c.Get<int32_t>("count"), 8);
    EXPECT_EQ(JavaErrorOf([&] { c.Get<int32_t>("missing"); }), "java.lang.NoSuchFieldError");
    EXPECT_EQ(JavaErrorOf([] { AndroidJavaObject("com.test.Missing"); }), "java.lang.ClassNotFoundException");

    const auto calls = AndroidJava::Calls();
    // One constructor and two adds. Reading or writing fields leaves no record, and neither does
    // the constructor of the unknown class.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].method, "<init>");
    EXPECT_EQ(calls[1].className, "com.test.Counter");
    EXPECT_EQ(calls[1].method, "add");
    EXPECT_FALSE(calls[1].isStatic);
    EXPECT_EQ(std::get<int32_t>(calls[1].args.at(0)), 2);

    // A reset drops the test's classes and brings back fresh built-ins.
    AndroidJava::Reset();
    // A class defined by a test does not survive the reset, so each test has to define its own
    // again.
    EXPECT_FALSE(AndroidJava::HasClass("com.test.Counter"));
    EXPECT_TRUE(AndroidJava::HasClass(AndroidFakes::kVibratorClass));
    EXPECT_TRUE(AndroidJava::Calls().empty());
}

}  // namespace
