#pragma once

#include <cstdint>

namespace engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// How the device reaches the internet, as the platform reports it. The headless host is on a local
// network unless told otherwise; the answer is only what the platform says, not a connection test.
class Network {
public:
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);
    static void Reset();
};

}  // namespace engine
