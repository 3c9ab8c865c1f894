#include <gtest/gtest.h>

#include <memory>

#include "StartupFixture.h"
#include "app/startup/ServiceSetting.h"
#include "app/startup/ServiceSettingHubSeam.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/GameContext.h"

namespace startup_test {
namespace {

class ServiceSettingHubSeamTest : public StartupTest {
protected:
    void TearDown() override {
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

    const std::string custom = servers->ToJson();
    servers->SwitchServiceInfo(0);
    servers->FromJsonOverwrite(custom);
    EXPECT_EQ(servers->GetUrl(), "http://127.0.0.1:9/arcLaneFB/option.do");
    EXPECT_EQ(engine::PlayerPrefs::GetString(ServiceSetting::PRST_KEY), custom);
}

TEST_F(ServiceSettingHubSeamTest, InstallKeepsASettingRegisteredBefore) {
    auto own = std::make_shared<ServiceSettingHubSeam>();
    GameContext::Register<IHubServerSetting>(own);
    ServiceSettingHubSeam::Install();
    EXPECT_EQ(GameContext::Retrieve<IHubServerSetting>(), own);
}

}  // namespace
}  // namespace startup_test
