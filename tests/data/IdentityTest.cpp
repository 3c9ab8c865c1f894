/*
 * Checks the records that tell who the player is and which version is installed: pseudo id, test
 * group, platform user info and version, each stored as text in PlayerPrefs. UserAttribute keeps
 * its values in static memory and loads them on use, so a test writes the stored text first and
 * then asks. UserAttribute::Reset drops the memory but not the store and so plays the part of a
 * restart. Further tests cover the wiping of local data and the handling of damaged text, which is
 * set aside under a numbered key while defaults take over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/DataFixture.h"
#include "data/LocalPrstData.h"
#include "data/PrstDataBase.h"
#include "data/UserAttribute.h"
#include "data/VersionData.h"

using datatest::DataTest;

namespace {

class IdentityTest : public DataTest {};

// The last character is read as a hex digit: a is 10, and 10 mod 4 + 1 = 3; a capital B is 11 and
// gives 4, so upper case counts as well. The padded id ends in 5 once trimmed, giving 2.
TEST_F(IdentityTest, TheGroupComesFromTheLastDigitOfThePseudoId) {
    const struct {
        const char* id;
        int32_t group;
    } cases[] = {
        {"0123456789abcdef0123456789abcdef", 4},  // 15 mod 4 + 1
        {"0123456789abcdef0123456789abcde0", 1},
        {"0123456789abcdef0123456789abcdea", 3},
        {"0123456789abcdef0123456789abcdeB", 4},
        {"  0123456789abcdef0123456789abcde5\n", 2},  // the stored text is trimmed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Store and memory are both cleared; with the store alone emptied, the group worked out
        // for the previous row could still answer.
        engine::PlayerPrefs::DeleteAll();
        UserAttribute::Reset();
        Store("pseudo_unique_id", c.id);
        EXPECT_EQ(UserAttribute::GetGroup(), c.group);
        // Asking for the group also writes the record. The two -1 values are the defaults for a
        // group that was neither forced nor sent from remote.
        EXPECT_EQ(Stored("pseudo_user_group"),
                  R"({"group":)" + std::to_string(c.group) + R"(,"forceGroup":-1,"remoteGroup":-1})");
    }
}

TEST_F(IdentityTest, APseudoIdIsMadeOnceAndKept) {
    const std::string id = UserAttribute::Get();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(Stored("pseudo_unique_id"), id);
    // After the reset the id can come from the store alone, so an equal value shows that no second
    // id was made.
    UserAttribute::Reset();
    EXPECT_EQ(UserAttribute::Get(), id);
    EXPECT_GE(UserAttribute::GetGroup(), 1);
    EXPECT_LE(UserAttribute::GetGroup(), 4);
}

TEST_F(IdentityTest, AForcedGroupCountsOnlyAboveZero) {
    Store("pseudo_unique_id", "00000000000000000000000000000001");
    // Zero does not count as forced, so the id decides: its last digit 1 gives 1 mod 4 + 1 = 2.
    UserAttribute::ForceSetGroup(0);
    EXPECT_EQ(UserAttribute::GetGroup(), 2);
    UserAttribute::ForceSetGroup(3);
    EXPECT_EQ(UserAttribute::GetGroup(), 3);
    // The remote group is kept beside the forced one and does not displace it: GetGroup still
    // answers 3 after the reset below.
    UserAttribute::SetRemoteGroup(7);
    EXPECT_EQ(UserAttribute::GetRemoteGroup(), 7);

    UserAttribute::Reset();  // the next run reads the stored group info once
    EXPECT_EQ(UserAttribute::GetGroup(), 3);
    EXPECT_EQ(UserAttribute::GetRemoteGroup(), 7);
}

TEST_F(IdentityTest, AnUnreadableGroupInfoLeavesTheDefaults) {
    Store("pseudo_unique_id", "0000000000000000000000000000000c");
    Store("pseudo_user_group", "{nope");
    EXPECT_EQ(UserAttribute::GetRemoteGroup(), -1);
    // With the record unreadable the group is derived from the id again: c is 12, and 12 mod 4 + 1
    // = 1.
    EXPECT_EQ(UserAttribute::GetGroup(), 1);
    // Said, and the damaged text kept before the derived group is written over it.
    EXPECT_EQ(log().Count(engine::LogType::Error), 2u);
    EXPECT_EQ(Stored("pseudo_user_group.corrupt"), "{nope");
}

TEST_F(IdentityTest, ThePlayerIdFallsBackFromOverrideToServerIdToDevice) {
    EXPECT_EQ(UserAttribute::GetPlayerId(), "device-0001");
    UserAttribute::SetUniquePlayerId("P100001");
    EXPECT_EQ(UserAttribute::GetPlayerId(), "P100001");
    UserAttribute::ForceChangePlayerId("GM-7");
    EXPECT_EQ(UserAttribute::GetPlayerId(), "GM-7");
    // An empty override is ignored and GM-7 stays. The text "--" is what removes an override,
    // whereas an empty server id does clear that id.
    UserAttribute::ForceChangePlayerId("");
    EXPECT_EQ(UserAttribute::GetPlayerId(), "GM-7");
    UserAttribute::ForceChangePlayerId("--");
    EXPECT_EQ(UserAttribute::GetPlayerId(), "P100001");
    UserAttribute::SetUniquePlayerId("");
    EXPECT_EQ(UserAttribute::GetPlayerId(), "device-0001");
}

TEST_F(IdentityTest, PlatformUserInfoIsStoredAtEveryChangeAndRoundTrips) {
    auto analytics = std::make_shared<datatest::RecordingAnalytics>();
    GameContext::Register<IPlayerDataAnalytics>(analytics);
    // The empty address is not passed on to analytics; the Apple address and the wx id are, in the
    // order they were set. The tourist flag is not reported either.
    UserAttribute::SetGooglePlayGameEmail("");
    UserAttribute::SetAppleEmail("a@example.org");
    UserAttribute::SetWxOpenId("wx-1");
    UserAttribute::SetIsTourist(false);
    EXPECT_EQ(analytics->calls, (std::vector<std::string>{"email a@example.org", "wx wx-1"}));

    const std::string json = UserAttribute::PlatformUserInfoToJson();
    // No separate save was called, so the equality shows that the setters themselves keep the
    // stored text up to date.
    EXPECT_EQ(Stored("platform_user_info"), json);
    EXPECT_EQ(json,
              R"({"overridedPlayerId":"","uniquePlayerId":"","gameCenterUserId":"","gameCenterUserName":"",)"
              R"("gameCenterLegacyId":"","googlePlayGameUserId":"","googlePlayGameUserName":"",)"
              R"("googlePlayGameEmail":"","appleUserId":"","appleUserName":"","appleEmail":"a@example.org",)"
              R"("wxOpenId":"wx-1","isTourist":false,"isRefuseLogin":false})");

    // A different address is set first, so that the overwrite has something to bring back. The
    // unreadable text after it must leave the fields alone.
    UserAttribute::SetAppleEmail("b@example.org");
    UserAttribute::PlatformUserInfoFromJsonOverwrite(json);
    EXPECT_EQ(UserAttribute::AppleEmail(), "a@example.org");
    UserAttribute::PlatformUserInfoFromJsonOverwrite("not json");
    EXPECT_EQ(UserAttribute::AppleEmail(), "a@example.org");

    UserAttribute::Reset();  // a restart reads it back
    EXPECT_EQ(UserAttribute::WxOpenId(), "wx-1");
    // The default is true, so false after a reset can only have come from the stored record.
    EXPECT_FALSE(UserAttribute::IsTourist());
}

TEST_F(IdentityTest, WipingLocalDataKeepsVersionServerSettingAndCatalogPath) {
    // Stands in for the server setting. Taking its text back also writes it to PlayerPrefs, which
    // is how the test sees that the wipe handed the text over again.
    struct ServiceSetting : IServiceSetting {
        std::string stored = R"({"selectServerInfoId":2})";
        std::string ToJson() override { return stored; }
        void FromJsonOverwrite(const std::string& json) override {
            stored = json;
            engine::PlayerPrefs::SetString("service_setting", json);
        }
    };
    GameContext::Register<IServiceSetting>(std::make_shared<ServiceSetting>());
    // Names the key whose value has to outlive the wipe. It is static, so it is cleared again
    // after use.
    UserAttribute::assetCatalogDataPathKey = "catalog_runtime_path";
    Store("catalog_runtime_path", "/data/catalog");
    Store("version", R"({"installVer":"1.0.0","prevVer":"1.0.0","ver":"2.0.1"})");
    Store("core", "{}");
    UserAttribute::SetAppleUserId("apple-1");
    // Called for its side effect: it makes the pseudo id and the group record, so that the wipe
    // has both to remove.
    UserAttribute::GetGroup();

    UserAttribute::DeleteAllLocalData();
    UserAttribute::assetCatalogDataPathKey.clear();

    EXPECT_EQ(Stored("service_setting"), R"({"selectServerInfoId":2})");
    EXPECT_EQ(Stored("catalog_runtime_path"), "/data/catalog");
    EXPECT_EQ(Stored("version"), R"({"installVer":"1.0.0","prevVer":"1.0.0","ver":"2.0.1"})");
    for (const char* gone : {"core", "pseudo_unique_id", "pseudo_user_group", "platform_user_info"})
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(gone)) << gone;
    EXPECT_EQ(UserAttribute::AppleUserId(), "apple-1") << "the identity in memory stays";

    // Without the start-up's server setting the stored text survives as it is.
    GameContext::Unregister<IServiceSetting>();
    Store("service_setting", R"({"selectServerInfoId":5})");
    UserAttribute::DeleteAllLocalData();
    EXPECT_EQ(Stored("service_setting"), R"({"selectServerInfoId":5})");
}

// One row: the stored record and the app's version going in, then the three versions expected
// after Init.
struct VersionCase {
    const char* name;
    const char* stored;  // nullptr: a new installation
    const char* app;
    const char* installVer;
    const char* prevVer;
    const char* ver;
};

// A stored version lower than the app's moves to prevVer and the app's takes its place, while
// installVer stays. So 1.9.3 under app 2.0.1 leaves prevVer 1.9.3 and ver 2.0.1. A version that
// cannot be compared, such as beta, is treated as an update too, but a higher one, 3.0, is kept
// with prevVer untouched. Missing install and previous versions are filled with 1.2.8, not with
// the app's version.
TEST_F(IdentityTest, VersionRecordRules) {
    const VersionCase cases[] = {
        {"fresh install", nullptr, "2.0.1", "2.0.1", "2.0.1", "2.0.1"},
        {"update", R"({"installVer":"1.0.0","prevVer":"1.0.0","ver":"1.9.3"})", "2.0.1", "1.0.0", "1.9.3",
         "2.0.1"},
        {"same version", R"({"installVer":"1.0.0","prevVer":"1.8.0","ver":"2.0.1"})", "2.0.1", "1.0.0",
         "1.8.0", "2.0.1"},
        {"fewer parts is lower", R"({"installVer":"1.0","prevVer":"1.0","ver":"1.2"})", "1.2.0", "1.0", "1.2",
         "1.2.0"},
        {"newer than the app", R"({"installVer":"1.0","prevVer":"1.0","ver":"3.0"})", "2.0.1", "1.0", "1.0",
         "3.0"},
        {"empty fields", R"({"ver":""})", "2.0.1", "1.2.8", "1.2.8", "2.0.1"},
        {"unreadable", "][", "1.2.8", "1.2.8", "1.2.8", "1.2.8"},
        {"not comparable", R"({"installVer":"1.0","prevVer":"1.0","ver":"beta"})", "2.0.1", "1.0", "beta",
         "2.0.1"},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteAll();
        if (c.stored != nullptr) Store("version", c.stored);
        // The app version has to be set before Init, which compares the record with it.
        engine::Application::SetVersion(c.app);
        VersionData data;
        data.Init();
        EXPECT_EQ(data.InstallVersion(), c.installVer);
        EXPECT_EQ(data.PrevVersion(), c.prevVer);
        EXPECT_EQ(data.CurVersion(), c.ver);
        // Init also writes the outcome back, for a fresh install and for unreadable text alike.
        EXPECT_EQ(Stored("version"), std::string(R"({"installVer":")") + c.installVer + R"(","prevVer":")" +
                                         c.prevVer + R"(","ver":")" + c.ver + R"("})");
    }
}

TEST_F(IdentityTest, TheTableLoadPreparesTheVersionRecordAndTheHotResourceInfo) {
    PlayerDataConfigSide side;
    side.PrepareVersionData();
    EXPECT_EQ(GameContext::Retrieve<VersionData>()->CurVersion(), "2.0.1");
    side.SetValidHotResInfo("code-3", "1.0.7");
    EXPECT_EQ(UserAttribute::validConfigCode, "code-3");
    EXPECT_EQ(UserAttribute::validHotResVersion, "1.0.7");
    // The version data was registered globally by PrepareVersionData and the two texts are static,
    // so all three are taken away for the tests that follow.
    GameContext::Unregister<VersionData>();
    UserAttribute::validConfigCode.clear();
    UserAttribute::validHotResVersion.clear();
}

// The records kept outside the registry: each damaged text is kept aside in a slot of its own, with a log
// line, and the run goes on with the record's defaults.
TEST_F(IdentityTest, DamagedIdentityRecordsAreKeptAsideNumberedAndTheDefaultsServe) {
    const struct {
        const char* key;
        std::function<void()> read;  // what a start does with the record
        std::function<void()> checkDefaults;
    } cases[] = {
        {"version", [] { VersionData().Init(); },
         [] {
             VersionData data;
             data.Init();
             // As in the version table above, the install version falls back to 1.2.8 while the
             // current one is the app's.
             EXPECT_EQ(data.InstallVersion(), "1.2.8");
             EXPECT_EQ(data.CurVersion(), "2.0.1");
         }},
        {"platform_user_info",
         [] {
             UserAttribute::Reset();
             UserAttribute::IsTourist();  // the record is read on first use
         },
         [] {
             EXPECT_TRUE(UserAttribute::IsTourist());
             EXPECT_EQ(UserAttribute::UniquePlayerId(), "");
         }},
        {"pseudo_user_group",
         [] {
             UserAttribute::Reset();
             UserAttribute::GetGroup();
         },
         [] { EXPECT_EQ(UserAttribute::GetGroup(), 4); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        engine::PlayerPrefs::DeleteAll();
        UserAttribute::Reset();
        log().Clear();
        engine::Application::SetVersion("2.0.1");
        Store("pseudo_unique_id", "0123456789abcdef0123456789abcdef");
        const std::string key = c.key;

        Store(key, "{damaged one");
        c.read();
        c.read();  // the same damaged text found again is kept once
        // This text is valid JSON, but each record finds a field of the wrong type in it: a number
        // for ver, texts for group and isTourist. It must count as damaged as well and, being
        // different from the first, gets the next slot.
        Store(key, R"({"ver":7,"group":"x","isTourist":"no"})");
        c.read();
        EXPECT_EQ(Stored(key + ".corrupt"), "{damaged one");
        EXPECT_EQ(Stored(key + ".corrupt.1"), R"({"ver":7,"group":"x","isTourist":"no"})");
        // Three reads of two different texts fill two slots, so a third one must not exist.
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(key + ".corrupt.2"));
        EXPECT_TRUE(log().Contains(engine::LogType::Error, "kept under \"" + key + ".corrupt.1\""));
        c.checkDefaults();
    }
}

}  // namespace
