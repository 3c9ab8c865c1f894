/*
 * Keeps one reachability value for the whole process in an atomic, so worker threads can read it
 * while another sets it, and registers its reset with RunScope.
 */
#include "engine/device/Network.h"

#include <atomic>

#include "engine/core/RunScope.h"

namespace engine {
namespace {

// Web and socket code may ask from worker threads.
std::atomic<NetworkReachability>& reachability() {
    // Created on first use, so it is ready even for calls made during static initialization.
    static std::atomic<NetworkReachability> value{NetworkReachability::ReachableViaLocalAreaNetwork};
    return value;
}

// The second function reports whether the value differs from the one Reset restores.
const RunScope::Entry reachabilityEntry(
    "Network", [] { Network::Reset(); },
    [] { return reachability().load() != NetworkReachability::ReachableViaLocalAreaNetwork; });

}  // namespace

NetworkReachability Network::internetReachability() { return reachability().load(); }
void Network::SetInternetReachability(NetworkReachability value) { reachability().store(value); }
void Network::Reset() { reachability().store(NetworkReachability::ReachableViaLocalAreaNetwork); }

}  // namespace engine
