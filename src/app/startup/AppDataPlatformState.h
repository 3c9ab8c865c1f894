#pragma once

#include "platform/PlatformSeams.h"

// The platform services' view of the app data: the pause flag and the system answer's download address
// live in AppData, above the services.
class AppDataPlatformState : public IPlatformAppState {
public:
    PauseFlag pauseFlag() override;
    void SetPauseFlag(PauseFlag flag) override;
    std::string DownloadUrl() override;
};
