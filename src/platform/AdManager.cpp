/*
 * Serves one rewarded-video request at a time. ShowRewardAd holds the caller's done in
 * showRewardCallback, then runs the step the derived manager put in showRewardCallbackNext, which
 * loads or plays a video. The bridge's events return through the lambdas set in Init: a cached
 * video may start playing, an exposure sets isRewardVerify, and a close or an error answers the
 * held request. TakeCallback empties the slot, so whichever of close, error, cancel, skip or newer
 * request comes first gives the one answer.
 */
#include "platform/AdManager.h"

#include "data/DailyMissionModel.h"
#include "data/IModelProxy.h"
#include "data/ProductModel.h"
#include "engine/core/Debug.h"
#include "engine/core/RunScope.h"
#include "engine/device/Permission.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/GameContext.h"
#include "platform/AdGameHost.h"
#include "platform/AnalyticsProxy.h"
#include "platform/GDTAdNative.h"
#include "platform/PlatformSeams.h"

namespace {

using Veltrane::Data::AnalyticsProxy;

// Built on the first call, so its users do not depend on the order of static initialization.
std::unique_ptr<AdManagerBase>& instance() {
    static std::unique_ptr<AdManagerBase> inst;
    return inst;
}

const engine::RunScope::Entry kInstEntry(
    "AdManagerBase.inst", [] { instance().reset(); }, [] { return instance() != nullptr; });

std::shared_ptr<IAdGameHost> Host() { return GameContext::TryRetrieve<IAdGameHost>(); }

int32_t PointValue(AdPoint point) { return static_cast<int32_t>(point); }

void SetPauseFlag(IPlatformAppState::PauseFlag flag) { CurrentPlatformAppState().SetPauseFlag(flag); }

// A step the manager hands to the game (the wait panel's close, the dialog's buttons) runs only while the
// manager that made it is still the run's.
template <class F>
std::function<void()> WhileAlive(AdManagerBase* manager, F&& step) {
    // The captured pointer is only compared before the step runs. The steps capture the manager
    // too, so running one after a reset would use a destroyed object.
    return [manager, step = std::forward<F>(step)] {
        if (instance().get() == manager) step();
    };
}

}  // namespace

namespace platform {
void ResetAdManager() { instance().reset(); }
}  // namespace platform

AdManagerBase& AdManagerBase::Inst() {
    // Init is not called here; LoadRewardAd calls it when the first video is needed.
    if (!instance()) instance() = std::make_unique<GDTAdManager>(true, true);
    return *instance();
}

bool AdManagerBase::IsNoAdsItemAvaliable() {
    auto product = GameContext::TryRetrieve<ProductModel>();
    return product != nullptr && product->IsNoAdsItemAvaliable();
}

AdManagerBase::Done AdManagerBase::TakeCallback() {
    Done taken = std::move(showRewardCallback);
    // A moved-from std::function has no guaranteed state, so the slot is emptied explicitly;
    // HoldsRequest and the next TakeCallback rely on it.
    showRewardCallback = nullptr;
    return taken;
}

void AdManagerBase::AdvanceWatchVideoMissions() {
    if (auto daily = GameContext::TryRetrieve<DailyMissionModel>()) daily->DailyMissionWatchAdVideo();
}

void AdManagerBase::CountCompletedVideo() {
    if (auto proxy = GameContext::TryRetrieve<IModelProxy>()) proxy->SetRVCompleteCount(proxy->RVCompleteCount() + 1);
}

void AdManagerBase::ShowRewardAd(AdPoint point, Done done) {
    // Decided per request: a card that runs out mid-run brings the videos back.
    isSkip = IsNoAdsItemAvaliable();
    if (isSkip) {
        // The request must be held before SkipCallback runs, because SkipRewardAd answers whatever
        // TakeCallback finds.
        ShowRewardAdNext(point, std::move(done));
        if (SkipCallback) SkipCallback();
        return;
    }
    // The question is put only while the stored flag is 0 and the permission is missing. The flag
    // becomes 1 only once a dialog was really shown, so with no host, or a dialog that was
    // refused, the next request tries again.
    if (engine::PlayerPrefs::GetInt(kLocationPermission, 0) == 0 &&
        !engine::Permission::HasUserAuthorizedPermission(engine::Permission::FineLocation)) {
        if (std::shared_ptr<IAdGameHost> host = Host()) {
            // Either button goes on with the request, once.
            auto pending = std::make_shared<Done>(std::move(done));
            // Both buttons share one pending done, and the first one used empties it, so a second
            // press finds nothing. Until then the request is not held: HoldsRequest does not see
            // it and curPoint keeps its earlier value. The result of the permission request is not
            // read; the video goes ahead either way.
            auto proceed = [this, point, pending](bool ask) {
                if (!*pending) return;
                if (ask) engine::Permission::RequestUserPermission(engine::Permission::FineLocation);
                Done request = std::move(*pending);
                *pending = nullptr;
                RunRequest(point, std::move(request));
            };
            if (host->ShowDialogView("location_permissions", WhileAlive(this, [proceed] { proceed(true); }),
                                     WhileAlive(this, [proceed] { proceed(false); }))) {
                engine::PlayerPrefs::SetInt(kLocationPermission, 1);
                return;
            }
            // No dialog was shown and neither button will run, so done is taken back for the
            // direct path below.
            done = std::move(*pending);
        }
    }
    RunRequest(point, std::move(done));
}

