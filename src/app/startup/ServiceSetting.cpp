/*
 * Chooses the addresses the game talks to: game server, chat server and real-name check. One
 * lazily filled table holds the player's choice and the server lists, and EnsureLoaded fills it
 * from PlayerPrefs once per run. A switch changes the choice in memory and then wipes the local
 * data; ToJson and FromJsonOverwrite carry the choice across that wipe. An audit address in the
 * preset takes precedence over the choice for game and chat servers alike.
 */
#include "app/startup/ServiceSetting.h"

#include <algorithm>
#include <memory>

#include "data/DataSeams.h"
#include "data/UserAttribute.h"
#include "engine/core/Debug.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/RunScope.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "foundation/GameContext.h"
#include "foundation/GamePreset.h"
#include "net/ServerAddress.h"
#include "net/ServiceRequest.h"

namespace {

struct Table {
    bool loaded = false;
    SreviceSettingPrstData choice;
    std::map<int32_t, ServiceInfo> games;
    std::map<int32_t, ServiceInfo> chats;
};

// A function-local static is built on first use, so the table is ready even for code that runs
// during static initialisation.
Table& table() {
    static Table t;
    return t;
}

// The chosen servers belong to one run; the next reads its choice from the store again.
const engine::RunScope::Entry tableEntry("ServiceSetting", &ServiceSetting::Reset, [] {
    // True once anything differs from the state Reset restores. The chat id is tested on its own
    // because it can be set without a load.
    return table().loaded || !table().games.empty() || !table().chats.empty() ||
           ServiceSetting::selectChatServerId != 1;
});

void Save() { engine::PlayerPrefs::SetString(ServiceSetting::PRST_KEY, ServiceSetting::ToJson()); }

// The choice as the player data keeps it across a wipe of the local data.
class ServiceSettingSeam : public IServiceSetting {
public:
    std::string ToJson() override { return ServiceSetting::ToJson(); }
    void FromJsonOverwrite(const std::string& json) override { ServiceSetting::FromJsonOverwrite(json); }
};

// Reads a choice; false (with nothing changed) for a text that is no valid choice.
bool ReadChoice(const std::string& json, SreviceSettingPrstData& out) {
    // Parsing works on a copy, so a text that fails halfway leaves the caller's choice as it was.
    SreviceSettingPrstData read = out;
    std::string error;
    if (!engine::json::TryFromJson(json, read, &error)) return false;
    out = read;
    return true;
}

// An unknown id throws instead of yielding an empty entry. The reference points into the table and
// is valid only until Reset replaces it.
const ServiceInfo& Lookup(const std::map<int32_t, ServiceInfo>& map, int32_t id, const char* what) {
    auto it = map.find(id);
    if (it == map.end())
        throw engine::KeyNotFoundException(std::string("no ") + what + " entry with id " +
                                           std::to_string(id));
    return it->second;
}

}  // namespace

std::string ServiceInfo::ShowServerAddress() const {
    return engine::Format("{0}: {1}", name, server_address);
}

std::string ServiceSetting::QuillonChineseReleaseServer() { return GamePreset::serviceUrl(); }
std::string ServiceSetting::QuillonChineseTestServer() { return Settings::Get(TestServerUrlSetting); }

void ServiceSetting::EnsureLoaded() {
    Table& t = table();
    if (t.loaded) return;
    // Set before the work, so a call that comes back here during the load returns at once.
    t.loaded = true;
    // The first load puts the chat id back to 1; an id set before it does not last.
    selectChatServerId = 1;
    t.choice = SreviceSettingPrstData();
    if (engine::PlayerPrefs::HasKey(PRST_KEY)) {
        if (!ReadChoice(engine::PlayerPrefs::GetString(PRST_KEY), t.choice))
            engine::Debug::LogWarning(
                "ServiceSetting: the stored \"service_setting\" is unreadable; the defaults apply");
    }
    t.games.clear();
    t.games[0] = ServiceInfo{0, "Quillon战机国内正式服", QuillonChineseReleaseServer(), "", false};
    t.games[1] = ServiceInfo{1, "Quillon战机国内测试服", QuillonChineseTestServer(), "", true};
    // The custom entry has no address of its own; the typed one is kept in the choice's
    // overridedUrl.
    t.games[CustomServerId] = ServiceInfo{CustomServerId, "自定义", "", "", true};
    const std::string chatHost = Settings::Get(QuillonChatServerSetting);
    t.chats.clear();
    // Both chat entries share one host and differ in their port.
    t.chats[0] = ServiceInfo{0, "Quillon战机聊天测试服", chatHost, GamePreset::chatTestServerPort(), true};
    t.chats[1] = ServiceInfo{1, "Quillon战机聊天正式服--现在都是测试的", chatHost,
                             GamePreset::chatServerPort(), false};
    GameContext::Register<IServiceSetting>(std::make_shared<ServiceSettingSeam>());
}

void ServiceSetting::Reset() {
    table() = Table();
    selectChatServerId = 1;
}

