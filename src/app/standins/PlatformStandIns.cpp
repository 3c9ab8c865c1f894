/*
 * Imitates platform login and advertising with two single instances that live until the program
 * ends. Login takes its answer from a setting, updates the user attributes to match and then calls
 * back.
 */
#include "app/standins/PlatformStandIns.h"

#include "data/UserAttribute.h"
#include "engine/core/Debug.h"
#include "engine/core/RunScope.h"

PlatformController& PlatformController::Inst() {
    static PlatformController instance;
    return instance;
}

void PlatformController::LoginToPlatform(const std::function<void(int32_t)>& callback) {
    const int32_t code = Settings::GetInt(LoginCodeSetting.name, 0);
    calls.push_back("LoginToPlatform " + std::to_string(code));
    engine::Debug::LogDebug("[platform] login answers " + std::to_string(code));
    // Code -1 marks the user as refused and as a tourist, -2 as a tourist only, others change
    // nothing. Both are set before the callback, which may read them.
    if (code == -1) UserAttribute::SetIsRefuseLogin(true);
    if (code == -1 || code == -2) UserAttribute::SetIsTourist(true);
    if (callback) callback(code);
}

void PlatformController::RebindUserId() { calls.push_back("RebindUserId"); }

void PlatformController::RevertUserId(bool forceRefuseLogin, bool refuseLogin) {
    // The flags are written as digits: true and false give "RevertUserId 1 0".
    calls.push_back("RevertUserId " + std::to_string(forceRefuseLogin) + " " + std::to_string(refuseLogin));
    if (forceRefuseLogin) UserAttribute::SetIsRefuseLogin(refuseLogin);
}

void PlatformController::OpenStore(const std::string& url) {
    calls.push_back("OpenStore " + url);
    engine::Debug::Log("[platform] store page " + url);
}

AdManagerBase& AdManagerBase::Inst() {
    static AdManagerBase inst;
    return inst;
}

namespace {
const engine::RunScope::Entry standInsEntry("PlatformStandIns", &ResetPlatformStandIns, [] {
    return !PlatformController::Inst().calls.empty() || AdManagerBase::Inst().initialised;
});
}  // namespace

void ResetPlatformStandIns() {
    // User attributes changed by a login are not restored here.
    PlatformController::Inst().calls.clear();
    AdManagerBase::Inst().initialised = false;
}
