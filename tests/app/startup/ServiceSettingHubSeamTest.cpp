/*
 * Drives the server table through the IHubServerSetting found in GameContext and checks the
 * outcome against ServiceSetting's static functions. Both ways in act on the same choice, which is
 * also stored in PlayerPrefs, so a change made through one shows through the other. Each test
 * begins by putting an implementation into GameContext and then works on the one it retrieves.
 */
#include <gtest/gtest.h>

#include <memory>

#include "StartupFixture.h"
#include "app/startup/ServiceSetting.h"
#include "app/startup/ServiceSettingHubSeam.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/GameContext.h"
#include "net/ServerAddress.h"

namespace startup_test {
namespace {

class ServiceSettingHubSeamTest : public StartupTest {
protected:
    void TearDown() override {
        // Install leaves an existing registration alone, so one left behind here would be picked
        // up by the next test instead of a new one.
        GameContext::Unregister<IHubServerSetting>();
        StartupTest::TearDown();
    }
};

TEST_F(ServiceSettingHubSeamTest, ChangesAndReadsTheServerTable) {
    ServiceSettingHubSeam::Install();
    auto servers = GameContext::Retrieve<IHubServerSetting>();
    ASSERT_NE(servers, nullptr);
    EXPECT_EQ(servers->GetUrl(), ServiceSetting::QuillonChineseReleaseServer());

    engine::PlayerPrefs::SetString("core", "{}");
    servers->SwitchServiceInfo(1);
    EXPECT_EQ(servers->GetUrl(), ServiceSetting::QuillonChineseTestServer());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("core")) << "wiped";

    servers->SwitchToCustomServer("http://127.0.0.1:9/arcLaneFB/option.do");
    EXPECT_EQ(ServiceSetting::selectServerInfoId(), ServiceSetting::CustomServerId);
    EXPECT_EQ(servers->GetUrl(), "http://127.0.0.1:9/arcLaneFB/option.do");

    // A round trip: the JSON taken while the custom server is chosen must bring back both id and
    // address after a switch to entry 0, and loading it also writes it to the store.
    const std::string custom = servers->ToJson();
    servers->SwitchServiceInfo(0);
    servers->FromJsonOverwrite(custom);
    EXPECT_EQ(servers->GetUrl(), "http://127.0.0.1:9/arcLaneFB/option.do");
    EXPECT_EQ(engine::PlayerPrefs::GetString(ServiceSetting::PRST_KEY), custom);
}

// A typed address that is no http or https URL with a host switches nothing and wipes nothing, on the
// console's way in and on the table's own.
TEST_F(ServiceSettingHubSeamTest, ACustomAddressWithoutAnHttpHostIsRefused) {
    ServiceSettingHubSeam::Install();
    auto servers = GameContext::Retrieve<IHubServerSetting>();
    servers->SwitchServiceInfo(1);
    const std::string chosen = servers->ToJson();
    engine::PlayerPrefs::SetString("core", "{}");
    for (const char* bad : {"", "option.example/op", "ftp://option.example/op", "https://"}) {
        SCOPED_TRACE(bad);
        // Cleared for each address, so the two errors counted below are one from the hub call and
        // one from the static call.
        log().Clear();
        EXPECT_FALSE(servers->SwitchToCustomServer(bad));
        ServiceSetting::SwitchServiceInfo(ServiceSetting::CustomServerId, bad);
        EXPECT_EQ(log().Count(engine::LogType::Error), 2u);
        EXPECT_TRUE(log().Contains(engine::LogType::Error, ServerAddress::kRefusedError));
        EXPECT_EQ(servers->ToJson(), chosen);
        EXPECT_TRUE(engine::PlayerPrefs::HasKey("core")) << "nothing wiped";
    }
    EXPECT_TRUE(servers->SwitchToCustomServer("https://option.example/op"));
    EXPECT_EQ(ServiceSetting::selectServerInfoId(), ServiceSetting::CustomServerId);
}

TEST_F(ServiceSettingHubSeamTest, InstallKeepsASettingRegisteredBefore) {
    // The pointers are compared, so an equal but newly made setting would fail.
    auto own = std::make_shared<ServiceSettingHubSeam>();
    GameContext::Register<IHubServerSetting>(own);
    ServiceSettingHubSeam::Install();
    EXPECT_EQ(GameContext::Retrieve<IHubServerSetting>(), own);
}

}  // namespace
}  // namespace startup_test