// The audit address wins, then the switched address, then the release server. After a switch to id
// 1 with no audit address, this returns the address stored for the test server.
std::string ServiceSetting::GetUrl() {
    const std::string& audit = GamePreset::auditServerUrl();
    if (!audit.empty()) return audit;
    EnsureLoaded();
    if (!table().choice.overridedUrl.empty()) return table().choice.overridedUrl;
    return QuillonChineseReleaseServer();
}

std::optional<std::string> ServiceSetting::overridedUrl() {
    EnsureLoaded();
    if (table().choice.overridedUrl.empty()) return std::nullopt;
    return table().choice.overridedUrl;
}

int32_t ServiceSetting::selectServerInfoId() {
    EnsureLoaded();
    return table().choice.selectServerInfoId;
}

void ServiceSetting::SwitchServiceInfo(int32_t id) {
    EnsureLoaded();
    // Choosing the current server again stops here, so it does not wipe the local data. The
    // overloads below skip this test, which lets one custom address replace another under the same
    // id.
    if (id < 0 || id == table().choice.selectServerInfoId) return;
    auto it = table().games.find(id);
    if (it == table().games.end()) return;
    SwitchServiceInfo(it->second);
}

void ServiceSetting::SwitchServiceInfo(const ServiceInfo& info) {
    SwitchServiceInfo(info.id, info.server_address);
}

void ServiceSetting::SwitchServiceInfo(int32_t id, const std::string& serverAddress) {
    EnsureLoaded();
    // A typed address that names no http or https host would send every request, and the wiped data's
    // next login, nowhere: it is refused and nothing changes.
    if (id == CustomServerId && !ServerAddress::IsValid(serverAddress)) {
        engine::Debug::LogError(ServerAddress::kRefusedError);
        return;
    }
    // The choice must change before the wipe, since the wipe writes back what the choice holds at
    // that moment.
    table().choice.selectServerInfoId = id;
    table().choice.overridedUrl = serverAddress;
    engine::Debug::Log("ServiceSetting: switched to server " + std::to_string(id) +
                       "; the local data is wiped");
    // Records of one server are not valid on another; the wipe writes the choice back (and so saves it).
    UserAttribute::DeleteAllLocalData();
}

std::string ServiceSetting::ToJson() {
    EnsureLoaded();
    return engine::json::ToJson(table().choice);
}

void ServiceSetting::FromJsonOverwrite(const std::string& json) {
    EnsureLoaded();
    // An unreadable text changes nothing and saves nothing.
    if (!ReadChoice(json, table().choice)) return;
    Save();
}

const std::map<int32_t, ServiceInfo>& ServiceSetting::GetServiceInfoDic() {
    EnsureLoaded();
    return table().games;
}

const std::map<int32_t, ServiceInfo>& ServiceSetting::GetChatServiceInfoDic() {
    EnsureLoaded();
    return table().chats;
}

const ServiceInfo& ServiceSetting::GetServiceInfo(int32_t id) {
    return Lookup(GetServiceInfoDic(), id, "game-server");
}
const ServiceInfo& ServiceSetting::GetChatServiceInfo(int32_t id) {
    return Lookup(GetChatServiceInfoDic(), id, "chat");
}

// Tests the same audit condition as GetChatPort, so host and port come from the same source.
std::string ServiceSetting::GetChatIp() {
    if (!GamePreset::auditServerUrl().empty()) return GamePreset::chatServerIp();
    return GetChatServiceInfo(selectChatServerId).server_address;
}

std::string ServiceSetting::GetChatPort() {
    if (!GamePreset::auditServerUrl().empty()) return GamePreset::chatServerPort();
    return GetChatServiceInfo(selectChatServerId).port;
}

std::string ServiceSetting::GetRealNameAuthUrl() {
    std::string host = Settings::Get(RealNameAuthHostSetting);
    if (host.empty()) {
        // The scheme and authority of the game-server address in use.
        host = ServiceRequest::GetUrl();
        // The search for the path starts after the "://". With an "https" scheme, that mark is at
        // 5 and the search starts at 8; from 0 it would stop at the slash at 6 and cut off the
        // host.
        const size_t scheme = host.find("://");
        const size_t path = host.find_first_of("/?#", scheme == std::string::npos ? 0 : scheme + 3);
        if (path != std::string::npos) host.resize(path);
    }
    while (!host.empty() && host.back() == '/') host.pop_back();
    // Trailing slashes are gone by now, so a configured host gives the same result with or without
    // one.
    return host + kRealNameAuthPath;
}
std::string ServiceSetting::IDBindServerUrl() { return GamePreset::idBindUrl(); }
std::string ServiceSetting::AdPlatServerUrl() { return GamePreset::adPlatUrl(); }

// Matches the whole id exactly; an empty list makes no device a test device.
bool PreloadInfo::IsTestDevice(const std::string& deviceId) const {
    return std::find(testDevices.begin(), testDevices.end(), deviceId) != testDevices.end();
}
