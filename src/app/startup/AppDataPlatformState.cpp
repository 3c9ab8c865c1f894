/*
 * Casts AppData's pause flag by number in both directions, so the two PauseFlag enums must keep
 * equal values, and reads its download address.
 */
#include "app/startup/AppDataPlatformState.h"

#include "app/startup/AppData.h"

IPlatformAppState::PauseFlag AppDataPlatformState::pauseFlag() {
    return static_cast<PauseFlag>(static_cast<int32_t>(AppData::pauseFlag));
}

void AppDataPlatformState::SetPauseFlag(PauseFlag flag) {
    AppData::pauseFlag = static_cast<AppData::PauseFlag>(static_cast<int32_t>(flag));
}

std::string AppDataPlatformState::DownloadUrl() { return AppData::remoteSysInfo.downloadUrl; }
