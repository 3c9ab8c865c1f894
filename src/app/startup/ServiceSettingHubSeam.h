#pragma once

#include <string>

#include "app/hub/HubSeams.h"

// The start-up's server table as the hub's developer console changes it. Install() registers one unless a
// server setting is registered already.
class ServiceSettingHubSeam : public IHubServerSetting {
public:
    static void Install();

    void SwitchServiceInfo(int32_t id) override;
    void SwitchToCustomServer(const std::string& serverAddress) override;
    std::string ToJson() override;
    void FromJsonOverwrite(const std::string& json) override;
    std::string GetUrl() override;
};
