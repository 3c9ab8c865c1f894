/*
 * Owns the run's single platform controller and the shared steps for keeping and restoring an
 * account's identity. Derived controllers call KeepIdentity before a sign-in overwrites the stored
 * values, and RevertFlagsAndPlayerId when it is undone.
 */
#include "platform/PlatformController.h"

#include "data/UserAttribute.h"
#include "engine/core/RunScope.h"
#include "platform/QuillonController.h"

namespace Tarvolin::PlatformContorller {

namespace {
std::shared_ptr<PlatformController> inst;
// Dropping the handle makes the next request build a fresh default controller.
const engine::RunScope::Entry kInstEntry("PlatformController._inst", [] { inst.reset(); },
                                         [] { return inst != nullptr; });
}  // namespace

// The reference does not keep the controller alive; code that may outlast a SetInst should hold
// InstPtr instead.
PlatformController& PlatformController::Inst() { return *InstPtr(); }

std::shared_ptr<PlatformController> PlatformController::InstPtr() {
    if (!inst) inst = std::make_shared<QuillonController>();
    return inst;
}

void PlatformController::SetInst(std::shared_ptr<PlatformController> controller) { inst = std::move(controller); }

void PlatformController::KeepIdentity(std::string userId, std::string legacyId, std::string userName,
                                      std::string email) {
    // There is one set of kept values, so a second sign-in replaces the first and only the latest
    // can be reverted.
    oldPlayerId = UserAttribute::GetPlayerId();
    oldUserId = std::move(userId);
    oldUserLegacyId = std::move(legacyId);
    oldUserName = std::move(userName);
    oldEmail = std::move(email);
    oldIsRefuseLogin = UserAttribute::IsRefuseLogin();
    oldIsTourist = UserAttribute::IsTourist();
}

void PlatformController::RevertFlagsAndPlayerId(bool forceRefuseLogin, bool refuseLogin) {
    UserAttribute::SetUniquePlayerId(oldPlayerId);
    UserAttribute::SetIsTourist(oldIsTourist);
    // With force set and refuseLogin false the flag ends false, even if the kept value was true.
    UserAttribute::SetIsRefuseLogin(forceRefuseLogin ? refuseLogin : oldIsRefuseLogin);
}

}  // namespace Tarvolin::PlatformContorller
