#include "data/RemoteRequestPreprocessor.h"

#include "data/BattleModel.h"
#include "data/CommonModel.h"
#include "data/DataSeams.h"
#include "data/RmtRequest.h"
#include "engine/core/Time.h"
#include "engine/device/Network.h"
#include "net/RemoteService.h"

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
    if (engine::Network::internetReachability() == engine::NetworkReachability::NotReachable) return;
    const auto common = commonModel.lock();
    if (!common) return;
    minorDataTimer += engine::Time::unscaledDeltaTime();
    if (minorDataTimer >= minorDataSendInterval) {
        minorDataTimer = 0.0f;
        const int32_t mask = common->MinorDataChangedFlag();
        if (mask > 0) common->SaveMinorData(mask);
    }
    if (!common->IsUserDataFetchingForVerify &&
        RemoteService::HaveFailedRequest(RmtRequest::kStateChangingFlag))
        common->FetchUserData(RmtUserData::TypeFlag::ALL, true);
    if (const auto battle = battleModel.lock();
        battle && !battle->IsBattleVerifying && !battle->IsOfflineDataCleared())
        battle->VerifyUnclearedOfflineData();
}
