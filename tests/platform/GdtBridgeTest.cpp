#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/android/FakeJava.h"
#include "engine/device/Permission.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/GlobalEventDetector.h"
#include "foundation/Settings.h"
#include "platform/AdNative.h"
#include "platform/AdNetworkLines.h"
#include "platform/EventLog.h"
#include "platform/GDTAdNative.h"
#include "platform/GdtPluginStandIn.h"
#include "platform/GdtSdk.h"
#include "platform/PlatformSeams.h"
#include "support/EngineFixture.h"

namespace {

using Brenlow::GDT::SDK;
using platformtest::AdNetworkCalls;
using platform::EventLog;
using platform::GdtPluginStandIn;
using Veltrane::Ad::ADN::GDTAdNative;

// Serves both as the permission's name and as the PlayerPrefs key that remembers it was asked for;
// the value 1 under this key means asked.
constexpr const char* kPhoneState = "android.permission.READ_PHONE_STATE";

// The ad plug-in's stand-in on a fresh bridge, the event log kept in memory only.
class GdtBridgeTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platformtest::InstallAdPlugin();
    }
    void TearDown() override {
        Settings::Reset();
        EngineTest::TearDown();
    }

    // Counts how often the permission occurs in the recorded requests. The record accumulates
    // until Permission::Reset(), so two starts that both asked would give 2.
    static size_t Requests(const char* permission) {
        const auto asked = engine::Permission::Requests();
        return static_cast<size_t>(std::count(asked.begin(), asked.end(), permission));
    }
};

