/*
 * Passes the power on to the current rank list service; Init asks GameContext to fill the two
 * injected references, neither of which the fetch reads itself.
 */
#include "data/RankListModel.h"

#include "data/CommonModel.h"
#include "data/DomainServices.h"
#include "data/IModelProxy.h"
#include "foundation/GameContext.h"

void RankListModel::DeclareInjection(InjectionTable<RankListModel>& t) {
    t.Inject<IModelProxy>("modelProxy", &RankListModel::modelProxy);
    t.Inject<CommonModel>("commonModel", &RankListModel::commonModel);
}

void RankListModel::Init() { GameContext::Resolve(this); }

void RankListModel::FetchRankList(int32_t power) { RankListService::GetInstance().FetchRankList(power); }
