/*
 * Calls the Java WeChat plug-in and brings its login answer back to the game. SDK::Init wraps the
 * game's listener in a WXLoginListener proxy and hands it to the plug-in; the answer then arrives
 * in Invoke and goes through QuarnDispatcher to the game's listener. The activity, class and
 * plug-in object are cached on first use and dropped between runs.
 */
#include "platform/WXPlugin.h"

#include <optional>

#include "engine/android/AndroidFakes.h"
#include "engine/core/RunScope.h"

namespace WXPlugin {

namespace {

struct Cache {
    std::optional<engine::AndroidJavaObject> activity;
    std::optional<engine::AndroidJavaClass> sdkCls;
    engine::AndroidJavaObject sdkObj;
};

Cache& cache() {
    static Cache c;
    return c;
}

// The bridge's classes are the run's: the next run reads them anew.
const engine::RunScope::Entry kCacheEntry("WXPlugin.SDK", [] { cache() = Cache{}; },
                                          [] { return cache().activity.has_value() || cache().sdkCls.has_value(); });

}  // namespace

WXLoginListener::WXLoginListener(std::shared_ptr<IWXLoginListener> listener)
    : engine::AndroidJavaProxy(kInterface), listener_(std::move(listener)) {}

engine::JavaValue WXLoginListener::Invoke(const std::string& method, const engine::JavaArgs& args) {
    if (method != "onAuthResp") return engine::AndroidJavaProxy::Invoke(method, args);
    // The arguments are copied out on the plug-in's thread, so the posted task does not depend on
    // `args`, which is only a reference for this call.
    const int32_t result = args.Int(0);
    const int32_t type = args.Int(1);
    std::string code = args.String(2);
    // The task holds the listener weakly: if the proxy and other owners have let go of it before
    // the task runs, the answer is dropped.
    std::weak_ptr<IWXLoginListener> listener = listener_;
    QuarnDispatcher::PostTask([listener, result, type, code = std::move(code)] {
        if (auto l = listener.lock()) l->onAuthResp(result, type, code);
    });
    return {};
}

engine::AndroidJavaObject SDK::GetActivity() {
    Cache& c = cache();
    // Stored only after the lookup succeeds, so one that throws is tried again on the next call.
    if (!c.activity) {
        engine::AndroidJavaClass player(engine::AndroidFakes::kPlayerClass);
        c.activity = player.GetStatic<engine::AndroidJavaObject>("currentActivity");
    }
    return *c.activity;
}

engine::AndroidJavaObject SDK::GetSDK() {
    Cache& c = cache();
    // Class and object are cached separately; if getInstance fails, the class stays and only the
    // object is asked for again.
    if (!c.sdkCls) c.sdkCls.emplace(kPluginClass);
    if (c.sdkObj.IsNull()) c.sdkObj = c.sdkCls->CallStatic<engine::AndroidJavaObject>("getInstance");
    return c.sdkObj;
}

void SDK::Init(const std::string& appId, std::shared_ptr<IWXLoginListener> listener) {
    std::shared_ptr<engine::AndroidJavaProxy> proxy = std::make_shared<WXLoginListener>(std::move(listener));
    GetSDK().Call("Init", GetActivity(), appId, proxy);
}

void SDK::LoginToWX(const std::string& appId, const std::string& state) { GetSDK().Call("LoginToWX", appId, state); }

bool SDK::IsWXAppInstalled() { return GetSDK().Call<bool>("IsWXAppInstalled"); }

bool SDK::IsRegisted() { return GetSDK().Call<bool>("IsRegisted"); }

}  // namespace WXPlugin
