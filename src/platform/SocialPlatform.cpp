/*
 * Looks up the registered social platform and implements the scripted one, which either answers at
 * once or holds the callback until Answer() is called.
 */
#include "platform/SocialPlatform.h"

#include "foundation/GameContext.h"

namespace platform {

std::shared_ptr<ISocialPlatform> CurrentSocialPlatform() { return GameContext::TryRetrieve<ISocialPlatform>(); }

void ScriptedSocialPlatform::Authenticate(std::function<void(bool success)> done) {
    ++authenticateCalls;
    if (answerLater) {
        pending_ = std::move(done);
        return;
    }
    if (done) done(authSuccess);
}

bool ScriptedSocialPlatform::Answer() {
    if (!pending_) return false;
    // Emptied before the call, so a callback that authenticates again can leave a new pending
    // answer without it being wiped.
    auto done = std::move(pending_);
    pending_ = nullptr;
    done(authSuccess);
    return true;
}

}  // namespace platform
