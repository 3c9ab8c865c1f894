#pragma once

#include <cstdint>
#include <memory>

class CommonModel;
class BattleModel;

// When the upkeep may send one kind of request again. At most one of the kind is out; after one has
// failed the next waits 1 s, then 2, 4, 8, 16 and 30 s for every later failure; a success (or nothing
// left to send) ends the wait. The wait runs on the game's unscaled frame time, so a replay of the same
// frames sends at the same frames.
class ResendSchedule {
public:
    static constexpr float kFirstDelay = 1.0f;
    static constexpr float kMaxDelay = 30.0f;

    // One pump step: `inFlight` whether a request of the kind is out, `done` whether nothing of it is left
    // to send. True when the caller may send one now; the caller then calls Sent.
    bool Step(bool inFlight, bool done, float dt);
    void Sent() { outstanding = true; }

    int32_t failures() const { return failureCount; }
    float waitLeft() const { return wait; }

private:
    int32_t failureCount = 0;
    float wait = 0.0f;
    // A request of the kind was seen out and its end is not yet counted.
    bool outstanding = false;
};

// The upkeep that runs with the request queue once the first login has succeeded: each pump step, while
// the device has network, it sends the marked minor data every 30 s of online time (not while a save is
// still out), starts one verifying fetch of all user data after a flagged request has failed, and sends
// the unconfirmed offline battles again. The fetch and the battles go again only on their schedules, so a
// server that is gone is not asked every frame. It holds no player data. Main thread only.
class RemoteRequestPreprocessor {
public:
    static constexpr float kMinorDataSendInterval = 30.0f;

    RemoteRequestPreprocessor() = default;
    // Leaves the queue's hook: nothing calls a preprocessor that is gone.
    ~RemoteRequestPreprocessor();
    RemoteRequestPreprocessor(const RemoteRequestPreprocessor&) = delete;
    RemoteRequestPreprocessor& operator=(const RemoteRequestPreprocessor&) = delete;
    // The models default to the ones registered in the service locator.
    void Init(std::shared_ptr<CommonModel> common = nullptr, std::shared_ptr<BattleModel> battle = nullptr);
    // Subscribes to the queue's hook; a second call does nothing.
    void Startup();
    void OnPrepareProcessQueue();

    const ResendSchedule& verifyFetchSchedule() const { return verifyFetch; }
    const ResendSchedule& battleResendSchedule() const { return battleResend; }

    float minorDataSendInterval = kMinorDataSendInterval;
    float minorDataTimer = 0.0f;

private:
    std::weak_ptr<CommonModel> commonModel;
    std::weak_ptr<BattleModel> battleModel;
    ResendSchedule verifyFetch;
    ResendSchedule battleResend;
    bool started = false;
};
