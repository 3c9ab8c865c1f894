/*
 * Signs in through the Apple and Game Center controllers against scripted platform services and
 * checks the answer code, the stored identity and the pause flag. Which answer comes depends on
 * what UserAttribute holds before the sign-in and on what the script returns, so each case first
 * resets the stored data, then fills it, then registers its service in GameContext and only then
 * logs in. The revert tests go on from a finished sign-in and check that the controller can bring
 * back the ids it replaced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AccountFixture.h"
#include "foundation/GameContext.h"
#include "platform/AppleAuthController.h"
#include "platform/AppleAuthPackage.h"
#include "platform/IOSController.h"
#include "platform/PlatformSeams.h"
#include "platform/SocialPlatform.h"

namespace platform_test {
namespace {

using namespace Tarvolin::PlatformContorller;
using platform::AppleAuthError;
using platform::AppleCredential;
using platform::AppleCredentialState;
using PauseFlag = IPlatformAppState::PauseFlag;

// Adds to the account fixture the clean-up of both scripted services and the helpers that set the
// stored identity before a sign-in.
class AppleGameCenterTest : public AccountTest {
protected:
    // GameContext outlives a single test, so the scripted services are taken out here, before the
    // base fixture is torn down; otherwise the next test would find them still registered.
    void TearDown() override {
        GameContext::Unregister<platform::IAppleAuthPackage>();
        GameContext::Unregister<platform::ISocialPlatform>();
        AccountTest::TearDown();
    }
    // Puts the stored data back to a new player between table cases. The marker is written last,
    // because DeleteAll would remove it as well.
    void Fresh() {
        engine::PlayerPrefs::DeleteAll();
        UserAttribute::Reset();
        engine::PlayerPrefs::SetString(kMarkerKey, "kept");
    }
    // Stores a bound Apple account. The tourist flag is cleared too, since a sign-in that fails is
    // answered differently for a tourist and for a kept account.
    static void StoreApple(const std::string& id, const std::string& name, const std::string& email) {
        UserAttribute::SetAppleUserId(id);
        UserAttribute::SetAppleUserName(name);
        UserAttribute::SetAppleEmail(email);
        UserAttribute::SetIsTourist(false);
    }
};

// With a stored id the controller first asks for its credential state, and only Authorized ends
// there. Otherwise it goes on to the full sign-in. With no stored id it tries the quick login
// first and the full sign-in only when that fails. The calls list of each case pins this path.
TEST_F(AppleGameCenterTest, AppleSignInByStoredIdentityAndAnswers) {
    const AppleAuthError canceled{1001, "Canceled", "the player closed the dialog"};
    // Has the stored user's id but neither name nor e-mail, so the stored ones must stay.
    const AppleCredential bare{"A1", std::nullopt, std::nullopt};
    const AppleCredential named{"A1", "New Name", "new@mail.example"};
    // A different id without an e-mail: the old user's address must not be carried over, so the
    // expected e-mail is empty.
    const AppleCredential other{"A2", "Other", std::nullopt};
    struct Case {
        std::string name;
        bool supported = true;
        bool stored = false;  // "A1", "Old Name", "old@mail.example", no tourist
        // With a stored id, nullopt stands for a failed state query; with no stored id the state
        // is not asked for at all.
        std::optional<AppleCredentialState> state;
        // Left as {} where the case does not get to that step.
        platform::ScriptedAppleAuth::Outcome quick, signIn;
        int32_t code;
        std::vector<std::string> calls;
        std::string id, userName, email;
        // Only wiped has a default, so rows that expect no wipe can leave it out.
        bool tourist, refuse, wiped = false;
    };
    using O = platform::ScriptedAppleAuth::Outcome;
    // Two rows traced: A1 is stored and Revoked and the sign-in returns A1 again, so the code is 1
    // and nothing is wiped; A1 is stored and NotFound and the sign-in returns A2, so the data is
    // wiped, A2 is bound and the code is 2. Code 0 is not proof of a binding: the unsupported
    // platform answers 0 as well, with the player still a tourist and the refusal set.
    const std::vector<Case> cases = {
        {"authorized: answered without touching the identity", true, true, AppleCredentialState::Authorized, {}, {},
         1, {"state A1"}, "A1", "Old Name", "old@mail.example", false, false},
        {"quick login fails, so does the sign-in: refused", true, false, std::nullopt, O{canceled, {}},
         O{canceled, {}}, -1, {"quick", "signin name email"}, "", "", "", true, true},
        {"first quick login binds", true, false, std::nullopt, O{{}, named}, {}, 0, {"quick"}, "A1", "New Name",
         "new@mail.example", false, false},
        {"revoked, signed in again as the same user without name or e-mail", true, true,
         AppleCredentialState::Revoked, {}, O{{}, bare}, 1, {"state A1", "signin name email"}, "A1", "Old Name",
         "old@mail.example", false, false},
        {"transferred asks again like revoked", true, true, AppleCredentialState::Transferred, {}, O{{}, named}, 1,
         {"state A1", "signin name email"}, "A1", "New Name", "new@mail.example", false, false},
        {"another user wipes first and takes the new e-mail", true, true, AppleCredentialState::NotFound, {},
         O{{}, other}, 2, {"state A1", "signin name email"}, "A2", "Other", "", false, false, true},
        {"a state error then a failing sign-in keeps the account", true, true, std::nullopt, {}, O{canceled, {}}, 3,
         {"state A1", "signin name email"}, "A1", "Old Name", "old@mail.example", false, false},
        {"signed in without a credential", true, false, std::nullopt, O{{}, std::nullopt}, {}, -2, {"quick"}, "", "",
         "", true, false},
        {"unsupported platform", false, false, std::nullopt, {}, {}, 0, {}, "", "", "", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        if (c.stored) StoreApple("A1", "Old Name", "old@mail.example");
        auto package = std::make_shared<platform::ScriptedAppleAuth>();
        package->supported = c.supported;
        package->state = c.state;
        package->quickLogin = c.quick;
        package->signIn = c.signIn;
        // Replace, not Register, because the package of the previous case is still in place.
        GameContext::Replace<platform::IAppleAuthPackage>(package);
        auto apple = std::make_shared<AppleAuthController>();
        std::vector<int32_t> answers;
        // Collecting the codes in a vector shows a missing answer as well as a second one.
        apple->LoginToPlatform([&](int32_t code) { answers.push_back(code); });
        // Checked before any frame is stepped, while the sign-in is still open. An unsupported
        // platform opens no dialog, so it is left out.
        if (c.supported) EXPECT_EQ(CurrentPlatformAppState().pauseFlag(), PauseFlag::NativePop);
        // Enough frames for the longest path, a state query followed by a full sign-in.
        Step(4);
        EXPECT_EQ(answers, std::vector<int32_t>{c.code});
        EXPECT_EQ(CurrentPlatformAppState().pauseFlag(), PauseFlag::None);
        EXPECT_EQ(package->calls, c.calls);
        EXPECT_EQ(UserAttribute::AppleUserId(), c.id);
        EXPECT_EQ(UserAttribute::AppleUserName(), c.userName);
        EXPECT_EQ(UserAttribute::AppleEmail(), c.email);
        EXPECT_EQ(UserAttribute::IsTourist(), c.tourist);
        EXPECT_EQ(UserAttribute::IsRefuseLogin(), c.refuse);
        EXPECT_EQ(Wiped(), c.wiped);
    }
}

// Follows one controller through sign-in, revert, rebind and revocation. A1 is stored and A2 signs
// in, so both identities have to stay available in the controller for the later steps.
TEST_F(AppleGameCenterTest, AppleRevertAfterASignInRestoresTheKeptIdsAndRefuses) {
    StoreApple("A1", "Old Name", "old@mail.example");
    auto package = std::make_shared<platform::ScriptedAppleAuth>();
    package->state = AppleCredentialState::Revoked;
    package->signIn.credential = AppleCredential{"A2", "Other", "other@mail.example"};
    GameContext::Register<platform::IAppleAuthPackage>(package);
    AppleAuthController apple;
    apple.LoginToPlatform(nullptr);
    Step(3);
    // Fatal on purpose: had the sign-in not replaced A1, the check for A1 after the revert would
    // pass without proving anything.
    ASSERT_EQ(UserAttribute::AppleUserId(), "A2");
    EXPECT_EQ(apple.GetUserName(), "Other");
    // The refusal is set here although the sign-in itself succeeded, and the player does not
    // become a tourist, because A1 was a bound account.
    apple.RevertUserId(true, true);
    EXPECT_EQ(UserAttribute::AppleUserId(), "A1");
    EXPECT_EQ(UserAttribute::AppleUserName(), "Old Name");
    EXPECT_EQ(UserAttribute::AppleEmail(), "old@mail.example");
    EXPECT_TRUE(UserAttribute::IsRefuseLogin());
    EXPECT_FALSE(UserAttribute::IsTourist());
    // Takes the revert back: A2 is stored again and the refusal is cleared.
    apple.RebindUserId();
    EXPECT_EQ(UserAttribute::AppleUserId(), "A2");
    EXPECT_FALSE(UserAttribute::IsRefuseLogin());

    // A revoked credential forgets the stored id.
    package->Revoke("credential revoked");
    EXPECT_EQ(UserAttribute::AppleUserId(), "");
}

// A player counts as the same when the legacy id matches, even if the user id has changed: G-old
// with L1 against the profile G1 with L1 gives code 1 and no wipe, while G-old with L-old gives
// code 2 and a wipe.
TEST_F(AppleGameCenterTest, GameCenterSignInByStoredIdentityAndAnswers) {
    const platform::SocialUserProfile profile{"G1", "Pilot", "L1"};
    struct Case {
        std::string name;
        std::string storedId, storedLegacy;
        // Decides how a failure ends: with the same stored ids, false gives code 3 and keeps the
        // account, true gives -1 and records a refusal.
        bool tourist;  // before
        bool success;
        std::optional<platform::SocialUserProfile> profile;
        int32_t code;
        std::string id;  // stored after
        // refuseAfter is the flag in UserAttribute, refusedNow the static one in IOSController.
        bool touristAfter, refuseAfter, wiped, refusedNow;
    };
    const std::vector<Case> cases = {
        {"nothing stored: first binding", "", "", true, true, profile, 0, "G1", false, false, false, false},
        {"another id with the same legacy id", "G-old", "L1", false, true, profile, 1, "G1", false, false, false, false},
        {"another player", "G-old", "L-old", false, true, profile, 2, "G1", false, false, true, false},
        {"failure with an account kept", "G-old", "L-old", false, false, profile, 3, "G-old", false, false, false, false},
        {"failure as a tourist", "G-old", "L-old", true, false, profile, -1, "G-old", true, true, false, true},
        {"no profile", "", "", true, true, std::nullopt, -2, "", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // A static member that Fresh() does not touch; without this reset, a refusal in one case
        // would show up in the next.
        IOSController::IsRefuseAtPresent = false;
        UserAttribute::SetGameCenterUserId(c.storedId);
        UserAttribute::SetGameCenterLegacyId(c.storedLegacy);
        UserAttribute::SetIsTourist(c.tourist);
        auto social = std::make_shared<platform::ScriptedSocialPlatform>();
        social->authSuccess = c.success;
        social->profile = c.profile;
        // Holds the answer back until Answer() is called, so the pause flag can be checked while
        // the dialog is open.
        social->answerLater = true;
        GameContext::Replace<platform::ISocialPlatform>(social);
        IOSController gameCenter;
        std::vector<int32_t> answers;
        gameCenter.LoginToPlatform([&](int32_t code) { answers.push_back(code); });
        EXPECT_EQ(CurrentPlatformAppState().pauseFlag(), PauseFlag::NativePop) << "the dialog covers the game";
        ASSERT_TRUE(social->Answer());
        EXPECT_EQ(answers, std::vector<int32_t>{c.code});
        EXPECT_EQ(CurrentPlatformAppState().pauseFlag(), PauseFlag::None);
        EXPECT_EQ(UserAttribute::GameCenterUserId(), c.id);
        EXPECT_EQ(UserAttribute::IsTourist(), c.touristAfter);
        EXPECT_EQ(UserAttribute::IsRefuseLogin(), c.refuseAfter);
        EXPECT_EQ(Wiped(), c.wiped);
        EXPECT_EQ(IOSController::IsRefuseAtPresent, c.refusedNow);
    }
}

// Both ids of the new profile differ from the stored ones, yet the revert must bring back the old
// user id, legacy id and name together.
TEST_F(AppleGameCenterTest, GameCenterRevertAfterASignInRestoresTheKeptIdsAndRefuses) {
    UserAttribute::SetGameCenterUserId("G-old");
    UserAttribute::SetGameCenterLegacyId("L-old");
    UserAttribute::SetGameCenterUserName("Old");
    UserAttribute::SetIsTourist(false);
    auto social = std::make_shared<platform::ScriptedSocialPlatform>();
    social->profile = platform::SocialUserProfile{"G-new", "New", "L-new"};
    GameContext::Register<platform::ISocialPlatform>(social);
    IOSController gameCenter;
    gameCenter.LoginToPlatform(nullptr);
    // No frame is stepped before this check: without answerLater the scripted service answers
    // within LoginToPlatform.
    EXPECT_EQ(gameCenter.GetUserName(), "New");
    gameCenter.RevertUserId(true, true);
    EXPECT_EQ(UserAttribute::GameCenterUserId(), "G-old");
    EXPECT_EQ(UserAttribute::GameCenterLegacyId(), "L-old");
    EXPECT_EQ(UserAttribute::GameCenterUserName(), "Old");
    EXPECT_TRUE(UserAttribute::IsRefuseLogin());
    // The forced revert just before left the refusal set, so this shows that an unforced one
    // writes the flag back and does not merely leave it alone.
    gameCenter.RevertUserId(false, true);
    EXPECT_FALSE(UserAttribute::IsRefuseLogin()) << "unforced, the kept flag";
}

}  // namespace
}  // namespace platform_test
