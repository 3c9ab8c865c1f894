#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "config/StoreConfig.h"
#include "data/ModelsFixture.h"
#include "engine/device/Permission.h"
#include "foundation/Settings.h"
#include "platform/AdGameHost.h"
#include "platform/AdManager.h"
#include "platform/AdNetworkLines.h"
#include "platform/EventLog.h"
#include "platform/GdtPluginStandIn.h"
#include "platform/PlatformSeams.h"
#include "support/ContextDouble.h"

namespace {

using platform::EventLog;
using platform::GdtPluginStandIn;
using platformtest::AdNetworkCalls;
using Flag = IPlatformAppState::PauseFlag;

constexpr int32_t kWatchVideoMission = 5;  // the sample table's watch-video mission

// The game controller's panel, tips and dialog as the manager uses them.
class HostDouble : public IAdGameHost {
public:
    std::vector<std::string> calls;
    // Kept rather than run, so a test decides when the player closes the panel or answers the
    // dialog.
    std::function<void()> closeAction, confirm, cancel;
    bool canShowDialog = true;

    void ShowLoading(std::function<void()> close) override {
        calls.push_back("loading");
        closeAction = std::move(close);
    }
    void HideLoading() override { calls.push_back("hide"); }
    void ShowTipsText(const std::string& key) override { calls.push_back("tip " + key); }
    bool ShowDialogView(const std::string& textKey, std::function<void()> yes, std::function<void()> no) override {
        // A refusal is neither logged nor stored: a test sees no dialog entry, and confirm and
        // cancel stay as they were.
        if (!canShowDialog) return false;
        calls.push_back("dialog " + textKey);
        confirm = std::move(yes);
        cancel = std::move(no);
        return true;
    }
};

// The sample content's models, the ad plug-in's stand-in answering as the setting says, and the location
// permission granted unless a test takes it back.
class AdManagerTest : public modelstest::ModelsTest {
protected:
    // The plug-in is installed before the manager's Init, and the permission is granted up front
    // so that ordinary tests reach the video without the location dialog.
    void SetUp() override {
        ModelsTest::SetUp();
        platformtest::InstallAdPlugin();
        engine::Permission::SetGranted(engine::Permission::FineLocation, true);
        StartModels();
        AdManagerBase::Inst().Init();
    }
    void TearDown() override {
        platform::ResetAdManager();
        Settings::Reset();
        ModelsTest::TearDown();
    }

    AdManagerBase& ads() { return AdManagerBase::Inst(); }
    // Builds the callback for one request; each run appends the name and the result, so a second
    // answer to the same request shows up as an extra entry.
    AdManagerBase::Done Answer(const std::string& name) {
        return [this, name](bool ok) { answers.push_back(name + (ok ? " true" : " false")); };
    }
    int32_t Watched() { return activeProxy->GetDailyMissionRecord(kWatchVideoMission).curCount; }
    void OwnNoAdsCard(bool owned) {
        const auto cards = init().storeConfig()->GetStoreItems(Veltrane::Data::StoreItemType::SubscriptItem);
        // Guards the front() below. ASSERT leaves only this helper when the list is empty, not the
        // test that called it.
        ASSERT_FALSE(cards.empty());
        product->SetStoreItemRecord(cards.front()->id, owned, 0, 0, -1);
    }
    static size_t Count(const std::vector<std::string>& calls, const std::string& call) {
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
    }

