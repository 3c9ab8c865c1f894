#pragma once

#include <string>

#include "app/hub/HubSeams.h"

// The start-up's server table as the hub's developer console changes it. Install() registers one unless a
// server setting is registered already.
class ServiceSettingHubSeam : public IHubServerSetting {
public:
    static void Install();

    void SwitchServiceInfo(int32_t id) override;
    bool SwitchToCustomServer(const std::string& serverAddress) override;
    std::string ToJson() override;
    void FromJsonOverwrite(const std::string& json) override;
    std::string GetUrl() override;
};

#if defined(ARCLANE_DEVELOPER_BUILD) && ARCLANE_DEVELOPER_BUILD
#include "ui/screens/shop/SelectServerView.h"

// The start-up's server table as the developer server picker reads and changes it.
class ServiceSettingServerChoice : public IServerChoice {
public:
    std::vector<ServerChoiceEntry> GameServers() override;
    std::vector<ServerChoiceEntry> ChatServers() override;
    int32_t CustomServerId() override;
    int32_t SelectedServerId() override;
    std::string CustomServerUrl() override;
    void SwitchServer(int32_t id, const std::string& customUrl) override;
    void SetChatServer(int32_t id) override;
    void StartDebugOptionsPanel() override;
};
#endif
