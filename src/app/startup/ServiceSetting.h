#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Settings.h"

// One entry of the server tables: a game server, or a chat host with its port.
struct ServiceInfo {
    int32_t id = 0;
    std::string name;
    std::string server_address;
    std::string port;
    bool isTest = false;

    // "{name}: {address}", the line of the developer server picker.
    std::string ShowServerAddress() const;
};

// The developer's server choice as stored under "service_setting".
struct SreviceSettingPrstData {
    int32_t selectServerInfoId = -1;
    std::string overridedUrl;
};
BOOST_DESCRIBE_STRUCT(SreviceSettingPrstData, (), (selectServerInfoId, overridedUrl))

// The client's server table: the built-in game, verification and chat servers (hosts are settings), the
// entries a developer may choose from, and the choice kept in the preference store. GetUrl names the
// address of every game-server request. Main thread only; loaded on first use.
class ServiceSetting {
public:
    static constexpr SettingDef TestServerUrlSetting{
        "test_server_url", "https://option-test.arclane.example/arcLaneFB/option.do"};
    // The real-name verification server, as "https://host[:port]"; empty: the game server's own host,
    // which answers the verification like its other operations.
    static constexpr SettingDef RealNameAuthHostSetting{"realname_auth_host", "", true};
    static constexpr const char* kRealNameAuthPath = "/arcLaneFB/option.do";
    static constexpr SettingDef QuillonChatServerSetting{"quillon_chat_server_ip",
                                                         "chat-quillon.arclane.example"};
    static constexpr int32_t CustomServerId = 2;
    static constexpr const char* PRST_KEY = "service_setting";

    static std::string QuillonChineseReleaseServer();
    static std::string QuillonChineseTestServer();

    // The chat entry in use for this run (the picker may change it; not stored).
    static inline int32_t selectChatServerId = 1;

    // The audit server of the system query, else the stored override, else the release server.
    static std::string GetUrl();
    // The stored override, or none when it is empty.
    static std::optional<std::string> overridedUrl();
    static int32_t selectServerInfoId();

    // Nothing for an id below 0, the id already chosen or an id not in the table; the custom entry takes
    // only an http or https address with a host (else the refusal is logged and nothing changes).
    static void SwitchServiceInfo(int32_t id);
    static void SwitchServiceInfo(const ServiceInfo& info);
    static void SwitchServiceInfo(int32_t id, const std::string& serverAddress);

    static std::string ToJson();
    // Takes the choice from the text and stores it; a text that is no valid choice changes nothing.
    static void FromJsonOverwrite(const std::string& json);

    static const std::map<int32_t, ServiceInfo>& GetServiceInfoDic();
    static const std::map<int32_t, ServiceInfo>& GetChatServiceInfoDic();
    // Throws KeyNotFoundException for an id not in the table.
    static const ServiceInfo& GetServiceInfo(int32_t id);
    static const ServiceInfo& GetChatServiceInfo(int32_t id);
    static std::string GetChatIp();
    static std::string GetChatPort();
    static std::string GetRealNameAuthUrl();
    static std::string IDBindServerUrl();
    static std::string AdPlatServerUrl();

    // Loads the table and the stored choice when not yet loaded, and registers the choice as the player
    // data's server setting, which survives a wipe of the local data.
    static void EnsureLoaded();
    // Forgets the table and the choice, so the next use loads again (tests).
    static void Reset();
};

// The built-in list of developer devices that are offered the server picker at start-up.
struct PreloadInfo {
    std::vector<std::string> testDevices;
    bool IsTestDevice(const std::string& deviceId) const;
};
BOOST_DESCRIBE_STRUCT(PreloadInfo, (), (testDevices))
