/*
 * Answers the clock questions of the hub and the screens straight from AppData's static state and
 * keeps none of its own, so both see the same time and flags.
 */
#include "app/startup/AppDataHubClock.h"

#include <memory>

#include "app/startup/AppData.h"
#include "foundation/GameContext.h"

void AppDataHubClock::Install() {
    // Each clock is checked on its own, so a host may bring one and still get the other from here.
    if (!GameContext::Main().Contains<IHubClock>())
        GameContext::Register<IHubClock>(std::make_shared<AppDataHubClock>());
    if (!GameContext::Main().Contains<IScreenClock>())
        GameContext::Register<IScreenClock>(std::make_shared<AppDataScreenClock>());
}

int32_t AppDataHubClock::NowUtcSec() { return AppData::nowUtcSec; }

IHubClock::PauseFlag AppDataHubClock::pauseFlag() {
    // Translated name by name, so the numbers of the two enums need not match; a value outside
    // these cases ends as None.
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

// This is AppData's own event, so AppData::Reset also drops listeners added through here.
engine::Event<int32_t>& AppDataHubClock::onDayChanged() { return AppData::onDayChanged(); }

engine::Event<>& AppDataHubClock::ShowSyncTimeView() { return AppData::ShowSyncTimeView(); }

int32_t AppDataHubClock::NowLocalSec() { return AppData::nowLocalSec; }

int32_t AppDataHubClock::UtcOffsetSec() { return AppData::utcOffsetSec; }

bool AppDataHubClock::IsTimeReliable() { return AppData::isTimeReliable; }

bool AppDataHubClock::DebugChangeTime(std::string_view text) { return AppData::DebugChangeTime(text); }

bool AppDataScreenClock::CheckTimeValid() { return AppData::CheckTimeValid(); }

engine::Event<int32_t>& AppDataScreenClock::onDayChanged() { return AppData::onDayChanged(); }
