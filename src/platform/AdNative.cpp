/*
 * Joins the game to the plug-in's Java video object. Loading and the state queries call that
 * object directly, while showing and destroying go through a Runnable on the activity's UI thread;
 * exceptions from these calls are caught and logged. Events come back by method name to
 * RewardVideoAdListener::Invoke, which posts a task to QuarnDispatcher, and that task calls the
 * game's listener.
 */
#include "platform/AdNative.h"

#include <exception>

#include "engine/core/Debug.h"
#include "foundation/GlobalEventDetector.h"
#include "platform/GdtSdk.h"
#include "platform/QuarnDispatcher.h"

namespace Brenlow::GDT {

namespace {

constexpr int32_t kResumePriority = 1;

// The Java text of the reward object, read on the main thread (the bridge is the main thread's).
std::string JavaText(const engine::AndroidJavaObject& object) {
    // Gives the log a text in each case: "null" for no object, the class name when toString
    // throws. An exception leaving here would keep the posted task from reaching onReward.
    if (object.IsNull()) return "null";
    try {
        return object.Call<std::string>("toString");
    } catch (const std::exception&) {
        return object.className();
    }
}

}  // namespace

AdNative::RewardVideoAdListener::RewardVideoAdListener(std::shared_ptr<IRewardVideoAdListener> receiver)
    : engine::AndroidJavaProxy(kJavaInterface), listener(std::move(receiver)) {}

// Any plug-in thread: only the dispatcher's queue is touched here; everything else waits for the task.
engine::JavaValue AdNative::RewardVideoAdListener::Invoke(const std::string& method, const engine::JavaArgs& args) {
    // The tasks capture this copy and not the proxy, so the listener stays alive until they have
    // run, even if the proxy is gone by then.
    std::shared_ptr<IRewardVideoAdListener> l = listener;
    using Call = void (IRewardVideoAdListener::*)();
    // Serves the events without arguments; the member pointer is captured by value, as the task
    // may run after Invoke has returned.
    auto post = [&](Call call) {
        QuarnDispatcher::PostTask([l, call] {
            if (l) ((*l).*call)();
        });
    };
    if (method == "onAdLoaded") {
        post(&IRewardVideoAdListener::onAdLoaded);
    } else if (method == "onClick") {
        post(&IRewardVideoAdListener::onClick);
    } else if (method == "onClose") {
        post(&IRewardVideoAdListener::onClose);
    } else if (method == "onExpose") {
        post(&IRewardVideoAdListener::onExpose);
    } else if (method == "onShow") {
        post(&IRewardVideoAdListener::onShow);
    } else if (method == "onVideoCached") {
        post(&IRewardVideoAdListener::onVideoCached);
    } else if (method == "onVideoComplete") {
        post(&IRewardVideoAdListener::onVideoComplete);
    } else if (method == "onError") {
        // Only the Java reference is taken here; its code and message are read inside the task, on
        // the main thread.
        AdError error(args.Object(0));
        QuarnDispatcher::PostTask([l, error] {
            if (l) l->onError(error.GetErrorCode(), error.GetErrorMsg());
        });
    } else if (method == "onReward") {
        rewardDic.clear();
        // A call without arguments becomes a null object, which the log shows as "null".
        engine::AndroidJavaObject reward = args.empty() ? engine::AndroidJavaObject() : args.Object(0);
        // The task gets its own copy, so the main thread does not read rewardDic while a plug-in
        // thread may be clearing it.
        auto empty = rewardDic;
        QuarnDispatcher::PostTask([l, reward, empty] {
            engine::Debug::Log("GDT_onReward: " + JavaText(reward));
            if (l) l->onReward(empty);
        });
    } else {
        // Method names not matched above are left to the base proxy.
        return engine::AndroidJavaProxy::Invoke(method, args);
    }
    return std::monostate{};
}

int32_t AdNative::AdError::GetErrorCode() const {
    // No error object reads as code 0, and as an empty message below.
    if (adError.IsNull()) return 0;
    return adError.Call<int32_t>("getErrorCode");
}

std::string AdNative::AdError::GetErrorMsg() const {
    if (adError.IsNull()) return {};
    return adError.Call<std::string>("getErrorMsg");
}

AdNative::AdNative(engine::AndroidJavaObject javaObject) : adNative(std::move(javaObject)) {
    // The binding holds a bare pointer to this object. The destructor has to remove the same
    // method and object pair, or a later resume would call into a destroyed one; copying is
    // deleted, so no copy exists without its own registration.
    GlobalEventDetector::AddOnAppResume(GlobalEventDetector::Action::Bind<&AdNative::OnAppResume>(this),
                                        kResumePriority);
}

AdNative::~AdNative() {
    GlobalEventDetector::RemoveOnAppResume(GlobalEventDetector::Action::Bind<&AdNative::OnAppResume>(this));
}

void AdNative::OnAppResume() { SDK::ReportAppStart(); }

void AdNative::LoadRewardVideoAd(const std::string& posId, std::shared_ptr<IRewardVideoAdListener> listener) {
    auto proxy = std::make_shared<RewardVideoAdListener>(std::move(listener));
    try {
        adNative.Call("loadRewardVideoAd", posId, proxy);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("[GDT] loadRewardVideoAd failed: ") + e.what());
    }
}

bool AdNative::IsRewardAdValid() const {
    try {
        return adNative.Call<bool>("IsRewardAdValid");
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("[GDT] IsRewardAdValid failed: ") + e.what());
        // A failed query counts as no valid ad.
        return false;
    }
}

bool AdNative::hasShown() const {
    try {
        return adNative.Call<bool>("hasShown");
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("[GDT] hasShown failed: ") + e.what());
        return false;
    }
}

void AdNative::ShowRewardVideoAd() { OnUiThread("showRewardVideoAd"); }

// Spelled as the plug-in spells it.
void AdNative::DestroyRewardVideoAd() { OnUiThread("destoryAd"); }

void AdNative::OnUiThread(const char* method) {
    // The Runnable may run after this method has returned, even after this AdNative is destroyed,
    // so it captures its own handle to the Java object and its own copy of the name.
    engine::AndroidJavaObject video = adNative;
    auto runnable = std::make_shared<engine::AndroidJavaProxy>("java.lang.Runnable");
    std::string name = method;
    runnable->On("run", [video, name](const engine::JavaArgs&) {
        // Two guards are needed: this one covers the call when it runs on the UI thread, the one
        // below only the handing over of the Runnable.
        try {
            video.Call(name);
        } catch (const std::exception& e) {
            engine::Debug::LogError("[GDT] " + name + " failed: " + e.what());
        }
    });
    try {
        SDK::CurrentActivity().Call("runOnUiThread", runnable);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("[GDT] runOnUiThread failed: ") + e.what());
    }
}

}  // namespace Brenlow::GDT
