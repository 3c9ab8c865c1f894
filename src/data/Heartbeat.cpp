#include "data/Heartbeat.h"

#include <string>

#include "config/GameConst.h"
#include "data/CommonModel.h"
#include "data/DataSeams.h"
#include "data/PostDataExt.h"
#include "data/ServiceSet.h"
#include "data/UserAttribute.h"
#include "engine/json/JsonRecord.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/QVMessage.h"
#include "net/RemoteService.h"

namespace {
constexpr std::string_view kOpHeartBeat = "HEART_BEAT";
}

void Heartbeat::Start() {
    MessageDispatcher::AddListener1(QVMessage::Common::OnTick,
                                    MessageDispatcher::DelBroadcastDelivery1::Bind<&Heartbeat::OnTick>(this));
    listening_ = true;
}

void Heartbeat::OnDestroy() {
    if (!listening_) return;
    listening_ = false;
    MessageDispatcher::RemoveListener1(
        QVMessage::Common::OnTick, MessageDispatcher::DelBroadcastDelivery1::Bind<&Heartbeat::OnTick>(this));
}

void Heartbeat::OnTick(TransArg /*arg*/) {
    if (--remainingTime < 0) {
        remainingTime = HeartbeatTime;
        VerifyToken();
    }
}

void Heartbeat::VerifyToken() {
    if (UserAttribute::GetPlayerId().empty()) return;
    // On the offline services no game server is asked; the countdown goes on as for an unknown player.
    if (ServiceSet::IsOffline()) return;
    SysRmtData::PostData record;
    record.opType = std::string(kOpHeartBeat);
    PostDataExt::SetBaseField(record);
    // The component may be destroyed before the answer comes: the callbacks hold no pointer to it then.
    engine::Ptr<Heartbeat> self(this);
    RemoteService::RequestEnqueue<SysRmtData::TokenResult>(
        engine::json::ToJson(record),
        [self](int32_t h, const SysRmtData::TokenResult& r) {
            if (Heartbeat* beat = self.get()) beat->OnGetServerTimeSuccess(h, r);
        },
        [self](int32_t h, const Service::ServiceError& e) {
            if (Heartbeat* beat = self.get()) beat->OnGetServerTimeError(h, e);
        },
        false);
    ++sentCount_;
}

void Heartbeat::OnGetServerTimeSuccess(int32_t, const SysRmtData::TokenResult& result) {
    if (!commonModel) commonModel = FindSeam<CommonModel>();
    if (result.haveMail) {
        if (commonModel) commonModel->haveMail = true;
        MessageDispatcher::Broadcast(QVMessage::ProductController::CheckMailRedDot);
    }
    if (result.purchase_idle_diamond == 0)
        MessageDispatcher::Broadcast(QVMessage::ProductController::SetPurchaseIdleRewardDot);
    if (result.idle_time >= GameConst::IDLE_TIPS_TIME)
        MessageDispatcher::Broadcast(QVMessage::ProductController::SetCollectIdleReward);
    if (result.isTugFuelFull)
        MessageDispatcher::Broadcast(QVMessage::ProductController::SetGatherCenterTugFuelFull);
    if (result.haveGatherCenterNewEvent)
        MessageDispatcher::Broadcast(QVMessage::ProductController::GatherCenterNewEvent);
    if (commonModel) commonModel->isOpenTugFunc = result.isOpenTugFunc;
}

// A failed heartbeat is not retried: the next one goes out 61 ticks later, and the queue's error routing
// has already shown what a 101, 102 or 103 calls for.
void Heartbeat::OnGetServerTimeError(int32_t, const Service::ServiceError&) {}

ENGINE_COMPONENT_DEFINE(Heartbeat)
