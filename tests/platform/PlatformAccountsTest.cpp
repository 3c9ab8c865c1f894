/*
 * Checks how the platform controllers compare a stored identity with the one they log in with, and
 * which addresses they open for the store and the review page. UserAttribute holds the stored
 * identity and the controller holds the ready one; LoginToPlatform compares the two, answers with
 * a code and may wipe the saved data. RevertUserId and RebindUserId work on what an earlier login
 * left in the controller, so they come after it. Opened addresses pile up in
 * Application::openedURLs, and the tests look only at what was added since their last count.
 * PlatformController::Inst gives the controller in place, which SetInst exchanges.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AccountFixture.h"
#include "config/GameConst.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "foundation/GameContext.h"
#include "platform/AppleAuthController.h"
#include "platform/GooglePlayController.h"
#include "platform/IOSController.h"
#include "platform/PCController.h"
#include "platform/PackageManagerStandIn.h"
#include "platform/PlatformAccountSeam.h"
#include "platform/PlatformSeams.h"
#include "platform/QuillonController.h"
#include "platform/TapTapController.h"

namespace platform_test {
namespace {

using namespace Tarvolin::PlatformContorller;
using platform::PackageManagerStandIn;

// Both settings are in place before the login, which reads them to pick the platform to act as and
// whether the sign-in succeeds.
std::shared_ptr<PCController> PC(PCController::TestPlatform platform, bool authSuccess = true) {
    auto pc = std::make_shared<PCController>();
    pc->testPlatform = platform;
    pc->authSuccess = authSuccess;
    return pc;
}

// Leaves the state of a player who signed in before: both ids stored and the tourist flag off. The
// refused case depends on that flag, as it must see the login turn it back on.
void StoreGameCenter(const std::string& id, const std::string& legacy) {
    UserAttribute::SetGameCenterUserId(id);
    UserAttribute::SetGameCenterLegacyId(legacy);
    UserAttribute::SetIsTourist(false);
}

class PlatformAccountsTest : public AccountTest {};

TEST_F(PlatformAccountsTest, EachControllerAnswersItsCodeOverStoredAndReadyIdentities) {
    using TP = PCController::TestPlatform;
    struct Case {
        std::string name;
        std::function<std::shared_ptr<PlatformController>()> make;
        std::function<void()> store;
        // 0 means no account was stored to compare with, 1 the same account, 2 a different one,
        // and -1 a refused sign-in.
        int32_t code;
        // The state expected after the login. The saved data is wiped only along with code 2; a
        // refusal leaves it alone.
        bool tourist, refuse, wiped;
        // The id that was stored before the login. It stays empty when nothing was stored and also
        // when the sign-in was refused, even though an account is kept then.
        std::string oldUserId;
    };
    const auto nothing = [] {};
    // For Game Center the legacy id decides: stored id "999" with the matching legacy id is still
    // the same account (1), while "999" with "legacy_999" is another one (2) and costs the saved
    // data. Google Play compares the id itself. The first row stores a refusal to show that a
    // login clears it.
    const std::vector<Case> cases = {
        {"quillon, nothing stored", [] { return std::make_shared<QuillonController>(); },
         [] { UserAttribute::SetIsRefuseLogin(true); }, 0, true, false, false, ""},
        {"quillon, a stored open id", [] { return std::make_shared<QuillonController>(); },
         [] { UserAttribute::SetWxOpenId("wx-A"); }, 1, false, false, false, "wx-A"},
        {"quillon, a ready open id keeps the tourist flag",
         [] {
             auto q = std::make_shared<QuillonController>();
             q->SetWxOpenId("wx-R");
             return q;
         },
         nothing, 1, true, false, false, ""},
        {"pc wx, a stored open id", [] { return PC(TP::Wx); }, [] { UserAttribute::SetWxOpenId("wx-A"); }, 1,
         false, false, false, "wx-A"},
        {"pc ios, nothing stored", [] { return PC(TP::IOS); }, nothing, 0, false, false, false, ""},
        {"pc ios, another id with the same legacy id", [] { return PC(TP::IOS); },
         [] { StoreGameCenter("999", PCController::kTestLegacyId); }, 1, false, false, false, "999"},
        {"pc ios, another account", [] { return PC(TP::IOS); }, [] { StoreGameCenter("999", "legacy_999"); }, 2,
         false, false, true, "999"},
        {"pc ios refused with an account kept", [] { return PC(TP::IOS, false); },
         [] { StoreGameCenter(PCController::kTestUserId, PCController::kTestLegacyId); }, -1, true, true, false,
         ""},
        {"pc google, the same id", [] { return PC(TP::GooglePlay); },
         [] { UserAttribute::SetGooglePlayGameUserId(PCController::kTestUserId); }, 1, false, false, false,
         PCController::kTestUserId},
        {"pc google, another id", [] { return PC(TP::GooglePlay); },
         [] { UserAttribute::SetGooglePlayGameUserId("555"); }, 2, false, false, true, "555"},
        {"pc none", [] { return PC(TP::None); }, nothing, 0, true, false, false, ""},
        {"taptap", [] { return std::make_shared<TapTapController>(); }, nothing, 0, true, false, false, ""},
        {"google play", [] { return std::make_shared<GooglePlayController>(); }, nothing, 0, true, false, false,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows must not inherit an account from one another: an id left by the row before would
        // turn a 0 into a 1 or a 2.
        engine::PlayerPrefs::DeleteAll();
        UserAttribute::Reset();
        // A value unrelated to any account, stored before the login so that a wipe can be noticed
        // by its loss.
        engine::PlayerPrefs::SetString(kMarkerKey, "kept");
        // The identity has to be stored before the login, since the login compares against it and
        // then replaces it.
        c.store();
        auto controller = c.make();
        // Kept as a list so that a callback that never fires, or fires twice, fails the comparison
        // as well.
        std::vector<int32_t> answers;
        controller->LoginToPlatform([&](int32_t code) { answers.push_back(code); });
        EXPECT_EQ(answers, std::vector<int32_t>{c.code});
        EXPECT_EQ(UserAttribute::IsTourist(), c.tourist);
        EXPECT_EQ(UserAttribute::IsRefuseLogin(), c.refuse);
        EXPECT_EQ(Wiped(), c.wiped);
        EXPECT_EQ(controller->oldUserId, c.oldUserId);
    }
}

TEST_F(PlatformAccountsTest, RevertRestoresTheKeptIdentityAndRebindTakesTheEditorOne) {
    // The system's controller keeps nothing of its own to go back to.
    UserAttribute::SetWxOpenId("wx-A");
    QuillonController quillon;
    // A login without a callback is allowed; here it only serves to give RevertUserId something to
    // go back from.
    quillon.LoginToPlatform(nullptr);
    quillon.RevertUserId(true, true);
    EXPECT_EQ(UserAttribute::WxOpenId(), "wx-A");
    EXPECT_FALSE(UserAttribute::IsRefuseLogin());
    EXPECT_FALSE(UserAttribute::IsTourist());

    // Clears the open id of the first half before the Game Center identity is put in place.
    UserAttribute::Reset();
    StoreGameCenter("G-old", "L-old");
    UserAttribute::SetGameCenterUserName("Old Pilot");
    UserAttribute::SetUniquePlayerId("U-old");
    auto pc = PC(PCController::TestPlatform::IOS);
    // The stored legacy id differs from the test account's, so this login replaces the identity.
    // The controller has to keep all four old values by then, or the revert below would have
    // nothing to restore.
    pc->LoginToPlatform(nullptr);
    EXPECT_EQ(UserAttribute::GameCenterUserId(), PCController::kTestUserId);
    pc->RevertUserId(true, true);
    EXPECT_EQ(UserAttribute::GameCenterUserId(), "G-old");
    EXPECT_EQ(UserAttribute::GameCenterLegacyId(), "L-old");
    EXPECT_EQ(UserAttribute::GameCenterUserName(), "Old Pilot");
    EXPECT_EQ(UserAttribute::UniquePlayerId(), "U-old");
    // Going back to the old account counts as refusing the new one, yet the player does not become
    // a tourist, because an account is in place again.
    EXPECT_TRUE(UserAttribute::IsRefuseLogin());
    EXPECT_FALSE(UserAttribute::IsTourist());

    // RebindUserId takes whatever the controller's public fields hold at that moment, so they are
    // set first. Binding also lifts the refusal that the revert left.
    pc->userId = "G-editor";
    pc->userLegacyId = "L-editor";
    pc->userName = "Editor";
    pc->RebindUserId();
    EXPECT_EQ(UserAttribute::GameCenterUserId(), "G-editor");
    EXPECT_EQ(UserAttribute::GameCenterLegacyId(), "L-editor");
    EXPECT_FALSE(UserAttribute::IsRefuseLogin());
}

TEST_F(PlatformAccountsTest, StoreAndReviewLinksOfEachStore) {
    // The ids in the expected links come from these two settings and from the application
    // identifier: 4242 for TapTap, 77 for Apple, and the package name for Google Play.
    Settings::Set(TapTapController::TapAppIdSetting.name, "4242");
    Settings::Set(GameConst::ArcLaneIdSetting.name, "77");
    engine::Application::SetIdentifier("com.arclane.game");
    PackageManagerStandIn::Install();
    struct Case {
        std::string name;
        std::function<std::shared_ptr<PlatformController>()> make;
        std::vector<std::string> urls;  // the store's, then the review page's
    };
    // TapTap opens its own app when the package is installed and its web page otherwise. The two
    // Apple controllers share their links, and Google Play uses one page for both the store and
    // the review.
    const std::vector<Case> cases = {
        {"taptap with its client",
         [] {
             PackageManagerStandIn::SetInstalled(TapTapController::kTapPackage, true);
             return std::make_shared<TapTapController>();
         },
         {"taptap://taptap.com/app?app_id=4242&source=outer|update",
          "taptap://taptap.com/app?tab_name=review&app_id=4242"}},
        {"taptap without its client",
         [] {
             PackageManagerStandIn::SetInstalled(TapTapController::kTapPackage, false);
             return std::make_shared<TapTapController>();
         },
         {"https://www.taptap.cn/app/4242", "https://www.taptap.cn/app/4242/review"}},
        {"apple", [] { return std::make_shared<AppleAuthController>(); },
         {"itms-apps://itunes.apple.com/cn/app/id77", "itms-apps://itunes.apple.com/cn/app/id77?mt=8&action=write-review"}},
        {"game center", [] { return std::make_shared<IOSController>(); },
         {"itms-apps://itunes.apple.com/cn/app/id77", "itms-apps://itunes.apple.com/cn/app/id77?mt=8&action=write-review"}},
        // No store app behind the bridge: its web page.
        {"google play", [] { return std::make_shared<GooglePlayController>(); },
         {"https://play.google.com/store/apps/details?id=com.arclane.game",
          "https://play.google.com/store/apps/details?id=com.arclane.game"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto controller = c.make();
        // Earlier rows have already added addresses, so the comparison starts at this index and
        // covers exactly the two calls below.
        const size_t before = engine::Application::openedURLs().size();
        controller->OpenStore();
        controller->OpenWriteReviewPage();
        const auto& opened = engine::Application::openedURLs();
        EXPECT_EQ(std::vector<std::string>(opened.begin() + static_cast<std::ptrdiff_t>(before), opened.end()),
                  c.urls);
    }
    // Still without the TapTap client: the second row was the last to change the installed state.
    // The lookup failure ends up as a logged error and a plain false, not as an exception for the
    // caller.
    const auto taptap = std::make_shared<TapTapController>();
    EXPECT_FALSE(taptap->IsHaveTap());
    EXPECT_TRUE(log().Contains(engine::LogType::Error,
                               "Error: android.content.pm.PackageManager$NameNotFoundException"));

    engine::Application::SetIdentifier("");
    // Counted again, because the index inside the loop has gone out of scope.
    const size_t before = engine::Application::openedURLs().size();
    GooglePlayController().OpenStore();
    EXPECT_EQ(engine::Application::openedURLs().size(), before) << "no package, no store page";
}

// The start-up answer's download address, as the app state gives it.
class DownloadState : public IPlatformAppState {
public:
    PauseFlag pauseFlag() override { return PauseFlag::None; }
    void SetPauseFlag(PauseFlag) override {}
    std::string DownloadUrl() override { return url; }
    std::string url;
};

TEST_F(PlatformAccountsTest, TheStoreOpensOnlyAWebDownloadAddress) {
    auto state = std::make_shared<DownloadState>();
    // The test keeps its own pointer to the registered state, so changing url below is enough to
    // change the next answer without registering again.
    GameContext::Register<IPlatformAppState>(state);
    struct Case {
        std::string url;
        bool opened;
    };
    // The scheme decides: http and https addresses are opened unchanged, while a market link, a
    // script or an empty address opens nothing.
    for (const Case& c : std::vector<Case>{{"https://dl.arclane.example/app", true},
                                           {"http://dl.arclane.example/app", true},
                                           {"market://details?id=com.arclane.game", false},
                                           {"javascript:alert(1)", false},
                                           {"", false}}) {
        SCOPED_TRACE(c.url);
        state->url = c.url;
        const size_t before = engine::Application::openedURLs().size();
        // No controller was put in place here, so this goes through the one that Inst provides by
        // itself.
        PlatformController::Inst().OpenStore();
        const auto& opened = engine::Application::openedURLs();
        EXPECT_EQ(opened.size(), before + (c.opened ? 1 : 0));
        // The size check above does not stop the test, so the list is tested for emptiness before
        // back() is called on it.
        if (c.opened && !opened.empty()) EXPECT_EQ(opened.back(), c.url);
    }
    GameContext::Unregister<IPlatformAppState>();
}

TEST_F(PlatformAccountsTest, TheSystemMakesTheWeChatControllerAndThePlayerDataAsksTheOneInPlace) {
    EXPECT_EQ(PlatformController::Inst().GetPlatformName(), "Quillon");
    // One seam is used for both halves. It holds no controller of its own but asks Inst at the
    // time of the call, which is why its answer follows SetInst without a new seam.
    platform::PlatformAccountSeam seam;
    PlatformController::Inst().SetWxOpenId("wx-ready");
    EXPECT_EQ(seam.GetWxOpenId(), "wx-ready");
    auto pc = PC(PCController::TestPlatform::Wx);
    pc->SetWxOpenId("wx-pc");
    PlatformController::SetInst(pc);
    EXPECT_EQ(seam.GetWxOpenId(), "wx-pc");
    EXPECT_EQ(PlatformController::Inst().GetPlatformName(), "PC");
}

}  // namespace
}  // namespace platform_test
