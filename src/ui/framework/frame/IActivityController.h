#pragma once

#include <cstdint>

#include "foundation/NotificationEvents.h"

// The hub's activity controller as the hub and the activity screens reach it, through the game context
// each time. It comes later than the hub: until it registers, the hub skips its calls and bound records
// leave its fields unset.
class IActivityController {
public:
    virtual ~IActivityController() = default;

    virtual void Init() = 0;
    // The hub's one-second tick with the UTC seconds.
    virtual void OnTick(int32_t nowUtcSec) = 0;
    virtual void OnLocalDayChanged(int32_t days) = 0;

    virtual Veltrane::BattleCore::ActivityCDEvent& onActivityCDUpdate() = 0;
    virtual void HandleActivityEnterButtonClick(int32_t activityId, bool isSweep) = 0;
    virtual void HandleActivityRewardPreviewButtonClick(int32_t activityId) = 0;
    // Buys one more attempt of the activity (the attempt purchase window's action).
    virtual void BuyActivityCount(int32_t activityId) = 0;
};
