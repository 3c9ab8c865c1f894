/*
 * Calls the analytics facade and checks what it leaves in the in-memory event log: which lines, in
 * which order and with which properties. Mark() remembers the end of the log and Since() and
 * Heads() return what came after it, so a test calls Mark() right before the calls it judges;
 * without that the view starts at the end of the set-up. The tests also read activeProxy, which
 * tells whether the player is new and holds the day's count of ad offers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/UserAttribute.h"
#include "data/VersionData.h"
#include "platform/AnalyticsFixture.h"
#include "support/ContextDouble.h"

namespace platformtest {
namespace {

using AnalyticsProxyTest = AnalyticsTest;

// The set-up of the facade in its order, for a first run and for the run after it: "NewUser" comes only
// for a player new on this device, always before "GameStart"; the registration time is sent (set once)
// every time.
TEST_F(AnalyticsProxyTest, PreInitThenInitSendTheirCallsInOrderAndTheNewUserEventOnlyOnTheFirstRun) {
    // Read once, before both runs, so the login line of the second run has to carry the same
    // player id as the first.
    const std::string player = UserAttribute::GetPlayerId();
    const std::string appId = Settings::Get(AnalyticsProxy::AppIdSetting);
    for (const bool firstRun : {true, false}) {
        SCOPED_TRACE(firstRun ? "first run" : "next run");
        // Starting the models again plays the next launch on the same device, where
        // IsLocalNewUser() must be false. Mark() comes after it, so lines logged by the start
        // itself are not counted.
        if (!firstRun) StartModels();
        ASSERT_EQ(activeProxy->IsLocalNewUser(), firstRun);
        Mark();
        AnalyticsProxy::PreInit();
        AnalyticsProxy::Init();
        std::vector<std::string> expected = {"sdk start",
                                             "sdk login " + player,
                                             "adnetwork reportDetectEvent gt_init_info",
                                             "sdk start",
                                             "sdk user_set",
                                             "sdk user_set_once",
                                             "sdk enable_auto_track",
                                             "sdk track NewUser",
                                             "sdk track GameStart",
                                             "sdk user_set",
                                             "adnetwork logAction START_APP",
                                             "adnetwork reportDetectEvent gt_log_in"};
        if (!firstRun) expected.erase(expected.begin() + 7);
        EXPECT_EQ(Heads(), expected);
        const std::vector<Logged> lines = Since();
        EXPECT_EQ(PropText(lines[2], "level"), "{\"int\":" + std::to_string(common->CurrLevel()) + "}");
        EXPECT_EQ(PropText(lines[6], "events"), "{\"int\":51}") << "app start, end, crash and install";
        EXPECT_EQ(PropText(lines[firstRun ? 9 : 8], "device_model"), "{\"text\":\"Arclane Headless Phone\"}");
        // The whole raw line is searched, so the app id is noticed in whichever field it turns up.
        for (const Logged& line : lines) EXPECT_EQ(line.raw.find(appId), std::string::npos) << line.raw;
    }
}

TEST_F(AnalyticsProxyTest, BaseUserPropertiesAreOneUserSetInTheirOrderThenTheRegistrationTimeSetOnce) {
    VersionData version;
    version.SetCurVersion("1.3.0");
    version.SetPrevVersion("1.2.9");
    version.SetInstallVersion("1.2.0");
    // The double is given the address of version, so version is declared first and, as locals go
    // in reverse order, outlives it.
    testsupport::ContextDouble<VersionData> versionReg(&version);
    UserAttribute::SetGameCenterUserId("G:1");
    AnalyticsProxy::SetBaseUserProperties();
    const std::vector<Logged> lines = Since();
    ASSERT_EQ(lines.size(), 2u);
    std::vector<std::string> keys;
    // boost::json::object iterates in insertion order, so this compares the order in which the
    // line wrote the properties, not just the set of keys.
    for (const auto& kv : lines[0].props) keys.emplace_back(kv.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"user_group", "channel_id", "device_id", "unique_player_id",
                                              "game_center_user_id", "game_center_legacy_id",
                                              "google_play_game_user_id", "remote_group", "config_code", "sdk_type",
                                              "app_ver", "app_prev_ver", "app_install_ver"}));
    // Builds the expected JSON without escaping, so it fits only values that hold no quotes,
    // backslashes or control characters.
    const auto text = [](const std::string& v) { return "{\"text\":\"" + v + "\"}"; };
    EXPECT_EQ(PropText(lines[0], "user_group"), "{\"int\":" + std::to_string(UserAttribute::GetGroup()) + "}");
    EXPECT_EQ(PropText(lines[0], "channel_id"), "{\"int\":14}");
    EXPECT_EQ(PropText(lines[0], "unique_player_id"), text(UserAttribute::GetPlayerId()));
    EXPECT_EQ(PropText(lines[0], "game_center_user_id"), text("G:1"));
    EXPECT_EQ(PropText(lines[0], "sdk_type"), text("Android"));
    EXPECT_EQ(PropText(lines[0], "app_ver"), text("1.3.0"));
    EXPECT_EQ(PropText(lines[0], "app_prev_ver"), text("1.2.9"));
    EXPECT_EQ(PropText(lines[0], "app_install_ver"), text("1.2.0"));
    EXPECT_EQ(lines[1].Head(), "sdk user_set_once");
    const std::string regist = PropText(lines[1], "regist_time");
    // The time is that of the run and can't be compared exactly. The prefix and the total length
    // check its form instead: 13 characters before the time, 19 for the time and 2 after it make
    // 34.
    EXPECT_EQ(regist.rfind("{\"datetime\":\"", 0), 0u) << regist;
    EXPECT_EQ(regist.size(), std::string("{\"datetime\":\"2026-12-29T14:02:01\"}").size()) << regist;
}

// Every ad report, as the screens and the ad manager call them: what it sends without the card, and
// nothing at all (not even the day's offer count) while the card runs.
TEST_F(AnalyticsProxyTest, AdReportsAreSilentWhileTheNoAdsCardRuns) {
    // One report call; sends lists its log heads in order for the pass without the card. The pass
    // with the card expects an empty list instead.
    struct Case {
        const char* name;
        std::function<void()> call;
        std::vector<std::string> sends;
    };
    const std::vector<Case> cases = {
        {"button show", [] { AnalyticsProxy::TrackAdBtnShow(3); }, {"adnetwork reportDetectEvent gt_ad_button_show"}},
        {"button click", [] { AnalyticsProxy::TrackAdBtnClick(3); },
         {"adnetwork reportDetectEvent gt_ad_button_click"}},
        {"video click", [] { AnalyticsProxy::TrackAdVideoClick(3); }, {"sdk track AdVideoClick"}},
        {"request", [] { AnalyticsProxy::TrackAdVideoRequest(); }, {"adnetwork reportDetectEvent gt_ad_request"}},
        {"send", [] { AnalyticsProxy::TrackAdVideoSend(); }, {"adnetwork reportDetectEvent gt_ad_send"}},
        {"offer", [] { AnalyticsProxy::TrackAdVideoOffer(3); },
         {"sdk track AdVideoOffer", "adnetwork reportDetectEvent gt_ad_show"}},
        {"none", [] { AnalyticsProxy::TrackAdVideoNone(3); }, {"sdk track AdVideoNone"}},
        {"done", [] { AnalyticsProxy::TrackAdVideoDone(3, true); },
         {"sdk track AdVideoDone", "adnetwork reportDetectEvent gt_ad_show_end"}},
        {"error", [] { AnalyticsProxy::TrackAdVideoError(3, "5004", "no fill"); }, {"sdk track AdVideoError"}},
    };
    // The order matters: the card is bought at the start of the second pass and not taken back, so
    // the pass without it has to come first.
    for (const bool card : {false, true}) {
        if (card) BuyNoAdsCard();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (card ? " with the card" : ""));
            // Taken anew for each case, because the count carries over from one case to the next.
            const int32_t offers = activeProxy->ShowRewardAdCountOneDay();
            Mark();
            c.call();
            EXPECT_EQ(Heads(), card ? std::vector<std::string>{} : c.sends);
            // Only TrackAdVideoOffer without the card moves the count, say from 0 to 1; with the
            // card it stays at 1. The case is found by its name, so renaming "offer" in the table
            // breaks this check.
            const bool counted = !card && std::string(c.name) == "offer";
            EXPECT_EQ(activeProxy->ShowRewardAdCountOneDay(), offers + (counted ? 1 : 0));
        }
    }
}

}  // namespace
}  // namespace platformtest
