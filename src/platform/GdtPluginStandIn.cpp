/*
 * Defines fake Java classes whose methods log each call, update one shared State and answer the ad
 * listener as the mode setting asks. A load stores the listener and goes to AnswerLoad, a show
 * goes to AnswerShow; both record the outcome with Track and then deliver events through
 * OnPluginThread, the path Raise and RaiseError take as well. Install has to run first, since the
 * other functions look up classes that it defines. The state's lock is released before any
 * listener is called.
 */
#include "platform/GdtPluginStandIn.h"

#include <mutex>
#include <thread>

#include "engine/android/AndroidFakes.h"
#include "engine/android/FakeJava.h"
#include "engine/core/Debug.h"
#include "engine/core/RunScope.h"
#include "platform/AdNative.h"
#include "platform/EventLog.h"
#include "platform/GdtSdk.h"

namespace platform {

namespace {

using engine::AndroidJava;
using engine::AndroidJavaObject;
using engine::AndroidJavaProxy;
using engine::JavaArgs;
using engine::JavaValue;

// The video's flags live here and not in the Java object, so all objects from createAdNative share
// them, and a new load through one resets them for the others. The mutex is not recursive: a
// function that holds it must not call Track, Listener or Answered.
struct State {
    std::mutex lock;
    AndroidJavaObject sdk;
    // Replaced by each load, so events raised later go to the newest listener only.
    std::shared_ptr<AndroidJavaProxy> listener;
    bool valid = false;
    bool shown = false;
    int32_t inits = 0;
};

State& state() {
    static State s;
    return s;
}

// Dropping sdk makes the next getInstance build a new object, and a null listener makes events
// raised before the next load go nowhere.
void ResetState() {
    State& s = state();
    std::lock_guard guard(s.lock);
    s.sdk = {};
    s.listener = nullptr;
    s.valid = s.shown = false;
    s.inits = 0;
}

// The first function clears the state; the second tells whether an SDK object, a listener or an
// init count is still left over.
const engine::RunScope::Entry kStateEntry("GdtPluginStandIn", &ResetState, [] {
    State& s = state();
    std::lock_guard guard(s.lock);
    return !s.sdk.IsNull() || s.listener != nullptr || s.inits != 0;
});

void Log(std::string_view call, std::string_view name = {}, const EventProperties& props = {}) {
    EventLog::Append("adnetwork", call, name, props);
}

// The plug-in answers on a thread of its own; the bridge's listener only queues what it hears.
void OnPluginThread(const std::shared_ptr<AndroidJavaProxy>& listener,
                    std::vector<std::pair<std::string, std::vector<JavaValue>>> calls) {
    if (!listener) return;
    std::thread plugin([listener, calls = std::move(calls)] {
        for (const auto& [method, args] : calls) listener->Invoke(method, args);
    });
    // Waiting here keeps runs repeatable: when the function returns, the listener has heard each
    // call in order. It also means the caller must hold no lock the listener may need, or both
    // threads wait forever.
    plugin.join();
}

// The field names must match those that getErrorCode and getErrorMsg read in Install, "code" and
// "msg".
AndroidJavaObject MakeError(int32_t code, const std::string& message) {
    AndroidJavaObject error = AndroidJava::FindClass(GdtPluginStandIn::kErrorClass)->NewObject();
    error.Set("code", code);
    error.Set("msg", message);
    return error;
}

// Moves the flags as the event implies; other names, such as onClose, change nothing. A cached
// video that is then shown has valid and shown both true, so it still counts as valid but is used
// up.
void Track(const std::string& method) {
    State& s = state();
    std::lock_guard guard(s.lock);
    if (method == "onVideoCached") {
        s.valid = true;
        s.shown = false;
    } else if (method == "onShow") {
        s.shown = true;
    } else if (method == "onError") {
        s.valid = false;
    }
}

// Hands out a copy of the pointer, so the lock is free again before the listener runs and a load
// made meanwhile cannot destroy it.
std::shared_ptr<AndroidJavaProxy> Listener() {
    State& s = state();
    std::lock_guard guard(s.lock);
    return s.listener;
}

void AnswerLoad() {
    switch (GdtPluginStandIn::CurrentMode()) {
        case GdtPluginStandIn::Mode::Reward:
            // Recorded before the events go out, so a listener that asks IsRewardAdValid from its
            // callback already gets true.
            Track("onVideoCached");
            OnPluginThread(Listener(), {{"onAdLoaded", {}}, {"onVideoCached", {}}});
            break;
        case GdtPluginStandIn::Mode::Fail:
            // RaiseError does its own Track, which leaves the video invalid.
            GdtPluginStandIn::RaiseError(GdtPluginStandIn::kNoFillCode, "no ad to show");
            break;
        case GdtPluginStandIn::Mode::Never:
            break;
    }
}

void AnswerShow() {
    // Comes before the mode is looked at, so even a show that gets no answer uses up the video. In
    // fail mode the error then clears valid as well, leaving shown true and valid false.
    Track("onShow");
    if (GdtPluginStandIn::CurrentMode() == GdtPluginStandIn::Mode::Never) return;
    if (GdtPluginStandIn::CurrentMode() == GdtPluginStandIn::Mode::Fail) {
        GdtPluginStandIn::RaiseError(GdtPluginStandIn::kNoFillCode, "no ad to show");
        return;
    }
    // onReward takes a JSON object as its argument; an empty one is enough here.
    AndroidJavaObject reward(Brenlow::GDT::SDK::kJsonClass);
    OnPluginThread(Listener(), {{"onShow", {}},
                                {"onExpose", {}},
                                {"onVideoComplete", {}},
                                {"onReward", {reward}},
                                {"onClose", {}}});
}

// A question about the video: its answer, logged with it.
bool Answered(std::string_view call, bool State::*flag) {
    State& s = state();
    bool answer;
    {
        std::lock_guard guard(s.lock);
        answer = s.*flag;
    }
    Log(call, {}, {{"answer", EventValue::Bool(answer)}});
    return answer;
}

void DefineJson() {
    // A class the bridge already has is kept, and so are its methods.
    if (AndroidJava::HasClass(Brenlow::GDT::SDK::kJsonClass)) return;
    AndroidJava::DefineClass(Brenlow::GDT::SDK::kJsonClass)
        .DefineMethod("put",
                      [](const AndroidJavaObject& self, const JavaArgs& args) -> JavaValue {
                          self.SetValue(args.String(0), args[1]);
                          // Returning the object itself lets puts be chained, as with Android's
                          // JSONObject.
                          return self;
                      })
        .DefineMethod("toString", [](const AndroidJavaObject& self, const JavaArgs&) -> JavaValue {
            std::string text = "{";
            for (const auto& [key, value] : self.instance()->fields) {
                // The text starts as "{", so a size above 1 means an entry is already there and a
                // comma is due. One int field "value" of 3 gives {"value":3}.
                if (text.size() > 1) text += ",";
                text += "\"" + key + "\":";
                if (auto* i = std::get_if<int32_t>(&value))
                    text += std::to_string(*i);
                else if (auto* t = std::get_if<std::string>(&value))
                    text += "\"" + *t + "\"";
                else
                    text += "null";
            }
            return text + "}";
        });
}

void DefineRunOnUiThread() {
    auto activity = AndroidJava::FindClass(engine::AndroidFakes::kUtilityPluginClass);
    // Does nothing without the activity class, and leaves an existing runOnUiThread as it is,
    // which also makes a second Install harmless.
    if (!activity || activity->FindMethod("runOnUiThread")) return;
    // Headless, the UI thread is the main thread: the runnable runs at once.
    activity->DefineMethod("runOnUiThread", [](const AndroidJavaObject&, const JavaArgs& args) -> JavaValue {
        if (auto runnable = args.Proxy(0)) runnable->Invoke("run", std::vector<JavaValue>{});
        return {};
    });
}

}  // namespace

// The setting is read anew at each load and show, so a change between the two takes effect without
// another Install.
GdtPluginStandIn::Mode GdtPluginStandIn::CurrentMode() {
    const std::string mode = Settings::Get(ModeSetting);
    if (mode == "fail") return Mode::Fail;
    if (mode == "never") return Mode::Never;
    if (mode != "reward")
        engine::Debug::LogWarning("[adnetwork] unknown ad_video_mode \"" + mode + "\": videos reward");
    return Mode::Reward;
}

void GdtPluginStandIn::Install() {
    Settings::Declare(ModeSetting);
    ResetState();
    DefineRunOnUiThread();
    DefineJson();

    AndroidJava::DefineClass(kErrorClass)
        .DefineMethod("getErrorCode",
                      [](const AndroidJavaObject& self, const JavaArgs&) -> JavaValue { return self.GetValue("code"); })
        .DefineMethod("getErrorMsg",
                      [](const AndroidJavaObject& self, const JavaArgs&) -> JavaValue { return self.GetValue("msg"); });

    AndroidJava::DefineClass(kVideoClass)
        .DefineMethod("loadRewardVideoAd",
                      [](const AndroidJavaObject&, const JavaArgs& args) -> JavaValue {
                          Log("loadRewardVideoAd");
                          {
                              State& s = state();
                              std::lock_guard guard(s.lock);
                              s.listener = args.Proxy(1);
                              // The old video is gone once a new load starts; valid comes back
                              // only with the cached event.
                              s.valid = s.shown = false;
                          }
                          AnswerLoad();
                          return {};
                      })
        .DefineMethod("IsRewardAdValid",
                      [](const AndroidJavaObject&, const JavaArgs&) -> JavaValue {
                          return Answered("IsRewardAdValid", &State::valid);
                      })
        .DefineMethod("hasShown",
                      [](const AndroidJavaObject&, const JavaArgs&) -> JavaValue {
                          return Answered("hasShown", &State::shown);
                      })
        .DefineMethod("showRewardVideoAd",
                      [](const AndroidJavaObject&, const JavaArgs&) -> JavaValue {
                          Log("showRewardVideoAd");
                          AnswerShow();
                          return {};
                      })
        .DefineMethod("destoryAd", [](const AndroidJavaObject&, const JavaArgs&) -> JavaValue {
            Log("destoryAd");
            State& s = state();
            std::lock_guard guard(s.lock);
            // Only valid is cleared: the listener stays, so events can still be raised to it after
            // the video is destroyed.
            s.valid = false;
            return {};
        });

    AndroidJava::DefineClass(Brenlow::GDT::SDK::kUnionSdkClass)
        .DefineStatic("getInstance",
                      [](const JavaArgs&) -> JavaValue {
                          Log("getInstance");
                          State& s = state();
                          std::lock_guard guard(s.lock);
                          // Made once and then returned again, so callers share one SDK object
                          // until the state is reset.
                          if (s.sdk.IsNull()) s.sdk = AndroidJava::FindClass(Brenlow::GDT::SDK::kUnionSdkClass)->NewObject();
                          return s.sdk;
                      })
        .DefineMethod("InitSDK",
                      [](const AndroidJavaObject&, const JavaArgs& args) -> JavaValue {
                          // (activity, app id, user action set id, action key): only that it came is logged.
                          if (args.size() != 4)
                              AndroidJava::Throw("java.lang.IllegalArgumentException",
                                                 "InitSDK takes 4 arguments, got " + args.Signature());
                          Log("InitSDK");
                          State& s = state();
                          std::lock_guard guard(s.lock);
                          // Counted only after the argument check, so a rejected call raises
                          // neither the count nor a log line.
                          ++s.inits;
                          return {};
                      })
        .DefineMethod("createAdNative",
                      [](const AndroidJavaObject&, const JavaArgs&) -> JavaValue {
                          Log("createAdNative");
                          return AndroidJava::FindClass(kVideoClass)->NewObject();
                      })
        .DefineMethod("reportDetectEvent", [](const AndroidJavaObject&, const JavaArgs& args) -> JavaValue {
            // The bridge looks methods up by signature, so a call with other argument types fails
            // as a missing Java method would, before anything is logged. Of the six ints only the
            // first is logged.
            if (!args.Matches({"String", "int", "int", "int", "int", "int", "int"}))
                AndroidJava::Throw("java.lang.NoSuchMethodError", "reportDetectEvent" + args.Signature());
            Log("reportDetectEvent", args.String(0), {{"level", EventValue::Int(args.Int(1))}});
            return {};
        });

    AndroidJava::DefineClass(Brenlow::GDT::SDK::kActionClass)
        .DefineStatic("logAction", [](const JavaArgs& args) -> JavaValue {
            // Stands for two overloads, a name alone or a name with a JSON object; other argument
            // lists throw. From the object only an int under "value" is logged, so 3 there gives
            // the props {"value":{"int":3}}, while a null object or another type gives empty
            // props.
            if (args.Matches({"String"})) {
                Log("logAction", args.String(0));
            } else if (args.size() == 2) {
                const AndroidJavaObject json = args.Object(1);
                EventProperties props;
                if (!json.IsNull()) {
                    auto it = json.instance()->fields.find("value");
                    if (it != json.instance()->fields.end())
                        if (auto* v = std::get_if<int32_t>(&it->second)) props.push_back({"value", EventValue::Int(*v)});
                }
                Log("logAction", args.String(0), props);
            } else {
                AndroidJava::Throw("java.lang.NoSuchMethodError", "logAction" + args.Signature());
            }
            return {};
        });
}

std::shared_ptr<AndroidJavaProxy> GdtPluginStandIn::LastListener() { return Listener(); }

// The state changes even when no listener is set; only the delivery is skipped. An error belongs
// in RaiseError, since this function passes no argument except for onReward.
void GdtPluginStandIn::Raise(const std::string& method) {
    Track(method);
    std::vector<JavaValue> args;
    if (method == "onReward") args.push_back(AndroidJavaObject(Brenlow::GDT::SDK::kJsonClass));
    OnPluginThread(Listener(), {{method, std::move(args)}});
}

// The flag drops before the listener hears of the error, so a validity question from its callback
// gets false.
void GdtPluginStandIn::RaiseError(int32_t code, const std::string& message) {
    Track("onError");
    OnPluginThread(Listener(), {{"onError", {MakeError(code, message)}}});
}

int32_t GdtPluginStandIn::InitCount() {
    State& s = state();
    std::lock_guard guard(s.lock);
    return s.inits;
}

}  // namespace platform
