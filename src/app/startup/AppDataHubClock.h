#pragma once

#include "app/hub/HubSeams.h"
#include "ui/screens/common/ScreenClock.h"

// The start-up's clock as the hub reads it. Install() registers one unless a clock is registered already,
// and the same for the screens' clock check.
class AppDataHubClock : public IHubClock {
public:
    static void Install();

    int32_t NowUtcSec() override;
    PauseFlag pauseFlag() override;
    engine::Event<int32_t>& onDayChanged() override;
    engine::Event<>& ShowSyncTimeView() override;
    int32_t NowLocalSec() override;
    int32_t UtcOffsetSec() override;
    bool IsTimeReliable() override;
    bool DebugChangeTime(std::string_view text) override;
};

// The start-up's clock as the screens ask it before a dated claim.
class AppDataScreenClock : public IScreenClock {
public:
    bool CheckTimeValid() override;
    engine::Event<int32_t>& onDayChanged() override;
};
