#pragma once

#include <cstdint>

// The fighter's flight phases.
enum class FlyingState : int32_t {
    None = 0,
    Ready = 1,
    Enter = 2,
    EnterCabin = 3,
    ExitCabin = 4,
    Battling = 5,
    EnterPortal = 6,
    Parkour = 7,
};

// What links the fighter with the parkour runner; the stage sets it after creating the fighter, and a
// fighter without one flies on alone.
class IFlyingAttitudeManager {
public:
    virtual ~IFlyingAttitudeManager() = default;
    virtual void OnPlayerFlyStateChanged(FlyingState state) = 0;
};