void AdManagerBase::RunRequest(AdPoint point, Done done) {
    ShowRewardAdNext(point, std::move(done));
    if (showRewardCallbackNext) showRewardCallbackNext();
}

void AdManagerBase::ShowRewardAdNext(AdPoint point, Done done) {
    // The request this one replaces gets its answer now; the load in flight serves the new one.
    if (Done replaced = TakeCallback()) replaced(false);
    curPoint = point;
    showRewardCallback = std::move(done);
    AnalyticsProxy::TrackAdVideoClick(PointValue(point));
    // Clears the mark of an earlier cancel, so a load still in flight may play for this request
    // when it finishes.
    isCanceled = false;
}

void AdManagerBase::CancelRewardAd() {
    Done held = TakeCallback();
    if (!held) return;
    held(false);
    isCanceled = true;
}

void AdManagerBase::SkipRewardAd() {
    Done held = TakeCallback();
    if (!held) return;
    // Cleared before the answer, because done may make a new request that sets its own point.
    curPoint = AdPoint::None;
    held(true);
    AdvanceWatchVideoMissions();
}

void AdManagerBase::OnRewardAdShow(const std::string&, const std::string&) {
    AnalyticsProxy::TrackAdVideoOffer(PointValue(curPoint));
}

void AdManagerBase::OnRewardAdClose() {
    AdvanceWatchVideoMissions();
    Veltrane::Data::FirebaseProxy::AnalyticsAdComplete();
}

// Runs when a video closes. An exposed video answers true, one closed without exposure false.
// Analytics reads curPoint and isRewardVerify, so both are reset only after it, and before done is
// called, which may start the next request.
void AdManagerBase::HandleReward() {
    Done held = TakeCallback();
    if (!held) {
        // A video whose request was cancelled while it played still gives the game its pause back.
        SetPauseFlag(IPlatformAppState::PauseFlag::None);
        return;
    }
    CountCompletedVideo();
    AnalyticsProxy::TrackAdVideoDone(PointValue(curPoint), isRewardVerify);
    SetPauseFlag(IPlatformAppState::PauseFlag::None);
    // Copied because the flag is reset before the answer goes out.
    const bool rewarded = isRewardVerify;
    curPoint = AdPoint::None;
    isRewardVerify = false;
    held(rewarded);
}

// CancelRewardAd leaves curPoint set, which is how a failure after a cancel still finds the point
// to report. With no point set, nothing is reported.
void AdManagerBase::HandleAdError(int32_t code, const std::string& message) {
    SetPauseFlag(IPlatformAppState::PauseFlag::None);
    Done held = TakeCallback();
    if (!held) {
        // A cancelled request's load: its answer is given, but the failure is still reported for its point.
        if (curPoint != AdPoint::None)
            AnalyticsProxy::TrackAdVideoError(PointValue(curPoint), std::to_string(code), message);
        curPoint = AdPoint::None;
        isRewardVerify = false;
        return;
    }
    CountCompletedVideo();
    AnalyticsProxy::TrackAdVideoError(PointValue(curPoint), std::to_string(code), message);
    curPoint = AdPoint::None;
    isRewardVerify = false;
    held(false);
}

// ---- the ad network's manager ----

GDTAdManager::~GDTAdManager() = default;

void GDTAdManager::Init() {
    // A second call would replace the bridge object along with any video it holds, so only the
    // first one does the work.
    if (gdtAd) return;
    gdtAd = std::make_shared<Veltrane::Ad::ADN::GDTAdNative>();
    gdtAd->AdLoaded = [this] { OnRewardAdLoaded(); };
    gdtAd->AdCached = [this] { OnRewardAdCached(); };
    gdtAd->AdShow = [this](const std::string& p, const std::string& id) { OnRewardAdShow(p, id); };
    // The reward is the exposure alone; the network's own reward and completion change nothing.
    gdtAd->AdExpose = [this] { isRewardVerify = true; };
    gdtAd->AdClicked = [this](const std::string& p, const std::string& id) { OnRewardAdClick(p, id); };
    gdtAd->AdClose = [this] { OnRewardAdClose(); };
    gdtAd->AdComplete = [this] { OnRewardAdComplete(); };
    gdtAd->AdError = [this](int32_t code, const std::string& message) { OnRewardAdError(code, message); };
    gdtAd->AdOnReward = [] {};
    if (isPreloadAd) PreLoadRewardAd();
}