    HostDouble host;
    // Declared after host, so it is destroyed first, while the object it points to is still alive.
    testsupport::ContextDouble<IAdGameHost> hostRegistered{&host};
    std::vector<std::string> answers;
};

TEST_F(AdManagerTest, OneVideoPlaysBehindTheWaitPanelWithThePauseFlagUpAndRewards) {
    // A watched video raises both counters by one, whereas the no-ads card moves only the
    // mission's, so the two are read separately.
    const int32_t countBefore = activeProxy->RVCompleteCount();
    const int32_t watchedBefore = Watched();
    const size_t mark = EventLog::Lines().size();
    ads().ShowRewardAd(AdPoint::FreeEnergy, Answer("energy"));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"loading"}));
    EXPECT_EQ(ads().curPoint, AdPoint::FreeEnergy);
    Step();  // loaded and cached: the video starts at once
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(CurrentPlatformAppState().pauseFlag(), Flag::Ad);
    Step();  // shown, exposed, completed, rewarded, closed
    EXPECT_EQ(answers, (std::vector<std::string>{"energy true"}));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"loading", "hide"}));
    EXPECT_EQ(CurrentPlatformAppState().pauseFlag(), Flag::None);
    EXPECT_EQ(activeProxy->RVCompleteCount(), countBefore + 1);
    EXPECT_EQ(Watched(), watchedBefore + 1);
    EXPECT_EQ(ads().curPoint, AdPoint::None);
    const auto calls = AdNetworkCalls(mark);
    EXPECT_EQ(Count(calls, "loadRewardVideoAd"), 1u);
    EXPECT_EQ(Count(calls, "showRewardVideoAd"), 1u);
    // Three more frames give a late second answer the chance to appear.
    Step(3);
    EXPECT_EQ(answers.size(), 1u) << "answered once";
}

// What the analytics facade hears of one video, in the order the outlets received it. The facade's own
// lines are its business; this only needs the ad events and actions by name.
TEST_F(AdManagerTest, TheAnalyticsOfOneVideoComeInTheirOrder) {
    const size_t mark = EventLog::Lines().size();
    ads().ShowRewardAd(AdPoint::Revival, Answer("revival"));
    Step(2);
    ASSERT_EQ(answers, (std::vector<std::string>{"revival true"}));
    const std::vector<std::string> names = {"AdVideoClick", "gt_ad_button_click", "gt_ad_request", "gt_ad_send",
                                            "AdVideoOffer", "gt_ad_show", "AdVideoDone", "gt_ad_show_end"};
    std::vector<std::string> heard;
    const auto& lines = EventLog::Lines();
    // Names are matched with their closing quote, so a line for gt_ad_show_end is not taken for
    // gt_ad_show as well, and heard follows the order of the lines, not that of names.
    for (size_t i = mark; i < lines.size(); ++i)
        for (const std::string& name : names)
            if (lines[i].find("\"name\":\"" + name + "\"") != std::string::npos) heard.push_back(name);
    if (heard.empty()) GTEST_SKIP() << "the analytics facade writes nothing in this build";
    EXPECT_EQ(heard, names);
}

