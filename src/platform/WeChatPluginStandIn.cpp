/*
 * Plays the WeChat plug-in on the fake Java bridge, so the real WXPlugin calls run without a
 * phone. Install resets the shared state and defines the Java methods, which record each call by
 * name and read or change that state. LoginToWX starts a thread that invokes the listener given to
 * Init, as the real answer would come from another thread. One mutex guards the state, and
 * WaitForAnswers joins the threads so that their answers have been delivered to the listener.
 */
#include "platform/WeChatPluginStandIn.h"

#include <memory>
#include <mutex>
#include <thread>

#include "engine/android/FakeJava.h"
#include "engine/core/RunScope.h"
#include "platform/WXPlugin.h"

namespace platform {

namespace {

struct PluginState {
    std::mutex lock;
    bool installed = false;
    bool registered = false;
    std::optional<WeChatPluginStandIn::Answer> answer;
    bool ownCodes = true;  // each login gets a fresh code unless an answer was scripted
    int32_t logins = 0;
    std::shared_ptr<engine::AndroidJavaProxy> listener;
    // The plug-in's singleton object, held here and not by the class's own method: an object holds its
    // class, so a method holding the object would keep both alive for ever.
    engine::AndroidJavaObject instance;
    std::vector<std::string> calls;
    std::vector<std::thread> threads;
};

PluginState& state() {
    static PluginState s;
    return s;
}

void JoinAll() {
    // The threads are taken out under the lock but joined after it is released, so an answer that
    // calls back into the plug-in can still get the lock and finish. This must not run on an
    // answer thread, which would then join itself.
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(state().lock);
        threads.swap(state().threads);
    }
    for (auto& t : threads)
        if (t.joinable()) t.join();
}

void Fresh(bool installed) {
    // Earlier answers are finished first, so none of them arrives after the state has been reset.
    // It comes before the lock below because JoinAll takes the same non-recursive mutex.
    JoinAll();
    PluginState& s = state();
    std::lock_guard lock(s.lock);
    s.installed = installed;
    s.registered = false;
    // A default Answer has result 0 and type 1, a successful authorisation; its empty code is
    // filled in at each login while ownCodes is set.
    s.answer = WeChatPluginStandIn::Answer{};
    s.ownCodes = true;
    s.logins = 0;
    s.listener.reset();
    s.instance = engine::AndroidJavaObject();
    s.calls.clear();
}

const engine::RunScope::Entry kPluginEntry(
    "WeChatPluginStandIn", [] { Fresh(false); },
    [] {
        std::lock_guard lock(state().lock);
        return state().listener != nullptr || !state().instance.IsNull() || !state().calls.empty() ||
               !state().threads.empty();
    });

void Record(const char* call) {
    std::lock_guard lock(state().lock);
    state().calls.emplace_back(call);
}

}  // namespace

void WeChatPluginStandIn::Install(bool installed) {
    using engine::AndroidJava;
    using engine::AndroidJavaObject;
    using engine::JavaArgs;
    using engine::JavaValue;
    Fresh(installed);
    engine::FakeJavaClass& cls = AndroidJava::DefineClass(WXPlugin::SDK::kPluginClass);
    cls.DefineStatic("getInstance", [](const JavaArgs&) -> JavaValue {
        // Record takes the lock itself, so it has to run before the guard below. The other methods
        // already hold the lock and append to `calls` directly.
        Record("getInstance");
        std::lock_guard lock(state().lock);
        AndroidJavaObject& instance = state().instance;
        // Made on the first call and reused, so callers share one object until Fresh clears it.
        if (instance.IsNull()) instance = AndroidJava::FindClass(WXPlugin::SDK::kPluginClass)->NewObject();
        return instance;
    });
    cls.DefineMethod("Init", [](const AndroidJavaObject&, const JavaArgs& a) -> JavaValue {
        (void)a.Object(0);
        (void)a.String(1);
        auto listener = a.Proxy(2);
        std::lock_guard lock(state().lock);
        state().calls.emplace_back("Init");
        state().listener = std::move(listener);
        state().registered = true;
        return {};
    });
    cls.DefineMethod("LoginToWX", [](const AndroidJavaObject&, const JavaArgs& a) -> JavaValue {
        (void)a.String(0);
        (void)a.String(1);
        std::lock_guard lock(state().lock);
        PluginState& s = state();
        s.calls.emplace_back("LoginToWX");
        // Without an answer or before Init the call is still recorded, but no thread starts and
        // the listener hears nothing.
        if (!s.answer || !s.listener) return {};
        Answer answer = *s.answer;
        // The first successful login gets "wxcode-1", the next "wxcode-2"; Fresh starts the count
        // again. A failing answer keeps its own code and does not advance the count.
        if (s.ownCodes && answer.result == 0) answer.code = "wxcode-" + std::to_string(++s.logins);
        // WeChat answers from its own thread, after the call returned.
        s.threads.emplace_back([listener = s.listener, answer] {
            listener->Invoke("onAuthResp", {answer.result, answer.type, answer.code});
        });
        return {};
    });
    cls.DefineMethod("IsWXAppInstalled", [](const AndroidJavaObject&, const JavaArgs&) -> JavaValue {
        std::lock_guard lock(state().lock);
        state().calls.emplace_back("IsWXAppInstalled");
        return state().installed;
    });
    cls.DefineMethod("IsRegisted", [](const AndroidJavaObject&, const JavaArgs&) -> JavaValue {
        std::lock_guard lock(state().lock);
        state().calls.emplace_back("IsRegisted");
        return state().registered;
    });
}

void WeChatPluginStandIn::InstallFromSettings() { Install(Settings::GetBool(InstalledSetting.name, false)); }

void WeChatPluginStandIn::SetInstalled(bool installed) {
    std::lock_guard lock(state().lock);
    state().installed = installed;
}

void WeChatPluginStandIn::SetAnswer(std::optional<Answer> answer) {
    std::lock_guard lock(state().lock);
    state().answer = std::move(answer);
    // From here the scripted code is delivered exactly as given, even when empty, until the next
    // Install. Passing nullopt leaves later logins unanswered.
    state().ownCodes = false;
}

std::vector<std::string> WeChatPluginStandIn::Calls() {
    std::lock_guard lock(state().lock);
    return state().calls;
}

void WeChatPluginStandIn::WaitForAnswers() { JoinAll(); }

}  // namespace platform