void GDTAdManager::ShowRewardAd(AdPoint point, Done done) {
    // Both steps are set before the base method runs, since it may call either of them before it
    // returns. The second is rebuilt for each request because it captures the point.
    SkipCallback = [this] { SkipRewardAd(); };
    showRewardCallbackNext = [this, point] {
        AnalyticsProxy::TrackAdBtnClick(PointValue(point));
        LoadRewardAd();
    };
    AdManagerBase::ShowRewardAd(point, std::move(done));
}

void GDTAdManager::LoadRewardAd() {
    if (IsNoAdsItemAvaliable()) return;
    if (!gdtAd) Init();
    // Reset before a video can play, so that an exposure left from an earlier one does not earn
    // this reward.
    isRewardVerify = false;
    if (isLoading) {
        // The load in flight answers this request too.
        ShowAdIsNotLoaded();
        return;
    }
    if (gdtAd->hasReady()) {
        // The panel goes up before playback and its close action cancels the request.
        // OnRewardAdClose or OnRewardAdError takes the panel down.
        if (auto host = Host()) host->ShowLoading(WhileAlive(this, [this] { CancelRewardAd(); }));
        PlayRewardAd();
        return;
    }
    engine::Debug::Log("GDTAdManager_ShowLoading...");
    // Set before the bridge is called, so that an event arriving during the call can clear it and
    // the clearing lasts.
    isLoading = true;
    ShowAdIsNotLoaded();
    gdtAd->LoadRewardAd();
}

// With isForceWait the player waits behind the panel and the request stays held. Without it the
// player gets a tip and the request is answered false at once; the load still goes on, and the
// cancel makes its video wait for the next request.
void GDTAdManager::ShowAdIsNotLoaded() {
    if (isForceWait) {
        if (auto host = Host()) host->ShowLoading(WhileAlive(this, [this] { CancelRewardAd(); }));
        engine::Debug::Log(
            "GDTAdManager_ShowLoading, but not real load ad, it's just wait last loading ad reault...");
        return;
    }
    if (auto host = Host()) host->ShowTipsText("no_ad");
    AnalyticsProxy::TrackAdVideoNone(PointValue(curPoint));
    if (HoldsRequest()) CancelRewardAd();
}

void GDTAdManager::PlayRewardAd() {
    if (!gdtAd || !gdtAd->hasReady()) return;
    // Set before the video takes the screen; HandleReward and HandleAdError put it back to None.
    SetPauseFlag(IPlatformAppState::PauseFlag::Ad);
    gdtAd->ShowRewardAd();
}

void GDTAdManager::OnRewardAdLoaded() { AnalyticsProxy::TrackAdVideoSend(); }

void GDTAdManager::OnRewardAdCached() {
    // After a cancel the video is not played: it stays with the bridge, and the next request finds
    // it through hasReady and plays it without a new load.
    const bool wasCanceled = isCanceled;
    isLoading = false;
    if (!wasCanceled && isAutoplay) {
        PlayRewardAd();
    } else {
        engine::Debug::Log("GDTAdManager_OnRewardAdCached: was Canceled, wait for next show.");
    }
}

void GDTAdManager::OnRewardAdClose() {
    AdManagerBase::OnRewardAdClose();
    isLoading = false;
    engine::Debug::Log("GDTAdManager_HideLoading...");
    // The panel is hidden and isLoading cleared before HandleReward, because done may ask for
    // another video at once; hiding later would take down the panel of that new request.
    if (auto host = Host()) host->HideLoading();
    HandleReward();
    if (isPreloadAd) PreLoadRewardAd();
}

void GDTAdManager::OnRewardAdError(int32_t code, const std::string& message) {
    isLoading = false;
    isRewardVerify = false;
    // Hidden before the answer for the same reason as on a close: done may bring up a new panel.
    if (auto host = Host()) host->HideLoading();
    HandleAdError(code, message);
    if (auto host = Host()) host->ShowTipsText("no_ad");
}

void GDTAdManager::PreLoadRewardAd() {
    if (IsNoAdsItemAvaliable() || isLoading) return;
    if (!gdtAd) return;
    if (gdtAd->hasReady()) return;
    isRewardVerify = false;
    isCanceled = true;
    gdtAd->LoadRewardAd();
    isLoading = true;
}

// ---- no video at all ----

void NoAdManager::ShowRewardAd(AdPoint point, Done done) {
    showRewardCallbackNext = [this] {
        // Runs after the base method has stored the request, so the slot holds this request's
        // done.
        Done held = TakeCallback();
        if (!held) return;
        AnalyticsProxy::TrackAdVideoDone(PointValue(curPoint), true);
        curPoint = AdPoint::None;
        held(true);
        AdvanceWatchVideoMissions();
    };
    AdManagerBase::ShowRewardAd(point, std::move(done));
}
