#pragma once

#include <cstdint>
#include <memory>

class CommonModel;
class BattleModel;

// The upkeep that runs with the request queue once the first login has succeeded: each pump step, while
// the device has network, it sends the marked minor data every 30 s of online time, starts one verifying
// fetch of all user data after a flagged request has failed, and sends the unconfirmed offline battles
// again. It holds no player data. Main thread only.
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

    float minorDataSendInterval = kMinorDataSendInterval;
    float minorDataTimer = 0.0f;

private:
    std::weak_ptr<CommonModel> commonModel;
    std::weak_ptr<BattleModel> battleModel;
    bool started = false;
};
