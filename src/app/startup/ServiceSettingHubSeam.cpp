/*
 * Forwards server operations to the static ServiceSetting, so these adapters hold no state and the
 * hub console and developer picker see the same choice. Install places the hub adapter in the main
 * GameContext under its interface. The picker adapter exists only in developer builds and copies
 * table rows into its own entry type.
 */
#include "app/startup/ServiceSettingHubSeam.h"

#include <memory>

#include "app/startup/ServiceSetting.h"
#include "app/hub/HubSeams.h"
#include "engine/core/Debug.h"
#include "foundation/GameContext.h"
#include "net/ServerAddress.h"

void ServiceSettingHubSeam::Install() {
    if (!GameContext::Main().Contains<IHubServerSetting>())
        GameContext::Register<IHubServerSetting>(std::make_shared<ServiceSettingHubSeam>());
}

void ServiceSettingHubSeam::SwitchServiceInfo(int32_t id) { ServiceSetting::SwitchServiceInfo(id); }

bool ServiceSettingHubSeam::SwitchToCustomServer(const std::string& serverAddress) {
    // SwitchServiceInfo returns nothing, so the address is checked here first; the false tells the
    // console that it was refused.
    if (!ServerAddress::IsValid(serverAddress)) {
        engine::Debug::LogError(ServerAddress::kRefusedError);
        return false;
    }
    ServiceSetting::SwitchServiceInfo(ServiceSetting::CustomServerId, serverAddress);
    // True means the address passed the check, even when ServiceSetting found nothing to change.
    return true;
}

std::string ServiceSettingHubSeam::ToJson() { return ServiceSetting::ToJson(); }

void ServiceSettingHubSeam::FromJsonOverwrite(const std::string& json) {
    ServiceSetting::FromJsonOverwrite(json);
}

std::string ServiceSettingHubSeam::GetUrl() { return ServiceSetting::GetUrl(); }

#if defined(ARCLANE_DEVELOPER_BUILD) && ARCLANE_DEVELOPER_BUILD

namespace {
std::vector<ServerChoiceEntry> Entries(const std::map<int32_t, ServiceInfo>& table) {
    std::vector<ServerChoiceEntry> entries;
    // Entries come out in ascending key order, as the map keeps them; the port is not passed on.
    for (const auto& [id, info] : table) entries.push_back({info.id, info.name, info.server_address, info.isTest});
    return entries;
}
}  // namespace

std::vector<ServerChoiceEntry> ServiceSettingServerChoice::GameServers() {
    ServiceSetting::EnsureLoaded();
    return Entries(ServiceSetting::GetServiceInfoDic());
}

std::vector<ServerChoiceEntry> ServiceSettingServerChoice::ChatServers() {
    ServiceSetting::EnsureLoaded();
    return Entries(ServiceSetting::GetChatServiceInfoDic());
}

int32_t ServiceSettingServerChoice::CustomServerId() { return ServiceSetting::CustomServerId; }

int32_t ServiceSettingServerChoice::SelectedServerId() { return ServiceSetting::selectServerInfoId(); }

// A missing override reaches the picker as an empty string.
std::string ServiceSettingServerChoice::CustomServerUrl() { return ServiceSetting::overridedUrl().value_or(""); }

void ServiceSettingServerChoice::SwitchServer(int32_t id, const std::string& customUrl) {
    // Only the custom entry takes customUrl; for another id it is ignored.
    if (id == ServiceSetting::CustomServerId)
        ServiceSetting::SwitchServiceInfo(id, customUrl);
    else
        ServiceSetting::SwitchServiceInfo(id);
}

// The id is stored unchecked, so pass one listed by ChatServers(): GetChatServiceInfo throws for
// an id outside the table.
void ServiceSettingServerChoice::SetChatServer(int32_t id) { ServiceSetting::selectChatServerId = id; }

void ServiceSettingServerChoice::StartDebugOptionsPanel() {
    // Without a registered panel nothing happens, and a running panel is not started twice.
    if (auto panel = GameContext::TryRetrieve<IDebugOptionsPanel>())
        if (!panel->IsRunning()) panel->Start();
}

#endif
