/*
 * Builds the offline service; the constructor's cast gives Resolve the base class, for which the
 * injection table is declared.
 */
#include "data/RankListServiceLocal.h"

#include "data/CommonModel.h"
#include "data/IModelProxy.h"
#include "foundation/GameContext.h"

std::shared_ptr<RankListService> RankListService::CreateLocalInstance() {
    return std::make_shared<RankListServiceLocal>();
}

RankListServiceLocal::RankListServiceLocal() { GameContext::Resolve(static_cast<RankListService*>(this)); }
