#pragma once

#include <string>

namespace platform {

// The phone's package manager on the Java bridge: the current activity's "getPackageManager" gives an
// "android.content.pm.PackageManager" whose "getPackageInfo"(String, int) answers a package info for an
// installed package and raises NameNotFoundException for any other, as Android does. Which packages are
// installed is scripted; none is after Install.
class PackageManagerStandIn {
public:
    static constexpr const char* kPackageManagerClass = "android.content.pm.PackageManager";
    static constexpr const char* kPackageInfoClass = "android.content.pm.PackageInfo";
    static constexpr const char* kNotFoundException = "android.content.pm.PackageManager$NameNotFoundException";

    // (Re)defines the classes over the bridge's current activity class.
    static void Install();
    static void SetInstalled(const std::string& packageName, bool installed);
};

}  // namespace platform
