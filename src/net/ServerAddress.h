#pragma once

#include <string_view>

// A game-server address typed by a developer (the server picker's custom entry, the console's server
// switch): only an http or https URL naming a host is taken, so a typo cannot point every later request,
// and the wiped local data, at nothing.
namespace ServerAddress {

// What is logged when a typed address is refused.
inline constexpr const char* kRefusedError = "请输入正确的服务器地址，否则可能导致无法连接服务器！";

// "http://host[:port][/path...]" or "https://..." (scheme in any letter case), with a host of letters,
// digits, '-' and '.', or a bracketed IPv6 literal; a port, when given, of 1 to 5 digits; no blanks.
bool IsValid(std::string_view address);

}  // namespace ServerAddress
