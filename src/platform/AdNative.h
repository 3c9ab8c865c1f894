#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>

#include "engine/android/AndroidJava.h"

namespace Brenlow::GDT {

// The game-side receiver of one video's events, called on the main thread.
class IRewardVideoAdListener {
public:
    virtual ~IRewardVideoAdListener() = default;
    virtual void onAdLoaded() = 0;
    virtual void onClick() = 0;
    virtual void onClose() = 0;
    virtual void onError(int32_t errorCode, const std::string& errorMsg) = 0;
    virtual void onExpose() = 0;
    virtual void onReward(const std::map<std::string, std::any>& var1) = 0;
    virtual void onShow() = 0;
    virtual void onVideoCached() = 0;
    virtual void onVideoComplete() = 0;
};

// One rewarded-video object of the ad plug-in. While it lives, every return of the app to the foreground
// reports the app start to the network's action reporter, also while a video plays.
class AdNative {
public:
    // The plug-in's listener interface, answered on the plug-in's threads: each call is carried to the
    // main thread by the plug-ins' dispatcher and handed there to `listener`.
    class RewardVideoAdListener : public engine::AndroidJavaProxy {
    public:
        static constexpr const char* kJavaInterface = "com.brenlow.gdt.AdNative$MyRewardVideoAdListener";

        explicit RewardVideoAdListener(std::shared_ptr<IRewardVideoAdListener> receiver);
        engine::JavaValue Invoke(const std::string& method, const engine::JavaArgs& args) override;

        std::shared_ptr<IRewardVideoAdListener> listener;
        // Handed on empty: the game grants its own rewards.
        std::map<std::string, std::any> rewardDic;
    };

    // The plug-in's error object; read on the main thread.
    class AdError {
    public:
        explicit AdError(engine::AndroidJavaObject error) : adError(std::move(error)) {}
        int32_t GetErrorCode() const;
        std::string GetErrorMsg() const;
        void Dispose() {}

        engine::AndroidJavaObject adError;
    };

    explicit AdNative(engine::AndroidJavaObject javaObject);
    ~AdNative();
    AdNative(const AdNative&) = delete;
    AdNative& operator=(const AdNative&) = delete;

    void LoadRewardVideoAd(const std::string& posId, std::shared_ptr<IRewardVideoAdListener> listener);
    bool IsRewardAdValid() const;
    bool hasShown() const;
    // Both run on the activity's UI thread.
    void ShowRewardVideoAd();
    void DestroyRewardVideoAd();

    engine::AndroidJavaObject adNative;

private:
    void OnAppResume();
    void OnUiThread(const char* method);
};

}  // namespace Brenlow::GDT
