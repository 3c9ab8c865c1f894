#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// The credential states of the Sign in with Apple package.
enum class AppleCredentialState : int32_t { Revoked = 0, Authorized = 1, NotFound = 2, Transferred = 3 };

struct AppleAuthError {
    int32_t code = 0;
    std::string codeName;  // the authorisation error code's name ("Canceled", "Failed", ...)
    std::string message;
};

// An Apple ID credential: the user id, and the full name (already formatted in the package's default
// person-name style) and e-mail when Apple gave them.
struct AppleCredential {
    std::string user;
    std::optional<std::string> fullName;
    std::optional<std::string> email;
};

// The package's manager. Answers come from its update step, which the owner runs once per frame. A
// credential answer may carry no credential.
class IAppleAuthManager {
public:
    using CredentialDone = std::function<void(const std::optional<AppleCredential>&)>;
    using ErrorDone = std::function<void(const AppleAuthError&)>;

    virtual ~IAppleAuthManager() = default;
    virtual void SetCredentialsRevokedCallback(std::function<void(const std::string&)> callback) = 0;
    virtual void GetCredentialState(const std::string& userId, std::function<void(AppleCredentialState)> done,
                                    ErrorDone failed) = 0;
    virtual void QuickLogin(CredentialDone done, ErrorDone failed) = 0;
    virtual void LoginWithAppleId(bool fullName, bool email, CredentialDone done, ErrorDone failed) = 0;
    virtual void Update() = 0;
};

// The package itself: whether the current platform is supported, and the manager made over it.
// Registered in GameContext by whoever stands for the phone; without one the platform is unsupported.
class IAppleAuthPackage {
public:
    virtual ~IAppleAuthPackage() = default;
    virtual bool IsCurrentPlatformSupported() = 0;
    virtual std::shared_ptr<IAppleAuthManager> MakeManager() = 0;
};

std::shared_ptr<IAppleAuthPackage> CurrentAppleAuthPackage();

// A package with scripted answers; each request is answered at the manager's next update step.
class ScriptedAppleAuth : public IAppleAuthPackage,
                          public IAppleAuthManager,
                          public std::enable_shared_from_this<ScriptedAppleAuth> {
public:
    // One scripted outcome: an error, or a credential (possibly none).
    struct Outcome {
        std::optional<AppleAuthError> error;
        std::optional<AppleCredential> credential;
    };

    bool IsCurrentPlatformSupported() override { return supported; }
    std::shared_ptr<IAppleAuthManager> MakeManager() override;

    void SetCredentialsRevokedCallback(std::function<void(const std::string&)> callback) override;
    void GetCredentialState(const std::string& userId, std::function<void(AppleCredentialState)> done,
                            ErrorDone failed) override;
    void QuickLogin(CredentialDone done, ErrorDone failed) override;
    void LoginWithAppleId(bool fullName, bool email, CredentialDone done, ErrorDone failed) override;
    void Update() override;

    // Tells the game the credential was revoked (through the callback set last).
    void Revoke(const std::string& text);

    bool supported = true;
    std::optional<AppleCredentialState> state = AppleCredentialState::Authorized;  // empty: an error
    AppleAuthError stateError{1000, "Unknown", "the state could not be read"};
    Outcome quickLogin;
    Outcome signIn;
    // What was asked, in order ("state <user>", "quick", "signin name email").
    std::vector<std::string> calls;
    int32_t updates = 0;

private:
    std::deque<std::function<void()>> answers_;
    std::function<void(const std::string&)> revoked_;
};

}  // namespace platform
