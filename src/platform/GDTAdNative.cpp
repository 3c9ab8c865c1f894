/*
 * Drives one rewarded video through the SDK object and passes its events on to the bound
 * callbacks. LoadRewardAd gives the SDK a listener with a weak reference; each event goes through
 * With, which acts only while the wrapper lives, and stops there when its callback is unbound. The
 * loaded, cached, close and error events also update isLoaded, which ShowRewardAd requires. A
 * shared_ptr must own the wrapper before LoadRewardAd, or weak_from_this gives an empty reference
 * and the events are dropped.
 */
#include "platform/GDTAdNative.h"

#include "engine/core/Debug.h"
#include "engine/core/RunScope.h"
#include "platform/AnalyticsProxy.h"
#include "platform/GdtSdk.h"

namespace Veltrane::Ad::ADN {

bool GDTAdNative::isLoaded = false;

namespace {
const engine::RunScope::Entry kLoadedEntry = engine::RunScope::Value("GDTAdNative.isLoaded", GDTAdNative::isLoaded);

void Log(std::string_view text) { engine::Debug::Log(std::string(GDTAdNative::DEBUG_TAG) + std::string(text)); }
}  // namespace

std::string GDTAdNative::REWARD_AD_ID() { return Settings::Get(RewardAdIdSetting); }

GDTAdNative::GDTAdNative() {
    Brenlow::GDT::SDK::Init(Settings::Get(AppIdSetting), Settings::Get(UserActionSetIdSetting),
                            Settings::Get(ActionKeySetting));
    // Read once here: a later change of the setting does not reach this wrapper.
    mPlacementId_rewardvideo_all = REWARD_AD_ID();
}

Brenlow::GDT::AdNative* GDTAdNative::adNative() {
    if (!m_AdNative) m_AdNative = Brenlow::GDT::SDK::CreateAdNative();
    return m_AdNative.get();
}

void GDTAdNative::LoadRewardAd() {
    // Cleared before the request goes out, so an answer that arrives during the call is not
    // overwritten.
    isLoaded = false;
    if (Brenlow::GDT::AdNative* video = adNative())
        video->LoadRewardVideoAd(mPlacementId_rewardvideo_all,
                                 std::make_shared<RewardVideoAdListener>(weak_from_this()));
    Veltrane::Data::AnalyticsProxy::TrackAdVideoRequest();
}

// Asks the SDK object alone. ShowRewardAd also wants isLoaded, so true here does not by itself
// promise a show.
bool GDTAdNative::hasReady() {
    Brenlow::GDT::AdNative* video = adNative();
    return video != nullptr && video->IsRewardAdValid() && !video->hasShown();
}

void GDTAdNative::ShowRewardAd() {
    Brenlow::GDT::AdNative* video = adNative();
    // isLoaded picks the message: false logs that loading is still awaited, true that an ad has to
    // be loaded first.
    if (video == nullptr || !video->IsRewardAdValid() || !isLoaded) {
        engine::Debug::Log(!isLoaded ? "等待广告加载完成" : "请先加载广告");
        return;
    }
    if (video->hasShown()) {
        engine::Debug::Log("广告已使用过或已过期，正在重新加载");
        return;
    }
    engine::Debug::Log("展示模板广告");
    video->ShowRewardVideoAd();
}

// ---- one load's events ----

namespace {
template <class F>
void With(const std::weak_ptr<GDTAdNative>& wrapper, F&& step) {
    // The locked pointer keeps the wrapper alive until step returns, even if a callback drops its
    // last other owner.
    if (std::shared_ptr<GDTAdNative> ad = wrapper.lock()) step(*ad);
}
}  // namespace

void GDTAdNative::RewardVideoAdListener::onAdLoaded() {
    With(gdtAd, [](GDTAdNative& ad) {
        // With no callback bound the flag stays untouched too, so bind AdLoaded before starting a
        // load.
        if (!ad.AdLoaded) return;
        // Set before the callback, so AdLoaded may call ShowRewardAd at once.
        isLoaded = true;
        ad.AdLoaded();
        Log("Developer onRewardedVideoAdLoaded------");
    });
}

void GDTAdNative::RewardVideoAdListener::onVideoCached() {
    With(gdtAd, [](GDTAdNative& ad) {
        if (!ad.AdCached) return;
        isLoaded = true;
        ad.AdCached();
        Log("Developer onRewardedVideoAdCached------");
    });
}

void GDTAdNative::RewardVideoAdListener::onShow() {
    With(gdtAd, [](GDTAdNative& ad) {
        if (!ad.AdShow) return;
        ad.AdShow(std::string(AD_PLATFORM), ad.mPlacementId_rewardvideo_all);
        Log("Developer onRewardedVideoAdShow------");
    });
}

void GDTAdNative::RewardVideoAdListener::onExpose() {
    With(gdtAd, [](GDTAdNative& ad) {
        if (!ad.AdExpose) return;
        ad.AdExpose();
        Log("Developer onRewardedVideoAdExpose------");
    });
}

void GDTAdNative::RewardVideoAdListener::onClick() {
    With(gdtAd, [](GDTAdNative& ad) {
        if (!ad.AdClicked) return;
        ad.AdClicked(std::string(AD_PLATFORM), ad.mPlacementId_rewardvideo_all);
        Log("Developer onRewardedVideoAdClicked------");
    });
}

void GDTAdNative::RewardVideoAdListener::onReward(const std::map<std::string, std::any>&) {
    With(gdtAd, [](GDTAdNative& ad) {
        if (!ad.AdOnReward) return;
        ad.AdOnReward();
        Log("Developer onRewardedVideoAdReward------");
    });
}

void GDTAdNative::RewardVideoAdListener::onVideoComplete() {
    With(gdtAd, [](GDTAdNative& ad) {
        if (!ad.AdComplete) return;
        ad.AdComplete();
        Log("Developer onRewardedVideoAdComplete------");
    });
}

void GDTAdNative::RewardVideoAdListener::onClose() {
    With(gdtAd, [](GDTAdNative& ad) {
        if (!ad.AdClose) return;
        // Cleared before the callback, so a flag set again by a load that AdClose starts is not
        // wiped afterwards.
        isLoaded = false;
        ad.AdClose();
        Log("Developer onRewardedVideoAdClose------");
    });
}

void GDTAdNative::RewardVideoAdListener::onError(int32_t errorCode, const std::string& errorMsg) {
    With(gdtAd, [&](GDTAdNative& ad) {
        if (!ad.AdError) return;
        isLoaded = false;
        ad.AdError(errorCode, errorMsg);
        Log("Developer onRewardedVideoAdError------ErrorCode:" + std::to_string(errorCode) +
            ", ErrorMsg: " + errorMsg);
    });
}

}  // namespace Veltrane::Ad::ADN
