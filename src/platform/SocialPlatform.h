#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The Game Center player as the engine's social-platform interface gives it.
struct SocialUserProfile {
    std::string id;
    std::string userName;
    std::string legacyId;
};

// The engine's social-platform interface: authenticating the local player, then reading it. The answer
// comes on the main thread. Registered in GameContext by whoever stands for the phone (a test, a
// platform's start-up); without one, authentication fails.
class ISocialPlatform {
public:
    virtual ~ISocialPlatform() = default;
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    // The local player, empty when the platform has no profile for it.
    virtual std::optional<SocialUserProfile> LocalUser() = 0;
};

// The registered one, or null.
std::shared_ptr<ISocialPlatform> CurrentSocialPlatform();

// A social platform with scripted answers. It answers Authenticate at once, or, with `answerLater`,
// when Answer() is called (a dialog the player has not closed yet).
class ScriptedSocialPlatform : public ISocialPlatform {
public:
    void Authenticate(std::function<void(bool success)> done) override;
    std::optional<SocialUserProfile> LocalUser() override { return profile; }
    // Delivers the held answer (with answerLater); false when none waits.
    bool Answer();

    bool authSuccess = true;
    std::optional<SocialUserProfile> profile;
    bool answerLater = false;
    int32_t authenticateCalls = 0;

private:
    std::function<void(bool)> pending_;
};

}  // namespace platform