// A start asks only if the permission is not granted and no marker is stored. The three rows cover
// both conditions failing to hold one at a time, plus the case where the request goes out.
TEST_F(GdtBridgeTest, ThePhoneStatePermissionIsAskedAtMostOncePerInstallation) {
    struct Case {
        const char* name;
        bool granted;
        int32_t storedBefore;
        size_t asked;
    } cases[] = {
        {"first start without the permission", false, 0, 1},
        {"permission granted already", true, 0, 0},
        {"asked on an earlier start", false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the request record and the stored marker are cleared for each row; otherwise the
        // marker written by the first row would suppress requests in later ones.
        engine::Permission::Reset();
        engine::PlayerPrefs::DeleteAll();
        engine::Permission::SetGranted(kPhoneState, c.granted);
        // The answer is a refusal, so on the second start only the stored marker can hold back the
        // request, not a permission granted in the meantime.
        engine::Permission::SetRequestAnswer(kPhoneState, false);
        // Zero stands for a key that was not written at all, as on a new installation.
        if (c.storedBefore != 0) engine::PlayerPrefs::SetInt(kPhoneState, c.storedBefore);
        SDK::Init("1", "2", "k");
        EXPECT_EQ(Requests(kPhoneState), c.asked);
        // Refused or not, a later start never asks again.
        SDK::Init("1", "2", "k");
        EXPECT_EQ(Requests(kPhoneState), c.asked);
        // The marker is checked only where the permission was missing; nothing is claimed about it
        // when the permission was already granted.
        if (!c.granted) {
            EXPECT_EQ(engine::PlayerPrefs::GetInt(kPhoneState, 0), 1);
        }
    }
    // Three rows with two starts each give 6: the plug-in is initialised on every start, whether
    // or not the permission was asked for, granted or refused.
    EXPECT_EQ(GdtPluginStandIn::InitCount(), 6);
}

// The app start is reported per living video object, not per app. With two objects one resume
// gives two START_APP lines, and after one is destroyed the next resume gives one.
TEST_F(GdtBridgeTest, EveryVideoObjectReportsTheAppStartOnEachResumeAlsoWhileAVideoPlays) {
    GlobalEventDetector::Init();
    auto first = SDK::CreateAdNative();
    auto second = SDK::CreateAdNative();
    ASSERT_TRUE(first && second);
    // Marks the coming pause as caused by an ad; the report is still expected on the resume.
    CurrentPlatformAppState().SetPauseFlag(IPlatformAppState::PauseFlag::Ad);
    // The line count so far is the starting point for AdNetworkCalls, so the calls made while
    // creating the objects do not enter the comparison.
    const size_t mark = EventLog::Lines().size();
    engine().SendApplicationPause(true);
    engine().SendApplicationPause(false);
    EXPECT_EQ(AdNetworkCalls(mark), (std::vector<std::string>{"logAction START_APP", "logAction START_APP"}));
    second.reset();
    const size_t again = EventLog::Lines().size();
    engine().SendApplicationPause(true);
    engine().SendApplicationPause(false);
    EXPECT_EQ(AdNetworkCalls(again), (std::vector<std::string>{"logAction START_APP"}));
    // Set back by hand, since this fixture's own TearDown resets only Settings.
    CurrentPlatformAppState().SetPauseFlag(IPlatformAppState::PauseFlag::None);
}

// The rows depend on their order, because isLoaded is static and carries over from row to row.
// onClose sets it to false, so the true after onVideoCached proves that this event sets it again,
// and the following rows show that showing, clicking and rewarding leave it alone.
TEST_F(GdtBridgeTest, TheWrapperRaisesEachEventOnTheMainThreadWithItsLogLine) {
    Settings::Set(GdtPluginStandIn::ModeSetting.name, "never");
    auto ad = std::make_shared<GDTAdNative>();
    std::vector<std::string> raised;
    ad->AdLoaded = [&] { raised.push_back("loaded"); };
    ad->AdCached = [&] { raised.push_back("cached"); };
    // The id is reduced to a word by comparing it with the configured placement, so the expected
    // texts in the table need no id.
    ad->AdShow = [&](const std::string& p, const std::string& id) {
        raised.push_back("show " + p + (id == GDTAdNative::REWARD_AD_ID() ? " placement" : " other"));
    };
    ad->AdExpose = [&] { raised.push_back("expose"); };
    ad->AdClicked = [&](const std::string& p, const std::string&) { raised.push_back("clicked " + p); };
    ad->AdClose = [&] { raised.push_back("close"); };
    ad->AdComplete = [&] { raised.push_back("complete"); };
    ad->AdError = [&](int32_t code, const std::string& msg) {
        raised.push_back("error " + std::to_string(code) + " " + msg);
    };
    ad->AdOnReward = [&] { raised.push_back("reward"); };
    ad->LoadRewardAd();
    // The load is what hands a listener to the plug-in; without one there would be nothing to
    // raise events on.
    ASSERT_NE(GdtPluginStandIn::LastListener(), nullptr);

    struct Case {
        const char* method;
        const char* raised;
        const char* logText;
        bool loadedAfter;
        const char* alsoLogged = nullptr;
    } cases[] = {
        {"onAdLoaded", "loaded", "GDT_Developer onRewardedVideoAdLoaded------", true},
        {"onClose", "close", "GDT_Developer onRewardedVideoAdClose------", false},
        {"onVideoCached", "cached", "GDT_Developer onRewardedVideoAdCached------", true},
        {"onShow", "show gdt placement", "GDT_Developer onRewardedVideoAdShow------", true},
        {"onExpose", "expose", "GDT_Developer onRewardedVideoAdExpose------", true},
        {"onClick", "clicked gdt", "GDT_Developer onRewardedVideoAdClicked------", true},
        // The reward's own text is logged as it arrives; what the game gets is an empty map.
        {"onReward", "reward", "GDT_Developer onRewardedVideoAdReward------", true, "GDT_onReward: {}"},
        {"onVideoComplete", "complete", "GDT_Developer onRewardedVideoAdComplete------", true},
        {"onError", "error 6000 no fill", "GDT_Developer onRewardedVideoAdError------ErrorCode:6000, ErrorMsg: no fill",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        raised.clear();
        log().Clear();
        // onError carries a code and a message, so it needs its own call, while the other events
        // are raised by name alone.
        if (std::string(c.method) == "onError")
            GdtPluginStandIn::RaiseError(6000, "no fill");
        else
            GdtPluginStandIn::Raise(c.method);
        EXPECT_TRUE(raised.empty()) << "the plug-in's thread only queues";
        // Runs the main thread's queue, where the callback, the log line and the change to
        // isLoaded are expected.
        Step();
        EXPECT_EQ(raised, (std::vector<std::string>{c.raised}));
        EXPECT_TRUE(log().Contains(c.logText));
        if (c.alsoLogged != nullptr) {
            EXPECT_TRUE(log().Contains(c.alsoLogged));
        }
        EXPECT_EQ(GDTAdNative::isLoaded, c.loadedAfter);
    }

    // An event with no bound callback does nothing, not even its line.
    ad->AdShow = nullptr;
    log().Clear();
    GdtPluginStandIn::Raise("onShow");
    Step();
    EXPECT_FALSE(log().Contains("onRewardedVideoAdShow"));
    // Nor does one that arrives after its wrapper has gone.
    ad.reset();
    GdtPluginStandIn::Raise("onVideoCached");
    Step();
    // AdCached was bound until the wrapper was destroyed, so the silence here comes from the
    // missing wrapper and not from a missing callback.
    EXPECT_FALSE(log().Contains("onRewardedVideoAdCached"));
}

TEST_F(GdtBridgeTest, ShowingWaitsForALoadedVideoAndNeverShowsOneTwice) {
    Settings::Set(GdtPluginStandIn::ModeSetting.name, "never");
    auto ad = std::make_shared<GDTAdNative>();
    // An event without a callback is dropped whole, so an empty one is bound to let onVideoCached
    // take effect and make the ad ready.
    ad->AdCached = [] {};
    ad->LoadRewardAd();
    ad->ShowRewardAd();
    // The text says that the wrapper is waiting for the ad to finish loading: a show request that
    // comes too early is put off.
    EXPECT_TRUE(log().Contains("等待广告加载完成"));
    GdtPluginStandIn::Raise("onVideoCached");
    Step();
    ASSERT_TRUE(ad->hasReady());
    size_t mark = EventLog::Lines().size();
    ad->ShowRewardAd();
    EXPECT_TRUE(log().Contains("展示模板广告"));
    auto calls = AdNetworkCalls(mark);
    // Counted instead of comparing the whole list, because a show may also send reports through
    // the same plug-in.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "showRewardVideoAd"), 1);
    // Showing uses the video up at once, before a close event arrives.
    EXPECT_FALSE(ad->hasReady());
    mark = EventLog::Lines().size();
    ad->ShowRewardAd();
    // The text says that the ad was used or has expired and is being loaded again, so a second
    // show turns into a new load.
    EXPECT_TRUE(log().Contains("广告已使用过或已过期，正在重新加载"));
    calls = AdNetworkCalls(mark);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "showRewardVideoAd"), 0);
}

