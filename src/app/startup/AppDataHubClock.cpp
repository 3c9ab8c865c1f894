#include "app/startup/AppDataHubClock.h"

#include <memory>

#include "app/startup/AppData.h"
#include "foundation/GameContext.h"

void AppDataHubClock::Install() {
    if (!GameContext::Main().Contains<IHubClock>())
        GameContext::Register<IHubClock>(std::make_shared<AppDataHubClock>());
}

int32_t AppDataHubClock::NowUtcSec() { return AppData::nowUtcSec; }

IHubClock::PauseFlag AppDataHubClock::pauseFlag() {
    switch (AppData::pauseFlag) {
        case AppData::PauseFlag::Ad:
            return PauseFlag::Ad;
        case AppData::PauseFlag::NativePop:
            return PauseFlag::NativePop;
        case AppData::PauseFlag::None:
            break;
    }
    return PauseFlag::None;
}

engine::Event<int32_t>& AppDataHubClock::onDayChanged() { return AppData::onDayChanged(); }

engine::Event<>& AppDataHubClock::ShowSyncTimeView() { return AppData::ShowSyncTimeView(); }
