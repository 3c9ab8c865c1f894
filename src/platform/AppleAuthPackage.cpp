/*
 * Looks up the registered sign-in package and implements a scripted one that plays package and
 * manager at once. A request notes itself in calls and queues an answer; Update later runs the
 * queue, so no request is answered inside its own call.
 */
#include "platform/AppleAuthPackage.h"

#include "foundation/GameContext.h"

namespace platform {

std::shared_ptr<IAppleAuthPackage> CurrentAppleAuthPackage() {
    return GameContext::TryRetrieve<IAppleAuthPackage>();
}

// Needs an object already owned by a shared_ptr; otherwise shared_from_this throws
// std::bad_weak_ptr.
std::shared_ptr<IAppleAuthManager> ScriptedAppleAuth::MakeManager() { return shared_from_this(); }

void ScriptedAppleAuth::SetCredentialsRevokedCallback(std::function<void(const std::string&)> callback) {
    revoked_ = std::move(callback);
}

// Runs the callback at once, without waiting for Update.
void ScriptedAppleAuth::Revoke(const std::string& text) {
    if (revoked_) revoked_(text);
}

void ScriptedAppleAuth::GetCredentialState(const std::string& userId,
                                           std::function<void(AppleCredentialState)> done, ErrorDone failed) {
    calls.push_back("state " + userId);
    answers_.push_back([this, done = std::move(done), failed = std::move(failed)] {
        // The script is read when the answer runs, so a state changed after the request still
        // counts.
        if (state) {
            if (done) done(*state);
        } else if (failed) {
            failed(stateError);
        }
    });
}

namespace {
// An error wins over a credential if both are set.
void Deliver(const ScriptedAppleAuth::Outcome& outcome, const IAppleAuthManager::CredentialDone& done,
             const IAppleAuthManager::ErrorDone& failed) {
    if (outcome.error) {
        if (failed) failed(*outcome.error);
    } else if (done) {
        done(outcome.credential);
    }
}
}  // namespace

void ScriptedAppleAuth::QuickLogin(CredentialDone done, ErrorDone failed) {
    calls.push_back("quick");
    answers_.push_back([this, done = std::move(done), failed = std::move(failed)] { Deliver(quickLogin, done, failed); });
}

void ScriptedAppleAuth::LoginWithAppleId(bool fullName, bool email, CredentialDone done, ErrorDone failed) {
    calls.push_back(std::string("signin") + (fullName ? " name" : "") + (email ? " email" : ""));
    answers_.push_back([this, done = std::move(done), failed = std::move(failed)] { Deliver(signIn, done, failed); });
}

void ScriptedAppleAuth::Update() {
    ++updates;
    // Answers asked for while answering wait for the next step, as the package's queue does.
    std::deque<std::function<void()>> now;
    // If a failed quick login asks for the full sign-in, that answer comes with the second Update.
    now.swap(answers_);
    for (auto& answer : now) answer();
}

}  // namespace platform
