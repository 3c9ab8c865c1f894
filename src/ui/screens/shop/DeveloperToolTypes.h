#pragma once

// The developer tools' component types: the console window, the start-up's server picker and the request
// test bench. They exist only in developer builds; a release build registers none of them, so their
// templates cannot make them and the console's entry opens nothing.

#include <string>
#include <vector>

#if defined(ARCLANE_DEVELOPER_BUILD) && ARCLANE_DEVELOPER_BUILD
namespace devtools_detail {
std::vector<std::string> RegisterDeveloperToolTypes();
}  // namespace devtools_detail
#endif

// The names of the types registered. Internal to each file that calls it, so that the switch of the
// calling file decides (a test compiles one file as a release build would).
static inline std::vector<std::string> InstallDeveloperToolTypes() {
#if defined(ARCLANE_DEVELOPER_BUILD) && ARCLANE_DEVELOPER_BUILD
    return devtools_detail::RegisterDeveloperToolTypes();
#else
    return {};
#endif
}