TEST_F(GdtBridgeTest, ThePluginHearsEveryCallInOrderButNeverAnIdOrTheKey) {
    const std::vector<std::pair<const char*, const char*>> secrets = {
        {GDTAdNative::AppIdSetting.name.data(), "9100000017"},
        {GDTAdNative::UserActionSetIdSetting.name.data(), "9200000028"},
        {GDTAdNative::ActionKeySetting.name.data(), "0123456789abcdef0123456789abcdef"},
        {GDTAdNative::RewardAdIdSetting.name.data(), "9300000039"},
    };
    // The values must be stored before the wrapper is constructed, because construction already
    // initialises the SDK with them.
    for (const auto& [name, value] : secrets) Settings::Set(name, value);
    Settings::Set(GdtPluginStandIn::ModeSetting.name, "never");
    auto ad = std::make_shared<GDTAdNative>();
    ad->LoadRewardAd();
    // Only the level, 12, is expected among the logged properties; the arguments of -1 leave no
    // entry there.
    SDK::ReportDetectEvent("gt_ad_request", 12, -1, -1, -1, -1, -1);
    SDK::LogAction("gt_guide", 3);
    SDK::ReportAppStart();
    // The load reports its ad request through the analytics facade, then come the direct calls.
    EXPECT_EQ(AdNetworkCalls(), (std::vector<std::string>{"getInstance", "InitSDK", "createAdNative", "loadRewardVideoAd",
                                                      "reportDetectEvent gt_ad_request",
                                                      "reportDetectEvent gt_ad_request", "logAction gt_guide",
                                                      "logAction START_APP"}));
    const auto& lines = EventLog::Lines();
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) {
                               return l.find("\"gt_ad_request\",\"props\":{\"level\":{\"int\":12}}") != std::string::npos;
                           }),
              lines.end());
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) {
                               return l.find("\"gt_guide\",\"props\":{\"value\":{\"int\":3}}") != std::string::npos;
                           }),
              lines.end());
    // The plug-in got the ids; no line of the event log or the game's log holds one.
    const auto initCall = engine::AndroidJava::Calls();
    // The key is the fourth argument of InitSDK. Finding it there shows that it was really used,
    // so its absence from the logs below means something.
    EXPECT_TRUE(std::any_of(initCall.begin(), initCall.end(), [](const engine::JavaCallRecord& r) {
        return r.method == "InitSDK" && r.args.size() == 4 && std::get<std::string>(r.args[3]) ==
                                                                     "0123456789abcdef0123456789abcdef";
    }));
    for (const auto& [name, value] : secrets) {
        for (const std::string& line : lines) EXPECT_EQ(line.find(value), std::string::npos) << name;
        EXPECT_FALSE(log().Contains(value)) << name;
    }
}

TEST_F(GdtBridgeTest, AMissingPluginIsLoggedAndCostsOnlyItsCalls) {
    // Removes the plug-in that SetUp installed, so even the constructor's InitSDK call has no
    // class to reach.
    engine::AndroidJava::Reset();
    auto ad = std::make_shared<GDTAdNative>();
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "[GDT] InitSDK failed"));
    ad->LoadRewardAd();
    // With no native object created, loading leaves a null pointer, readiness stays false and the
    // show request below must return without using it.
    EXPECT_EQ(ad->adNative(), nullptr);
    EXPECT_FALSE(ad->hasReady());
    ad->ShowRewardAd();
    SDK::ReportAppStart();
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "[GDT] logAction failed"));
}

}  // namespace
