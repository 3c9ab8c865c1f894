#include "app/startup/ServiceSettingHubSeam.h"

#include <memory>

#include "app/startup/ServiceSetting.h"
#include "foundation/GameContext.h"

void ServiceSettingHubSeam::Install() {
    if (!GameContext::Main().Contains<IHubServerSetting>())
        GameContext::Register<IHubServerSetting>(std::make_shared<ServiceSettingHubSeam>());
}

void ServiceSettingHubSeam::SwitchServiceInfo(int32_t id) { ServiceSetting::SwitchServiceInfo(id); }

void ServiceSettingHubSeam::SwitchToCustomServer(const std::string& serverAddress) {
    ServiceSetting::SwitchServiceInfo(ServiceSetting::CustomServerId, serverAddress);
}

std::string ServiceSettingHubSeam::ToJson() { return ServiceSetting::ToJson(); }

void ServiceSettingHubSeam::FromJsonOverwrite(const std::string& json) {
    ServiceSetting::FromJsonOverwrite(json);
}

std::string ServiceSettingHubSeam::GetUrl() { return ServiceSetting::GetUrl(); }
