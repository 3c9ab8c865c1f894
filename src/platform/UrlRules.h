#pragma once

#include <string>
#include <string_view>

namespace platform {

// The host of an address, lower-cased, without user, port or path; empty when the address has no scheme.
std::string HostOf(std::string_view url);

// Whether what the platform services send may go to `url`: an https address, or plain http to this
// machine (localhost, [::1], 127.0.0.0/8). The exception reports and the WeChat login carry the player's
// identity, so they go out encrypted by TLS or stay on the machine.
bool IsHttpsOrLoopbackUrl(std::string_view url);

}  // namespace platform
