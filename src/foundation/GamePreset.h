#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/Settings.h"

// The values that differ between the editions of the game. Addresses and hosts are settings (their
// defaults name this edition's servers); the asset paths are fixed.
class GamePreset {
public:
    static constexpr SettingDef ReleaseServerUrlSetting{"release_server_url",
                                                        "https://option.arclane.example/arcLaneFB/option.do"};
    static constexpr SettingDef AdValueServerUrlSetting{"ad_value_server_url",
                                                        "https://advalue.arclane.example/brenlow/"};
    static constexpr SettingDef ChatServerIpSetting{"chat_server_ip", "chat.arclane.example"};
    static constexpr SettingDef ChatPortSetting{"chat_port", "8000"};
    static constexpr SettingDef ChatServerTestIpSetting{"chat_server_test_ip", "chat-test.arclane.example"};
    static constexpr SettingDef ChatTestPortSetting{"chat_test_port", "8000"};

    // The release game-server address.
    static std::string serviceUrl();
    // The audit game-server address; empty unless the start-up set it from the system information.
    static const std::string& auditServerUrl();
    static void SetAuditServerUrl(std::string url);
    // Base address of the ad-value service, ending in '/'.
    static std::string adValueServerUrl();
    static std::string idBindUrl();
    static std::string adPlatUrl();

    static constexpr std::string_view preloadLanguagePath() { return "language_QUILLON"; }
    static constexpr std::string_view defaultConfigPathFmt() { return "Config_QUILLON/{0}"; }
    static constexpr std::string_view configPathFmtWithGroup() { return "Config_QUILLON{0}/{1}"; }
    static constexpr std::string_view loadingBackground() { return "Quillon"; }

    static std::string chatServerIp();
    static std::string chatServerPort();
    static std::string chatTestServerIp();
    static std::string chatTestServerPort();

    // The asset path of a configuration table.
    static std::string CombinConfigPath(std::string_view path);
    // The same for a user group: the group number is part of the folder name ("Config_QUILLON3/...").
    static std::string CombinConfigPath(std::string_view path, int32_t userGroup);

private:
    static inline std::string auditServerUrl_;
};
