#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/AdPoint.h"

namespace Veltrane::Ad::ADN {
class GDTAdNative;
}

// The one way a screen shows a rewarded video: ShowRewardAd(point, done) plays a video (or skips it while
// the player owns a running no-ads card) and answers done(true) when the reward is earned, done(false)
// when it is not; the caller grants the reward itself. Each request's done is called at most once: a
// newer request answers the one it replaces with false first, and a cancel answers false and drops it.
// Around the video the manager shows the game's wait panel, keeps the game's pause handling quiet, advances
// the daily watch-video missions, counts completed videos and reports every step to analytics. Main thread.
class AdManagerBase {
public:
    using Done = std::function<void(bool)>;

    // The single manager, made on first use as the ad network's manager (waiting for a load behind the
    // wait panel, playing a loaded video at once).
    static AdManagerBase& Inst();
    // Whether the player owns a running no-ads card (screens give their ad buttons the no-ads look).
    static bool IsNoAdsItemAvaliable();

    virtual ~AdManagerBase() = default;

    virtual void Init() {}
    virtual void ShowInterstitialAd(AdPoint) {}
    virtual void ShowRewardAd(AdPoint point, Done done);
    // The wait panel's close action: answers the held request with false and drops it; a video that loads
    // later waits for the next request.
    virtual void CancelRewardAd();
    virtual void SkipRewardAd();
    virtual void OnRewardAdLoaded() {}
    virtual void OnRewardAdLoadFail() {}
    virtual void OnRewardAdCached() {}
    virtual void OnRewardAdShow(const std::string& adPlatform, const std::string& placementId);
    virtual void OnRewardAdClick(const std::string&, const std::string&) {}
    virtual void OnRewardAdClose();
    virtual void OnRewardAdComplete() {}

    static constexpr const char* kLocationPermission = "android.permission.ACCESS_FINE_LOCATION";

    // The point of the latest request; None once a close or an error has answered it.
    AdPoint curPoint = AdPoint::None;
    bool isLoading = false;
    // The current video was exposed to the player: the reward decision.
    bool isRewardVerify = false;
    // The latest request was cancelled, so a video that finishes loading waits for the next one.
    bool isCanceled = false;
    // The request being served found the no-ads card owned (decided afresh by every request).
    bool isSkip = false;

    bool HoldsRequest() const { return static_cast<bool>(showRewardCallback); }

protected:
    void ShowRewardAdNext(AdPoint point, Done done);
    void HandleReward();
    void HandleAdError(int32_t code, const std::string& message);
    // The held done, taken so that it is called once.
    Done TakeCallback();
    static void AdvanceWatchVideoMissions();
    static void CountCompletedVideo();

    Done showRewardCallback;
    std::function<void()> showRewardCallbackNext;
    std::function<void()> SkipCallback;

private:
    void RunRequest(AdPoint point, Done done);
};

// The live manager, over the ad network's bridge.
class GDTAdManager : public AdManagerBase {
public:
    GDTAdManager(bool forceWait, bool autoplay) : isForceWait(forceWait), isAutoplay(autoplay) {}
    ~GDTAdManager() override;

    void Init() override;
    void ShowRewardAd(AdPoint point, Done done) override;
    void OnRewardAdLoaded() override;
    void OnRewardAdCached() override;
    void OnRewardAdClose() override;
    void OnRewardAdError(int32_t code, const std::string& message);

    std::shared_ptr<Veltrane::Ad::ADN::GDTAdNative> gdtAd;
    const bool isPreloadAd = false;
    const bool isForceWait;
    const bool isAutoplay;

private:
    void LoadRewardAd();
    void ShowAdIsNotLoaded();
    void PlayRewardAd();
    void PreLoadRewardAd();
};

// Grants every reward at once without a video; nothing in this build makes one.
class NoAdManager : public AdManagerBase {
public:
    void ShowRewardAd(AdPoint point, Done done) override;
};

namespace platform {
// Forgets the single manager (a new run, tests).
void ResetAdManager();
}  // namespace platform
