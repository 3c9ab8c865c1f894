/*
 * Runs on each pump of the request queue, sending marked minor data and deciding whether a
 * verifying fetch or a battle resend may go out. OnPrepareProcessQueue reads the state of the
 * models and the queue and feeds it to one ResendSchedule per kind. It calls Sent right after
 * sending, so that a later step can recognise a failure. Init has to come first: without a common
 * model each pump returns early.
 */
#include "data/RemoteRequestPreprocessor.h"

#include <algorithm>

#include "data/BattleModel.h"
#include "data/CommonModel.h"
#include "data/DataSeams.h"
#include "data/RmtRequest.h"
#include "engine/core/Time.h"
#include "engine/device/Network.h"
#include "net/RemoteService.h"

bool ResendSchedule::Step(bool inFlight, bool done, float dt) {
    if (inFlight) {
        outstanding = true;
        return false;
    }
    if (done) {
        outstanding = false;
        failureCount = 0;
        wait = 0.0f;
        return false;
    }
    if (outstanding) {
        // It ended and something is still to send: it failed.
        outstanding = false;
        ++failureCount;
        // The first failure gives 1 << 0, so 1 s; the sixth gives 1 << 5, 32 s, cut to 30. Capping
        // the shift keeps it in range however many failures follow.
        const int32_t doublings = std::min(failureCount - 1, 5);
        wait = std::min(kFirstDelay * static_cast<float>(1 << doublings), kMaxDelay);
    }
    if (wait > 0.0f) {
        // The step that counts a failure already takes its own dt off: with dt 0.25 a first
        // failure leaves 0.75 s.
        wait -= dt;
        if (wait > 0.0f) return false;
        wait = 0.0f;
    }
    return true;
}

void RemoteRequestPreprocessor::Init(std::shared_ptr<CommonModel> common,
                                     std::shared_ptr<BattleModel> battle) {
    commonModel = common ? common : FindSeam<CommonModel>();
    battleModel = battle ? battle : FindSeam<BattleModel>();
}

void RemoteRequestPreprocessor::Startup() {
    if (started) return;
    started = true;
    RemoteService::onPrepareProcessQueue().AddListener<&RemoteRequestPreprocessor::OnPrepareProcessQueue>(
        this);
}

RemoteRequestPreprocessor::~RemoteRequestPreprocessor() {
    if (started)
        RemoteService::onPrepareProcessQueue()
            .RemoveListener<&RemoteRequestPreprocessor::OnPrepareProcessQueue>(this);
}

void RemoteRequestPreprocessor::OnPrepareProcessQueue() {
    // Without network no timer moves, so the resend waits stand still too.
    if (engine::Network::internetReachability() == engine::NetworkReachability::NotReachable) return;
    const auto common = commonModel.lock();
    if (!common) return;
    const float dt = engine::Time::unscaledDeltaTime();
    minorDataTimer += dt;
    if (minorDataTimer >= minorDataSendInterval) {
        minorDataTimer = 0.0f;
        const int32_t mask = common->MinorDataChangedFlag();
        // A save still out carries its parts; the next one waits for the next mark of the interval.
        if (mask > 0 && !common->IsMinorDataSaving()) common->SaveMinorData(mask);
    }
    if (verifyFetch.Step(common->IsUserDataFetchingForVerify,
                         !RemoteService::HaveFailedRequest(RmtRequest::kStateChangingFlag), dt)) {
        common->FetchUserData(RmtUserData::TypeFlag::ALL, true);
        verifyFetch.Sent();
    }
    // When the battle model is gone, Step is not run and the schedule keeps its state.
    if (const auto battle = battleModel.lock();
        battle && battleResend.Step(battle->IsBattleVerifying, battle->IsOfflineDataCleared(), dt)) {
        battle->VerifyUnclearedOfflineData();
        battleResend.Sent();
    }
}
