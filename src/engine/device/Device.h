#pragma once

#include "engine/device/Network.h"
#include "engine/device/Permission.h"
#include "engine/device/SystemInfo.h"

namespace engine {

// Back to the default device: system information, network reachability and permissions (tests).
inline void ResetDevice() {
    SystemInfo::Reset();
    Network::Reset();
    Permission::Reset();
}

}  // namespace engine
