/*
 * Checks how ServiceSetting picks the server address, what a switch does to PlayerPrefs, and how
 * the choice is loaded and saved. The choice is static state read from the store when first
 * needed, so a test that plants a stored text does so before its first query. The fixture's reset
 * before each test makes that work. The last test covers the server tables, the verification
 * address and the test device list.
 */
#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "app/startup/ServiceSetting.h"
#include "data/VersionData.h"
#include "engine/core/OrderedMap.h"
#include "engine/prefs/PlayerPrefs.h"

namespace startup_test {
namespace {

using engine::PlayerPrefs;

class ServiceSettingTest : public StartupTest {};

TEST_F(ServiceSettingTest, GetUrlPrefersTheAuditServerThenTheChoiceThenTheRelease) {
    EXPECT_EQ(ServiceSetting::GetUrl(), ServiceSetting::QuillonChineseReleaseServer());
    EXPECT_FALSE(ServiceSetting::overridedUrl().has_value()) << "none, not empty text";
    // -1 means that no server has been chosen, so the release address above is the fallback.
    EXPECT_EQ(ServiceSetting::selectServerInfoId(), -1);

    ServiceSetting::SwitchServiceInfo(1);
    EXPECT_EQ(ServiceSetting::GetUrl(), ServiceSetting::QuillonChineseTestServer());
    ServiceSetting::SwitchServiceInfo(ServiceSetting::CustomServerId,
                                      "http://127.0.0.1:9/arcLaneFB/option.do");
    EXPECT_EQ(ServiceSetting::GetUrl(), "http://127.0.0.1:9/arcLaneFB/option.do");

    // The audit address wins although a custom server is still chosen, and the chat address and
    // port then come from GamePreset too.
    GamePreset::SetAuditServerUrl("https://audit.example/arcLaneFB/option.do");
    EXPECT_EQ(ServiceSetting::GetUrl(), "https://audit.example/arcLaneFB/option.do");
    EXPECT_EQ(ServiceSetting::GetChatIp(), GamePreset::chatServerIp());
    EXPECT_EQ(ServiceSetting::GetChatPort(), GamePreset::chatServerPort());
    GamePreset::SetAuditServerUrl("");
    // The custom server is the choice again here, and its chat address is expected to be that of
    // chat entry 1.
    EXPECT_EQ(ServiceSetting::GetChatIp(), ServiceSetting::GetChatServiceInfo(1).server_address);
}

TEST_F(ServiceSettingTest, ASwitchWipesTheLocalDataButTheThreeKeptEntries) {
    PlayerPrefs::SetString("core", "{\"currLevel\":7}");
    PlayerPrefs::SetString(VersionData::PREFS_KEY_VERSION, "{\"version\":\"1.2.9\"}");
    // This key is a variable, unlike the version key, so the test must name the entry before the
    // switch for it to be kept.
    UserAttribute::assetCatalogDataPathKey = "catalog_data_path";
    PlayerPrefs::SetString("catalog_data_path", "/data/catalogs");

    ServiceSetting::SwitchServiceInfo(1);
    EXPECT_FALSE(PlayerPrefs::HasKey("core"));
    EXPECT_EQ(PlayerPrefs::GetString(VersionData::PREFS_KEY_VERSION), "{\"version\":\"1.2.9\"}");
    EXPECT_EQ(PlayerPrefs::GetString("catalog_data_path"), "/data/catalogs");
    // The third kept entry is the choice itself, rewritten by the switch. For a table server it
    // holds the address as well as the id.
    EXPECT_EQ(
        PlayerPrefs::GetString("service_setting"),
        "{\"selectServerInfoId\":1,\"overridedUrl\":\"" + ServiceSetting::QuillonChineseTestServer() + "\"}");
    UserAttribute::assetCatalogDataPathKey.clear();

    // Switches that do nothing: the same id, a negative id, an id not in the table.
    PlayerPrefs::SetString("core", "kept");
    // Id 1 is already current, so choosing it again must not cost the player the local data.
    for (int32_t id : {1, -1, 7}) {
        ServiceSetting::SwitchServiceInfo(id);
        EXPECT_EQ(PlayerPrefs::GetString("core"), "kept") << id;
        EXPECT_EQ(ServiceSetting::selectServerInfoId(), 1) << id;
    }
    // A direct lookup is stricter than a switch: the unknown id that was ignored above throws
    // here.
    EXPECT_THROW(ServiceSetting::GetServiceInfo(7), engine::KeyNotFoundException);
}

TEST_F(ServiceSettingTest, TheStoredChoiceIsReadWrittenAndBadJsonIgnored) {
    PlayerPrefs::SetString("service_setting", R"({"selectServerInfoId":2,"overridedUrl":"http://custom/x"})");
    EXPECT_EQ(ServiceSetting::GetUrl(), "http://custom/x");
    EXPECT_EQ(ServiceSetting::selectServerInfoId(), 2);

    // Text that fails to parse must leave the id and address as they were, not half overwritten.
    ServiceSetting::FromJsonOverwrite("{not json");
    EXPECT_EQ(ServiceSetting::GetUrl(), "http://custom/x");
    // Loading valid JSON takes effect at once and is also saved, without a switch.
    ServiceSetting::FromJsonOverwrite(R"({"selectServerInfoId":0,"overridedUrl":""})");
    EXPECT_EQ(ServiceSetting::GetUrl(), ServiceSetting::QuillonChineseReleaseServer());
    EXPECT_EQ(PlayerPrefs::GetString("service_setting"), R"({"selectServerInfoId":0,"overridedUrl":""})");
    EXPECT_EQ(ServiceSetting::ToJson(), R"({"selectServerInfoId":0,"overridedUrl":""})");

    // A stored text that is unreadable at load leaves the defaults.
    ServiceSetting::Reset();
    // Planted after the reset, since a choice already in memory would hide the stored text.
    PlayerPrefs::SetString("service_setting", "[1,2");
    EXPECT_EQ(ServiceSetting::selectServerInfoId(), -1);
    EXPECT_EQ(ServiceSetting::GetUrl(), ServiceSetting::QuillonChineseReleaseServer());
}

TEST_F(ServiceSettingTest, TablesAndTestDevices) {
    const auto& games = ServiceSetting::GetServiceInfoDic();
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games.at(0).ShowServerAddress(),
              "Quillon战机国内正式服: " + ServiceSetting::QuillonChineseReleaseServer());
    EXPECT_FALSE(games.at(0).isTest);
    EXPECT_TRUE(games.at(1).isTest);
    EXPECT_TRUE(games.at(2).server_address.empty());
    EXPECT_EQ(ServiceSetting::GetChatServiceInfoDic().at(0).port, "8000");
    // The verification goes to the game server's host unless a verification host of its own is set.
    const std::string gameServer = ServiceRequest::GetUrl();
    EXPECT_EQ(
        ServiceSetting::GetRealNameAuthUrl(),
        gameServer.substr(0, gameServer.find('/', gameServer.find("://") + 3)) + "/arcLaneFB/option.do");
    // The host is given with a trailing slash, and the result must still have a single slash
    // before the path.
    Settings::Set(ServiceSetting::RealNameAuthHostSetting.name, "https://auth.arclane.example/");
    EXPECT_EQ(ServiceSetting::GetRealNameAuthUrl(), "https://auth.arclane.example/arcLaneFB/option.do");
    Settings::Set(ServiceSetting::RealNameAuthHostSetting.name, "");

    PreloadInfo info;
    info.testDevices = {"device-0001", "device-0002"};
    EXPECT_TRUE(info.IsTestDevice("device-0001"));
    // Ids must match whole: a prefix of a listed id is not a test device.
    EXPECT_FALSE(info.IsTestDevice("device-000"));
    EXPECT_FALSE(PreloadInfo().IsTestDevice(""));
}

}  // namespace
}  // namespace startup_test