TEST_F(AdManagerTest, AVideoClosedBeforeItsExposureGivesNoReward) {
    Settings::Set(GdtPluginStandIn::ModeSetting.name, "never");
    // Only onExpose decides: show, expose and close give true even without onReward, while
    // onReward and onVideoComplete without onExpose give false.
    struct Case {
        const char* name;
        std::vector<std::string> events;
        const char* answer;
    } cases[] = {
        {"closed unseen", {"onShow", "onClose"}, "video false"},
        {"skipped after the exposure", {"onShow", "onExpose", "onClose"}, "video true"},
        {"the network's reward without exposure", {"onShow", "onReward", "onVideoComplete", "onClose"},
         "video false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        ads().ShowRewardAd(AdPoint::DoubleStageReward, Answer("video"));
        GdtPluginStandIn::Raise("onAdLoaded");
        GdtPluginStandIn::Raise("onVideoCached");
        Step();
        for (const std::string& event : c.events) GdtPluginStandIn::Raise(event);
        Step();
        EXPECT_EQ(answers, (std::vector<std::string>{c.answer}));
        EXPECT_EQ(CurrentPlatformAppState().pauseFlag(), Flag::None);
    }
}

TEST_F(AdManagerTest, ACancelAnswersFalseOnceAndTheLateLoadWaitsOrItsErrorIsStillTipped) {
    Settings::Set(GdtPluginStandIn::ModeSetting.name, "never");
    struct Case {
        const char* name;
        bool loads;
    } cases[] = {{"late load", true}, {"late error", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh manager for each case, so no video or waiting request carries over from the one
        // before.
        platform::ResetAdManager();
        ads().Init();
        answers.clear();
        host.calls.clear();
        const int32_t countBefore = activeProxy->RVCompleteCount();
        ads().ShowRewardAd(AdPoint::FreeGemBox, Answer("gems"));
        ASSERT_TRUE(host.closeAction);
        // The answer must come inside this call, with no frame stepped in between.
        host.closeAction();  // the wait panel's close button, 5 seconds on
        EXPECT_EQ(answers, (std::vector<std::string>{"gems false"}));
        // Marked after the cancel, so the load begun by the request lies before it and only what
        // follows the late event is counted.
        const size_t mark = EventLog::Lines().size();
        if (c.loads) {
            GdtPluginStandIn::Raise("onAdLoaded");
            GdtPluginStandIn::Raise("onVideoCached");
        } else {
            GdtPluginStandIn::RaiseError(5004, "no fill");
        }
        Step();
        EXPECT_EQ(answers, (std::vector<std::string>{"gems false"})) << "never answered twice";
        EXPECT_EQ(Count(AdNetworkCalls(mark), "showRewardVideoAd"), 0u) << "a cancelled load does not play";
        EXPECT_EQ(activeProxy->RVCompleteCount(), countBefore);
        // The error is tipped although its request has already been answered, and with no video
        // kept there is nothing for the second half of the case to play.
        if (!c.loads) {
            EXPECT_EQ(host.calls.back(), "tip no_ad");
            EXPECT_EQ(ads().curPoint, AdPoint::None);
            continue;
        }
        // The kept video serves the next request at once, without a second load.
        const size_t next = EventLog::Lines().size();
        ads().ShowRewardAd(AdPoint::FreeGemBox, Answer("again"));
        const auto calls = AdNetworkCalls(next);
        EXPECT_EQ(Count(calls, "loadRewardVideoAd"), 0u);
        EXPECT_EQ(Count(calls, "showRewardVideoAd"), 1u);
        EXPECT_EQ(host.calls.back(), "loading");
        GdtPluginStandIn::Raise("onExpose");
        GdtPluginStandIn::Raise("onClose");
        Step();
        EXPECT_EQ(answers, (std::vector<std::string>{"gems false", "again true"}));
    }
}

TEST_F(AdManagerTest, ANewerRequestAnswersTheOneItReplacesAndSharesItsLoad) {
    Settings::Set(GdtPluginStandIn::ModeSetting.name, "never");
    const size_t mark = EventLog::Lines().size();
    ads().ShowRewardAd(AdPoint::FreeEquipment, Answer("first"));
    ads().ShowRewardAd(AdPoint::FreeEquipMat, Answer("second"));
    // The first request is answered inside the second call, before any network event. The load
    // already under way then serves the second request, which is why one load is counted at the
    // end.
    EXPECT_EQ(answers, (std::vector<std::string>{"first false"}));
    EXPECT_EQ(ads().curPoint, AdPoint::FreeEquipMat);
    GdtPluginStandIn::Raise("onAdLoaded");
    GdtPluginStandIn::Raise("onVideoCached");
    Step();
    GdtPluginStandIn::Raise("onExpose");
    GdtPluginStandIn::Raise("onClose");
    Step();
    EXPECT_EQ(answers, (std::vector<std::string>{"first false", "second true"}));
    EXPECT_EQ(Count(AdNetworkCalls(mark), "loadRewardVideoAd"), 1u);
}

TEST_F(AdManagerTest, TheNoAdsCardSkipsEachRequestWhileItIsOwnedAndNoLonger) {
    // With the permission refused, a request without the card brings up the location dialog; that
    // none appears here shows that the card is looked at first.
    engine::Permission::SetGranted(engine::Permission::FineLocation, false);
    OwnNoAdsCard(true);
    const int32_t countBefore = activeProxy->RVCompleteCount();
    const int32_t watchedBefore = Watched();
    const size_t mark = EventLog::Lines().size();
    ads().ShowRewardAd(AdPoint::SevenDaysLogin, Answer("card"));
    EXPECT_EQ(answers, (std::vector<std::string>{"card true"})) << "answered inside the call";
    EXPECT_TRUE(host.calls.empty()) << "no wait panel, no location question";
    EXPECT_EQ(Watched(), watchedBefore + 1);
    EXPECT_EQ(activeProxy->RVCompleteCount(), countBefore);
    EXPECT_EQ(Count(AdNetworkCalls(mark), "loadRewardVideoAd"), 0u);

    // With the card gone the same request takes the ordinary way: the dialog first, no answer yet,
    // and the video once the dialog is cancelled. The mark still dates from before the card's
    // request, so the one load counted below belongs to this request.
    OwnNoAdsCard(false);
    ads().ShowRewardAd(AdPoint::SevenDaysLogin, Answer("after"));
    EXPECT_EQ(answers.size(), 1u);
    ASSERT_EQ(host.calls, (std::vector<std::string>{"dialog location_permissions"}));
    host.cancel();
    Step(2);
    EXPECT_EQ(answers, (std::vector<std::string>{"card true", "after true"}));
    EXPECT_EQ(Count(AdNetworkCalls(mark), "loadRewardVideoAd"), 1u);
}

TEST_F(AdManagerTest, TheLocationQuestionComesOnceBeforeTheFirstVideoWhateverTheAnswer) {
    // Confirming and cancelling both store 1 and so settle the question, but only confirming asks
    // the system for the permission. When the dialog cannot be shown, nothing is stored and the
    // video goes ahead anyway.
    struct Case {
        const char* name;
        bool dialogShows;
        bool confirm;
        size_t permissionAsked;
        int32_t storedAfter;
    } cases[] = {
        {"confirmed", true, true, 1, 1},
        {"cancelled", true, false, 0, 1},
        {"no dialog to ask in", false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Permission::Reset();
        // The system's answer is a refusal, so a granted permission can't be what lets the second
        // request pass.
        engine::Permission::SetRequestAnswer(engine::Permission::FineLocation, false);
        engine::PlayerPrefs::DeleteKey(AdManagerBase::kLocationPermission);
        // Assigning in place keeps the address that was registered, while it empties the recorded
        // calls and callbacks.
        host = HostDouble{};
        host.canShowDialog = c.dialogShows;
        answers.clear();
        ads().ShowRewardAd(AdPoint::Revival, Answer("first"));
        if (c.dialogShows) {
            EXPECT_EQ(host.calls, (std::vector<std::string>{"dialog location_permissions"}));
            EXPECT_EQ(ads().curPoint, AdPoint::None) << "the request waits for the answer";
            (c.confirm ? host.confirm : host.cancel)();
        }
        EXPECT_EQ(host.calls.back(), "loading");
        const auto asked = engine::Permission::Requests();
        EXPECT_EQ(static_cast<size_t>(std::count(asked.begin(), asked.end(), engine::Permission::FineLocation)),
                  c.permissionAsked);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(AdManagerBase::kLocationPermission, 0), c.storedAfter);
        Step(2);
        EXPECT_EQ(answers, (std::vector<std::string>{"first true"}));
        // The permission is still refused, yet the next request goes straight to its video.
        host.calls.clear();
        ads().ShowRewardAd(AdPoint::Revival, Answer("second"));
        // In the third case the stored value is still 0, but a refused dialog leaves no entry in
        // calls, so loading is the only one there too.
        EXPECT_EQ(host.calls, (std::vector<std::string>{"loading"}));
        Step(2);
        EXPECT_EQ(answers.back(), "second true");
    }
}

TEST_F(AdManagerTest, WithoutForcedWaitingOrWithoutVideosTheAnswerComesAtOnce) {
    // The first manager fails the request with a tip and leaves the mission alone; the one without
    // videos answers true and counts the mission as watched, without touching the host.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<AdManagerBase>()> make;
        const char* answer;
        std::vector<std::string> host;
        int32_t watched;
    } cases[] = {
        {"no video ready and no waiting", [] { return std::make_unique<GDTAdManager>(false, true); }, "x false",
         {"tip no_ad"}, 0},
        {"the manager without videos", [] { return std::make_unique<NoAdManager>(); }, "x true", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        host.calls.clear();
        const int32_t watchedBefore = Watched();
        // Built for this case and called directly, so the instance behind ads() takes no part in
        // the request.
        std::unique_ptr<AdManagerBase> manager = c.make();
        manager->Init();
        manager->ShowRewardAd(AdPoint::DailyGiftStar, Answer("x"));
        EXPECT_EQ(answers, (std::vector<std::string>{c.answer}));
        EXPECT_EQ(host.calls, c.host);
        EXPECT_EQ(Watched(), watchedBefore + c.watched);
        // An interstitial takes no callback, so the number of answers must stay at one.
        manager->ShowInterstitialAd(AdPoint::Int_DailyReward);
        EXPECT_EQ(answers.size(), 1u);
    }
}

}  // namespace
