/*
 * Signs the player's combat power, posts it and passes the outcome to the model proxy's listeners.
 * The constructor must have resolved the proxy before a fetch, because the callbacks capture it
 * when the request is queued. Success and failure share one event, so a listener tells them apart
 * by the result's fields.
 */
#include "data/RankListServiceRmt.h"

#include <memory>
#include <utility>

#include "data/CommonModel.h"
#include "data/IModelProxy.h"
#include "data/PostData.h"
#include "data/PostDataExt.h"
#include "data/UserAttribute.h"
#include "foundation/GameContext.h"
#include "net/Md5Codec.h"
#include "net/RemoteService.h"

void RankListService::DeclareInjection(InjectionTable<RankListService>& t) {
    t.Inject<IModelProxy>("modelProxy", &RankListService::modelProxy);
    t.Inject<CommonModel>("commonModel", &RankListService::commonModel);
}

std::shared_ptr<RankListService> RankListService::CreateInstance() {
    return std::make_shared<RankListServiceRmt>();
}

RankListServiceRmt::RankListServiceRmt() { GameContext::Resolve(static_cast<RankListService*>(this)); }

std::string RankListServiceRmt::SignText(int32_t power, const std::string& playerId) {
    // Power 1200 and player id "42" give "1200:42".
    return std::to_string(power) + ":" + playerId;
}

std::string RankListServiceRmt::Sign(int32_t power, const std::string& playerId) {
    return Md5Codec::GetMD5FromStr(SignText(power, playerId));
}

RmtUserData::RankListResult RankListServiceRmt::FailedResult() {
    // Both fields are -1, so a listener sees a failed result and no rank instead of default
    // values.
    RmtUserData::RankListResult failed;
    failed.result = -1;
    failed.myRank = -1;
    return failed;
}

void RankListServiceRmt::FetchRankList(int32_t power) {
    PostData::RankListPostData data;
    data.opType = std::string(PostData::OP_FETCH_RANK_LIST);
    data.combatPower = power;
    // The sign must cover the same power as combatPower, so both come from the one argument.
    data.sign = Sign(power, UserAttribute::GetPlayerId());
    // The callbacks hold the proxy, not the service: a service replaced while its request is in flight
    // still lets the answer reach the listeners.
    std::shared_ptr<IModelProxy> proxy = modelProxy;
    RemoteService::RequestEnqueue<RmtUserData::RankListResult>(
        PostDataExt::Build(data),
        [proxy](int32_t, const RmtUserData::RankListResult& result) {
            if (proxy) proxy->onRankListReceived().Invoke(result);
        },
        [proxy](int32_t, const Service::ServiceError&) {
            if (proxy) proxy->onRankListReceived().Invoke(FailedResult());
        },
        false);
}
