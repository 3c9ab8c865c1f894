/*
 * Keeps one process-wide record of granted permissions, preset answers and past requests, with a
 * single mutex around each access. A request is logged and then settled at once from the preset
 * answers, so no caller waits for a dialog. The record also hands RunScope a reset callback and a
 * test that tells whether anything is recorded.
 */
#include "engine/device/Permission.h"

#include <map>
#include <mutex>
#include <set>

#include "engine/core/RunScope.h"

namespace engine {
namespace {

struct PermissionState {
    std::mutex mutex;
    // The transparent std::less<> lets find() take a string_view without building a std::string
    // first.
    std::set<std::string, std::less<>> granted;
    std::map<std::string, bool, std::less<>> answers;
    std::vector<std::string> requests;
};

PermissionState& state() {
    static PermissionState s;
    return s;
}

const RunScope::Entry permissionEntry(
    "Permission", [] { Permission::Reset(); },
    [] {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        return !s.granted.empty() || !s.answers.empty() || !s.requests.empty();
    });

}  // namespace

bool Permission::HasUserAuthorizedPermission(std::string_view permission) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.granted.find(permission) != s.granted.end();
}

void Permission::RequestUserPermission(std::string_view permission) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.requests.emplace_back(permission);
    const auto answer = s.answers.find(permission);
    // With no preset answer allow is true; with a preset false it is false and the granted set
    // stays as it was.
    const bool allow = answer == s.answers.end() || answer->second;
    // A refusal leaves an earlier grant alone: Android does not take a permission back on a new request.
    if (allow) s.granted.emplace(permission);
}

void Permission::RequestUserPermissions(const std::vector<std::string>& permissions) {
    // The lock is taken per element inside the call; holding it here as well would lock a
    // non-recursive mutex twice.
    for (const std::string& p : permissions) RequestUserPermission(p);
}

void Permission::SetGranted(std::string_view permission, bool granted) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (granted) {
        s.granted.emplace(permission);
    } else if (auto it = s.granted.find(permission); it != s.granted.end()) {
        s.granted.erase(it);
    }
}

void Permission::SetRequestAnswer(std::string_view permission, bool allow) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.answers.insert_or_assign(std::string(permission), allow);
}

std::vector<std::string> Permission::Requests() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.requests;
}

void Permission::Reset() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.granted.clear();
    s.answers.clear();
    s.requests.clear();
}

}  // namespace engine
