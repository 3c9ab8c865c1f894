/*
 * Defines fake Java classes that answer whether a package is installed from a scripted set of
 * names. Install hooks the package manager onto the activity class, and SetInstalled changes the
 * set at any time, with later queries seeing the change. One mutex guards the set for the script
 * side, the Java methods and the reset between runs.
 */
#include "platform/PackageManagerStandIn.h"

#include <mutex>
#include <set>

#include "engine/android/AndroidFakes.h"
#include "engine/android/FakeJava.h"
#include "engine/core/RunScope.h"

namespace platform {

namespace {

struct Packages {
    std::mutex lock;
    std::set<std::string> installed;
};

Packages& packages() {
    static Packages p;
    return p;
}

const engine::RunScope::Entry kPackagesEntry(
    "PackageManagerStandIn.installed",
    [] {
        std::lock_guard lock(packages().lock);
        packages().installed.clear();
    },
    [] {
        std::lock_guard lock(packages().lock);
        return !packages().installed.empty();
    });

}  // namespace

void PackageManagerStandIn::Install() {
    using engine::AndroidJava;
    using engine::AndroidJavaObject;
    using engine::JavaArgs;
    using engine::JavaValue;
    AndroidJava::DefineClass(kPackageInfoClass);
    engine::FakeJavaClass& manager = AndroidJava::DefineClass(kPackageManagerClass);
    manager.DefineMethod("getPackageInfo", [](const AndroidJavaObject&, const JavaArgs& a) -> JavaValue {
        // Only the name decides the answer; the second argument is read as an integer and then
        // ignored.
        const std::string name = a.String(0);
        (void)a.Int(1);
        // The lookup has its own block so that the mutex is released before the exception is
        // raised or the info object is created.
        bool known = false;
        {
            std::lock_guard lock(packages().lock);
            known = packages().installed.count(name) > 0;
        }
        if (!known) AndroidJava::Throw(kNotFoundException, name);
        AndroidJavaObject info = AndroidJava::FindClass(kPackageInfoClass)->NewObject();
        return info;
    });
    // The activity class must already be defined when Install runs, or the manager cannot be
    // reached through it.
    if (auto activity = AndroidJava::FindClass(engine::AndroidFakes::kUtilityPluginClass))
        activity->DefineMethod("getPackageManager", [](const AndroidJavaObject&, const JavaArgs&) -> JavaValue {
            // Each call gives a new manager object, but all of them answer from the same set.
            return AndroidJava::FindClass(kPackageManagerClass)->NewObject();
        });
}

void PackageManagerStandIn::SetInstalled(const std::string& packageName, bool installed) {
    std::lock_guard lock(packages().lock);
    if (installed)
        packages().installed.insert(packageName);
    else
        packages().installed.erase(packageName);
}

}  // namespace platform
