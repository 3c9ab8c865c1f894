#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "foundation/ServiceError.h"
#include "foundation/TransArg.h"
#include "net/SysRmtData.h"

class CommonModel;

// Polls the game server every 61 ticks of the game controller's one-second tick ("HEART_BEAT") and turns
// the reply into the screens' broadcasts and two flags of the common model. Its request goes through the
// queue and its error routing, so it is also the regular probe that brings an invalid token or a closed
// account to a player who is not otherwise talking to the server. It sits on an object of the main scene,
// so it beats from the hub's start for as long as that scene is loaded. Main thread only.
class Heartbeat : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(Heartbeat)
public:
    static constexpr int32_t HeartbeatTime = 60;

    int32_t remainingTime = HeartbeatTime;

    void OnTick(TransArg arg);
    void VerifyToken();
    void OnGetServerTimeSuccess(int32_t sendId, const SysRmtData::TokenResult& result);
    void OnGetServerTimeError(int32_t sendId, const Service::ServiceError& err);

    // How many heartbeats have been queued (the program's report).
    int32_t sentCount() const { return sentCount_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<CommonModel> commonModel;
    bool listening_ = false;
    int32_t sentCount_ = 0;

public:
    BOOST_DESCRIBE_CLASS(Heartbeat, (engine::MonoBehaviour), (), (), ())
};
