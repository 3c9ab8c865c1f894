/*
 * Pins the strings GamePreset returns: config paths with the group number in the folder name, and
 * server addresses that an environment variable or a setter can replace. Settings are shared
 * state, so the address test resets them before and after its checks.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/GamePreset.h"

namespace {

TEST(GamePresetTest, ConfigPathsPutTheGroupIntoTheFolderName) {
    EXPECT_EQ(GamePreset::CombinConfigPath("stage_config"), "Config_QUILLON/stage_config");
    // Passing group 0 still writes its digit, so it names another folder than leaving the argument
    // out.
    EXPECT_EQ(GamePreset::CombinConfigPath("stage_config", 0), "Config_QUILLON0/stage_config");
    EXPECT_EQ(GamePreset::CombinConfigPath("stage_config", 1), "Config_QUILLON1/stage_config");
    EXPECT_EQ(GamePreset::CombinConfigPath("stage_config", 10), "Config_QUILLON10/stage_config");
    EXPECT_EQ(GamePreset::preloadLanguagePath(), "language_QUILLON");
    EXPECT_EQ(GamePreset::loadingBackground(), "Quillon");
}

TEST(GamePresetTest, AddressesAreSettingsWithDefaults) {
    Settings::Reset();
    // rfind with position 0 matches only at the start, so a result of 0 means "begins with".
    EXPECT_EQ(GamePreset::serviceUrl().rfind("https://", 0), 0u);
    EXPECT_NE(GamePreset::serviceUrl().find("/arcLaneFB/option.do"), std::string::npos);
    EXPECT_EQ(GamePreset::chatServerPort(), "8000");
    EXPECT_EQ(GamePreset::chatTestServerPort(), "8000");

    ::setenv("ARCLANE_AD_VALUE_SERVER_URL", "http://127.0.0.1:9000/brenlow/", 1);
    // The override already ends in a slash, and the endpoint name is appended without a second
    // one.
    EXPECT_EQ(GamePreset::idBindUrl(), "http://127.0.0.1:9000/brenlow/id_bind");
    EXPECT_EQ(GamePreset::adPlatUrl(), "http://127.0.0.1:9000/brenlow/ad_plat");
    ::unsetenv("ARCLANE_AD_VALUE_SERVER_URL");
    EXPECT_EQ(GamePreset::idBindUrl().rfind(GamePreset::adValueServerUrl(), 0), 0u);

    EXPECT_EQ(GamePreset::auditServerUrl(), "");
    GamePreset::SetAuditServerUrl("https://audit.example/arcLaneFB/option.do");
    EXPECT_EQ(GamePreset::auditServerUrl(), "https://audit.example/arcLaneFB/option.do");
    GamePreset::SetAuditServerUrl("");
    Settings::Reset();
}

}  // namespace
